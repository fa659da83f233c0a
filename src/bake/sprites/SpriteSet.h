// Sprites drawn from lists of shapes. Lengths are canvas units from a sprite's top left corner; docs/ui.md has the
// file's form.
#pragma once

#include "bake/driver/Job.h"
#include "core/Namespaces.h"
#include "platform/graphics/Image.h"
#include "platform/reflect/DataNode.h"

namespace Orvo::Bake {

/// One sprite of a set: a list of shapes, or `{Size, Density, Shapes}` where it differs from the set. Throws DataError.
Image DrawSprite(const DataNode& sprite, const DataNode& set, Job& job);

} // namespace Orvo::Bake
