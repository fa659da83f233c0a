/*
 * Lays the shadow quad on the provider's visual plane each late frame and hands its shader an
 * offset and an alpha for each corner. The wheel data comes from PlaneProvider, is gathered in
 * Offset and Alpha, and reaches the renderer through one shared set of shader values. OnWake must
 * have resolved the parameter ids before the first late frame writes with them. The optional
 * centre values are worked out last, from the corners' alphas.
 */
#include "visuals/vehicle/CarShadowPlaneController.h"

namespace Orvo::Velmora {

REFLECT(CarShadowPlaneController, Component) {
    FIELD(PlaneProvider);
    FIELD(ShadowPlane);
    FIELD(EnableCenterOffset);
    FIELD(CenterOffsetDelta);
    FIELD(CenterRaycastLayers);
    FIELD(OffsetParamName);
    FIELD(AlphaParamName);
    FIELD(CenterOffsetParamName);
    FIELD(CenterAlphaParamName);
    FIELD(MaxGroundDistance);
    FIELD(InvalidOffset);
}

void CarShadowPlaneController::OnWake() {
    OffsetParamId = ShaderId(OffsetParamName);
    AlphaParamId = ShaderId(AlphaParamName);
    CenterOffsetParamId = ShaderId(CenterOffsetParamName);
    CenterAlphaParamId = ShaderId(CenterAlphaParamName);
    if (ShadowPlane)
        ShadowPlane->Values = ShadowPlaneMaterialProperties;
}

void CarShadowPlaneController::SetVehiclePlaneProvider(Ref<CarVehiclePlaneProvider> provider) {
    PlaneProvider = provider;
    // Read before the owner leaves its parent, since leaving would change the local position if
    // the quad sits on the owner itself. The owner is detached because OnLateFrame gives it a
    // world pose.
    if (ShadowPlane)
        IdleOffset = ShadowPlane->GetTransform().LocalPosition();
    Owner().SetParent(nullptr);
}

void CarShadowPlaneController::GetOffsetAndAlpha(const CarVehiclePlaneProvider::PlaneVertex& vertex, float& offset,
                                                 float& alpha) const {
    offset = vertex.groundDistance;
    // Fades linearly with height: with MaxGroundDistance 2, a wheel 0.5 m up gives 1 - 0.25 =
    // 0.75.
    alpha = 1.0f - Math::InverseLerp(0.0f, MaxGroundDistance, vertex.groundDistance);
}

// Needs a PlaneProvider and this frame's Alpha, so OnLateFrame calls it after the corner loop.
// Without a hit the offset is plain 0, with no CenterOffsetDelta added.
void CarShadowPlaneController::UpdateCenterOffsetAndAlpha() {
    const Transform& plane = PlaneProvider->PlaneTransform ? *PlaneProvider->PlaneTransform : GetTransform();
    CenterHit = Physics::Raycast(Ray(plane.Position(), plane.Up()), Math::Infinity, CenterRaycastLayers);
    CenterOffset = CenterHit ? CenterHit->Distance + CenterOffsetDelta : 0.0f;
    CenterAlpha = 0.25f * (Alpha.x + Alpha.y + Alpha.z + Alpha.w);
    ShadowPlaneMaterialProperties.SetFloat(CenterOffsetParamId, CenterOffset);
    ShadowPlaneMaterialProperties.SetFloat(CenterAlphaParamId, CenterAlpha);
}

void CarShadowPlaneController::OnLateFrame() {
    if (!PlaneProvider)
        return;
    Transform& transform = GetTransform();
    // The rotation is set first, because the axes that carry IdleOffset below are read from the
    // turned transform.
    transform.SetRotation(PlaneProvider->VisualPlaneRotation());
    transform.SetPosition(
        PlaneProvider->VisualPlanePosition() -
        (IdleOffset.x * transform.Right() + IdleOffset.y * transform.Up() + IdleOffset.z * transform.Forward()));
    using enum CarWheelsVehicleIndex;
    const auto& vertices = PlaneProvider->GetPlaneVertices();
    // This order fixes which corner each of x, y, z and w stands for in the shader; it differs
    // from the order of the wheel indices' use in the provider.
    const CarWheelsVehicleIndex corners[] = {FrontRight, RearRight, RearLeft, FrontLeft};
    for (int corner = 0; corner < 4; ++corner)
        GetOffsetAndAlpha(vertices[static_cast<size_t>(corners[corner])], Offset[corner], Alpha[corner]);
    ShadowPlaneMaterialProperties.SetVector(OffsetParamId, Offset);
    ShadowPlaneMaterialProperties.SetVector(AlphaParamId, Alpha);
    if (EnableCenterOffset)
        UpdateCenterOffsetAndAlpha();
    if (ShadowPlane)
        ShadowPlane->Values = ShadowPlaneMaterialProperties;
}

} // namespace Orvo::Velmora
