// The racing-line hints: a row of markers on the spline ahead of the player, all in one instanced draw. Each is tilted
// and coloured by how the bike's present speed compares with the most that its point allows. Speeds are in m/s.
#pragma once

#include "platform/graphics/Material.h"
#include "platform/graphics/Mesh.h"
#include "platform/scene/Component.h"
#include "race/track/Spline.h"
#include "render/pipeline/RenderUtils.h"

namespace Orvo::Velmora {

class Vehicle;

class InstancedSplineHintsRenderer final : public Component {
public:
    /// Facing along the spline, then tipped forward: by tilts.x degrees at a share of 0, by tilts.y at 1.
    static Quat MarkerRotation(const SplinePoint& point, Vec2 tilts, float share);

    void OnLoaded() override;
    void OnWake() override;
    void OnLateFrame() override;

    /// Nothing is drawn before this.
    void SetData(Asset<Velmora::Spline> inSpline, Ref<Velmora::Vehicle> inVehicle);
    void SetCount(int inCount);

    /// As of the latest frame, nearest first.
    std::span<const Mat4> Placements() const { return HintsMatrices; }
    std::span<const Vec4> Colors() const { return HintsColors; }

    Asset<Platform::Mesh> Mesh;
    Asset<Platform::Material> Material;
    int Count = 100;
    int StartPointOffset = 0; ///< Spline points before the first marker.
    int NextPointOffset = 1;  ///< And from one marker to the next.
    Vec3 Offset{0.0f, 1.0f, 0.0f};
    Vec2 RotationMinMax{75.0f, 10.0f}; ///< At rest, and at the point's maximum speed.
    Vec3 Scale{1.0f};
    Platform::Layer Layer;
    Platform::Gradient Gradient;             ///< From rest to the maximum speed.
    Platform::Gradient GradientOverMaxSpeed; ///< From there to DeltaMsToRed above it.
    float DeltaMsToRed = 4.16667f;
    Vec2 AlphaMinMax{0.0f, 1.0f}; ///< At the bike, and from FadeDistance on.
    float FadeDistance = 3.0f;    ///< Metres.
    bool EnableCulling = false;

private:
    void UpdateHints();
    Color ColorFor(float speed, float maxSpeed) const;
    float AlphaAt(float distance) const;
    void UpdateBounds();
    bool IsVisible();

    std::vector<Mat4> HintsMatrices;
    std::vector<Vec4> HintsColors;
    ShaderValues HintsProperties;
    ShaderId ColorPropertyId{"_Color"};
    RenderUtils::BoundingSphere HintBoundingSphere;
    Bounds HintsBound;
    std::array<Platform::Plane, 6> CameraPlanes{}; ///< The main camera's view, as the last visibility test saw it.
    Asset<Velmora::Spline> Spline;
    Ref<Velmora::Vehicle> Vehicle;
};

} // namespace Orvo::Velmora
