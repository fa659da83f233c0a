// A wheel that rides on rays. In each fixed step it feels for the ground, runs its spring and damper, turns, works out
// what its tyre can transmit, and pushes the body that it hangs under.
//
// Its object marks the top of the spring, and the wheel travels down that object's y axis. SI units; angles in degrees
// unless noted. Plain values are changed through the records below; a setter exists where a change needs more.
#pragma once

#include "platform/graphics/MeshData.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayBatch.h"
#include "platform/physics/RigidBody.h"
#include "vehicle/wheel/FrictionPreset.h"

namespace Korrin::Rollvane {

class WheelController final : public Component {
public:
    enum class Side { Left = -1, Right = 1, Center = 0, Auto = 2 };

    struct Wheel {
        float mass = 25.0f;
        float rimOffset = 0.0f; ///< Outwards from the spring's axis.
        float tireRadius = 0.4f;
        float width = 0.25f;
        float rpm = 0.0f;
        Vec3 prevWorldPosition;
        Vec3 worldPosition; ///< Of its centre. A template stores it relative to the vehicle's root.
        Quat worldRotation;
        Quat worldOrientation; ///< Without the rolling.
        Curve camberCurve;     ///< Over the spring's extension, 0 to 1.
        float camberAngle = 0.0f;
        float inertia = 0.0f;
        float angularVelocity = 0.0f; ///< rad/s, as are the next two.
        float freeRollingAngularVelocity = 0.0f;
        float residualAngularVelocity = 0.0f; ///< The wheelspin on top of rolling.
        float steerAngle = 0.0f;
        float rotationAngle = 0.0f;
        Ref<SceneObject> visual;      ///< Is given the wheel's pose.
        Ref<SceneObject> nonRotating; ///< Is given its pose without the rolling.
        Ref<SceneObject> rim;
        Ref<Transform> rimCollider;
        Vec3 up;
        Vec3 inside;
        Vec3 forward;
        Vec3 right;
        Vec3 velocity;
        Vec3 prevVelocity;
        Vec3 acceleration;
        float tireLoad = 0.0f;
        float motorTorque = 0.0f;
        float brakeTorque = 0.0f;
        Vec3 nonRotatingPostionOffset;
    };

    struct Spring {
        float maxLength = 0.3f;
        Curve forceCurve; ///< The share of maxForce over the compression, 0 to 1.
        float maxForce = 22000.0f;
        float length = 0.0f;
        float prevLength = 0.0f;
        float compressionPercent = 0.0f; ///< 0 to 1.
        float force = 0.0f;
        float velocity = 0.0f;
        Vec3 targetPoint;
        float overflow = 0.0f; ///< How far the ground pushes the wheel past its stop.
        float prevOverflow = 0.0f;
        float overflowVelocity = 0.0f;
        float bottomOutForce = 0.0f;
        bool bottomedOut = false;
        bool overExtended = false;
    };

    struct Damper {
        Curve dampingCurve; ///< Multiples of the unit force over the spring's speed.
        float unitBumpForce = 800.0f;
        float unitReboundForce = 1000.0f;
        float force = 0.0f;
        float maxForce = 0.0f;
    };

    /// The tyre's grip in one direction.
    struct Friction {
        float forceCoefficient = 1.1f;
        float slipCoefficient = 1.0f;
        float maxForce = 0.0f; ///< 0 for no cap.
        float slip = 0.0f;
        float speed = 0.0f;
        float force = 0.0f;
    };

    struct WheelHit {
        /// Of the resulting hit, this is raised to the height of the hub; groundPoint is on the ground.
        Vec3 point() const { return raycastHit.Point; }
        Vec3 normal() const { return raycastHit.Normal; }
        const Ref<Collider>& collider() const { return raycastHit.Collider; }

        RayHit raycastHit;
        float angleForward = 0.0f; ///< Radians around the tyre from its lowest point.
        float distanceFromTire = 0.0f;
        Vec2 offset; ///< Sideways and forwards from the wheel's centre.
        float weight = 0.0f;
        bool valid = false;
        float curvatureOffset = 0.0f; ///< How far below the hub the tread is at this offset.
        Vec3 groundPoint;
        Vec3 forwardDir;
        float forwardSlip = 0.0f;
        Vec3 sidewaysDir;
        float sidewaysSlip = 0.0f;
        float force = 0.0f;
    };

    /// Enough to carry on from an earlier step.
    struct WheelState {
        Vec3 worldPosition;
        float angularVelocity = 0.0f;
        float residualAngularVelocity = 0.0f;
        float steerAngle = 0.0f;
        float rotationAngle = 0.0f;
        Vec3 up;
        Vec3 inside;
        Vec3 forward;
        Vec3 right;
        Vec3 velocity;
        Vec3 acceleration;
        float motorTorque = 0.0f;
        float brakeTorque = 0.0f;
        bool hasHit = false;
        bool prevHasHit = false;
        float springLength = 0.0f;
        float springPrevLength = 0.0f;
        float springOverflow = 0.0f;
    };

    /// No ray ever hits this layer, so the rim can live on it.
    static constexpr int UnscannedLayer = 2;

    void OnWake() override;
    void OnFixedStep() override;

    // The wheel
    float mass() const { return wheel.mass; }
    float radius() const { return wheel.tireRadius; }
    float tireRadius() const { return wheel.tireRadius; }
    void SetRadius(float radius);
    float rimOffset() const { return wheel.rimOffset; }
    float tireWidth() const { return wheel.width; }
    float camber() const { return wheel.camberAngle; }
    void SetCamber(float angle) { SetCamber(angle, angle); }
    void SetCamber(float topAngle, float bottomAngle) { SetCamber(Curve{{0.0f, topAngle}, {1.0f, bottomAngle}}); }
    void SetCamber(Curve curve) { wheel.camberCurve = std::move(curve); }
    float angularVelocity() const { return wheel.angularVelocity; }
    float rpm() const { return wheel.rpm; }
    float steerAngle() const { return wheel.steerAngle; }
    void SetSteerAngle(float degrees) { wheel.steerAngle = degrees; }
    float motorTorque() const { return wheel.motorTorque; }
    void SetMotorTorque(float torque) { wheel.motorTorque = torque; }
    float brakeTorque() const { return wheel.brakeTorque; }
    void SetBrakeTorque(float torque);
    Vec3 pointVelocity() const { return parentRigidbody->VelocityAt(wheel.worldPosition); }
    Side VehicleSide() const { return vehicleSide; }
    Ref<SceneObject> Parent() const { return parent; }
    Ref<SceneObject> Visual() const { return wheel.visual; }
    Ref<SceneObject> NonRotating() const { return wheel.nonRotating; }
    void GetWorldPose(Vec3& position, Quat& rotation) const;
    void GetWorldPose(Vec3& position, Quat& rotation, Quat& orientation) const;

    // The suspension
    /// 1 when fully extended, 0 at the stop.
    float springCompression() const { return 1.0f - spring.compressionPercent; }
    float springVelocity() const { return spring.velocity; }
    bool springBottomedOut() const { return spring.bottomedOut; }
    bool springOverExtended() const { return spring.overExtended; }
    float suspensionForce() const { return spring.force; }
    float springMaximumForce() const { return spring.maxForce; }
    const Curve& springCurve() const { return spring.forceCurve; }
    float springLength() const { return spring.maxLength; }
    float springTravel() const { return spring.length; }
    Vec3 springTravelPoint() const { return GetTransform().Position() - GetTransform().Up() * spring.length; }
    float damperForce() const { return damper.force; }
    float damperUnitReboundForce() const { return damper.unitReboundForce; }
    float damperUnitBumpForce() const { return damper.unitBumpForce; }
    const Curve& damperCurve() const { return damper.dampingCurve; }

    // The ground
    bool isGrounded() const { return hasHit; }
    bool GetGroundHit(WheelHit& hit) const;
    int ForwardScanResolution() const { return forwardScanResolution; }
    void SetForwardScanResolution(int resolution);
    int SideToSideScanResolution() const { return sideToSideScanResolution; }
    void SetSideToSideScanResolution(int resolution);
    LayerMask ScanIgnoreLayers() const { return scanIgnoreLayers; }

    // The tyre
    Friction& forwardFriction() { return fFriction; }
    Friction& sideFriction() { return sFriction; }
    float speed() const { return fFriction.speed; }
    float MaxPutDownForce() const { return maxPutDownForce; }
    void SetActiveFrictionPreset(FrictionPresetEnum preset);
    /// The preset must outlive the wheel, and bear the name of a built-in one.
    void SetActiveFrictionPreset(const FrictionPreset& preset);
    /// Also makes it the one in use.
    const FrictionPreset& GetFrictionPreset(FrictionPresetEnum preset);

    WheelState updateWheelState();
    void restoreWheelState(const WheelState& state);

    Wheel wheel;
    Spring spring;
    Damper damper;
    Friction fFriction;
    Friction sFriction;
    std::vector<WheelHit> wheelHits; ///< The grid of rays, column by column.
    LayerMask scanIgnoreLayers = LayerMask::Of(UnscannedLayer);
    Layer rimLayer = UnscannedLayer;
    int forwardScanResolution = 8; ///< With fewer than 3 rows no ray passes under the hub, and the wheel sinks.
    int sideToSideScanResolution = 3;
    bool hasHit = true;
    bool prevHasHit = true;
    bool disableRaycast = false;
    bool debug = false;      ///< Shows the rays among the debug lines.
    Ref<SceneObject> parent; ///< The object of the body; the nearest one above when left empty.
    Ref<RigidBody> parentRigidbody;
    bool useRimCollider = true;
    Side vehicleSide = Side::Auto;
    FrictionPresetEnum activeFrictionPresetEnum = FrictionPresetEnum::TarmacDry;
    WheelHit wheelHit; ///< What all the rays add up to.
    bool singleRay = false;
    bool trackedVehicle = false;
    float trackedOffset = 0.0f;
    bool applyForceToOthers = false;
    float slipAngle = 0.0f;

private:
    float SideSign() const { return static_cast<float>(vehicleSide); }
    LayerMask ScannedLayers() const { return ~(scanIgnoreLayers | LayerMask::Of(UnscannedLayer)); }

    // WheelSetup.cpp
    void Initialize();
    void InitializeWheel();
    MeshData GenerateRimColliderMesh() const;
    void InitializeScanParams();
    void CacheTransform();
    /// Hands `visit` each field of `state` beside the member that it keeps: saving and restoring walk this list.
    template<class State, class Visit>
    void VisitStateFields(State& state, Visit visit);

    // WheelController.cpp
    void HitUpdate();
    void CastSingleRay(Vec3 tireTop, float travel, float rayLength);
    void CastGrid(Vec3 tireTop, float travel, float rayLength);
    void CalculateAverageWheelHit();
    void SuspensionUpdate(float deltaTime);
    void FollowGround();
    void CalculateWheelDirectionsAndRotations();
    void WheelUpdate(float deltaTime);
    bool StandsOnGround() const;

    // WheelFriction.cpp
    void FrictionUpdate(float deltaTime);
    void UpdateSidewaysFriction(float groundSpeed);
    void UpdateForwardSlip();
    void UpdateSpin(float deltaTime);
    void UpdateForwardForce(float groundSpeed, float deltaTime);
    void UpdateForces();
    float ClimbingForce(float load) const;

    const FrictionPreset* activeFrictionPreset = nullptr;
    Quat totalRotation; ///< Steering and camber, in world axes.
    int minDistRayIndex = -1;
    Vec3 transformUp;
    Vec3 transformForward;
    Vec3 transformRight;
    Vec3 transformPosition;
    Quat transformRotation;
    float maxPutDownForce = 0.0f;
    float prevForwardSpeed = 0.0f;
    float prevFreeRollingAngularVelocity = 0.0f;
    WheelState _wheelState;

    RayBatch m_batch;
    std::vector<RayQuery> m_rays;
    std::vector<std::optional<RayHit>> m_results;
};

} // namespace Korrin::Rollvane
