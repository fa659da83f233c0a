// What is handed from one scene's cast to the next.
#pragma once

namespace Orvo::Velmora {

template<class T>
class ITransferrable {
public:
    virtual ~ITransferrable() = default;

    /// Takes over from the predecessor whatever survives a travel.
    virtual void CopyFrom(const T& other) = 0;
    virtual void PreTravel() = 0;
};

} // namespace Orvo::Velmora
