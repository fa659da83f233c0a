/*
 * Each late frame reads the wheel's state, maps its slip to an intensity and passes Skidmarks the
 * slot that lastSkid remembers, so that the new section joins the old. OnStart settles the width
 * and sideways offset beforehand, and OnFixedStep stamps the time from which the contact point is
 * carried on.
 */
#include "visuals/skids/WheelSkid.h"

#include "platform/graphics/Graphics.h"
#include "vehicle/telemetry/VehicleDataProvider.h"
#include "visuals/skids/Skidmarks.h"

namespace Orvo::Velmora {

REFLECT(WheelSkid, Component) {
    FIELD(MeshFilter);
    FIELD(VehicleDataProvider);
    FIELD(WheelIndex);
    FIELD(WheelWidth);
    FIELD(SlipBounds);
}

void WheelSkid::OnStart() {
    if (!VehicleDataProvider || !VehicleDataProvider->GetWheelState(WheelIndex, WheelState) || !WheelState.transform)
        return;
    const Transform& vehicle = VehicleDataProvider->GetTransform();
    const Vec3 toWheel = Math::Normalized(WheelState.transform->Position() - vehicle.Position());
    const float side = Math::Dot(toWheel, vehicle.Right()) >= 0.0f ? 1.0f : -1.0f;
    if (WheelWidth == 0.0f && MeshFilter && MeshFilter->Mesh)
        WheelWidth = MeshFilter->Mesh->LocalBounds().Size().x * MeshFilter->GetTransform().Scale().x;
    // On the vehicle's right a width of 0.3 gives -0.15, which moves the mark towards the
    // vehicle's middle if the wheel's right axis agrees with the vehicle's; on the left the sign
    // flips.
    ZOffset = side * -0.5f * WheelWidth;
}

void WheelSkid::OnFixedStep() {
    lastFixedUpdateTime = Time::PreciseNow();
}

void WheelSkid::OnLateFrame() {
    skidding = false;
    // Marks are laid only where they are drawn: a race that nobody watches keeps no strips.
    if (!Platform::Graphics::SomethingDraws())
        return;
    const Ref<Skidmarks> marks = Skidmarks::Instance();
    if (VehicleDataProvider && VehicleDataProvider->GetWheelState(WheelIndex, WheelState) && WheelState.isGrounded &&
        marks && marks->IsSkiddable(WheelState.collision.groundMaterial)) {
        const float intensity = Math::InverseLerp(SlipBounds.x, SlipBounds.y, WheelState.combinedSlip);
        // Slip that has dropped to the lower bound gets one more section at intensity 0, so the
        // strip fades out instead of ending abruptly.
        if (intensity > 0.0f || previousIntensity != 0.0f) {
            // At 20 m/s and 0.01 s after the step, the point moves 0.2 m ahead.
            const auto sinceStep = static_cast<float>(Time::PreciseNow() - lastFixedUpdateTime);
            const Vec3 right = WheelState.transform ? WheelState.transform->Right() : Math::Right;
            skidPoint = WheelState.collision.point + VehicleDataProvider->GetVelocity() * sinceStep + ZOffset * right;
            lastSkid = marks->AddSkidMark(skidPoint, WheelState.collision.normal, intensity,
                                          1.0f - Math::Clamp01(WheelState.normalizedLoad), lastSkid, WheelWidth);
            skidding = true;
            previousIntensity = intensity;
            return;
        }
    }
    // The next mark then starts a new strip instead of bridging the gap.
    lastSkid = -1;
}

} // namespace Orvo::Velmora
