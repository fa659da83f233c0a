/*
 * Both directions go through a message's VisitFields, which offers each field by name and
 * reference to a visitor: JsonWriter copies the fields into a JSON object, and JsonReader copies
 * an object's values into the fields. Deserialize visits twice, first with a plain
 * BaseProtoMessage to learn the type, then with the class that MessageTypeMap gives for it. Errors
 * inside a visit travel as Json exceptions and become a plain false at the end of Deserialize.
 */
#include "tools/looktuning/Protocol.h"

#include "platform/reflect/JsonDepth.h"

#include <nlohmann/json.hpp>

namespace Orvo::VKZ::WebSockets {
namespace {

using Json = nlohmann::json;

class JsonWriter final : public MessageFields {
public:
    void Field(std::string_view name, MessageType& value) override {
        Object[std::string(name)] = static_cast<std::int32_t>(value);
    }
    void Field(std::string_view name, bool& value) override { Object[std::string(name)] = value; }
    void Field(std::string_view name, Text& value) override {
        Object[std::string(name)] = value ? Json(*value) : Json(nullptr);
    }
    void Field(std::string_view name, TextList& value) override {
        Object[std::string(name)] = value ? Json(*value) : Json(nullptr);
    }

    Json Object = Json::object();
};

/// Overwrites the fields that the object names; throws Json's errors for a value of the wrong kind.
class JsonReader final : public MessageFields {
public:
    explicit JsonReader(const Json& object) : m_object(object) {}

    void Field(std::string_view name, MessageType& value) override {
        const Json* found = Find(name);
        if (!found)
            return;
        // Only a whole number in range: a fraction or a huge value names no type.
        if (!found->is_number_integer())
            throw Json::type_error::create(302, "the message type must be a whole number", found);
        // Tested before the signed read, because a large unsigned value would wrap there:
        // 18446744073709551615 would become -1 and pass the range check. 3000000000 is also caught
        // here, being above INT32_MAX.
        const bool huge = found->is_number_unsigned() && found->get<std::uint64_t>() > INT32_MAX;
        const std::int64_t number = huge ? 0 : found->get<std::int64_t>();
        if (huge || number < INT32_MIN || number > INT32_MAX)
            throw Json::out_of_range::create(406, "the message type is out of range", found);
        // The range check does not prove that the number is a known type: 99 gets through here and
        // is refused by the map lookup in Deserialize.
        value = static_cast<MessageType>(number);
    }
    void Field(std::string_view name, bool& value) override {
        // A missing key keeps the field's default. An explicit null is not a bool, so get throws
        // and the whole message is refused.
        if (const Json* found = Find(name))
            value = found->get<bool>();
    }
    void Field(std::string_view name, Text& value) override {
        if (const Json* found = Find(name))
            value = found->is_null() ? Text() : Text(found->get<std::string>());
    }
    void Field(std::string_view name, TextList& value) override {
        // Null and an empty array stay distinct: null gives a list without a value, [] gives a
        // present list with no entries.
        if (const Json* found = Find(name))
            value = found->is_null() ? TextList() : TextList(found->get<std::vector<std::string>>());
    }

private:
    const Json* Find(std::string_view name) const {
        const auto found = m_object.find(name);
        return found == m_object.end() ? nullptr : &*found;
    }

    // Held by reference, so the parsed document must outlive the reader.
    const Json& m_object;
};

// The lambda builds a new T at each call, so two messages of one type never share an object.
template<class T>
std::pair<MessageType, Protocol::Factory> Entry(MessageType type) {
    return {type, [] { return std::make_shared<T>(); }};
}

} // namespace

const std::vector<std::pair<MessageType, Protocol::Factory>>& Protocol::MessageTypeMap() {
    static const std::vector<std::pair<MessageType, Factory>> map{
        Entry<PublishClientMessage>(MessageType::PUBLISH_CLIENT),
        Entry<SessionReadyMessage>(MessageType::SESSION_READY),
        Entry<ResponseMessage>(MessageType::COMMON_RESPONSE),
        Entry<SubstituteShaderForAssetRequest>(MessageType::COMMAND_SUBSTITUTE_SHADER_FOR),
        Entry<SubstituteShaderRequest>(MessageType::COMMAND_SUBSTITUE_SHADER_POST),
        Entry<SetColorGradingSettingsRequest>(MessageType::COMMAND_SET_COLOR_GRADING_SETTINGS),
        Entry<SetMotionBlurSettingsRequest>(MessageType::COMMAND_SET_MOTION_BLUR_SETTINGS),
        Entry<ConnectedClientsListResponse>(MessageType::COMMAND_GET_CLIENT_LIST),
    };
    return map;
}

std::optional<std::string> Protocol::Serialize(const BaseProtoMessage* message) {
    if (!message)
        return std::nullopt;
    JsonWriter writer;
    // Visiting only reads through the writer; the fields are taken by reference so that one table serves both ways.
    const_cast<BaseProtoMessage*>(message)->VisitFields(writer);
    return writer.Object.dump();
}

bool Protocol::Deserialize(std::string_view json, std::shared_ptr<BaseProtoMessage>& message) {
    message = nullptr;
    // The nesting check comes before the parse, so text that it refuses is never built into a
    // tree.
    if (json.empty() || NestsTooDeeply(json))
        return false;
    try {
        const Json object = Json::parse(json);
        if (!object.is_object())
            return false;
        // For {"messageType":7} the header reads 7, the map yields a ConnectedClientsListResponse,
        // and the second visit fills that object from the same reader.
        BaseProtoMessage header;
        JsonReader reader(object);
        header.VisitFields(reader);
        const auto& map = MessageTypeMap();
        const auto entry = std::ranges::find(map, header.messageType, &std::pair<MessageType, Factory>::first);
        if (entry == map.end())
            return false;
        std::shared_ptr<BaseProtoMessage> read = entry->second();
        read->VisitFields(reader);
        // Handed over only after the second visit has succeeded; a throw halfway through the
        // fields leaves the caller's pointer null.
        message = std::move(read);
        return true;
    } catch (const Json::exception&) {
        return false;
    }
}

} // namespace Orvo::VKZ::WebSockets
