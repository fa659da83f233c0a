// WheelController: its data, how it sets itself up, and its snapshots.

#include "platform/graphics/Mesh.h"
#include "vehicle/wheel/WheelController.h"

namespace Korrin::Rollvane {

REFLECT_ENUM(WheelController::Side, Left, Right, Center, Auto);

REFLECT(WheelController::Wheel) {
    FIELD(mass);
    FIELD(rimOffset);
    FIELD(tireRadius);
    FIELD(width);
    FIELD(worldPosition);
    FIELD(camberCurve);
    FIELD(visual);
    FIELD(nonRotating);
}

REFLECT(WheelController::Spring) {
    FIELD(maxLength);
    FIELD(forceCurve);
    FIELD(maxForce);
}

REFLECT(WheelController::Damper) {
    FIELD(dampingCurve);
    FIELD(unitBumpForce);
    FIELD(unitReboundForce);
}

REFLECT(WheelController::Friction) {
    FIELD(forceCoefficient);
    FIELD(slipCoefficient);
    FIELD(maxForce);
}

REFLECT(WheelController, Component) {
    FIELD(wheel);
    FIELD(spring);
    FIELD(damper);
    FIELD(fFriction);
    FIELD(sFriction);
    FIELD(scanIgnoreLayers);
    FIELD(rimLayer);
    FIELD(forwardScanResolution);
    FIELD(sideToSideScanResolution);
    FIELD(disableRaycast);
    FIELD(debug);
    FIELD(parent);
    FIELD(useRimCollider);
    FIELD(vehicleSide);
    // The preset itself is not listed; Initialize looks it up from this value when
    // activeFrictionPreset is null.
    FIELD(activeFrictionPresetEnum);
    FIELD(singleRay);
    FIELD(trackedVehicle);
    FIELD(trackedOffset);
    FIELD(applyForceToOthers);
}

namespace {

constexpr float RimBounciness = 0.1f;

/// Where the index-th of `count` evenly spaced rays lies in -extent..extent.
float GridOffset(int index, int count, float extent) {
    // Needs a count of at least 2, since 1 would divide by 0; InitializeScanParams places a single
    // row or column itself. Three rays over an extent of 0.1 lie at -0.1, 0 and 0.1.
    return -extent + 2.0f * extent * static_cast<float>(index) / static_cast<float>(count - 1);
}

} // namespace

// Initialize has to come first: it finds the parent from which the body is taken, and caches the
// transform by which InitializeWheel places the rim. The spring starts out at half its length.
void WheelController::OnWake() {
    Initialize();
    InitializeWheel();
    InitializeScanParams();
    parentRigidbody = parent->GetComponent<RigidBody>();
    spring.length = 0.5f * spring.maxLength;
}

// Fills in only what is still unset, so curves, parent and preset that are already there stay as
// they are.
void WheelController::Initialize() {
    if (!parent)
        parent = GetComponentInParent<RigidBody>(true)->Owner();
    if (spring.forceCurve.IsEmpty())
        spring.forceCurve = {{0.0f, 0.0f}, {1.0f, 1.0f}};
    if (damper.dampingCurve.IsEmpty())
        damper.dampingCurve = {{0.0f, 0.0f}, {100.0f, 400.0f}};
    if (wheel.camberCurve.IsEmpty())
        SetCamber(0.0f);
    if (!activeFrictionPreset)
        SetActiveFrictionPreset(activeFrictionPresetEnum);

    // The side test below and InitializeWheel read the cached position, so this must come before
    // them.
    CacheTransform();
    // The side that is found replaces Auto. A local x below 0 in the parent's space is left, and 0
    // itself counts as right; Center is not picked here.
    if (vehicleSide == Side::Auto)
        vehicleSide =
            parent->GetTransform().InverseTransformPoint(transformPosition).x < 0.0f ? Side::Left : Side::Right;
}

void WheelController::InitializeWheel() {
    const Transform& start = wheel.visual ? wheel.visual->GetTransform() : GetTransform();
    wheel.worldPosition = start.Position();
    wheel.up = start.Up();
    wheel.forward = start.Forward();
    wheel.right = start.Right();
    if (wheel.nonRotating)
        wheel.nonRotatingPostionOffset =
            GetTransform().InverseTransformDirection(wheel.nonRotating->GetTransform().Position() - start.Position());
    wheel.inertia = wheel.mass * Math::Square(wheel.tireRadius);

    wheel.rim = SceneObject::Create("RimCollider", Owner());
    wheel.rim->SetLayer(rimLayer);
    wheel.rimCollider = wheel.rim->GetTransform();
    wheel.rimCollider->SetPosition(transformPosition + transformRight * wheel.rimOffset * SideSign());
    // The rim object and its transform are made in any case; only the collider depends on the
    // setting and on there being a visual.
    if (useRimCollider && wheel.visual)
        wheel.rim->AddComponent<MeshCollider>([&](MeshCollider& collider) {
            collider.Mesh = MakeAsset<Mesh>(GenerateRimColliderMesh());
            collider.Mesh->SetAssetName("Rim Mesh");
            collider.Convex = true;
            collider.Material = MakeAsset<PhysicMaterial>();
            collider.Material->Friction = 0.0f;
            collider.Material->Bounciness = RimBounciness;
        });
}

// A band around the tyre, about the wheel's own centre and axes.
MeshData WheelController::GenerateRimColliderMesh() const {
    constexpr int FirstAngle = 10;
    constexpr int LastAngle = 370;
    constexpr int AngleStep = 15;
    // Measured to each side: a width of 0.3 puts the edges at -0.2 and 0.2, which makes the band a
    // third wider than the wheel.
    const Vec3 toEdge = Math::Right * (wheel.width / 1.5f);

    MeshData band;
    Vec3 from = Math::Forward * (0.5f * wheel.tireRadius);
    // From 10 to 370 degrees in steps of 15 makes 25 quads. The last one ends at the same 10
    // degrees as the first, which closes the ring; the first starts at half the radius, straight
    // ahead of the centre.
    for (int degrees = FirstAngle; degrees <= LastAngle; degrees += AngleStep) {
        const float angle = static_cast<float>(degrees) * Math::DegToRad;
        const Vec3 to = wheel.tireRadius * (Math::Up * std::sin(angle) + Math::Forward * std::cos(angle));
        const auto i = static_cast<uint32_t>(band.Vertices.size());
        // Each quad brings four vertices of its own, shared with no neighbour, and its two
        // triangles are wound the same way round.
        band.Vertices.insert(band.Vertices.end(), {{from - toEdge}, {to - toEdge}, {from + toEdge}, {to + toEdge}});
        band.Indices.insert(band.Indices.end(), {i + 3, i + 1, i, i, i + 2, i + 3});
        from = to;
    }
    band.ComputeNormals();
    return band;
}

void WheelController::InitializeScanParams() {
    constexpr float Slack = 1e-6f; // Keeps the outermost rows inside the arc sine's range.
    const int columns = sideToSideScanResolution;
    const int rows = forwardScanResolution;
    const float radius = wheel.tireRadius;

    // The grid is rebuilt from nothing, so contacts held in the old hits are lost. Rays and
    // results are resized at the end to keep one for each hit.
    wheelHits.clear();
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            WheelHit& hit = wheelHits.emplace_back();
            hit.offset.x = columns == 1 ? 0.0f : GridOffset(column, columns, 0.5f * wheel.width);
            hit.offset.y = rows == 1 ? -radius : GridOffset(row, rows, radius);
            // The row's offset is the sine of its angle times the radius, and the cosine gives how
            // far the tread lies from the hub's level there. With a radius of 0.5, an offset of
            // 0.25 is at 30 degrees with a curvature offset of 0.433; an offset of 0 gives 0.5.
            hit.angleForward = Math::Asin(hit.offset.y / (radius + Slack));
            hit.curvatureOffset = std::cos(hit.angleForward) * radius;
        }
    }
    m_rays.resize(wheelHits.size());
    m_results.resize(wheelHits.size());
}

void WheelController::CacheTransform() {
    const Transform& trans = GetTransform();
    transformPosition = trans.Position();
    transformRotation = trans.Rotation();
    const Mat3 axes = glm::mat3_cast(transformRotation);
    transformRight = axes[0];
    transformUp = axes[1];
    transformForward = axes[2];
}

// The grid's offsets and angles hold for one radius, so a new radius needs a new grid.
void WheelController::SetRadius(float radius) {
    wheel.tireRadius = radius;
    InitializeScanParams();
}

void WheelController::SetForwardScanResolution(int resolution) {
    if (resolution < 1)
        Log::Warning("Forward scan resolution must be > 0.");
    forwardScanResolution = std::max(resolution, 1);
    InitializeScanParams();
}

void WheelController::SetSideToSideScanResolution(int resolution) {
    if (resolution < 1)
        Log::Warning("Side to side scan resolution must be > 0.");
    sideToSideScanResolution = std::max(resolution, 1);
    InitializeScanParams();
}

// The one list of what a snapshot holds, used both ways: the visitor gets the kept value first and
// the live one second, and decides which is copied. A field added here is both saved and restored.
// State is const on the way back.
template<class State, class Visit>
void WheelController::VisitStateFields(State& state, Visit visit) {
    visit(state.worldPosition, wheel.worldPosition);
    visit(state.angularVelocity, wheel.angularVelocity);
    visit(state.residualAngularVelocity, wheel.residualAngularVelocity);
    visit(state.steerAngle, wheel.steerAngle);
    visit(state.rotationAngle, wheel.rotationAngle);
    visit(state.up, wheel.up);
    visit(state.inside, wheel.inside);
    visit(state.forward, wheel.forward);
    visit(state.right, wheel.right);
    visit(state.velocity, wheel.velocity);
    visit(state.acceleration, wheel.acceleration);
    visit(state.motorTorque, wheel.motorTorque);
    visit(state.brakeTorque, wheel.brakeTorque);
    visit(state.hasHit, hasHit);
    visit(state.prevHasHit, prevHasHit);
    visit(state.springLength, spring.length);
    visit(state.springPrevLength, spring.prevLength);
    visit(state.springOverflow, spring.overflow);
}

WheelController::WheelState WheelController::updateWheelState() {
    VisitStateFields(_wheelState, [](auto& kept, const auto& live) { kept = live; });
    return _wheelState;
}

void WheelController::restoreWheelState(const WheelState& state) {
    // Stored as well, so that _wheelState agrees with the live values after a restore.
    _wheelState = state;
    VisitStateFields(state, [](const auto& kept, auto& live) { live = kept; });
}

} // namespace Korrin::Rollvane
