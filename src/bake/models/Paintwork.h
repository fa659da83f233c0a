// Paints liveries. A scheme is layers of shapes and lettering that are projected onto the model from the side, the top,
// the front or the back, so that a stripe runs on from part to part however the texture is laid out.
#pragma once

#include "bake/models/Atlas.h"
#include "bake/models/Livery.h"
#include "bake/tools/Lettering.h"

namespace Orvo::Bake {

class Paintwork {
public:
    /// The design and the atlas must outlive it.
    Paintwork(Job& job, const Design& design, const Atlas& atlas);

    /// The livery's main colour, then its pattern, then the design's markings. Throws DataError.
    Image Paint(const Livery& livery) const;

private:
    void PaintLayer(Image& picture, const DataNode& layer, const Livery& livery) const;

    const Design& m_design;
    const Atlas& m_atlas;
    Lettering m_lettering;
    std::map<std::string, std::vector<Atlas::Texel>> m_texels; ///< By the part's name.
};

} // namespace Orvo::Bake
