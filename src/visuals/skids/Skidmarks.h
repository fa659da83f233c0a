// The dark strips that slipping tyres leave on the road. One mesh holds every mark of the race as a ring of
// MaxSkidCount sections: each section joins the one before it in its strip with a quad, and once the ring is full
// the oldest sections give way. The vertices are world positions; the mesh is uploaded at most once a frame, and only
// when a section was added. Its material reads the strength in the alpha of the vertex colour, the compression in
// red, and a random direction (cos, sin) in green and blue.
#pragma once

#include "core/foundation/Singleton.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Random.h"
#include "platform/physics/PhysicMaterial.h"

#include <limits>

namespace Orvo::Velmora {

class Skidmarks final : public Singleton<Skidmarks> {
public:
    struct MarkSection {
        Vec3 Pos;     ///< On the ground, lifted by GroundOffset.
        Vec3 Normal;  ///< Of the ground.
        Vec4 Tangent; ///< Sideways along the strip, w 1.
        Vec3 Posl, Posr;
        uint8_t Intensity = 0;
        uint8_t Compression = 0;
        int LastIndex = 0; ///< The previous section of the strip; -1 for the first.
    };

    static constexpr float SkidMinDistance = 0.25f; ///< Metres between the sections of a strip, at least.

    void OnStart() override;
    void OnLateFrame() override;

    bool IsSkiddable(const Asset<PhysicMaterial>& inMaterial) const;
    /// The slot of the new section; lastIndex when it would lie too close to that one; -1 for none, as while this
    /// component is disabled. Intensity and compression are 0 to 1; a width of 0 takes DefaultWheelWidth.
    int AddSkidMark(Vec3 pos, Vec3 normal, float intensity, float compression, int lastIndex, float WheelWidth);

    const std::vector<MarkSection>& Sections() const { return skidmarks; }
    int NextIndex() const { return markIndex; }
    const Asset<Mesh>& GetMesh() const { return marksMesh; }

    Asset<Material> skidmarksMaterial;
    std::vector<Asset<PhysicMaterial>> SkiddableMaterials;
    float DefaultWheelWidth = 0.35f; ///< Metres.
    int MaxSkidCount = 2048;
    float GroundOffset = 0.02f; ///< Metres.

private:
    void UpdateSkidmarksMesh();

    float SkidSqrdMinDistance = SkidMinDistance * SkidMinDistance;
    int markIndex = 0;
    std::vector<MarkSection> skidmarks;
    Asset<Mesh> marksMesh;
    Ref<MeshRenderer> mr;
    std::vector<Vec3> vertices, normals;
    std::vector<Vec4> tangents;
    std::vector<uint32_t> colors; ///< Four bytes: red, green, blue, alpha.
    std::vector<Vec2> uvs;
    std::vector<uint32_t> triangles;
    bool meshUpdated = false;
    int firstChanged = std::numeric_limits<int>::max(); ///< The sections changed since the mesh was last written.
    int lastChanged = -1;
    bool haveSetBounds = false;
    RandomGenerator m_random;
};

} // namespace Orvo::Velmora
