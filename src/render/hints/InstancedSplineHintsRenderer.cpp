/*
 * Rebuilds a matrix and a colour for every marker each late frame and submits them all in one
 * instanced draw for the main player camera. SetCount keeps the two arrays the same length,
 * UpdateHints fills them, and the bounds and the draw read them, so the order in OnLateFrame
 * matters. SetData has to supply the spline and the vehicle first; until there is a vehicle,
 * frames are skipped.
 */
#include "render/hints/InstancedSplineHintsRenderer.h"

#include "platform/graphics/DebugDraw.h"
#include "platform/graphics/Graphics.h"
#include "render/pipeline/PlayerCamera.h"
#include "vehicle/Vehicle.h"

namespace Orvo::Velmora {

REFLECT(InstancedSplineHintsRenderer, Component) {
    FIELD(Mesh);
    FIELD(Material);
    FIELD(Count);
    FIELD(StartPointOffset);
    FIELD(NextPointOffset);
    FIELD(Offset);
    FIELD(RotationMinMax);
    FIELD(Scale);
    FIELD(Layer);
    FIELD(Gradient);
    FIELD(GradientOverMaxSpeed);
    FIELD(DeltaMsToRed);
    FIELD(AlphaMinMax);
    FIELD(FadeDistance);
    FIELD(EnableCulling);
}

// The tilt is multiplied on the right, so it turns about the marker's own right axis after it
// faces along the spline. With tilts of 75 and 10, a share of 0.5 gives 42.5 degrees.
Quat InstancedSplineHintsRenderer::MarkerRotation(const SplinePoint& point, Vec2 tilts, float share) {
    return Math::LookRotation(point.Tangent()) *
           Math::AngleAxis(Math::SmoothStep(tilts.x, tilts.y, share), Math::Right);
}

void InstancedSplineHintsRenderer::OnLoaded() {
    AlphaMinMax = glm::clamp(AlphaMinMax, 0.0f, 1.0f);
    RotationMinMax = glm::clamp(RotationMinMax, -180.0f, 180.0f);
    FadeDistance = std::max(FadeDistance, 0.0f);
    StartPointOffset = std::max(StartPointOffset, 0);
    // At least one point per step, or all the markers would pile up on the same point.
    NextPointOffset = std::max(NextPointOffset, 1);
}

void InstancedSplineHintsRenderer::OnWake() {
    if (!Material->AllowsInstancing)
        Log::Error("The supplied material {0} hasn't instancing enabled ", Material->AssetName());
    HintBoundingSphere = RenderUtils::CalculateBoundingSphere(Mesh->Positions());
    SetCount(Count);
}

void InstancedSplineHintsRenderer::SetData(Asset<Velmora::Spline> inSpline, Ref<Velmora::Vehicle> inVehicle) {
    Spline = std::move(inSpline);
    Vehicle = inVehicle;
}

// All-zero matrices give the markers no size until UpdateHints fills them. The shader values are
// cleared as well, so no colour array of the old length stays behind.
void InstancedSplineHintsRenderer::SetCount(int inCount) {
    Count = std::max(inCount, 0);
    HintsMatrices.assign(static_cast<size_t>(Count), Mat4(0.0f));
    HintsColors.assign(static_cast<size_t>(Count), Vec4(0.0f));
    HintsProperties.Clear();
}

void InstancedSplineHintsRenderer::OnLateFrame() {
    if (!Vehicle || !Graphics::SomethingDraws()) // nobody would see them
        return;
    UpdateHints();
    if (EnableCulling) {
        UpdateBounds();
        if (!IsVisible())
            return;
    }
    HintsProperties.SetVectorArray(ColorPropertyId, HintsColors);
    Graphics::DrawInstanced(Mesh, Material, HintsMatrices, HintsProperties,
                            {.Layer = Layer, .OnlyFor = PlayerCamera::Main});
}

void InstancedSplineHintsRenderer::UpdateHints() {
    const Vec3 bike = Vehicle->GetTransform().Position();
    const SplinePoint* point = Spline->GetClosestPoint(bike);
    if (!point)
        return;
    point = &Spline->PointAt(point->Idx() + StartPointOffset);
    const float speed = Vehicle->GetVehicleDataProvider()->GetSpeed();
    // Only the gap to the first marker is measured directly, and flat, so the bike's height does
    // not count. Later gaps add up along the spline: a first marker at 4 m, points 2 m apart and a
    // NextPointOffset of 2 put the second at 8 m.
    float distance = Math::Length(Math::ProjectOnPlane(point->Position() - bike, Math::Up));

    for (size_t i = 0; i < HintsMatrices.size(); ++i) {
        const float maxSpeed = point->Info().maxSpeed;
        const Quat rotation = MarkerRotation(*point, RotationMinMax, Math::InverseLerp(0.0f, maxSpeed, speed));
        HintsMatrices[i] = Math::Compose(point->Position() + Offset, rotation, Scale);
        HintsColors[i] = Vec4(Vec3(ColorFor(speed, maxSpeed).Rgba()), AlphaAt(distance));

        for (int step = 0; step < NextPointOffset; ++step) {
            // The length belongs to the point being left, so it is added before moving on. Skipped
            // points count too.
            distance += point->DistanceToNext();
            point = &Spline->GetNextPoint(*point);
        }
    }
}

// With DeltaMsToRed at 4.16667 and a maximum of 20 m/s, 10 m/s reads the middle of Gradient, and
// about 22.08 m/s the middle of GradientOverMaxSpeed.
Color InstancedSplineHintsRenderer::ColorFor(float speed, float maxSpeed) const {
    if (speed <= maxSpeed)
        return Gradient.Evaluate(Math::InverseLerp(0.0f, maxSpeed, speed));
    return GradientOverMaxSpeed.Evaluate(Math::InverseLerp(0.0f, DeltaMsToRed, speed - maxSpeed));
}

// A FadeDistance of 0 takes the full share of 1 and never reaches the division.
float InstancedSplineHintsRenderer::AlphaAt(float distance) const {
    return Math::SmoothStep(AlphaMinMax.x, AlphaMinMax.y, distance < FadeDistance ? distance / FadeDistance : 1.0f);
}

void InstancedSplineHintsRenderer::UpdateBounds() {
    // A full diameter, since Bounds takes a size here. Built from a sphere, it does not change
    // with the marker's tilt.
    const Vec3 size = 2.0f * HintBoundingSphere.Radius * Scale;
    const auto boxAround = [&](const Mat4& placement) { return Bounds(Vec3(placement[3]), size); };
    // Starting from the first marker's box keeps a default Bounds out of the union.
    HintsBound = HintsMatrices.empty() ? Bounds() : boxAround(HintsMatrices.front());
    for (const Mat4& placement : HintsMatrices)
        HintsBound.Encapsulate(boxAround(placement));
    DebugDraw::Box(HintsBound.Center, {}, HintsBound.Extents, Color::Cyan);
}

bool InstancedSplineHintsRenderer::IsVisible() {
    if (!PlayerCamera::Main)
        return false;
    const Frustum view = PlayerCamera::Main->ViewFrustum();
    CameraPlanes = view.Planes;
    return view.Intersects(HintsBound);
}

} // namespace Orvo::Velmora
