// The pattern from which the sky's shader cuts its clouds.
#pragma once

#include "platform/graphics/Texture.h"

namespace Platform {

/// It tiles. Red is the density, around one half; green is the density of the broad shapes alone, for shading.
Asset<Texture> MakeCloudTexture();

} // namespace Platform
