// Turns look-tuning messages into their wire text and back. The message type read from the text picks the class; a
// text that is not a known message is refused, never thrown.
#pragma once

#include "tools/looktuning/LookTuningMessages.h"

#include <functional>
#include <memory>
#include <utility>

namespace Orvo::VKZ::WebSockets {

class Protocol {
public:
    using Factory = std::function<std::shared_ptr<BaseProtoMessage>()>;

    /// The class read for each type, in the order 0 to 7. An incoming 7 is always the list response.
    static const std::vector<std::pair<MessageType, Factory>>& MessageTypeMap();

    /// Compact JSON; none for no message.
    static std::optional<std::string> Serialize(const BaseProtoMessage* message);
    /// False, with no message, for empty text, text that is not an object, a type missing from the map or a field of
    /// the wrong kind. A missing "messageType" reads as 0; unknown keys are passed over.
    static bool Deserialize(std::string_view json, std::shared_ptr<BaseProtoMessage>& message);
};

} // namespace Orvo::VKZ::WebSockets
