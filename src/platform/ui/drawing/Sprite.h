// A sprite is a picture file like any other, so that an artist's PNG can stand in for a generated one.
#pragma once

namespace Platform {

class Texture;

using Sprite = Texture;

} // namespace Platform
