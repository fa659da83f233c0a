#include "tools/looktuning/LookTuningMessages.h"

namespace Orvo::VKZ::WebSockets {

std::string_view MessageTypeName(MessageType type) {
    switch (type) {
    case MessageType::PUBLISH_CLIENT: return "PUBLISH_CLIENT";
    case MessageType::SESSION_READY: return "SESSION_READY";
    case MessageType::COMMON_RESPONSE: return "COMMON_RESPONSE";
    case MessageType::COMMAND_SUBSTITUTE_SHADER_FOR: return "COMMAND_SUBSTITUTE_SHADER_FOR";
    case MessageType::COMMAND_SUBSTITUE_SHADER_POST: return "COMMAND_SUBSTITUE_SHADER_POST";
    case MessageType::COMMAND_SET_COLOR_GRADING_SETTINGS: return "COMMAND_SET_COLOR_GRADING_SETTINGS";
    case MessageType::COMMAND_SET_MOTION_BLUR_SETTINGS: return "COMMAND_SET_MOTION_BLUR_SETTINGS";
    case MessageType::COMMAND_GET_CLIENT_LIST: return "COMMAND_GET_CLIENT_LIST";
    }
    return "UNKNOWN";
}

void PublishClientMessage::VisitFields(MessageFields& fields) {
    BaseProtoMessage::VisitFields(fields);
    fields.Field("PeerId", PeerId);
    fields.Field("IsMaster", IsMaster);
}

void ResponseMessage::VisitFields(MessageFields& fields) {
    BaseProtoMessage::VisitFields(fields);
    fields.Field("Success", Success);
    fields.Field("Detail", Detail);
}

void ConnectedClientsListResponse::VisitFields(MessageFields& fields) {
    ResponseMessage::VisitFields(fields);
    fields.Field("clientIds", clientIds);
}

void RequestMessage::VisitFields(MessageFields& fields) {
    BaseProtoMessage::VisitFields(fields);
    fields.Field("DestPeerIdentifier", DestPeerIdentifier);
}

void SubstituteShaderForAssetRequest::VisitFields(MessageFields& fields) {
    RequestMessage::VisitFields(fields);
    fields.Field("assetBundleUrl", assetBundleUrl);
    fields.Field("oldShaderName", oldShaderName);
    fields.Field("newShaderName", newShaderName);
    fields.Field("target", target);
    fields.Field("PeerIdentifier", PeerIdentifier);
}

void SubstituteShaderRequest::VisitFields(MessageFields& fields) {
    RequestMessage::VisitFields(fields);
    fields.Field("assetBundleUrl", assetBundleUrl);
    fields.Field("newShaderName", newShaderName);
    fields.Field("additionalKeywords", additionalKeywords);
    fields.Field("postFxComponentName", postFxComponentName);
    fields.Field("PeerIdentifier", PeerIdentifier);
}

void SetColorGradingSettingsRequest::VisitFields(MessageFields& fields) {
    RequestMessage::VisitFields(fields);
    fields.Field("settings", settings);
}

void SetMotionBlurSettingsRequest::VisitFields(MessageFields& fields) {
    RequestMessage::VisitFields(fields);
    fields.Field("settings", settings);
}

} // namespace Orvo::VKZ::WebSockets
