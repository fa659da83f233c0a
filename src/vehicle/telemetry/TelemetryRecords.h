// The plain records in which a vehicle's physics reports to cameras, audio, haptics, the race and the AI.
#pragma once

#include "core/Namespaces.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/scene/Transform.h"

namespace Orvo::Velmora {

enum class CarWheelsVehicleIndex { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };
enum class BikeWheelsVehicleIndex { Front = 4, Rear = 5 };

struct GearData {
    int Rpm = 0;
    int Gear = 0;     ///< 0 is reverse.
    Vec2i DownUpRpms; ///< The shift points.
    int Count = 0;    ///< Reverse included.
};

struct EngineData {
    int Rpm = 0;
    int MinRpm = 0;
    int MaxRpm = 0;
    float EngineLoad = 0.0f;
    float RpmLimiterMax = 0.0f;
};

struct WheelCollisionState {
    Asset<PhysicMaterial> groundMaterial;
    Vec3 point;
    Vec3 normal;
    bool isOnHardSurface = false;
};

struct WheelState {
    bool valid = false;
    Vec3 linearVelocity;
    float angularVelocity = 0.0f; ///< rad/s.
    bool isGrounded = false;
    bool isGroundMaterialChanged = false;
    Vec2 currentSlip; ///< Sideways, forward.
    float combinedSlip = 0.0f;
    float groundDistance = 0.0f;
    float normalizedLoad = 0.0f; ///< 1 when the wheel carries its share of the weight.
    Ref<Transform> transform;
    Ref<Transform> colliderTransform;
    WheelCollisionState collision; ///< Of the latest contact.
    float downForce = 0.0f;
    float radius = 0.0f;
    float visualRadius = 0.0f;
};

struct VehicleCollisionState {
    std::string ToString() const;

    bool isHardImpact = false;
    Asset<PhysicMaterial> surfaceMaterial;
};

} // namespace Orvo::Velmora
