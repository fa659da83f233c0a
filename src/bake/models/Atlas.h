// The layout of a model's one texture: a chart for each painted part, above a row of plain swatches.
#pragma once

#include "bake/models/Design.h"
#include "platform/graphics/Image.h"

namespace Orvo::Bake {

class Atlas {
public:
    /// What a pixel of the texture covers on the model at rest.
    struct Texel {
        Vec2i Pixel;
        Vec3 Position;
        Vec3 Normal;
    };

    /// The design must outlive it. Throws when the texture is too small for the parts.
    explicit Atlas(const Design& design);

    /// Moves a part's texture coordinates to its chart, or else to the finish's swatch.
    void Map(MeshData& mesh, const Part& part, const Finish& finish) const;
    /// The pixels of a part's chart and its margin, given its mapped mesh.
    std::vector<Texel> Survey(const MeshData& mesh, const Part& part) const;
    /// A picture of the swatches alone, in the first of the colours elsewhere.
    Image PaintSwatches(std::span<const Color> colors) const;
    /// White over the painted parts' charts and black on the swatches, at one pixel for shrink x shrink of the
    /// texture: decals thrown onto a plain part would colour every part of its swatch.
    Image PaintDecalMask(int shrink) const;

private:
    bool TryToPack(const std::vector<const Part*>& parts, float pixelsPerMetre);

    Vec2i m_size;
    std::map<const Part*, Rect> m_charts; ///< In pixels.
};

} // namespace Orvo::Bake
