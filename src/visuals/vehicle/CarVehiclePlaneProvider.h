// The ground plane under a four-wheeled vehicle, through its wheels' contacts, and a plane through the bottoms of the
// wheels as they are drawn; a shadow or a marker under the vehicle follows them. It reads the four car wheels, so a
// bike, which has two, keeps its planes where they were.
#pragma once

#include "core/Namespaces.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Component.h"
#include "vehicle/telemetry/TelemetryRecords.h"

namespace Orvo::Velmora {

class Vehicle;
class VehicleDataProvider;

class CarVehiclePlaneProvider final : public Component {
public:
    struct PlaneVertex {
        void Init();
        std::string ToString() const;

        bool grounded = false;
        Vec3 position; ///< The wheel's contact with the ground.
        Vec3 normal;   ///< Of the contact.
        float groundDistance = 0.0f;
        Vec3 visualPoint; ///< The bottom of the wheel that is seen.
        Vec3 visualNormal;
    };

    void OnLateFrame() override;

    void Init();
    void SetVehicle(Ref<Velmora::Vehicle> vehicle);
    void UpdatePlane(float deltaTime);
    /// By CarWheelsVehicleIndex.
    const std::array<PlaneVertex, 4>& GetPlaneVertices() const { return PlaneVertices; }

    const Vec3& TargetPosition() const { return _TargetPosition; }
    const Quat& TargetRotation() const { return _TargetRotation; }
    const Vec3& VisualPlanePosition() const { return _VisualPlanePosition; }
    const Quat& VisualPlaneRotation() const { return _VisualPlaneRotation; }

    Ref<Transform> PlaneTransform;
    Ref<Transform> SmoothPlaneTransform; ///< Follows with its rotation smoothed.
    Ref<Velmora::Vehicle> Vehicle;
    LayerMask RaycastLayers;
    float RotationSmoothTime = 1.0f; ///< Seconds.
    float AngularVelocity = 0.0f;    ///< Of the smoothing, degrees a second.

private:
    void UpdateVertex(CarWheelsVehicleIndex wheel, int& count);
    void UpdatePhysicalPlane(int count);
    void UpdateVisualPlane();
    void UpdatTransforms(float deltaTime);

    RayHit hit;
    std::array<PlaneVertex, 4> PlaneVertices{};
    Velmora::WheelState WheelState;
    Vec3 _TargetPosition;
    Quat _TargetRotation = Math::Identity;
    Vec3 _VisualPlanePosition;
    Quat _VisualPlaneRotation = Math::Identity;
    Ref<Velmora::VehicleDataProvider> VehicleDataProvider;
};

} // namespace Orvo::Velmora
