// A circuit seen from above, north (+z) up: white on a transparent ground, with a mark at the finish line.
#pragma once

#include "bake/circuit/layout/Circuit.h"
#include "platform/graphics/Image.h"
#include "platform/math/Bounds.h"

namespace Orvo::Bake {

/// The square of the world, in x and z, that the picture covers.
Rect MapArea(const Circuit& circuit);
/// The road is drawn wider than it is, to stay readable when small.
Image PaintMap(const Circuit& circuit, int pixels);

} // namespace Orvo::Bake
