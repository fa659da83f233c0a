// The edge smoothing of FXAAPostProcessPass, which has nothing to set but its shader.
#pragma once

#include "render/postprocess/PostProcessSettings.h"

namespace Orvo::Velmora {

class FXAASettings final : public PostProcessSettings {
public:
    FXAASettings() { OnEnable(); }
};

} // namespace Orvo::Velmora
