/*
 * Places reflection probes over a track, either as a grid above the ground colliders or at
 * intervals along the spline, and can then merge those lying in a row across the track. Both ways
 * of placing clear the former probes first, and Optimize works on whatever Probes holds at that
 * time. Probes is the shared record: clearing, the search for a start probe and the ray tests look
 * only there. Rays are cast against a given collider rather than the whole scene, so other objects
 * do not disturb the results.
 */
#include "visuals/tools/ReflectionProbesPlacer.h"

#include "platform/graphics/DebugDraw.h"
#include "platform/math/Format.h"
#include "render/pipeline/RenderUtils.h"

#include <algorithm>

namespace Orvo::Velmora {

REFLECT_ENUM(ReflectionProbesPlacer::ReflectionResolution, UltraLow, VeryLow, Low, Normal, High, VeryHigh, SuperHigh,
             UltraHigh);

REFLECT(ReflectionProbesPlacer, Component) {
    FIELD(Walls);
    FIELD(MaxSplineWallRaycastDistance);
    FIELD(Spline);
    FIELD(ProbeBounds);
    FIELD(GroundColliders);
    FIELD(Resolution);
    FIELD(HDR);
    FIELD(GridBounds);
    FIELD(ProbeDistanceOnSpline);
    FIELD(Probes);
    FIELD(bestAADirection);
    METHOD(Generate);
    METHOD(GenerateFromSpline);
    METHOD(Optimize);
    METHOD(WalkWallsFromSpline);
    METHOD(Clear);
}

namespace {

constexpr float WallWalkReach = 300.0f;  ///< Of the rays of the width walk.
constexpr float ProbeWalkReach = 400.0f; ///< Of the ray across the track that meets the probes to merge.
constexpr float WidthLineSeconds = 10.0f;
constexpr float MergeLineSeconds = 20.0f;

void Info(const std::string& text) {
    Log::Info("{}", text);
}

} // namespace

void ReflectionProbesPlacer::OnLoaded() {
    // Passes the loaded value through the setter, so that saved bounds below the minimum are
    // raised too.
    SetProbeBounds(ProbeBounds);
}

void ReflectionProbesPlacer::SetProbeBounds(Vec3 bounds) {
    // At least 1 on each axis, since Generate divides by these lengths.
    ProbeBounds = glm::max(bounds, Vec3(1.0f));
}

void ReflectionProbesPlacer::Clear() {
    for (const Ref<ReflectionProbe>& probe : Probes) {
        // An entry may be empty, for instance where the probe is already gone. The whole object
        // goes, not just its component, because CreateProbe made one for each probe.
        if (probe)
            probe->Owner().DestroyNow();
    }
    Probes.clear();
}

// The caller must put the result into Probes itself; Optimize relies on this to hold its merged
// probes back until the end.
Ref<ReflectionProbe> ReflectionProbesPlacer::CreateProbe(std::string name, Vec3 position, Vec3 size) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), Owner());
    object->GetTransform().SetPosition(position);
    return object->AddComponent<ReflectionProbe>([&](ReflectionProbe& probe) {
        probe.Size = size;
        probe.Resolution = static_cast<int>(Resolution);
        probe.Hdr = HDR;
    });
}

std::optional<RayHit> ReflectionProbesPlacer::DoRaycast(const MeshCollider& collider, const Ray& ray,
                                                        float maxDistance) const {
    return Physics::Raycast(collider, ray, maxDistance);
}

void ReflectionProbesPlacer::Generate() {
    Clear();
    GridBounds = Bounds(Math::Zero, Math::Zero);
    for (const Ref<MeshCollider>& ground : GroundColliders) {
        if (ground)
            GridBounds.Encapsulate(ground->WorldBounds());
    }
    const Vec3 size = GridBounds.Size(), min = GridBounds.Min(), max = GridBounds.Max();
    // Rounds down and adds one, so that the remainder is covered: a size of 250 with probes of 100
    // gives 3. The count for y is only logged, as the grid has a single layer that follows the
    // ground.
    const auto count = [&](int axis) { return Math::FloorToInt(size[axis] / ProbeBounds[axis]) + 1; };
    const int columnsX = count(0), columnsZ = count(2);
    Info(Format("grid size = {0} {1} {2}", columnsX, count(1), columnsZ));

    Probes.clear();
    const Vec3 half = 0.5f * ProbeBounds;
    int number = 0;
    for (int ix = 0; ix < columnsX; ++ix) {
        for (int iz = 0; iz < columnsZ; ++iz) {
            const Vec3 top(min.x + ProbeBounds.x * static_cast<float>(ix) + half.x, max.y,
                           min.z + ProbeBounds.z * static_cast<float>(iz) + half.z);
            // The centre and the four corners of the cell, all at the top of the bounds, so a cell
            // that only partly covers the ground can still get a probe.
            const std::array samples{top, top + Vec3(half.x, 0.0f, half.z), top + Vec3(half.x, 0.0f, -half.z),
                                     top + Vec3(-half.x, 0.0f, half.z), top + Vec3(-half.x, 0.0f, -half.z)};
            std::optional<float> ground;
            for (const Ref<MeshCollider>& collider : GroundColliders) {
                if (!collider)
                    continue;
                bool hit = false;
                for (const Vec3& sample : samples) {
                    if (const std::optional<RayHit> found = DoRaycast(*collider, Ray(sample, Math::Down), size.y)) {
                        // Each hit is averaged with the result so far, so later samples weigh
                        // more: distances of 2, 4 and 8 give 3 and then 5.5.
                        ground = ground ? (*ground + found->Distance) / 2.0f : found->Distance;
                        hit = true;
                    }
                }
                // The first collider in the list that any sample hits decides the height; those
                // after it are not tried for this cell.
                if (hit)
                    break;
            }
            // Puts the bottom of the box on the ground: with the top at 50, a distance of 20 and a
            // height of 10, the centre is at 50 + 5 - 20 = 35 and the box spans 30 to 40. A cell
            // without ground takes no number, so the names stay consecutive.
            if (ground)
                Probes.push_back(CreateProbe(fmt::format("ReflectionProbe{}", number++),
                                             top + Vec3(0.0f, half.y - *ground, 0.0f), ProbeBounds));
        }
    }
}

void ReflectionProbesPlacer::GenerateFromSpline() {
    Clear();
    Probes.clear();
    if (Spline)
        PlaceAlongSpline(*Spline);
}

// Puts a probe on spline points only, never between them, moving on until the lengths walked reach
// ProbeDistanceOnSpline. With six points 30 apart and a distance of 50, the probes stand on points
// 1, 2 and 4. The walk after that runs out of points and ends the method.
void ReflectionProbesPlacer::PlaceAlongSpline(const Velmora::Spline& spline) {
    const int count = spline.PointsCount();
    if (count < 2)
        return;
    int current = 1;
    int next = 1; // the first advance starts with point 1 itself
    for (int number = 0;; ++number) {
        Probes.push_back(CreateProbe(fmt::format("ReflectionProbe{}", number),
                                     spline.PointAt(current).Position() + Vec3(0.0f, ProbeBounds.y / 2.0f, 0.0f),
                                     ProbeBounds));
        float walked = 0.0f;
        // The body runs at least once, so each round uses up a point and the loop ends even when
        // the distance is 0.
        do {
            if (next >= count)
                return; // the unfinished advance places nothing
            walked += spline.PointAt(next).DistanceToNext();
            current = next++;
        } while (walked < ProbeDistanceOnSpline);
    }
}

// Measures and logs only; no probe is changed. The width at a point is the sum of the distances to
// both walls, so 6 and 8 make 14, and the widest is reported only when every point from 1 on has
// met a wall on each side.
void ReflectionProbesPlacer::WalkWallsFromSpline() {
    if (!Spline || Spline->PointsCount() < 2 || !Walls)
        return;
    float widest = 0.0f;
    for (int index = 1; index < Spline->PointsCount(); ++index) {
        const SplinePoint& point = Spline->PointAt(index);
        Info(Format("Step {0}, spline Point {1}", index, point.Position()));
        const Vec3 side = Math::Cross(Math::Up, point.Tangent());
        Info(Format("Step {0}, left dir {1} right dir {2}", index, side, -side));
        const std::optional<RayHit> left = DoRaycast(*Walls, Ray(point.Position(), side), WallWalkReach);
        const std::optional<RayHit> right = DoRaycast(*Walls, Ray(point.Position(), -side), WallWalkReach);
        if (!left || !right) {
            Log::Error("No intersection!!");
            return;
        }
        DebugDraw::Line(left->Point, point.Position(), Color::Green, WidthLineSeconds);
        DebugDraw::Line(right->Point, point.Position(), Color::Red, WidthLineSeconds);
        widest = std::max(widest, left->Distance + right->Distance);
    }
    Info(Format("Found max TrackWidth = {0}", widest));
}

// Picks the horizontal axis with the largest dot product: (0.6, 0, -0.8) gives (0, 0, -1). On a
// tie the earlier entry stays, so a zero vector gives (-1, 0, 0).
Vec3 ReflectionProbesPlacer::FindBestAADirection(Vec3 vector) {
    constexpr std::array directions{Vec3(-1.0f, 0.0f, 0.0f), Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 1.0f),
                                    Vec3(0.0f, 0.0f, -1.0f)};
    Vec3 best = directions[0];
    float bestDot = Math::Dot(vector, best);
    for (const Vec3& direction : directions) {
        if (const float dot = Math::Dot(vector, direction); dot > bestDot) {
            best = direction;
            bestDot = dot;
        }
    }
    return best;
}

ReflectionProbesPlacer::StartWalkProbe ReflectionProbesPlacer::FindStartWalkProbe(const SplinePoint& point,
                                                                                  const RayHit& firstWallHit) const {
    for (const Ref<ReflectionProbe>& probe : Probes) {
        if (!probe)
            continue;
        // The height comes from the probe and only x and z from the wall hit, so it does not
        // matter how high on the wall the ray struck.
        const Vec3 test(firstWallHit.Point.x, probe->GetTransform().Position().y + probe->Size.y / 2.0f,
                        firstWallHit.Point.z);
        if (probe->WorldBounds().Contains(test))
            return {probe, test, FindBestAADirection(-Math::Normalized(Math::Cross(Math::Up, point.Tangent())))};
    }
    Log::Error("cannot find closest probe");
    // The empty Probe tells Optimize to skip this point and go on with the next.
    return {};
}

std::vector<Ref<ReflectionProbe>> ReflectionProbesPlacer::GetProbesFromRay(const Ray& ray, float maxDistance) const {
    std::vector<Ref<ReflectionProbe>> met;
    for (const Ref<ReflectionProbe>& probe : Probes) {
        if (!probe)
            continue;
        if (const std::optional<float> distance = probe->WorldBounds().Raycast(ray);
            distance && *distance < maxDistance)
            met.push_back(probe);
    }
    // In the order of Probes, not by distance along the ray.
    return met;
}

Bounds ReflectionProbesPlacer::GetSplineBounds(const Velmora::Spline& spline) {
    Bounds bounds(Math::Zero, Math::Zero);
    for (int index = 0; index < spline.PointsCount(); ++index)
        bounds.Encapsulate(spline.PointAt(index).Position());
    return bounds;
}

// Goes along the spline from point 1, finds the probe at the wall on one side and merges those met
// on the way to the other. The merged probes and the ones to remove are gathered in separate
// lists, and removal waits until the whole spline has been walked.
void ReflectionProbesPlacer::Optimize() {
    if (!Spline || Spline->PointsCount() < 2 || !Walls)
        return;
    std::vector<Ref<ReflectionProbe>> merged, removal;
    for (int index = 1;; ++index) {
        const SplinePoint& point = Spline->PointAt(index);
        const Vec3 side = Math::Normalized(Math::Cross(Math::Up, point.Tangent()));
        const std::optional<RayHit> hit = DoRaycast(*Walls, Ray(point.Position(), side), MaxSplineWallRaycastDistance);
        const std::optional<RayHit> other =
            DoRaycast(*Walls, Ray(point.Position(), -side), MaxSplineWallRaycastDistance);
        if (!hit || !other) {
            // What was merged so far stays in the scene, and nothing is removed.
            Log::Error("No Wall intersection. Aborting");
            return;
        }
        const StartWalkProbe start = FindStartWalkProbe(point, *hit);
        if (start.Probe) {
            // Must come before the ray test, because the ray starts at this probe's centre and
            // would otherwise meet it.
            std::erase(Probes, start.Probe);
            const Vec3 walk = Math::Normalized(start.Direction);
            const Vec3 from = start.Probe->WorldBounds().Center;
            const std::vector<Ref<ReflectionProbe>> met = GetProbesFromRay(Ray(from, walk), ProbeWalkReach);
            if (!met.empty()) {
                // The walk may run along a negative axis: the probe grows by the length of the run either way.
                const float n = static_cast<float>(met.size());
                // Counts the start probe along with those met: bounds of (100, 50, 100), a walk
                // along x and two probes met give (300, 50, 100). The other axes are multiplied by
                // 1.
                const Vec3 size = ProbeBounds * (Vec3(1.0f) + glm::abs(walk) * n);
                Vec3 center = Math::Zero;
                for (const Ref<ReflectionProbe>& probe : met)
                    center += probe->GetTransform().Position();
                std::string name = "MergedReflectionProbe ";
                for (auto probe = met.rbegin(); probe != met.rend(); ++probe) {
                    name += fmt::format(" ({})", (*probe)->ObjectName());
                    // Marked probes stay in Probes until the end, so the ray of a later point can
                    // meet them again. The check keeps each one in the list once.
                    if (std::ranges::find(removal, *probe) != removal.end())
                        Log::Error("Probe already marked for removal");
                    else
                        removal.push_back(*probe);
                }
                // Held outside Probes for now, so that later points neither start from a merged
                // probe nor merge it again.
                merged.push_back(CreateProbe(std::move(name), center / n, size));
            }
            DebugDraw::Ray(point.Position(), side * hit->Distance, Color::Yellow, MergeLineSeconds);
            DebugDraw::Ray(point.Position(), -side * other->Distance, Color::Yellow, MergeLineSeconds);
            DebugDraw::Ray(from, walk * ProbeWalkReach, Color::Cyan, MergeLineSeconds);
            RenderUtils::DebugDrawCube(Quat(1.0f, 0.0f, 0.0f, 0.0f), hit->Point, Vec3(0.5f), Color::Red,
                                       MergeLineSeconds);
            RenderUtils::DebugDrawCube(Quat(1.0f, 0.0f, 0.0f, 0.0f), from, start.Probe->Size / 2.0f, Color::Magenta,
                                       MergeLineSeconds);
        }
        // Apart from a missing wall, this is the only way out of the loop: it ends when the
        // following point reports index 0 or 1, meaning the walk has come round to the start.
        if (Spline->PointAt(index + 1).Idx() <= 1)
            break;
    }
    for (const Ref<ReflectionProbe>& probe : removal) {
        std::erase(Probes, probe);
        if (probe)
            probe->Owner().DestroyNow();
    }
    // From here on the merged probes are listed like the others, so Clear can destroy them.
    std::ranges::copy(merged, std::back_inserter(Probes));
}

} // namespace Orvo::Velmora
