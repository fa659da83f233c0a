/*
 * Measures a surface once in small steps, then cuts it into triangles at whatever tolerance is
 * asked for. The constructor surveys both directions into running sums of length and bending, and
 * settles which way the sheet faces. Cut shares the bending out evenly between mesh lines,
 * evaluates the surface where they cross, and joins neighbouring vertices. The sums and the facing
 * do not depend on the tolerance, so coarse and fine meshes agree in texture coordinates and in
 * the side they show.
 */
#include "bake/models/Tessellator.h"

namespace Orvo::Bake {
namespace {

constexpr int StepsPerSpan = 12;
constexpr int ProbesPerSpan = 2;
constexpr float Nearby = 0.02f; ///< Of a span: the reach of a normal's differences.
/// A flat stretch counts as bending this much a metre, so that it has vertices to be shaded at.
constexpr float LeastBending = 0.2f;
constexpr int LeastRingSegments = 4;

float ParameterOf(int step, int stepsPerSpan) {
    return static_cast<float>(step) / static_cast<float>(stepsPerSpan);
}

// The sums hold 12 entries a span and one more. At the end of a single span, `step` is 12 but
// `before` stops at 11, so the entry after it exists and takes the whole weight.
float ValueAt(const std::vector<float>& sums, float parameter) {
    const float step = parameter * StepsPerSpan;
    const size_t before = std::min(static_cast<size_t>(step), sums.size() - 2);
    return Math::Lerp(sums[before], sums[before + 1], step - static_cast<float>(before));
}

// The inverse of ValueAt, for sums that never fall. The search runs from the second entry to the
// last, which keeps both after[-1] and *after inside the list.
float ParameterAt(const std::vector<float>& sums, float value) {
    const auto after = std::lower_bound(sums.begin() + 1, sums.end() - 1, value);
    return (static_cast<float>(after - sums.begin() - 1) + Math::InverseLerp(after[-1], *after, value)) / StepsPerSpan;
}

/// The ends and the creases, in order.
std::vector<int> Edges(const Surface::Direction& direction) {
    std::vector<int> edges{0};
    for (int knot = 1; knot <= direction.Spans; ++knot)
        if (knot == direction.Spans || std::ranges::count(direction.Creases, knot) > 0)
            edges.push_back(knot);
    return edges;
}

void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c) {
    // Compared with the length of the cross product, which is twice the area. This drops the empty
    // triangles between the two lines of a crease and at tips; their vertices stay.
    constexpr float LeastArea = 1e-8f;
    const Vec3 corner = mesh.Vertices[a].Position;
    if (Math::Length(Math::Cross(mesh.Vertices[b].Position - corner, mesh.Vertices[c].Position - corner)) > LeastArea)
        mesh.Indices.insert(mesh.Indices.end(), {a, b, c});
}

} // namespace

// m_surface is declared first, so it is filled before the surveys read it. The second survey swaps
// the arguments, because Measure passes the measured direction first.
Tessellator::Tessellator(Surface surface)
    : m_surface(std::move(surface)),
      m_around(Measure(m_surface.Around, m_surface.Along, m_surface.At)),
      m_along(Measure(m_surface.Along, m_surface.Around,
                      [this](float along, float around) { return m_surface.At(around, along); })),
      m_facesInwards(FacesInwards()) {}

// A chord's distance from its arc grows with the square of its length, so the roots of those distances add up.
Tessellator::Survey Tessellator::Measure(const Surface::Direction& direction, const Surface::Direction& other,
                                         const std::function<Vec3(float, float)>& pointAt) {
    Survey survey{{0.0f}, {0.0f}};
    for (int step = 0; step < direction.Spans * StepsPerSpan; ++step) {
        float length = 0.0f;
        float sag = 0.0f;
        // The worst place across the sheet decides: the largest length and sag found at the knots
        // of the other direction and half way between them.
        for (int probe = 0; probe <= other.Spans * ProbesPerSpan; ++probe) {
            const auto at = [&](int halfStep) {
                return pointAt(ParameterOf(2 * step + halfStep, 2 * StepsPerSpan), ParameterOf(probe, ProbesPerSpan));
            };
            const Vec3 from = at(0);
            const Vec3 chord = at(2) - from;
            length = std::max(length, Math::Length(chord));
            sag = std::max(sag, Math::Length(Math::Cross(at(1) - from, Math::Normalized(chord))));
        }
        survey.Lengths.push_back(survey.Lengths.back() + length);
        survey.Bending.push_back(survey.Bending.back() + std::max(std::sqrt(sag), length * LeastBending));
    }
    return survey;
}

std::vector<Tessellator::Line> Tessellator::ChooseLines(const Surface::Direction& direction, const Survey& survey,
                                                        float tolerance) {
    std::vector<Line> lines;
    const std::vector<int> edges = Edges(direction);
    for (size_t edge = 1; edge < edges.size(); ++edge) {
        const auto start = static_cast<float>(edges[edge - 1]);
        const auto end = static_cast<float>(edges[edge]);
        const Vec2 bending(ValueAt(survey.Bending, start), ValueAt(survey.Bending, end));
        // A bending of 0.3 at a tolerance of 0.0001 gives 0.3 / 0.01 = 30 segments; four times the
        // tolerance gives 15.
        int segments = std::max(Math::RoundToInt((bending.y - bending.x) / std::sqrt(tolerance)), 1);
        // A ring without creases is one stretch that ends where it began, so one or two segments
        // would enclose nothing. Odd counts go up to even ones, 5 to 6, so that both halves get as
        // many.
        if (direction.IsClosed && edges.size() == 2)
            segments = std::max(segments + segments % 2, LeastRingSegments);
        for (int line = 0; line <= segments; ++line) {
            const float between =
                ParameterAt(survey.Bending, Math::Lerp(bending.x, bending.y, ParameterOf(line, segments)));
            // The ends are taken exactly, not from the search, so that rounding cannot part the
            // two lines of a crease.
            const float parameter = line == 0 ? start : line == segments ? end : between;
            // The clamp moves the normal's probe inside the stretch, so that its differences reach
            // neither over a crease nor past the end of the sheet.
            lines.push_back({parameter, Math::Clamp(parameter, start + Nearby, end - Nearby),
                             ValueAt(survey.Lengths, parameter) / survey.Lengths.back()});
        }
    }
    return lines;
}

// Not a unit vector: its length grows with the area that the differences span, which FacesInwards
// uses as a weight. It samples Nearby to both sides, so callers must stay that far inside the
// sheet.
Vec3 Tessellator::NormalAt(float around, float along) const {
    const auto& at = m_surface.At;
    return Math::Cross(at(around, along + Nearby) - at(around, along - Nearby),
                       at(around + Nearby, along) - at(around - Nearby, along));
}

// The sign of the volume that the sheet wraps round its own middle.
bool Tessellator::FacesInwards() const {
    std::vector<std::pair<Vec3, Vec3>> probes;
    Vec3 middle;
    for (int row = 0; row < m_surface.Along.Spans * ProbesPerSpan; ++row) {
        for (int column = 0; column < m_surface.Around.Spans * ProbesPerSpan; ++column) {
            // Probes at a quarter and three quarters of a span keep clear of the knots, where
            // creases and tips are.
            const Vec2 place = (Vec2(column, row) + 0.5f) / static_cast<float>(ProbesPerSpan);
            middle += probes.emplace_back(m_surface.At(place.x, place.y), NormalAt(place.x, place.y)).first;
        }
    }
    middle /= static_cast<float>(probes.size());
    float volume = 0.0f;
    for (const auto& [point, area] : probes)
        volume += Math::Dot(point - middle, area);
    return volume < 0.0f;
}

MeshData Tessellator::Cut(float tolerance) const {
    const std::vector<Line> columns = ChooseLines(m_surface.Around, m_around, tolerance);
    const auto width = static_cast<uint32_t>(columns.size());
    MeshData mesh;
    for (const Line& row : ChooseLines(m_surface.Along, m_along, tolerance)) {
        for (const Line& column : columns) {
            const Vec3 normal = NormalAt(column.NormalFrom, row.NormalFrom);
            const auto here = static_cast<uint32_t>(mesh.Vertices.size());
            // At a place where the differences vanish the normal is zero and cannot be normalised,
            // so Up is used.
            mesh.Vertices.push_back({m_surface.At(column.Parameter, row.Parameter),
                                     Math::LengthSquared(normal) > 0.0f ? glm::normalize(normal) : Math::Up,
                                     {column.Texture, row.Texture}});
            if (here < width || here % width == 0)
                continue;
            // The diagonals change sides half way round, so that a symmetrical shape gets a symmetrical mesh.
            const uint32_t below = here - width;
            // With 5 columns, the first two quads of a row are split from below - 1 to here, the
            // last two from here - 1 to below.
            const bool firstHalf = 2 * (here % width) < width;
            AddTriangle(mesh, below - 1, here - 1, firstHalf ? here : below);
            AddTriangle(mesh, firstHalf ? below - 1 : here - 1, here, below);
        }
    }
    if (m_facesInwards)
        TurnInsideOut(mesh);
    return mesh;
}

void TurnInsideOut(MeshData& mesh) {
    // Reversing the whole list also turns each triple round, a b c d e f becoming f e d c b a, so
    // the winding flips along with the normals.
    std::ranges::reverse(mesh.Indices);
    for (Vertex& vertex : mesh.Vertices)
        vertex.Normal = -vertex.Normal;
}

} // namespace Orvo::Bake
