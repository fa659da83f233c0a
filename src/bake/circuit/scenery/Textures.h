// The pictures on a circuit's surfaces. Those of the ground are nearly grey and tile: the vertices give the colour.
#pragma once

#include "bake/driver/Job.h"
#include "platform/graphics/Image.h"

#include <array>

namespace Orvo::Bake {

/// The adverts lie side by side in one picture, and so do the braking boards.
inline constexpr int AdvertCount = 8;
inline constexpr float AdvertAspect = 5.0f;
inline constexpr std::array BoardDistances{50, 100, 150, 200};
inline constexpr float BannerAspect = 8.0f;

/// Into textures/circuit/.
void WriteSharedTextures(Job& job);
/// For the start gantry.
Platform::Image PaintBanner(Job& job, std::string_view circuitName, Platform::Color accent);

} // namespace Orvo::Bake
