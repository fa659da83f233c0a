// Gathers the polygons of a frame's graphics into one mesh and a few draw calls, and keeps its memory between frames.
//
// Masks and fills cut the polygons here, so they need no change of state and no hidden pixel is ever shaded. A
// graphic joins an earlier draw call with the same texture whenever nothing drawn in between lies under it.
#pragma once

#include "platform/graphics/CommandBuffer.h"
#include "platform/ui/text/GlyphAtlas.h"

namespace Platform {
class Transform;
}

namespace Platform::UI {

/// A corner of a polygon, in the window's pixels.
struct PaintPoint {
    Vec2 Position;
    Vec2 Uv;
    Color Tint;
};

/// The points of the window on the side that Normal points to.
struct HalfPlane {
    Vec2 Origin;
    Vec2 Normal;
};

class Painter {
public:
    Painter();

    void BeginFrame();
    void Submit(CommandBuffer& commands);
    int DrawCallCount() const { return int(m_batchCount); }

    /// Everything up to EndGraphic is multiplied by `tint`, cut to `clip` and drawn with one texture.
    void BeginGraphic(const Transform& transform, Color tint, const Rect& clip);
    /// The same for a graphic without an object: `scale` pixels for each local unit, upright, from `origin`.
    void BeginGraphic(Vec2 origin, float scale, Color tint, const Rect& clip);
    void EndGraphic();

    /// Without this call the graphic is drawn with the glyph atlas.
    void UseTexture(Asset<Texture> texture, Asset<Material> material);
    /// Reads no texture, which saves a software rasteriser much on a large shape but takes a draw call of its own.
    void UsePlainColor() { UseTexture(nullptr, m_plainMaterial); }
    /// Cuts the polygons that follow, in place of the last call.
    void SetCuts(std::initializer_list<HalfPlane> cuts) { m_cuts = cuts; }
    /// It must be convex.
    void AddPolygon(std::span<const PaintPoint> corners);

    GlyphAtlas& Glyphs() { return m_glyphs; }
    Vec2 ToScreen(Vec2 local) const { return m_origin + m_right * local.x + m_up * local.y; }
    /// Pixels for each local unit.
    float Scale() const { return Math::Length(m_up); }
    /// Neither turned nor mirrored.
    bool IsUpright() const { return m_right.y == 0.0f && m_up.x == 0.0f && m_right.x > 0.0f && m_up.y > 0.0f; }
    /// Moves a local point to the nearest corner of a pixel, unless the graphic is turned.
    Vec2 Snap(Vec2 local) const;

private:
    struct Batch {
        Asset<Texture> Picture; ///< With neither of these, the glyph atlas.
        Asset<Material> Custom;
        std::vector<uint32_t> Indices;
        std::vector<Rect> Areas;
    };

    void Cut(const HalfPlane& plane);
    Batch& BatchFor(const Rect& area);
    const Asset<Material>& PictureMaterial(size_t index);

    GlyphAtlas m_glyphs;
    Asset<Mesh> m_mesh;
    Asset<Material> m_glyphMaterial, m_plainMaterial;
    std::vector<Asset<Material>> m_pictureMaterials; ///< One for each batch, since draws read them later.
    std::vector<Batch> m_batches;
    size_t m_batchCount = 0;

    // The graphic in hand.
    Vec2 m_origin, m_right, m_up;
    Color m_tint;
    Rect m_clip;
    Vec2 m_min, m_max;
    Asset<Texture> m_picture;
    Asset<Material> m_custom;
    std::vector<HalfPlane> m_cuts;
    std::vector<uint32_t> m_indices;
    std::vector<PaintPoint> m_polygon, m_remainder;
};

} // namespace Platform::UI
