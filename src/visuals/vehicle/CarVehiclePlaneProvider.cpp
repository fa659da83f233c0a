/*
 * Fits two planes to the four wheels each late frame: a physical one through the ground contacts
 * and a visual one through the drawn wheel bottoms. UpdatePlane first refreshes the vertices from
 * the vehicle's data provider, then derives both poses from them, and last moves the optional
 * transforms to the physical pose. The vertices are shared state that the plane steps also write
 * to, so the order of the steps matters. Without a data provider nothing is updated.
 */
#include "visuals/vehicle/CarVehiclePlaneProvider.h"

#include "vehicle/Vehicle.h"

#include <fmt/format.h>

namespace Orvo::Velmora {

REFLECT(CarVehiclePlaneProvider, Component) {
    FIELD(PlaneTransform);
    FIELD(SmoothPlaneTransform);
    FIELD(Vehicle);
    FIELD(RaycastLayers);
    FIELD(RotationSmoothTime);
}

namespace {

using enum CarWheelsVehicleIndex;

constexpr size_t At(CarWheelsVehicleIndex wheel) {
    return static_cast<size_t>(wheel);
}

} // namespace

void CarVehiclePlaneProvider::PlaneVertex::Init() {
    position = visualPoint = Math::Zero;
    normal = visualNormal = Math::Up;
    groundDistance = Math::Infinity;
    grounded = false;
}

std::string CarVehiclePlaneProvider::PlaneVertex::ToString() const {
    const auto text = [](Vec3 v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); };
    return fmt::format("pos:{0} normal:{1} groundDistance:{2} valid:{3} ", text(position), text(normal), groundDistance,
                       grounded);
}

void CarVehiclePlaneProvider::SetVehicle(Ref<Velmora::Vehicle> vehicle) {
    Vehicle = vehicle;
    if (Vehicle)
        VehicleDataProvider = Vehicle->GetVehicleDataProvider();
}

// Fetches the data provider for the Vehicle already set and computes the planes at once, without
// waiting for a late frame.
void CarVehiclePlaneProvider::Init() {
    SetVehicle(Vehicle);
    UpdatePlane(0.0f);
}

void CarVehiclePlaneProvider::OnLateFrame() {
    UpdatePlane(Time::Delta());
}

void CarVehiclePlaneProvider::UpdatePlane(float deltaTime) {
    if (!VehicleDataProvider)
        return;
    int count = 0;
    for (const CarWheelsVehicleIndex wheel : {FrontLeft, FrontRight, RearRight, RearLeft})
        UpdateVertex(wheel, count);
    // Goes before UpdateVisualPlane, as it reads the wheels' visual points before the front right
    // one is moved.
    UpdatePhysicalPlane(count);
    UpdateVisualPlane();
    UpdatTransforms(deltaTime);
}

void CarVehiclePlaneProvider::UpdateVertex(CarWheelsVehicleIndex wheel, int& count) {
    // A wheel with no state keeps its old vertex and isn't counted.
    if (!VehicleDataProvider->GetWheelState(static_cast<int>(wheel), WheelState))
        return;
    PlaneVertex& vertex = PlaneVertices[At(wheel)];
    vertex.grounded = WheelState.isGrounded;
    // In the air the last contact stays in position and normal, while the visual point and ground
    // distance below still follow the wheel.
    if (vertex.grounded) {
        vertex.position = WheelState.collision.point;
        vertex.normal = WheelState.collision.normal;
        ++count;
    }
    vertex.visualNormal = WheelState.colliderTransform ? WheelState.colliderTransform->Up() : Math::Up;
    const Vec3 wheelPosition = WheelState.transform ? WheelState.transform->Position() : Math::Zero;
    // The bottom of the drawn wheel lies one visual radius from its centre, against the collider's
    // up axis.
    vertex.visualPoint = wheelPosition - WheelState.visualRadius * vertex.visualNormal;
    vertex.groundDistance = WheelState.groundDistance;
}

void CarVehiclePlaneProvider::UpdatePhysicalPlane(int count) {
    // Three contacts are the fewest that fix a plane; with fewer, the last target pose stays.
    if (count < 3)
        return;
    auto& v = PlaneVertices;
    const auto p = [&](CarWheelsVehicleIndex wheel) -> Vec3& { return v[At(wheel)].position; };
    const auto grounded = [&](CarWheelsVehicleIndex wheel) { return v[At(wheel)].grounded; };
    Vec3 side, forward;
    std::optional<CarWheelsVehicleIndex> g, l; // the wheel to put on the plane, and the one it is measured from
    // Three grounded wheels always include a whole front or rear pair, which gives side, and a
    // wheel at the other end on the same side as one of them, which gives forward. With all four
    // down the rear block overwrites this one, so g ends as FrontRight and l as RearLeft.
    if (grounded(FrontRight) && grounded(FrontLeft)) {
        side = p(FrontRight) - p(FrontLeft);
        if (grounded(RearLeft)) {
            forward = p(FrontLeft) - p(RearLeft);
            g = RearRight, l = FrontLeft;
        } else if (grounded(RearRight)) {
            forward = p(FrontRight) - p(RearRight);
            g = RearLeft, l = FrontRight;
        }
    }
    if (grounded(RearRight) && grounded(RearLeft)) {
        side = p(RearRight) - p(RearLeft);
        if (grounded(FrontLeft)) {
            forward = p(FrontLeft) - p(RearLeft);
            g = FrontRight, l = RearLeft;
        } else if (grounded(FrontRight)) {
            forward = p(FrontRight) - p(RearRight);
            g = FrontLeft, l = RearRight;
        }
    }
    // The operand order makes the normal point up: forward (0, 0, 1) crossed with side (1, 0, 0)
    // gives (0, 1, 0).
    const Vec3 up = Math::Normalized(Math::Cross(forward, side));
    _TargetRotation = Math::LookRotation(forward, up);
    // The fourth wheel's stored contact may be off the plane or left from an earlier frame. It is
    // replaced by the wheel's visual point, flattened along up to the level of wheel l's visual
    // point, before the average below uses it.
    if (g && l) {
        const Vec3 from = v[At(*l)].visualPoint;
        v[At(*g)].position = from + Math::ProjectOnPlane(v[At(*g)].visualPoint - from, up);
    }
    _TargetPosition = 0.25f * (p(FrontLeft) + p(FrontRight) + p(RearLeft) + p(RearRight));
}

void CarVehiclePlaneProvider::UpdateVisualPlane() {
    auto& v = PlaneVertices;
    const auto point = [&](CarWheelsVehicleIndex wheel) -> Vec3& { return v[At(wheel)].visualPoint; };
    const Vec3 forward = point(FrontLeft) - point(RearLeft);
    const Vec3 up = Math::Cross(forward, point(RearRight) - point(RearLeft));
    _VisualPlaneRotation = Math::LookRotation(forward, up);
    // The plane runs through the other three points, and the fourth is dropped onto it. With rear
    // left (0, 0, 0), front left (0, 0, 2) and rear right (1, 0, 0), a front right at (1, 0.2, 2)
    // becomes (1, 0, 2), and the centre is (0.5, 0, 1).
    point(FrontRight) =
        point(RearLeft) + Math::ProjectOnPlane(point(FrontRight) - point(RearLeft), Math::Normalized(up));
    _VisualPlanePosition = 0.25f * (point(FrontLeft) + point(FrontRight) + point(RearLeft) + point(RearRight));
}

void CarVehiclePlaneProvider::UpdatTransforms(float deltaTime) {
    if (PlaneTransform) {
        PlaneTransform->SetPosition(_TargetPosition);
        PlaneTransform->SetRotation(_TargetRotation);
    }
    if (SmoothPlaneTransform) {
        SmoothPlaneTransform->SetPosition(_TargetPosition);
        const Quat current = SmoothPlaneTransform->Rotation();
        const float angle = Math::Angle(current, _TargetRotation);
        // Guards the division below. The remaining angle is damped towards 0 and turned into a
        // slerp fraction: 40 degrees damped to 30 gives 1 - 30/40 = 0.25 of the way. Position
        // isn't smoothed.
        if (angle != 0.0f) {
            const float left = Math::SmoothDampAngle(angle, 0.0f, AngularVelocity, RotationSmoothTime, deltaTime);
            SmoothPlaneTransform->SetRotation(Math::Slerp(current, _TargetRotation, 1.0f - left / angle));
        }
    }
}

} // namespace Orvo::Velmora
