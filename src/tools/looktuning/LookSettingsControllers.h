// The commands that replace the main camera's colour grading or motion blur with settings sent as JSON. Each request
// starts from fresh settings, so two in a row do not add up; what JSON cannot carry (shaders, the noise texture) is
// kept from the camera's current settings. A payload that does not parse changes nothing.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Component.h"
#include "tools/looktuning/LookTuningMessages.h"

namespace Orvo::Velmora {

class ColorGradingVigilorController final : public Component {
public:
    void Handle(const VKZ::WebSockets::SetColorGradingSettingsRequest& inRequest);
};

class MotionBlurVigilorController final : public Component {
public:
    void Handle(const VKZ::WebSockets::SetMotionBlurSettingsRequest& inRequest);
};

} // namespace Orvo::Velmora
