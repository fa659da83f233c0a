/*
 * Turns a design's description of a part into a Surface: a function from two parameters to a point
 * in metres, with the spans and creases of each direction. ReadSurface picks the reader for the
 * form it finds, and the reader hands back a closure that owns copies of the points, so the
 * surface does not depend on the data it was read from. Shells, tubes and lathes run their points
 * through one spline, Interpolate, while a blob is a direct formula.
 */
#include "bake/models/Surface.h"

#include "platform/reflect/Values.h"

namespace Orvo::Bake {
namespace {

constexpr int RingSpans = 4;

template<class T>
T Option(const DataNode& part, std::string_view key, T otherwise) {
    const DataNode* node = part.Find(key);
    return node ? FromData<T>(*node) : otherwise;
}

// A list of n entries makes n - 1 spans, so fewer than two would leave Interpolate without a span
// to choose.
std::span<const DataNode> AtLeastTwo(const DataNode& list) {
    if (list.Items().size() < 2)
        list.Fail("a shape needs two entries or more");
    return list.Items();
}

/// A curve through the points that `pointAt` gives for whole values. Its tangents are as long as the span that they
/// serve, so that it does not overshoot where the points are unevenly spaced.
Vec3 Interpolate(const Surface::Direction& direction, float parameter, const auto& pointAt) {
    const int spans = direction.Spans;
    // The last knot belongs to the span before it: with 3 spans, a parameter of 3 gives span 2 and
    // a t of 1.
    const int span = Math::Clamp(Math::FloorToInt(parameter), 0, spans - 1);
    const auto point = [&](int index) { return pointAt(direction.IsClosed ? (index + spans) % spans : index); };
    // The ends of an open line count as corners, so the points at span - 1 and span + 2 are looked
    // up just where they exist. A closed line wraps them round, and its closing knot shares the
    // crease of knot 0.
    const auto isCorner = [&](int index) {
        if (!direction.IsClosed && (index == 0 || index == spans))
            return true;
        return std::ranges::count(direction.Creases, index % spans) > 0;
    };

    const Vec3 from = point(span);
    const Vec3 to = point(span + 1);
    const Vec3 chord = to - from;
    const auto bisector = [&](Vec3 other) {
        return Math::Normalized(Math::Normalized(chord) + Math::Normalized(other)) * Math::Length(chord);
    };
    // Where one end is a corner, the two tangents are made to add up to twice the chord, which
    // cancels the cubic term and leaves a parabola. With corners at both ends they both equal the
    // chord, and the span is straight.
    Vec3 leaving = isCorner(span) ? chord : bisector(from - point(span - 1));
    Vec3 arriving = isCorner(span + 1) ? chord : bisector(point(span + 2) - to);
    // Towards a corner the curve keeps bending as it did.
    if (isCorner(span))
        leaving = 2.0f * chord - arriving;
    else if (isCorner(span + 1))
        arriving = 2.0f * chord - leaving;

    const float t = parameter - static_cast<float>(span);
    return from + chord * (t * t * (3.0f - 2.0f * t)) + (leaving * (1.0f - t) - arriving * t) * (t * (1.0f - t));
}

Vec3 Interpolate(const Surface::Direction& direction, float parameter, const std::vector<Vec3>& points) {
    return Interpolate(direction, parameter, [&](int index) { return points[static_cast<size_t>(index)]; });
}

// A whole value is a quarter turn: 0 gives (1, 0) and 1 gives (0, 1).
Vec2 OnCircle(float around) {
    const float angle = Math::TwoPi * around / RingSpans;
    return {std::cos(angle), std::sin(angle)};
}

/// Pushes a unit vector out towards the unit cube: a squareness of 2 leaves it round.
Vec3 Squared(Vec3 direction, float squareness) {
    // At a squareness of 4, the direction (0.71, 0.71, 0) has two powers of 0.25. Their sum to the
    // power -1/4 is 1.19, which moves the point out to (0.84, 0.84, 0).
    const Vec3 powers = glm::pow(glm::abs(direction), Vec3(squareness));
    return direction * std::pow(powers.x + powers.y + powers.z, -1.0f / squareness);
}

using Net = std::vector<std::vector<Vec3>>;

/// A row of one point is a tip.
Net ReadNet(const DataNode& rows) {
    size_t width = 2;
    for (const DataNode& row : AtLeastTwo(rows))
        width = std::max(width, row.Items().size());
    Net net;
    for (const DataNode& row : rows.Items()) {
        std::vector<Vec3>& points = net.emplace_back();
        for (const DataNode& point : row.Items(row.Items().size() == 1 ? 1 : width))
            points.push_back(ReadPoint(point));
        // A tip becomes a full row of equal points, so that the rows share one width and can be
        // interpolated column by column.
        points.resize(width, points.front());
    }
    return net;
}

/// Rows that begin on the centre line go on across it; if they also end on it, they close into rings.
void AddLeftHalf(Net& net, Surface::Direction& around) {
    // The test is for exactly zero, and one row that starts off the centre line keeps the shell as
    // it was written.
    if (!std::ranges::all_of(net, [](const auto& row) { return row.front().x == 0.0f; }))
        return;
    const int half = around.Spans;
    around.IsClosed = std::ranges::all_of(net, [](const auto& row) { return row.back().x == 0.0f; });
    around.Spans = 2 * half;
    // The old first column is now column `half`, so a crease moves to both sides of it: with 2
    // spans, crease 1 becomes 1 and 3 out of 4.
    for (const int crease : std::exchange(around.Creases, {}))
        around.Creases.insert(around.Creases.end(), {half - crease, half + crease});
    for (std::vector<Vec3>& row : net) {
        // Leaves out the point on the centre line, which the row already has: p0 p1 p2 grows to
        // p2' p1' p0 p1 p2.
        std::vector<Vec3> left(row.rbegin(), row.rend() - 1);
        for (Vec3& point : left)
            point.x = -point.x;
        row.insert(row.begin(), left.begin(), left.end());
    }
}

Surface ReadShell(const DataNode& part, const DataNode& rows) {
    Net net = ReadNet(rows);
    Surface shell;
    shell.Around = {static_cast<int>(net.front().size()) - 1, false, Option(part, "Ridges", std::vector<int>())};
    shell.Along = {static_cast<int>(net.size()) - 1, false, Option(part, "Creases", std::vector<int>())};
    // Must come before the closure below, which copies the net and both directions.
    AddLeftHalf(net, shell.Around);
    shell.At = [net, columns = shell.Around, lines = shell.Along](float around, float along) {
        return Interpolate(lines, along,
                           [&](int row) { return Interpolate(columns, around, net[static_cast<size_t>(row)]); });
    };
    return shell;
}

struct Tube {
    Vec3 At(float around, float along) const;

    Surface::Direction Path;
    std::vector<Vec3> Centres;
    std::vector<Vec3> Sizes; ///< Half width, half depth, and the distance along the path.
    Vec3 Across;             ///< The way in which the width is measured.
    Vec3 Axis;               ///< What the rings are square to; the path, if zero.
    Vec2 Caps;               ///< How far each end bulges: 0 is flat, 1 is round.
    float Squareness = 2.0f;
};

// The first span and the last are the caps.
Vec3 Tube::At(float around, float along) const {
    constexpr float Nearby = 0.02f;
    const auto end = static_cast<float>(Path.Spans);
    // Three rings make a path of 2 spans, and `along` runs from 0 to 4: the first cap up to 1, the
    // path up to 3, then the last cap. On a cap the place stays at the ring next to it.
    const float place = Math::Clamp(along - 1.0f, 0.0f, end);
    const Vec3 ahead = Interpolate(Path, std::min(place + Nearby, end), Centres) -
                       Interpolate(Path, std::max(place - Nearby, 0.0f), Centres);
    // Projecting onto Axis keeps the path's own sense, so it does not matter which way Axis was
    // written.
    const Vec3 axis = Math::Normalized(Axis == Vec3() ? ahead : Math::Project(ahead, Axis));
    const Vec3 side = Math::Normalized(Math::ProjectOnPlane(Across, axis));
    const Vec3 size = Interpolate(Path, place, Sizes);
    const Vec3 ring = Squared({OnCircle(around), 0.0f}, Squareness) * size;

    // Goes from -1 to 0 over the first cap, stays 0 on the path, and goes from 0 to 1 over the
    // last cap. At -0.5 with a round cap, the ring shrinks to 0.71 and moves back by 0.71 of the
    // smaller half size.
    const float onCap = along - 1.0f - place;
    const float bulge = onCap < 0.0f ? Caps.x : Caps.y;
    const float angle = 0.5f * Math::Pi * onCap;
    // Rounding can take the cosine just below zero at the tip, and the clamp keeps the ring from
    // turning over there.
    const float shrink = std::max(bulge > 0.0f ? std::cos(angle) : 1.0f - std::abs(onCap), 0.0f);
    return Interpolate(Path, place, Centres) + (side * ring.x + Math::Cross(axis, side) * ring.y) * shrink +
           axis * (std::sin(angle) * bulge * std::min(size.x, size.y));
}

Surface ReadTube(const DataNode& part, const DataNode& rings) {
    Tube tube{.Across = Option(part, "Across", Math::Right),
              .Axis = Option(part, "Axis", Vec3()),
              .Caps = Option(part, "Caps", Vec2(0.0f)),
              .Squareness = Option(part, "Squareness", 2.0f)};
    for (const DataNode& ring : AtLeastTwo(rings)) {
        // Four numbers are a centre and one half size, which serves as both width and depth; a
        // fifth gives the depth separately.
        const auto numbers = ring.Items(ring.Items().size() == 4 ? 4 : 5);
        const Vec3 centre = Vec3(numbers[0].AsFloat(), numbers[1].AsFloat(), numbers[2].AsFloat()) * Centimetre;
        // Centres at 0, 10 and 30 cm get 0, 0.1 and 0.3. This gives the spline a chord even
        // between rings of equal size; the ring's zero z drops it again in Tube::At.
        const float distance =
            tube.Centres.empty() ? 0.0f : tube.Sizes.back().z + Math::Distance(centre, tube.Centres.back());
        tube.Centres.push_back(centre);
        tube.Sizes.emplace_back(numbers[3].AsFloat() * Centimetre, numbers.back().AsFloat() * Centimetre, distance);
    }
    tube.Path.Spans = static_cast<int>(tube.Centres.size()) - 1;

    Surface surface{.Around = {RingSpans, true}, .Along = {tube.Path.Spans + 2}};
    // A flat cap meets the side at an edge, so its rim gets a crease. Tube::At does not read
    // these; they are for cutting the surface.
    if (tube.Caps.x == 0.0f)
        surface.Along.Creases.push_back(1);
    if (tube.Caps.y == 0.0f)
        surface.Along.Creases.push_back(tube.Path.Spans + 1);
    surface.At = std::bind_front(&Tube::At, std::move(tube));
    return surface;
}

Surface ReadLathe(const DataNode& part, const DataNode& outline) {
    std::vector<Vec3> profile;
    for (const DataNode& point : AtLeastTwo(outline))
        profile.emplace_back(FromData<Vec2>(point) * Centimetre, 0.0f);
    const Surface::Direction line{static_cast<int>(profile.size()) - 1, false,
                                  Option(part, "Creases", std::vector<int>())};
    // Turns the outline round the x axis: the point (10, 5) becomes (0.1, 0, 0.05) at a quarter
    // turn.
    return {{RingSpans, true}, line, [profile, line](float around, float along) {
                const Vec3 point = Interpolate(line, along, profile);
                return Vec3(point.x, OnCircle(around) * point.y);
            }};
}

Surface ReadBlob(const DataNode& part, const DataNode& size) {
    return {{RingSpans, true},
            {RingSpans / 2},
            [radii = ReadPoint(size), squareness = Option(part, "Squareness", 2.0f)](float around, float along) {
                // Half a turn leads from the +y pole at 0 to the -y pole at 2, and the sine is the
                // ring's radius, which rounding must not make negative.
                const Vec2 latitude = OnCircle(along);
                const Vec2 ring = OnCircle(around) * std::max(latitude.y, 0.0f);
                return radii * Squared({ring.x, latitude.x, ring.y}, squareness);
            }};
}

} // namespace

Vec3 ReadPoint(const DataNode& node) {
    return FromData<Vec3>(node) * Centimetre;
}

Surface ReadSurface(const DataNode& part) {
    // The first form found in this order is read, even if the part has others.
    for (const auto& [kind, read] : {std::pair("Shell", &ReadShell), std::pair("Tube", &ReadTube),
                                     std::pair("Lathe", &ReadLathe), std::pair("Blob", &ReadBlob)})
        if (const DataNode* shape = part.Find(kind))
            return read(part, *shape);
    part.Fail("a part needs a Shell, a Tube, a Lathe or a Blob");
}

} // namespace Orvo::Bake
