// The messages between the look-tuning relay and its clients: JSON objects whose integer "messageType" names the
// class, with every public field of the class and its bases under its own name. A text or list that is absent travels
// as null, which is not the same as empty. Protocol turns text into the right class and back.
#pragma once

#include "core/Namespaces.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvo::VKZ::WebSockets {

// The names are those of the wire, misspelling included.
enum class MessageType : std::int32_t {
    PUBLISH_CLIENT = 0,
    SESSION_READY = 1,
    COMMON_RESPONSE = 2,
    COMMAND_SUBSTITUTE_SHADER_FOR = 3,
    COMMAND_SUBSTITUE_SHADER_POST = 4,
    COMMAND_SET_COLOR_GRADING_SETTINGS = 5,
    COMMAND_SET_MOTION_BLUR_SETTINGS = 6,
    COMMAND_GET_CLIENT_LIST = 7,
};

std::string_view MessageTypeName(MessageType type);

using Text = std::optional<std::string>;
using TextList = std::optional<std::vector<std::string>>;

/// Visits each field of a message under its wire name, bases first. Protocol's reader and writer are the visitors.
class MessageFields {
public:
    virtual ~MessageFields() = default;
    virtual void Field(std::string_view name, MessageType& value) = 0;
    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, Text& value) = 0;
    virtual void Field(std::string_view name, TextList& value) = 0;
};

class BaseProtoMessage {
public:
    BaseProtoMessage() = default;
    virtual ~BaseProtoMessage() = default;

    virtual void VisitFields(MessageFields& fields) { fields.Field("messageType", messageType); }

    MessageType messageType = MessageType::PUBLISH_CLIENT;

protected:
    explicit BaseProtoMessage(MessageType type) : messageType(type) {}
};

class PublishClientMessage : public BaseProtoMessage {
public:
    PublishClientMessage() : BaseProtoMessage(MessageType::PUBLISH_CLIENT) {}
    void VisitFields(MessageFields& fields) override;

    Text PeerId;
    bool IsMaster = false;
};

class SessionReadyMessage : public BaseProtoMessage {
public:
    SessionReadyMessage() : BaseProtoMessage(MessageType::SESSION_READY) {}
};

class ResponseMessage : public BaseProtoMessage {
public:
    ResponseMessage() : BaseProtoMessage(MessageType::COMMON_RESPONSE) {}
    void VisitFields(MessageFields& fields) override;

    bool Success = false;
    Text Detail;

protected:
    explicit ResponseMessage(MessageType type) : BaseProtoMessage(type) {}
};

class ConnectedClientsListResponse : public ResponseMessage {
public:
    ConnectedClientsListResponse() : ResponseMessage(MessageType::COMMAND_GET_CLIENT_LIST) {}
    void VisitFields(MessageFields& fields) override;

    TextList clientIds = std::vector<std::string>();
};

/// A request that the relay answers itself.
class ServerRequestMessage : public BaseProtoMessage {
public:
    ServerRequestMessage() = default;

protected:
    explicit ServerRequestMessage(MessageType type) : BaseProtoMessage(type) {}
};

class SlavesListServerRequest : public ServerRequestMessage {
public:
    SlavesListServerRequest() : ServerRequestMessage(MessageType::COMMAND_GET_CLIENT_LIST) {}
};

/// A command of the master, which the relay hands to the client named by DestPeerIdentifier.
class RequestMessage : public BaseProtoMessage {
public:
    RequestMessage() = default;
    void VisitFields(MessageFields& fields) override;

    Text DestPeerIdentifier;

protected:
    explicit RequestMessage(MessageType type) : BaseProtoMessage(type) {}
};

/// Gives the scene's materials that use the old shader the material of the bundle's carrier object.
class SubstituteShaderForAssetRequest : public RequestMessage {
public:
    SubstituteShaderForAssetRequest() : RequestMessage(MessageType::COMMAND_SUBSTITUTE_SHADER_FOR) {}
    void VisitFields(MessageFields& fields) override;

    Text assetBundleUrl;
    Text oldShaderName;
    Text newShaderName;
    Text target; ///< One scene object by name; empty for every mesh renderer.
    Text PeerIdentifier;
};

class SubstituteShaderRequest : public RequestMessage {
public:
    SubstituteShaderRequest() : RequestMessage(MessageType::COMMAND_SUBSTITUE_SHADER_POST) {}
    void VisitFields(MessageFields& fields) override;

    Text assetBundleUrl;
    Text newShaderName;
    TextList additionalKeywords;
    Text postFxComponentName;
    Text PeerIdentifier;
};

class SetColorGradingSettingsRequest : public RequestMessage {
public:
    SetColorGradingSettingsRequest() : RequestMessage(MessageType::COMMAND_SET_COLOR_GRADING_SETTINGS) {}
    void VisitFields(MessageFields& fields) override;

    Text settings; ///< JSON of ColorGradingSettings' fields.
};

class SetMotionBlurSettingsRequest : public RequestMessage {
public:
    SetMotionBlurSettingsRequest() : RequestMessage(MessageType::COMMAND_SET_MOTION_BLUR_SETTINGS) {}
    void VisitFields(MessageFields& fields) override;

    Text settings; ///< JSON of MotionBlurSettings' fields.
};

} // namespace Orvo::VKZ::WebSockets
