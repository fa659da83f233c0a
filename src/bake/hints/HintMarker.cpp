// The marker of the racing-line hints: a chevron one unit wide that stands on its origin and points up.
#include "bake/driver/Generator.h"
#include "core/Namespaces.h"
#include "platform/graphics/Glb.h"

namespace Orvo::Bake {

namespace {

constexpr float HalfWidth = 0.5f;
constexpr float Sweep = 0.55f; ///< How far the middle is ahead of the ends.
constexpr float Stroke = 0.45f;

MeshData Chevron() {
    MeshData mesh;
    for (const Vec2& foot : {Vec2(-HalfWidth, 0.0f), Vec2(0.0f, Sweep), Vec2(HalfWidth, 0.0f)})
        for (const float rise : {0.0f, Stroke})
            mesh.Vertices.push_back({.Position = {foot.x, foot.y + rise, 0.0f}, .Normal = Math::Back});
    mesh.Indices = {0, 1, 3, 0, 3, 2, 2, 3, 5, 2, 5, 4};
    return mesh;
}

void BakeMarker(Job& job) {
    const NamedMesh marker{"Chevron", Chevron()};
    job.Write("models/hint.glb", EncodeGlb({&marker, 1}));
}

const Generator
    Hints({.Name = "hints", .Sources = {"bake/hints"}, .Plan = [](JobList& jobs) { jobs.Add("marker", BakeMarker); }});

} // namespace
} // namespace Orvo::Bake
