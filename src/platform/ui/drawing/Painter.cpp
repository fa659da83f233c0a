/*
 * Collects convex polygons into one mesh and sorts their indices into batches that become draw
 * calls. A frame runs from BeginFrame through a BeginGraphic and EndGraphic pair for each graphic
 * to Submit, with texture, cuts and polygons given inside the pair. Vertices enter the mesh at
 * once, but a graphic's indices wait for EndGraphic, when its full area is known and a batch can
 * be chosen.
 */
#include "platform/ui/drawing/Painter.h"

#include "platform/assets/AssetStore.h"
#include "platform/scene/Transform.h"

namespace Platform::UI {

Painter::Painter()
    : m_mesh(MakeAsset<Mesh>()),
      m_glyphMaterial(MakeAsset<Material>(Assets().Load<Shader>("shaders/text.shader"))),
      m_plainMaterial(MakeAsset<Material>(Assets().Load<Shader>("shaders/ui.shader"))) {}

void Painter::BeginFrame() {
    m_mesh->Edit().Clear();
    // Batches are emptied rather than removed, which keeps the memory of their lists. Dropping the
    // pictures, here and in the materials below, keeps the painter from holding on to textures
    // that are no longer drawn.
    for (Batch& batch : m_batches) {
        batch.Indices.clear();
        batch.Areas.clear();
        batch.Picture = nullptr;
        batch.Custom = nullptr;
    }
    for (const Asset<Material>& material : m_pictureMaterials)
        material->SetBaseMap(nullptr);
    m_batchCount = 0;
}

void Painter::BeginGraphic(const Transform& transform, Color tint, const Rect& clip) {
    // This resets the state and sets upright axes, so the transform's own axes must come after it.
    BeginGraphic(Vec2(transform.Position()), 1.0f, tint, clip);
    m_right = Vec2(transform.TransformVector(Math::Right));
    m_up = Vec2(transform.TransformVector(Math::Up));
}

void Painter::BeginGraphic(Vec2 origin, float scale, Color tint, const Rect& clip) {
    m_origin = origin;
    m_right = Vec2(scale, 0.0f);
    m_up = Vec2(0.0f, scale);
    m_tint = tint;
    m_clip = clip;
    // Inside out, so that the first point sets both bounds.
    m_min = Vec2(Math::Infinity);
    m_max = Vec2(-Math::Infinity);
    m_cuts.clear();
    m_indices.clear();
}

void Painter::UseTexture(Asset<Texture> texture, Asset<Material> material) {
    m_picture = std::move(texture);
    m_custom = std::move(material);
}

Vec2 Painter::Snap(Vec2 local) const {
    // With the origin at 0 and a scale of 2, a local 3.3 is pixel 6.6, which rounds to 7 and comes
    // back as 3.5.
    return IsUpright() ? (glm::floor(ToScreen(local) + 0.5f) - m_origin) / Vec2(m_right.x, m_up.y) : local;
}

void Painter::AddPolygon(std::span<const PaintPoint> corners) {
    m_polygon.assign(corners.begin(), corners.end());
    for (const HalfPlane& plane : m_cuts)
        Cut(plane);
    // A polygon wholly inside the clip skips the four cuts.
    if (!std::ranges::all_of(m_polygon, [this](const PaintPoint& point) { return m_clip.Contains(point.Position); })) {
        Cut({m_clip.Min(), {1.0f, 0.0f}});
        Cut({m_clip.Min(), {0.0f, 1.0f}});
        Cut({m_clip.Max(), {-1.0f, 0.0f}});
        Cut({m_clip.Max(), {0.0f, -1.0f}});
    }
    // Nothing with an area is left after the cuts.
    if (m_polygon.size() < 3)
        return;

    std::vector<Vertex>& vertices = m_mesh->Edit().Vertices;
    const auto first = uint32_t(vertices.size());
    for (const PaintPoint& point : m_polygon) {
        vertices.push_back(
            {.Position = Vec3(point.Position, 0.0f), .Uv = point.Uv, .Color = (point.Tint * m_tint).Packed()});
        m_min = glm::min(m_min, point.Position);
        m_max = glm::max(m_max, point.Position);
    }
    // A fan around the first corner, which is why the polygon must be convex: four corners give 0,
    // 1, 2 and 0, 2, 3.
    for (uint32_t corner = 2; corner < m_polygon.size(); ++corner)
        m_indices.insert(m_indices.end(), {first, first + corner - 1, first + corner});
}

// Walks the edges once, keeping the corners on the inner side and adding a point where an edge
// crosses the line. A convex polygon stays convex, so cuts can follow one another.
void Painter::Cut(const HalfPlane& plane) {
    m_remainder.clear();
    for (size_t index = 0; index < m_polygon.size(); ++index) {
        const PaintPoint &from = m_polygon[index], &to = m_polygon[(index + 1) % m_polygon.size()];
        const float fromDepth = Math::Dot(from.Position - plane.Origin, plane.Normal);
        const float toDepth = Math::Dot(to.Position - plane.Origin, plane.Normal);
        if (fromDepth >= 0.0f)
            m_remainder.push_back(from);
        // A corner right on the line has depth 0 and is kept above, so it must not count as a
        // crossing too. Depths of 3 and -1 cross at 0.75 of the edge, and as this is a ratio,
        // Normal may have any length but 0. Uv and tint are blended alike, so the picture doesn't
        // shift at a cut.
        if (fromDepth * toDepth < 0.0f) {
            const float t = fromDepth / (fromDepth - toDepth);
            m_remainder.push_back({Math::Lerp(from.Position, to.Position, t), Math::Lerp(from.Uv, to.Uv, t),
                                   Math::Lerp(from.Tint, to.Tint, t)});
        }
    }
    m_polygon.assign(m_remainder.begin(), m_remainder.end());
}

void Painter::EndGraphic() {
    // A graphic that was cut away entirely makes no batch.
    if (!m_indices.empty()) {
        const Rect area = Rect::FromMinMax(m_min, m_max);
        Batch& batch = BatchFor(area);
        batch.Indices.insert(batch.Indices.end(), m_indices.begin(), m_indices.end());
        batch.Areas.push_back(area);
    }
    // BeginGraphic leaves the texture alone, so it is reset here for the next graphic to start
    // with the glyph atlas.
    UseTexture(nullptr, nullptr);
}

Painter::Batch& Painter::BatchFor(const Rect& area) {
    // The earliest that it may join, which leaves the most freedom to what is drawn on top of it.
    Batch* earliest = nullptr;
    // Goes back from the latest batch. The match is noted before the overlap test, since a graphic
    // may join a batch that it overlaps, where its indices still come last, but may not slip
    // beneath one. With batches A and B, a graphic with A's texture joins A unless it overlaps
    // something in B.
    for (Batch& batch : std::span(m_batches).first(m_batchCount) | std::views::reverse) {
        if (batch.Picture == m_picture && batch.Custom == m_custom)
            earliest = &batch;
        if (std::ranges::any_of(batch.Areas, [&area](const Rect& other) { return other.Overlaps(area); }))
            break;
    }
    if (earliest)
        return *earliest;
    // Slots left from earlier frames are used again before the list grows.
    if (m_batchCount == m_batches.size())
        m_batches.emplace_back();
    Batch& batch = m_batches[m_batchCount++];
    batch.Picture = m_picture;
    batch.Custom = m_custom;
    return batch;
}

const Asset<Material>& Painter::PictureMaterial(size_t index) {
    while (m_pictureMaterials.size() <= index)
        m_pictureMaterials.push_back(MakeAsset<Material>(Assets().Load<Shader>("shaders/ui.shader")));
    return m_pictureMaterials[index];
}

void Painter::Submit(CommandBuffer& commands) {
    m_glyphMaterial->SetBaseMap(m_glyphs.Picture());
    std::vector<uint32_t>& indices = m_mesh->Edit().Indices;
    for (size_t pictures = 0; const Batch& batch : std::span(m_batches).first(m_batchCount)) {
        // Taken before the indices are appended, so that it starts where this batch's own begin.
        const SubMesh range{uint32_t(indices.size()), uint32_t(batch.Indices.size())};
        indices.insert(indices.end(), batch.Indices.begin(), batch.Indices.end());
        // The picture travels with the draw here, so a custom material is not changed and can
        // serve several batches with different pictures.
        if (batch.Custom) {
            ShaderValues values;
            if (batch.Picture)
                values.SetTexture("_BaseMap", batch.Picture);
            commands.DrawRange(m_mesh, range, batch.Custom, std::move(values));
        } else if (batch.Picture) {
            // Counts only the batches that need such a material, so the list grows no longer than
            // the most used in one frame.
            const Asset<Material>& material = PictureMaterial(pictures++);
            material->SetBaseMap(batch.Picture);
            commands.DrawRange(m_mesh, range, material);
        } else {
            commands.DrawRange(m_mesh, range, m_glyphMaterial);
        }
    }
}

} // namespace Platform::UI
