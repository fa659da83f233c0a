// Merges the mesh renderers below its object, which must never move, into one for each material and cell of a grid.
// It does so when it starts, and disables the originals. Renderers of a LodGroup are left alone.
#pragma once

#include "platform/scene/Component.h"

namespace Platform {

class StaticBatch final : public Component {
public:
    void OnStart() override;

    float CellSize = 120.0f; ///< Metres. Smaller cells cull better and cost more draws.
};

} // namespace Platform
