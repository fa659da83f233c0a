// Fills a track with box-shaped reflection probes, for level authors: one probe for each column of a grid over the
// ground, or probes spaced along the track's line; then a pass that merges each run of probes across the track into
// one stretched probe; and a walk that measures the track's width between the walls. The probes are children of the
// placer's object and are saved with the scene. Nothing of this runs in a race: the bake or a test calls it, and its
// lines go to DebugDraw.
#pragma once

#include "platform/graphics/ReflectionProbe.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "race/track/Spline.h"

namespace Orvo::Velmora {

class ReflectionProbesPlacer final : public Component {
public:
    /// The cube's edge in pixels.
    enum class ReflectionResolution {
        UltraLow = 16,
        VeryLow = 32,
        Low = 64,
        Normal = 128,
        High = 256,
        VeryHigh = 512,
        SuperHigh = 1024,
        UltraHigh = 2048,
    };

    /// Keeps each component of ProbeBounds at 1 or more, as every edit of it does.
    void OnLoaded() override;
    void SetProbeBounds(Vec3 bounds);

    /// One probe for each column of a grid over the ground colliders, standing on the ground.
    void Generate();
    /// A probe every ProbeDistanceOnSpline metres along the spline, from its point 1.
    void GenerateFromSpline();
    /// Merges the probes that a walk across the track meets at each spline point into one.
    void Optimize();
    /// Logs the widest place between the walls.
    void WalkWallsFromSpline();
    /// Destroys the listed probes at once.
    void Clear();

    /// Against that collider alone.
    std::optional<RayHit> DoRaycast(const MeshCollider& collider, const Ray& ray, float maxDistance) const;
    /// Of left, right, forward and back, the one nearest to the vector; in that order on ties.
    static Vec3 FindBestAADirection(Vec3 vector);
    struct StartWalkProbe {
        Ref<ReflectionProbe> Probe; ///< None when no probe holds the point.
        Vec3 Start;
        Vec3 Direction;
    };
    StartWalkProbe FindStartWalkProbe(const SplinePoint& point, const RayHit& firstWallHit) const;
    /// Every listed probe whose box the ray meets nearer than the distance, in list order.
    std::vector<Ref<ReflectionProbe>> GetProbesFromRay(const Ray& ray, float maxDistance) const;
    /// Grown from an empty box at the origin, so it always holds the origin.
    static Bounds GetSplineBounds(const Spline& spline);

    /// The engine bakes probes on its own.
    void Bake() {}
    std::string GetProbePath() const { return {}; }
    bool IsCollidingWithOtherProbes() const { return false; }

    Ref<MeshCollider> Walls;
    float MaxSplineWallRaycastDistance = 90.0f;
    Asset<Velmora::Spline> Spline;
    Vec3 ProbeBounds{5.0f}; ///< Of one probe; metres, at least 1 on each axis.
    std::vector<Ref<MeshCollider>> GroundColliders;
    ReflectionResolution Resolution = ReflectionResolution::UltraLow;
    bool HDR = false;
    Bounds GridBounds;                  ///< The area of the grid placement.
    float ProbeDistanceOnSpline = 0.0f; ///< Metres along the spline.
    std::vector<Ref<ReflectionProbe>> Probes;
    Vec3 bestAADirection; ///< Unused.

private:
    Ref<ReflectionProbe> CreateProbe(std::string name, Vec3 position, Vec3 size);
    /// A probe at each step of the walk, as GenerateFromSpline describes.
    void PlaceAlongSpline(const Velmora::Spline& spline);
};

} // namespace Orvo::Velmora
