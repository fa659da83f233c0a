// Turns a value into bytes and back.
#pragma once

#include "core/Namespaces.h"
#include "platform/device/Bytes.h"

#include <memory>

namespace Orvo::Velmora {

template<class T>
class Serializer {
public:
    virtual ~Serializer() = default;

    virtual std::optional<Bytes> Serialize(const T* obj) const = 0;
    virtual std::shared_ptr<T> Deserialize(std::optional<ByteView> bytes) const = 0;
};

} // namespace Orvo::Velmora
