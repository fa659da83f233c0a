// The graph of saved classes (SavedClass.h) that is reachable from a T, as an [MS-NRBF] stream.
#pragma once

#include "core/serialization/ObjectGraph.h"
#include "core/serialization/Serializer.h"

namespace Orvo::Velmora {

std::optional<Bytes> SerializeGraph(const std::type_info& rootClass, const void* root);
/// False when the stream is not a sound graph with a root of that class; `root` is then half filled.
bool DeserializeGraph(ByteView stream, const std::type_info& rootClass, void* root);

/// Both directions give none for none, and log an error and give none when they fail.
template<class T>
class BinarySerializer final : public Serializer<T> {
public:
    std::optional<Bytes> Serialize(const T* obj) const override {
        return obj ? SerializeGraph(typeid(T), obj) : std::nullopt;
    }

    std::shared_ptr<T> Deserialize(std::optional<ByteView> bytes) const override {
        if (!bytes)
            return nullptr;
        auto root = std::make_shared<T>();
        return DeserializeGraph(*bytes, typeid(T), root.get()) ? root : nullptr;
    }
};

} // namespace Orvo::Velmora
