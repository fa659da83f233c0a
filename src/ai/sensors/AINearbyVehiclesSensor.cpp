#include "ai/sensors/AINearbyVehiclesSensor.h"

#include "ai/mind/AIMind.h"
#include "ai/system/AISystem.h"
#include "core/math/MathUtils.h"
#include "platform/graphics/DebugDraw.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace Orvo::Velmora {
namespace {

const SplineFollower& FollowerOf(const AIMind& mind) {
    return *mind.Vehicle()->GetSplineFollower();
}

/// From the owner's point on its vehicle's line to the other rider's.
float DistanceAlong(const AIMind& other, const SplinePoint& own, const Spline& line) {
    return FollowerOf(other).CurrentPoint().GetSignedDistance(own, line);
}

} // namespace

REFLECT(AINearbyVehiclesSensor, AISensor) {}

REFLECT(AINearByVehiclesBySplineSensor, AINearbyVehiclesSensor) {}

REFLECT(AINearbyVehiclesBySpatialCheckSensor, AINearbyVehiclesSensor) {
    FIELD(CollisionRayCastLayer);
    FIELD(mMaxSpeed);
    FIELD(mMinRadius);
    FIELD(mMaxRadius);
}

void AINearbyVehiclesSensor::OnInit() {
    mVehiclesInfoCache.assign(static_cast<size_t>(mCacheSize), {});
    mForwardVehiclesInfoCache.clear();
    mBackVehiclesInfoCache.clear();
    mForwardVehiclesInfoCache.reserve(static_cast<size_t>(mCacheSize));
    mBackVehiclesInfoCache.reserve(static_cast<size_t>(mCacheSize));
    mCollidersInRange = 0;
}

bool AINearbyVehiclesSensor::OwnerIsOnSpline() const {
    return FollowerOf(*mMind).HasCurrentPoint();
}

// Both followers are on the vehicles' own line, so that line's length is the one to wrap with: across the start, the
// mind's line may be longer or shorter by a few metres.
float AINearbyVehiclesSensor::SignedDistanceAlongTrack(const AIMind& other) const {
    const SplineFollower& mine = FollowerOf(*mMind);
    return DistanceAlong(other, mine.CurrentPoint(), *mine.MySpline());
}

void AINearbyVehiclesSensor::Fill(VehicleInfos& record, const Ref<AIMind>& mind, const Ref<Collider>& collider,
                                  Vec3 localPosition, float alongTrack) {
    record.mMind = mind;
    record.mCollider = collider;
    record.mIsBehind = alongTrack < 0.0f;
    record.mLocalPosition = localPosition;
}

// Nearest first. Equal distances, as of riders side by side on the grid, and those that are not numbers take the order
// of an exchange sort, in which each pair is swapped when the later record is strictly nearer; distinct ones have but
// one order, which an insertion sort from the last step's order finds in about one pass. It orders the records' places
// and leaves the records where they are, as each step fills them all again.
void AINearbyVehiclesSensor::SortCollidersByDistanceAndFillLists(int n) {
    mForwardVehiclesInfoCache.clear();
    mBackVehiclesInfoCache.clear();
    const auto count = static_cast<size_t>(n);
    struct Place {
        float DistanceSqr;
        const VehicleInfos* Record;
    };
    std::array<Place, MaxCacheSize> order;
    const auto placed = std::span(order).first(count);
    const auto place = [&](size_t i, size_t record) {
        order[i] = {mVehiclesInfoCache[record].mDistanceSqr, &mVehiclesInfoCache[record]};
    };
    const auto nearer = [](const Place& a, const Place& b) { return a.DistanceSqr < b.DistanceSqr; };
    const auto alike = [](const Place& a, const Place& b) { return a.DistanceSqr == b.DistanceSqr; };
    bool exchange = std::ranges::any_of(std::span(mVehiclesInfoCache).first(count),
                                        [](const VehicleInfos& record) { return std::isnan(record.mDistanceSqr); });
    if (!exchange) {
        const bool resumed = mLastOrderCount == count;
        for (size_t i = 0; i < count; ++i)
            place(i, resumed ? mLastOrder[i] : i);
        for (size_t i = 1; i < count; ++i)
            for (size_t j = i; j > 0 && nearer(order[j], order[j - 1]); --j)
                std::swap(order[j], order[j - 1]);
        exchange = std::ranges::adjacent_find(placed, alike) != placed.end();
    }
    if (exchange) {
        for (size_t i = 0; i < count; ++i)
            place(i, i);
        for (size_t i = 0; i + 1 < count; ++i)
            for (size_t j = i + 1; j < count; ++j)
                if (nearer(order[j], order[i]))
                    std::swap(order[i], order[j]);
    }
    for (size_t i = 0; i < count; ++i) {
        const VehicleInfos* record = order[i].Record;
        mLastOrder[i] = static_cast<uint8_t>(record - mVehiclesInfoCache.data());
        (record->mIsBehind ? mBackVehiclesInfoCache : mForwardVehiclesInfoCache).push_back(record);
    }
    mLastOrderCount = count;
}

void AINearByVehiclesBySplineSensor::OnCollectSensorInfo(float /*aiUpdateStep*/) {
    if (!OwnerIsOnSpline())
        return;
    const Ref<AISystem> system = AISystem::Instance();
    const std::vector<Ref<AIMind>>* minds = system ? &system->Minds() : nullptr;
    const int known = minds ? static_cast<int>(minds->size()) : 0;
    if (known > mCacheSize && !mReportedCrowd) {
        Log::Error("AI Sensor {0} sees {1} riders and can follow only the first {2}", mId.ToString(), known,
                   mCacheSize);
        mReportedCrowd = true;
    }

    mCollidersInRange = std::min(known, mCacheSize);
    if (mCollidersInRange == 0) {
        SortCollidersByDistanceAndFillLists(0);
        return;
    }
    // The owner's side of every distance is found once for the whole field, and the others' places once a step for
    // every sensor, where the AI system has read them.
    const Transform::Inverse toOwner = mMind->GetTransform().Inverted();
    const SplineFollower& own = FollowerOf(*mMind);
    const SplinePoint& ownPoint = own.CurrentPoint();
    const Spline& line = *own.MySpline();
    const std::vector<Ref<Collider>>& colliders = system->Colliders();
    const std::span<const AISystem::Place> places = system->SensedPlaces();
    const bool placed = places.size() == minds->size();
    for (int k = 0; k < mCollidersInRange; ++k) {
        const auto at = static_cast<size_t>(k);
        const Ref<AIMind>& mind = (*minds)[at];
        VehicleInfos& record = mVehiclesInfoCache[at];
        const AISystem::Place* place = placed && places[at].Known ? &places[at] : nullptr;
        const float along =
            place ? SplinePoint::SignedDistance(place->DistanceOnSpline, ownPoint.DistanceOnSpline(), line)
                  : DistanceAlong(*mind, ownPoint, line);
        Fill(record, mind, colliders[at], toOwner.Point(place ? place->Position : mind->GetTransform().Position()),
             along);
        record.mDistanceSqr = Math::Square(along);
        record.mIsSpatialDistance = false;
    }
    SortCollidersByDistanceAndFillLists(mCollidersInRange);
}

void AINearbyVehiclesBySpatialCheckSensor::OnInit() {
    AINearbyVehiclesSensor::OnInit();
    mCollidersCache.assign(ColliderBufferSize, nullptr);
    mPhysicLayer = Layers::Mask(CollisionRayCastLayer);
}

// The behind-or-ahead test needs the owner's place on its spline, so without one the step is skipped, as the
// by-spline sensor does.
void AINearbyVehiclesBySpatialCheckSensor::OnCollectSensorInfo(float /*aiUpdateStep*/) {
    mTestRadius = Math::Lerp(mMinRadius, mMaxRadius, SpeedFactor(mMaxSpeed));
    if (!OwnerIsOnSpline())
        return;
    const Vec3 centre = GetTransform().Position();
    const int found = Physics::OverlapSphere(centre, mTestRadius, mPhysicLayer, mCollidersCache);
    const Ref<AISystem> system = AISystem::Instance();

    mCollidersInRange = 0;
    for (int i = 0; i < found && system; ++i) {
        const Ref<Collider>& collider = mCollidersCache[static_cast<size_t>(i)];
        const Ref<AIMind> mind = system->GetMindByCollider(collider);
        if (!mind)
            continue;
        VehicleInfos& record = mVehiclesInfoCache[static_cast<size_t>(mCollidersInRange++)];
        const Vec3 position = collider->GetTransform().Position();
        Fill(record, mind, collider, mMind->GetTransform().InverseTransformPoint(position),
             SignedDistanceAlongTrack(*mind));
        record.mDistanceSqr = MathUtils::SquareDistance2D(centre, position);
        record.mIsSpatialDistance = true;
    }
    SortCollidersByDistanceAndFillLists(mCollidersInRange);
}

void AINearbyVehiclesBySpatialCheckSensor::DrawDebug() const {
    const Vec3 centre = GetTransform().Position();
    for (int i = 0; i < mCollidersInRange; ++i)
        if (const Ref<Collider>& collider = mVehiclesInfoCache[static_cast<size_t>(i)].mCollider)
            DebugDraw::Line(centre, collider->GetTransform().Position(), Color::Cyan);
}

} // namespace Orvo::Velmora
