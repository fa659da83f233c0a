// Holds the application to the frame rate that the quality level gives the active scene.
#pragma once

#include "visuals/quality/QualitySystem.h"

namespace Orvo::Velmora {

class FPSQualityController final : public QualityController {
public:
    using FPSSettings = Velmora::FPSSettings;
    using FPSProfile = Velmora::FPSProfile;

    /// The debug override, when it is on and not 0; otherwise the level's rate for the active scene.
    void SetQuality(const DBQualitySettings& level) override;
    /// Also the application's target frame rate; 0 or less leaves the pace to the display.
    void SetFPS(int fps);
    /// 30 while no positive rate is set, so that whoever steers towards it has a goal.
    uint32_t GetFPS() const { return FPS > 0 ? static_cast<uint32_t>(FPS) : 30u; }

    int FPS = 0; ///< The rate last set.
};

} // namespace Orvo::Velmora
