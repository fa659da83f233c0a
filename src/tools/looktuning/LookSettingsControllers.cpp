#include "tools/looktuning/LookSettingsControllers.h"

#include "platform/device/Log.h"
#include "platform/graphics/Camera.h"
#include "render/postprocess/ColorGradingSettings.h"
#include "render/postprocess/MotionBlurSettings.h"
#include "render/postprocess/PostProcessCameraData.h"

namespace Orvo::Velmora {
namespace {

/// The camera data that a settings command changes: the main camera's. None, logged, without one.
Ref<PostProcessCameraData> TargetCameraData(std::string_view command) {
    const Ref<Camera> camera = Camera::Main();
    const Ref<PostProcessCameraData> data = camera ? camera->GetComponent<PostProcessCameraData>() : nullptr;
    if (camera && !data)
        Log::Warning("{0}: the main camera has no post-processing data", command);
    return data;
}

/// Fresh settings overwritten from the JSON; none, logged, when it does not parse.
template<class Settings>
Asset<Settings> FromPayload(std::string_view command, const std::optional<std::string>& payload) {
    const Asset<Settings> fresh = MakeAsset<Settings>();
    try {
        FromJson(payload.value_or(""), *fresh);
    } catch (const std::exception& error) {
        Log::Error("{0}: the settings are not valid: {1}", command, error.what());
        return nullptr;
    }
    return fresh;
}

} // namespace

REFLECT(ColorGradingVigilorController, Component) {}
REFLECT(MotionBlurVigilorController, Component) {}

void ColorGradingVigilorController::Handle(const VKZ::WebSockets::SetColorGradingSettingsRequest& inRequest) {
    const Ref<PostProcessCameraData> data = TargetCameraData("Colour grading");
    if (!data)
        return;
    const Asset<ColorGradingSettings> current = data->ColorGradingSettings();
    const Asset<ColorGradingSettings> fresh = FromPayload<ColorGradingSettings>("Colour grading", inRequest.settings);
    if (!fresh)
        return;
    if (current) {
        fresh->BlueNoiseTexture = current->BlueNoiseTexture;
        fresh->LUTHDRBakeShader = current->LUTHDRBakeShader;
        fresh->LUTLDRBakeShader = current->LUTLDRBakeShader;
        fresh->Shader = current->Shader;
    }
    data->SetColorGradingSettings(fresh);
}

void MotionBlurVigilorController::Handle(const VKZ::WebSockets::SetMotionBlurSettingsRequest& inRequest) {
    const Ref<PostProcessCameraData> data = TargetCameraData("Motion blur");
    if (!data)
        return;
    const Asset<MotionBlurSettings> current = data->MotionBlurSettings();
    const Asset<MotionBlurSettings> fresh = FromPayload<MotionBlurSettings>("Motion blur", inRequest.settings);
    if (!fresh)
        return;
    if (current) {
        fresh->Shader = current->Shader;
        fresh->MaskShader = current->MaskShader;
    }
    data->SetMotionBlurSettings(fresh);
}

} // namespace Orvo::Velmora
