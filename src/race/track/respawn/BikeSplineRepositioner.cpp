/*
 * Finds a place on the track for a bike and has its controller put it there. Each Reposition
 * overload turns its input into a spot and passes it to BeginRepositionBike; the one that takes a
 * side searches backwards along the spline for a spot clear of vehicles. A fall leads to that
 * search after a delay, but only for the first local human's vehicle. The reposition is announced
 * once the controller reports SPAWNED, not when it is requested.
 */
#include "race/track/respawn/BikeSplineRepositioner.h"

#include "core/travel/SceneSystem.h"
#include "platform/graphics/DebugDraw.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/track/SplineFollower.h"

namespace Orvo::VKZ {

REFLECT(BikeSplineRepositioner, SplineRepositioner) {
    FIELD(MaxRepositionTries);
    FIELD(MaxRayCastLenght);
    FIELD(RepositionDelay);
    FIELD(m_VehicleLayerMask);
    FIELD(m_TrackLayerMask);
}

namespace {

constexpr float ProbeHeight = 10.0f; ///< Metres above a spot.
// Multiplies the half extents, so the probing box is twice the vehicle's bounds on each axis and
// leaves a margin around it.
constexpr float ProbeScale = 2.0f;

// The debug drawing of the search.
constexpr Vec3 MarkExtents{0.5f};
constexpr float TriedMarkSeconds = 10.0f;
constexpr float TakenMarkSeconds = 100.0f;

} // namespace

void BikeSplineRepositioner::OnEnable() {
    m_DataProvider = Bike().VehicleDataProvider;
    m_DataProvider->FallEvent.Add(this, &BikeSplineRepositioner::OnFall);
}

void BikeSplineRepositioner::OnDisable() {
    // The pending call holds this component, so it must not outlive the time it is enabled.
    m_fallRoutine.Stop();
    if (m_DataProvider)
        m_DataProvider->FallEvent.Remove(this, &BikeSplineRepositioner::OnFall);
}

void BikeSplineRepositioner::Reposition(ESplineSide splineSide, float offset) {
    if (Spline)
        BeginRepositionBike(FindFreeSpot(splineSide, offset));
}

void BikeSplineRepositioner::Reposition(const Transform& position) {
    BeginRepositionBike({position.Position(), position.Rotation()});
}

void BikeSplineRepositioner::Reposition(int splinePointIdx) {
    // Without a spline, or for an index that has no point, the bike stays where it is.
    const SplinePoint* point = Spline ? Spline->GetPointByIdx(splinePointIdx) : nullptr;
    if (!point)
        return;
    const Vec3 ahead = Spline->GetNextPoint(*point).Position() - point->Position();
    BeginRepositionBike({point->Position(), Math::LookRotation(ahead)});
}

// Needs a spline, which the caller checks. If every try is blocked, the last spot tried is used
// all the same, so the rider is not left waiting.
BikeSplineRepositioner::Spot BikeSplineRepositioner::FindFreeSpot(ESplineSide splineSide, float offset) const {
    const SplinePoint* point = &Bike().SplineFollower->CurrentPoint();
    Spot spot;
    for (int attempt = 0; attempt < MaxRepositionTries; ++attempt) {
        spot.Position = RepositionForSplineSide(splineSide, offset, *point, Spline->GetNextPoint(*point).Position());
        spot.Rotation = Math::LookRotation(point->Tangent());
        // The ground replaces the whole position, so the lift is not added twice. Without ground
        // the spot keeps the spline's height plus the lift.
        if (const std::optional<Vec3> ground = ProbeDown(spot, m_TrackLayerMask))
            spot.Position = *ground + Math::Up * repositionHeight;
        DebugDraw::Box(spot.Position, spot.Rotation, MarkExtents, Color::Red, TriedMarkSeconds);

        if (!ProbeDown(spot, m_VehicleLayerMask))
            break;
        Log::Warning("Respawn position blocked by a vehicle");
        // The next try is one point further back, never ahead, so a blocked respawn gains no
        // distance.
        point = &Spline->GetPreviousPoint(*point);
    }
    DebugDraw::Box(spot.Position, spot.Rotation, MarkExtents, Color::Green, TakenMarkSeconds);
    return spot;
}

Vec3 BikeSplineRepositioner::RepositionForSplineSide(ESplineSide splineSide, float offset, const SplinePoint& point,
                                                     Vec3 next) const {
    // For a heading of (0, 0, 1) and up (0, 1, 0) this gives (-1, 0, 0). On a slope the product is
    // shorter than 1, hence the second normalising for the borders.
    const Vec3 leftward = Math::Cross(Math::Normalized(next - point.Position()), Math::Up);
    // The offset counts inwards from the border: a border at 6 m with an offset of 1 gives a spot
    // 5 m from the spline.
    const Vec3 left = point.Position() + Math::Normalized(leftward) * (point.LeftBorderDistance() - offset);
    const Vec3 right = point.Position() - Math::Normalized(leftward) * (point.RightBorderDistance() - offset);
    const Vec3 lift = Math::Up * repositionHeight;

    switch (splineSide) {
    case ESplineSide::eLeft: return left + lift;
    case ESplineSide::eRight: return right + lift;
    // Here the offset counts from the spline itself, and a positive one moves the spot to the
    // left.
    case ESplineSide::eCenter: return point.Position() + leftward * offset + lift;
    case ESplineSide::eNearest: break;
    }
    const Vec3 bike = vehicle->GetTransform().Position();
    // Measured from where the bike is now; equal distances go to the left.
    return (Math::DistanceSquared(right, bike) < Math::DistanceSquared(left, bike) ? right : left) + lift;
}

std::optional<Vec3> BikeSplineRepositioner::ProbeDown(const Spot& spot, LayerMask layers) const {
    const Vec3 halfExtents = ProbeScale * vehicle->GetComponentInChildren<MeshCollider>()->WorldBounds().Extents;
    // Starting above the spot lets the sweep also meet ground that lies higher than the spline
    // point.
    const Ray path{spot.Position + Math::Up * ProbeHeight, Math::Down};
    RayHit nearest;
    if (Physics::BoxCast(path, halfExtents, spot.Rotation, MaxRayCastLenght, layers, {&nearest, 1}) == 0)
        return std::nullopt;
    return nearest.Point;
}

void BikeSplineRepositioner::BeginRepositionBike(const Spot& spot) {
    // Whoever asked first, a rider who is riding again must not be put back a second time.
    m_fallRoutine.Stop();
    VKZBike& bike = Bike();
    bike.SplineFollower->Reset();
    // Added before the start, so that a state change during that call is not missed.
    bike.BikeController->OnBikeStateChanged.Add(this, &BikeSplineRepositioner::OnBikeStateChanged);
    bike.BikeController->StartReposition(spot.Position, spot.Rotation);
}

void BikeSplineRepositioner::OnBikeStateChanged(BikeController& controller, Brightwhirl::Ibisco::BikeState state) {
    if (state != Brightwhirl::Ibisco::BikeState::SPAWNED)
        return;
    // Removed before the announcement, so that a listener that starts another reposition keeps its
    // new registration.
    controller.OnBikeStateChanged.Remove(this, &BikeSplineRepositioner::OnBikeStateChanged);
    TriggerRepositionOccurred();
}

void BikeSplineRepositioner::OnFall() {
    // A second fall within the delay starts the wait again.
    m_fallRoutine.Stop();
    const Ref<SceneSystem> scene = SceneSystem::Instance();
    const auto human = scene ? scene->GetHumanPlayerController(0).As<RacePlayerController>() : nullptr;
    // The side is chosen when the delay ends, from where the bike is by then.
    if (human && human->GetVehicle() == vehicle)
        m_fallRoutine = CallAfter(RepositionDelay, [this] { Reposition(SideAfterFall(), 0.0f); });
}

ESplineSide BikeSplineRepositioner::SideAfterFall() const {
    const auto* data = RaceGameState::Current()->GetRaceDataProvider<RaceDataProvider>()->GetVehicleData(vehicle);
    // The human's vehicle may be under AI control; only then does the side depend on the lateral
    // distance. A distance of exactly 0 goes to the right.
    if (!data || !data->IsAIControlled())
        return ESplineSide::eCenter;
    return Bike().SplineFollower->LateralDistance() > 0.0f ? ESplineSide::eLeft : ESplineSide::eRight;
}

} // namespace Orvo::VKZ
