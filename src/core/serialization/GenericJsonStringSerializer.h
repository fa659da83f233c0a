// The reflected fields of a T as a JSON object. A member may hold any reflected subclass of its type.
#pragma once

#include "core/serialization/Serializer.h"
#include "platform/reflect/Values.h"

namespace Orvo::Velmora {

template<class T>
class GenericJsonStringSerializer final : public Serializer<T> {
public:
    std::string SerializeToString(const T* obj) const { return obj ? ToJson(*obj) : "null"; }
    std::optional<Bytes> Serialize(const T* obj) const override { return ToBytes(SerializeToString(obj)); }

    /// None when the text holds something other than a T. Text that is not JSON throws DataError.
    std::shared_ptr<T> Deserialize(std::string_view configJson) const {
        const DataNode node = DataNode::ParseJson(configJson);
        if (!node.IsMap())
            return nullptr;
        auto value = std::make_shared<T>();
        ReadContext context;
        context.IgnoreUnknownFields = true;
        try {
            ReadData(*value, node, context);
        } catch (const DataError&) {
            return nullptr;
        }
        return value;
    }
    std::shared_ptr<T> Deserialize(std::optional<ByteView> bytes) const override {
        return bytes ? Deserialize(AsText(*bytes)) : nullptr;
    }
};

} // namespace Orvo::Velmora
