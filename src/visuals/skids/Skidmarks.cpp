/*
 * Keeps the marks twice, as sections in skidmarks and as vertex arrays, with slot i owning
 * vertices 4i to 4i+3 and indices 6i to 6i+5. AddSkidMark fills the slot at markIndex and its
 * quad, then moves on; OnLateFrame copies the touched range of slots into the mesh. The caller
 * threads a strip together by passing back the index it was last given.
 */
#include "visuals/skids/Skidmarks.h"

namespace Orvo::Velmora {

REFLECT(Skidmarks, Singleton<Skidmarks>) {
    FIELD(skidmarksMaterial);
    FIELD(SkiddableMaterials);
    FIELD(DefaultWheelWidth);
    FIELD(MaxSkidCount);
    FIELD(GroundOffset);
}

namespace {

constexpr float BoundsSize = 10000.0f; ///< Metres: every circuit lies inside, so the bounds are never measured.

// Red lands in the lowest byte: Bytes(1, 2, 3, 4) is 0x04030201. Alpha is widened before the
// shift, since 128 or more moved up by 24 bits would not fit a signed int.
uint32_t Bytes(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return red | green << 8 | blue << 16 | static_cast<uint32_t>(alpha) << 24;
}

} // namespace

void Skidmarks::OnStart() {
    // At least one slot, or the modulo in AddSkidMark would divide by zero.
    MaxSkidCount = std::max(MaxSkidCount, 1);
    SkidSqrdMinDistance = SkidMinDistance * SkidMinDistance;
    skidmarks.assign(static_cast<size_t>(MaxSkidCount), MarkSection());

    mr = Owner().GetComponent<MeshRenderer>();
    if (!mr)
        mr = Owner().AddComponent<MeshRenderer>();
    marksMesh = MakeAsset<Mesh>();
    // The vertices are in world space, so this object's own pose must add nothing.
    GetTransform().SetLocalPose(Math::Zero, Math::Identity);
    GetTransform().SetLocalScale(Math::One);
    mr->Mesh = marksMesh;

    const size_t corners = 4 * static_cast<size_t>(MaxSkidCount);
    vertices.assign(corners, Vec3());
    normals.assign(corners, Vec3());
    tangents.assign(corners, Vec4());
    colors.assign(corners, 0);
    uvs.assign(corners, Vec2());
    // Indices of 0 make triangles without area, so unused slots draw nothing.
    triangles.assign(6 * static_cast<size_t>(MaxSkidCount), 0);
    MeshData& data = marksMesh->Edit();
    data.Vertices.resize(corners);
    data.Indices.resize(triangles.size());

    mr->CastShadows = ShadowCastingMode::Off;
    if (skidmarksMaterial)
        mr->Materials = {skidmarksMaterial};
    mr->ReceiveShadows = true;
}

bool Skidmarks::IsSkiddable(const Asset<PhysicMaterial>& inMaterial) const {
    return inMaterial && std::ranges::find(SkiddableMaterials, inMaterial) != SkiddableMaterials.end();
}

int Skidmarks::AddSkidMark(Vec3 pos, Vec3 normal, float intensity, float compression, int lastIndex, float WheelWidth) {
    if (!IsEnabled() || skidmarks.empty())
        return -1;
    if (intensity > 1.0f)
        intensity = 1.0f;
    else if (intensity < 0.0f)
        return -1;
    // lastIndex has to be -1 or a slot returned earlier, as it is used as an index below.
    if (lastIndex >= MaxSkidCount)
        return -1;
    const float width = WheelWidth > 0.0f ? WheelWidth : DefaultWheelWidth;
    // The limit is 0.25 squared, 0.0625: a step of 0.2 m (0.04) keeps the old section, one of 0.3
    // m (0.09) adds a new one.
    if (lastIndex >= 0 && Math::DistanceSquared(pos, skidmarks[lastIndex].Pos) < SkidSqrdMinDistance)
        return lastIndex;

    MarkSection& current = skidmarks[markIndex];
    current.Pos = pos + normal * GroundOffset;
    current.Normal = normal;
    current.Intensity = static_cast<uint8_t>(intensity * 255.0f);
    current.Compression = static_cast<uint8_t>(Math::Clamp01(compression) * 255.0f);
    current.LastIndex = lastIndex;
    if (lastIndex != -1) {
        MarkSection& previous = skidmarks[lastIndex];
        // Travel along +z over ground facing +y gives a side of -x, so a width of 0.35 puts Posl
        // 0.175 towards -x and Posr as far towards +x.
        const Vec3 side = Math::Normalized(Math::Cross(current.Pos - previous.Pos, normal));
        current.Posl = current.Pos + side * (0.5f * width);
        current.Posr = current.Pos - side * (0.5f * width);
        current.Tangent = Vec4(side, 1.0f);
        // A strip's first section had no direction of travel when it was added, so its edges are
        // set from the second one's.
        if (previous.LastIndex == -1) {
            previous.Tangent = current.Tangent;
            previous.Posl = previous.Pos + side * (0.5f * width);
            previous.Posr = previous.Pos - side * (0.5f * width);
        }
    }
    // Has to run before markIndex moves on, because it reads the slot there.
    UpdateSkidmarksMesh();
    const int added = markIndex;
    markIndex = (markIndex + 1) % MaxSkidCount;
    return added;
}

void Skidmarks::UpdateSkidmarksMesh() {
    const MarkSection& current = skidmarks[markIndex];
    if (current.LastIndex == -1)
        return;
    const MarkSection& previous = skidmarks[current.LastIndex];
    const size_t first = 4 * static_cast<size_t>(markIndex);
    vertices[first] = previous.Posl;
    vertices[first + 1] = previous.Posr;
    vertices[first + 2] = current.Posl;
    vertices[first + 3] = current.Posr;
    normals[first] = normals[first + 1] = previous.Normal;
    normals[first + 2] = normals[first + 3] = current.Normal;
    tangents[first] = tangents[first + 1] = previous.Tangent;
    tangents[first + 2] = tangents[first + 3] = current.Tangent;

    // A quarter turn keeps cosine and sine from going negative, so both fit a byte: 60 degrees
    // gives 127 and 220.
    const float angle = glm::radians(m_random.Range(0.0f, 90.0f));
    const auto cosine = static_cast<uint8_t>(255.0f * std::cos(angle));
    const auto sine = static_cast<uint8_t>(255.0f * std::sin(angle));
    colors[first] = colors[first + 1] = Bytes(previous.Compression, cosine, sine, previous.Intensity);
    colors[first + 2] = colors[first + 3] = Bytes(current.Compression, cosine, sine, current.Intensity);
    uvs[first] = {0.0f, 0.0f};
    uvs[first + 1] = {1.0f, 0.0f};
    uvs[first + 2] = {0.0f, 1.0f};
    uvs[first + 3] = {1.0f, 1.0f};

    const auto corner = static_cast<uint32_t>(first);
    const size_t index = 6 * static_cast<size_t>(markIndex);
    // Slot 3 starts at vertex 12 and index 18, and its triangles are 12, 14, 13 and 14, 15, 13,
    // both wound the same way.
    const uint32_t quad[] = {corner, corner + 2, corner + 1, corner + 2, corner + 3, corner + 1};
    std::ranges::copy(quad, triangles.begin() + static_cast<std::ptrdiff_t>(index));
    meshUpdated = true;
    firstChanged = std::min(firstChanged, markIndex);
    lastChanged = std::max(lastChanged, markIndex);
}

void Skidmarks::OnLateFrame() {
    if (!meshUpdated || !marksMesh)
        return;
    meshUpdated = false;
    // Only the sections added since the last frame: the rest of the ring is in the mesh already.
    MeshData& data = marksMesh->Edit();
    // When the ring wraps within a frame, say from slot 2047 to 0, the range spans the whole ring;
    // the untouched slots between are copied again unchanged.
    for (size_t i = 4 * static_cast<size_t>(firstChanged); i < 4 * static_cast<size_t>(lastChanged + 1); ++i)
        data.Vertices[i] = {vertices[i], normals[i], uvs[i], colors[i]};
    std::copy(triangles.begin() + 6 * firstChanged, triangles.begin() + 6 * (lastChanged + 1),
              data.Indices.begin() + 6 * firstChanged);
    firstChanged = std::numeric_limits<int>::max();
    lastChanged = -1;
    if (!haveSetBounds) {
        marksMesh->SetFixedBounds(Bounds(Math::Zero, Vec3(BoundsSize)));
        haveSetBounds = true;
    }
}

} // namespace Orvo::Velmora
