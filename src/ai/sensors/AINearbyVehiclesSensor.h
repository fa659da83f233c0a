// Who rides near a rider, split into those ahead and those behind along the track, nearest first. The by-spline sensor
// sees every rider that the AI system knows and measures along the track; the spatial one sees the riders within a
// sphere that grows with speed and measures on the ground plane. Both count the owner's own rider among those ahead,
// so readers skip the entry whose mind is their own. Metres; local positions are x right, z forward.
#pragma once

#include "ai/sensors/AISensor.h"
#include "platform/math/Math.h"
#include "platform/scene/Layers.h"

#include <array>
#include <cstdint>

namespace Platform {
class Collider;
}

namespace Orvo::Velmora {

class AINearbyVehiclesSensor : public AISensor {
public:
    struct VehicleInfos {
        Ref<AIMind> mMind;
        Ref<Collider> mCollider;
        float mDistanceSqr = 0.0f;       ///< Along the track, or on the ground plane.
        bool mIsSpatialDistance = false; ///< Which of the two.
        bool mIsBehind = false;          ///< Along the track, whichever the distance.
        Vec3 mLocalPosition;             ///< In the frame of the owner mind's object.
    };
    using VehicleList = std::vector<const VehicleInfos*>;

    static constexpr int MaxCacheSize = 30;

    AINearbyVehiclesSensor() : mCacheSize(MaxCacheSize) {}

    /// Valid after this tactical step's collection. The owner's own rider is among these.
    const VehicleList& MyForwardVehicleInfos() const { return mForwardVehiclesInfoCache; }
    const VehicleList& MyBackwardVehicleInfos() const { return mBackVehiclesInfoCache; }

protected:
    void OnInit() override;

    /// Sorts the first n records by distance and fills both lists.
    void SortCollidersByDistanceAndFillLists(int n);
    /// The short way round the owner vehicle's own spline from the owner to the other rider; negative behind.
    float SignedDistanceAlongTrack(const AIMind& other) const;
    /// False, and nothing done, while the owner's vehicle has not found its place on its spline.
    bool OwnerIsOnSpline() const;
    /// localPosition: the other's, in the owner's axes; alongTrack: its signed distance along the track, as
    /// SignedDistanceAlongTrack gives it.
    static void Fill(VehicleInfos& record, const Ref<AIMind>& mind, const Ref<Collider>& collider, Vec3 localPosition,
                     float alongTrack);

    const int mCacheSize;
    std::vector<VehicleInfos> mVehiclesInfoCache; ///< Reused on every step; the lists point into it.
    VehicleList mForwardVehiclesInfoCache;
    VehicleList mBackVehiclesInfoCache;
    int mCollidersInRange = 0;

private:
    /// The records' places in the last step's distinct order, where the next sort starts: the field's order changes
    /// little from one step to the next.
    std::array<uint8_t, MaxCacheSize> mLastOrder{};
    size_t mLastOrderCount = 0;
};

/// Every rider of the AI system, the owner's own included, by distance along the track.
class AINearByVehiclesBySplineSensor final : public AINearbyVehiclesSensor {
private:
    void OnCollectSensorInfo(float aiUpdateStep) override;

    bool mReportedCrowd = false;
};

/// The riders whose bodies reach into a sphere about the sensor, by distance on the ground plane. Colliders that
/// belong to no rider's mind (wheels, props) are passed over.
class AINearbyVehiclesBySpatialCheckSensor final : public AINearbyVehiclesSensor {
public:
    void DrawDebug() const override;

    std::string CollisionRayCastLayer = "TrackCollisionLayer"; ///< The physics layer to search.
    float mMaxSpeed = 250.0f;                                  ///< km/h, from which the radius is the largest.
    float mMinRadius = 3.0f;
    float mMaxRadius = 10.0f;

private:
    static constexpr int ColliderBufferSize = 25;

    void OnInit() override;
    void OnCollectSensorInfo(float aiUpdateStep) override;

    LayerMask mPhysicLayer;
    float mTestRadius = 0.0f;
    std::vector<Ref<Collider>> mCollidersCache;
};

} // namespace Orvo::Velmora
