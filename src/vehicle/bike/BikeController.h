// The simulation of one motorbike: a rigid body on two ray-cast wheels, with an engine. Human and AI riders drive it
// through the same input record.
//
// The rider does not turn the handlebar. Steering asks for a lean; the controller rolls the body there and gives the
// front wheel the angle that this lean needs at this speed. It steps before its wheels, so it reads their previous
// step. SI units and degrees unless noted. Positive roll leans left, positive steer turns right, positive pitch is nose
// down.
#pragma once

#include "platform/math/Curve.h"
#include "platform/physics/ClearanceWatch.h"
#include "platform/physics/Contact.h"
#include "vehicle/bike/BikeControllerRecords.h"
#include "vehicle/bike/Engine.h"
#include "vehicle/bike/Wheel.h"
#include "vehicle/input/BikeInputData.h"
#include "vehicle/recording/PhysicsStateRecorder.h"
#include "vehicle/telemetry/TelemetryRecords.h"
#include "vehicle/wheel/CenterOfMass.h"

namespace Brightwhirl::Ibisco {

class BikeController final : public Component, public ContactListener {
public:
    /// The bike, the contact point, the other's velocity relative to the bike's, and what was hit.
    using ImpactSignal = Signal<BikeController&, Vec3, Vec3, const VehicleCollisionState&>;

    static constexpr int MaxWheelsCount = 2;

    /// y0 up to x0, y1 from x1, and a straight line between.
    static float Orvo_RampFunc(float x, float x0, float y0, float x1, float y1);

    void OnStart() override;
    void OnFixedStep() override;
    void OnContactBegin(const Contact& contact) override;
    void OnContactStay(const Contact& contact) override;
    void OnContactEnd(const Contact& contact) override;

    // State
    BikeState State() const { return mCurrentState; }
    void setState(BikeState state);
    bool isFallen() const { return mCurrentState == BikeState::FALLEN; }
    /// Puts the bike there at rest. It rides again once it has spawned and both wheels are down.
    void StartReposition(Vec3 position, Quat rotation);
    void EndReposition();
    void OnSpawning();
    void resetDynamics();
    void resetTimers();
    /// Holds the bike on the grid, where it can rev but not roll.
    void setNeutralAndBrake(bool hold);
    void setTCSAidLevel(int level);
    void setTCSAidLevel(TcsAidLevelEnum level) { setTCSAidLevel(static_cast<int>(level)); }

    bool IsWheelie() const { return _wheelie; }
    bool IsStoppie() const { return _stoppie; }
    float StoppiePercentage() const { return _stoppieAngle / _maxStoppieAngle; }
    Ref<Korrin::Rollvane::CenterOfMass> CM() const { return _CM; }
    void SetCM(Ref<Korrin::Rollvane::CenterOfMass> centerOfMass) { _CM = centerOfMass; }

    void RegisterOnImpact(ImpactSignal::Entry handler) { IbiscoImpactEvent.Add(std::move(handler)); }
    void UnregisterOnImpact(const ImpactSignal::Entry& handler) { IbiscoImpactEvent.Remove(handler); }

    // The limits that wear leaves
    float maxSpeed() const; ///< km/h.
    float maxBrake() const;
    float dragCoefficient() const;

    // The inputs of the step. In reverse the two levers change places.
    const CachedInputData& cachedInputData() const { return _cachedInputData; }
    void SetCachedInputData(const CachedInputData& input) { _cachedInputData = input; }
    float inputThrottle() const;
    float maxInputThrottle() const;
    float inputBrake() const;
    float inputSteer() const { return _cachedInputData.steer; }
    float rawInputThrottle() const { return _cachedInputData.throttle; }
    float rawInputBrake() const { return _cachedInputData.brake; }

    // Telemetry. The controller sits on the body's object, so GetTransform() is the body's.
    Ref<Platform::RigidBody> GetRigidBody() const { return RigidBody; }
    Ref<Collider> GetCollider() const { return mCollider; }
    float GetSpeed() const { return Math::Length(GetVelocity()); }
    float GetNormalizedSpeed() const;
    float GetMaxSpeed() const { return maxSpeed(); }
    Vec3 GetVelocity() const { return RigidBody->Velocity(); }
    Vec3 GetAngularVelocity() const { return RigidBody->AngularVelocity(); }
    Vec3 GetLastVelocity() const { return _dynamicState.velocity; }
    Vec3 GetLastAngularVelocity() const { return _dynamicState.angularVelocity; }
    float GetAcceleration() const { return Acceleration; }
    float GetJerk() const { return Jerk; }
    float getSmoothAcceleration() const { return _smoothAcceleration; }
    bool IsMovingBackwards() const { return Math::Dot(GetVelocity(), RigidBody->Forward()) < 0.0f; }
    Vec3 GetDragVelocity() const { return Math::Zero; }
    bool IsHardDrag() const { return false; }

    float RollAngle() const;
    /// The lean as a share of MaxBankAngle, 0 to 1.
    float RollRatio() const { return Math::Clamp01(std::abs(RollAngle()) / MaxBankAngle); }
    float GetBankingAngle() const;
    float GetMaxBankingAngle() const { return MaxBankAngle; }
    float GetNormalizedBankingAngle() const { return Math::Clamp(GetBankingAngle() / MaxBankAngle, -1.0f, 1.0f); }
    /// Despite its name, how far the nose points up.
    float GetYawAngle() const;
    /// Radians from the heading to the direction of travel, positive to the right.
    float DirSpeedAngle() const;
    float GetMaxSteerAngle() const { return maxSteerAngle; }
    float GetSteerAngle() const { return FrontWheel->GetSteerAngle(); }

    EngineData GetEngineData();
    GearData GetGearData();

    int GetWheelsCount() const { return MaxWheelsCount; }
    int GetNumGroundedWheels() const { return FrontWheel->IsGrounded() + RearWheel->IsGrounded(); }
    /// 0 is the front wheel and 1 the rear. For any other these return false and leave the state alone.
    bool GetWheelState(int index, WheelState& state);
    bool GetWheelState(BikeWheelsVehicleIndex index, WheelState& state);
    static float ComputeCombinedSlip(Vec3 localVelocity, Vec2 tireSlip);
    float FrontSlipAngle() const { return FrontWheel->wheelCollider->slipAngle; }
    float RearSlipAngle() const { return RearWheel->wheelCollider->slipAngle; }
    /// The front tyre's share of the load.
    float getLoadRatio() const;
    float getSpringDiff() const;
    /// Writes the height of the centre of mass to the log, for tuning.
    void calcCMHeight() const;

    // Parts
    Ref<Platform::RigidBody> RigidBody;
    Ref<Collider> mCollider;
    Ref<Ibisco::Engine> Engine;
    Ref<Wheel> FrontWheel;
    Ref<Wheel> RearWheel;
    Ref<Handlebar::BikeInputData> inputController;
    BikeControllerStats stats;
    bool AIBike = false; ///< Never drifts, and always has the cornering brake help.

    // Body
    Vec3 inertiaBox; ///< The size of a box of the same inertia. One as small as the bike rolls fast enough to fall.
    float MaxSpeed = 180.0f;   ///< km/h.
    float MaxRevSpeed = 40.0f; ///< km/h.
    float DragCoefficient = 0.01f;
    float DownforceCoefficient = 1.0f;
    bool MoveCoM = false; ///< Shifts weight forward in corners.
    float MaxCoMShift = 0.2f;

    // Steering
    float maxSteerAngle = 35.0f;
    float steerAngleFollowDelta = 0.01f;
    float frontCasterAngle = -25.704f;
    float MaxBankAngle = 60.0f;
    bool SteerHelp = false;
    /// From km/h to the degrees of steer added for each g of the turn that the lean asks for: the front tyre's slip
    /// angle beyond the rear's, which the turn of a rolling wheel leaves out. Without it the bike turns less than its
    /// lean asks, the more so the faster it goes, since the steer that the turn itself needs falls with the square of
    /// the speed while the slip does not. None adds nothing.
    Platform::Curve SteerSlipBySpeed;
    /// From km/h to the sideways g that this bike holds at full steer (`vkz-bench bike --corner`), for a rider's mind
    /// that steers for the curve of its line: a bike of its own handling brings its own. None leaves it to the mind.
    Platform::Curve GripBySpeed;

    // Brakes
    float MaxBrake = 850.0f; ///< N m, both wheels together.
    float BrakeRepartionFront = 0.5f;
    float AerodynamicBrake = 0.0f; ///< The share by which full braking adds to the drag.
    BrakeSettings RearBrakeSettings;
    BrakeSettings FrontBrakeSettings;
    bool BrakeHelp = false; ///< Brakes when the rider asks for more lean than there is.

    // Grip. Each pair is (sideways, forward).
    std::vector<SurfaceHaptic> surfaceHaptics; ///< The first row serves every material that has none.
    /// The share of the tyres' forward grip that full throttle takes at full lean.
    float ThrottleGripLossAtLean = 0.65f;
    bool DriftActive = true;
    float DriftSlipLimit = 0.12f;
    TcsAidLevelEnum TcsAidLevel = TcsAidLevelEnum::Off;
    bool UseAntiSlip = true;
    Vec2 SlipCoefficientExp{1.0f, 1.0f};
    Vec2 lastSlipCoefficients;
    Vec2 slipCoefficientInterpolationFactor{0.01f, 0.01f}; ///< The largest change in one step.
    Vec2 AntiSlipMaxSlipInvasive{0.1f, 0.1f};
    Vec2 AntiSlipMaxSlipNormal{0.5f, 0.5f};

    // Tricks
    float WheelieMinBrakeThreshold = 0.01f; ///< More brake than this ends a wheelie.
    float WheelieMaxAngleThreshold = 10.0f; ///< And so does more lean.
    float _maxWheelieAngle = 35.0f;
    float _StoppieMinSpeedThreshold = 6.0f;
    float _StoppieMaxSpeedThreshold = 30.0f;
    float _maxStoppieAngle = 40.0f;

    // Crashes
    FallenCondition FallConditions;
    float HardImpactVelocityThreshold = 100.0f; ///< km/h.
    bool UseSimplifiedCollisions = true;        ///< Bikes shove each other without spinning.
    /// Points of the bike, in its own space, that the body's collider does not reach and that barriers on these layers
    /// push back: the bottom of the wheels and the rider's feet. None keeps nothing out.
    LayerMask BarrierLayers;
    std::vector<Vec3> BarrierFeelers;

    Signal<> onFall;
    /// These two come just before IsWheelie or IsStoppie changes.
    Signal<bool> onWheelieChanged;
    Signal<bool> onStoppieChanged;
    Signal<BikeController&, BikeState> OnBikeStateChanged;
    ImpactSignal IbiscoImpactEvent;

    PhysicsStateRecorder _physicsStateRecorder;

private:
    struct Torques {
        float Drive = 0.0f;
        float Brake = 0.0f;
    };
    struct LeanPlan {
        float Roll = 0.0f;
        float SteerAngle = 0.0f;
    };

    bool IsAnyWheelGrounded() const { return FrontWheel->IsGrounded() || RearWheel->IsGrounded(); }
    /// The mean of a multiplier over the surfaces under the two wheels.
    float SurfaceMean(float SurfaceHaptic::* multiplier) const;

    // BikeController.cpp
    void calcInertiaTensor();
    void updateGroundDirections();
    void cacheInputData(float deltaTime);
    void DoDynamicControl(float deltaTime);
    void UpdateSpawning();
    void WaitForSteadyWheels();
    void UpdateDynamicsData(Vec3 acceleration, float deltaTime);

    // BikeBalance.cpp
    void Ride(float deltaTime);
    LeanPlan PlanLean(float groundSpeed);
    float calcSteerFromLean(float lean, bool isGrounded);
    float HelpSteer(float fSteer) const;
    void ShiftCenterOfMass(float groundSpeed, float deltaTime);
    void ApplyRollForce();
    void ApplyDrag(float scale);
    void ApplyDownforce(float groundSpeed);

    // BikeDrivetrain.cpp
    void updateGrip();
    bool checkSurfaceMaterial(const Wheel& wheel, std::optional<SurfaceHaptic>& surface,
                              Asset<PhysicMaterial>& lastMaterial) const;
    void applySufaceMaterial();
    void UpdateDrivetrain(float deltaTime);
    void updateDriveDirection(float deltaTime, bool reset);
    void GetTCSFactors(Vec2& factors);
    Torques UpdateTransmission(Vec2 tractionFactors) const;
    void understeerBrakeHelp(float& rear);
    float SmoothBrake(const Wheel& wheel, const BrakeSettings& settings, float& last, float wanted,
                      float deltaTime) const;
    void SetWheelTorques(float drive, float frontBrake, float rearBrake);

    // BikeTricks.cpp
    void updateWheelie(float deltaTime);
    void updateStoppie(float deltaTime);
    void SetWheelie(bool wheelie);
    void SetStoppie(bool stoppie);
    float FlatSpeed() const;
    void PitchTowards(float angle, float direction);

    // BikeFalls.cpp
    bool IsFallen(const Wheel& front, const Wheel& rear, float deltaTime);
    void UpdateFallen();
    void FallIfUpright();
    void BounceOff(const BikeController& other, Vec3 relativeVelocity);
    void KeepOutOfBarriers();
    /// Of a touch that has begun. The velocity is the other's relative to this bike's, before the touch.
    void Impact(Vec3 point, Vec3 relativeVelocity, const Asset<PhysicMaterial>& material);
    void restoreLastVelocity();
    static Vec3 getCollisionImpulse(Vec3 relativeVelocity, float m1, float m2, float restitution);

    BikeState mCurrentState = BikeState::STARTING;
    CachedInputData _cachedInputData;
    DynamicState _dynamicState;
    int _spawnedFrames = 0;
    bool _forceBrake = false;
    bool _heldAsleep = false; ///< Held by setNeutralAndBrake, and let sleep then.
    bool _couldSleep = false;
    int _heldSteps = 0;

    // As the template had them.
    float _wheelBase = 0.0f;
    Vec3 _inertiaTensor{0.5f, 1.0f, 1.8f};
    float _frontWheel_fFriction_forceCoefficient = 0.0f;
    float _frontWheel_sFriction_forceCoefficient = 0.0f;
    float _rearWheel_fFriction_forceCoefficient = 0.0f;
    float _rearWheel_sFriction_forceCoefficient = 0.0f;
    float _engineFriction = 0.0f;
    float _angularDrag = 0.0f;
    Vec3 _bodyMiddle;              ///< Of the body's collider, in the bike's own space.
    float _feelerReach = 0.0f;     ///< From there to the farthest barrier feeler.
    bool _touchingBarrier = false; ///< A feeler was behind a barrier in the latest step.
    ClearanceWatch _barrierWatch;
    Ref<Korrin::Rollvane::CenterOfMass> _CM;
    Vec3 _CM_Offset;

    // Of the present step.
    Vec3 _groundSide = Math::Right;
    Vec3 _groundNormal = Math::Up;
    Vec3 _groundForward = Math::Forward;
    float _speed = 0.0f; ///< Along the body's forward axis.
    float _speedRatio = 0.0f;
    float _rawSteer = 0.0f; ///< Radians, before help and lock.
    float _desiredRollAngle = 0.0f;
    float _throttleMultipler = 1.0f;
    Asset<PhysicMaterial> lastFrontMaterial;
    Asset<PhysicMaterial> lastRearMaterial;
    std::optional<SurfaceHaptic> currentFrontSurface;
    std::optional<SurfaceHaptic> currentRearSurface;

    bool _wheelie = false;
    bool _stoppie = false;
    float _wheelieAngle = 0.0f;
    float _stoppieAngle = 0.0f;

    // What resetTimers clears.
    float _smoothAcceleration = 0.0f;
    float _lastRearBrakeTorque = 0.0f;
    float _lastFrontBrakeTorque = 0.0f;
    float _changeDirectionTime = 0.0f;
    float _fallConditionTime = 0.0f; ///< Shared by all the conditions.
    float _jumpTime = 0.0f;
    float _collisionContactTime = 0.0f;
    float _timerTime = 0.0f;
    float _rewindTime = 0.0f;
    float _inputTime = 0.0f;

    float PreviousAcceleration = 0.0f;
    float Acceleration = 0.0f;
    float Jerk = 0.0f;
    float PreviousSpeed = 0.0f;
    EngineData mEngineData;
    GearData mGearData;
    std::array<WheelState, MaxWheelsCount> WheelStates;
};

} // namespace Brightwhirl::Ibisco
