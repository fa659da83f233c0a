/*
 * Places a circuit's reflection and light probes from its colliders and main spline, then
 * describes them as data. MeasureProbes reads the options, sets up the layers, instantiates the
 * circuit's place and hands its "Colliders" child to the two placing functions. Each of those
 * creates a scene object with a placer on it, fills in the placer's inputs, runs it and returns
 * it. The describing functions turn what the placers left behind into data nodes, which go to a
 * YAML file if one is asked for. The returned figures count the results either way.
 */
#include "ProbesBench.h"

#include "platform/assets/AssetStore.h"
#include "platform/device/Files.h"
#include "platform/graphics/LightProbes.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Values.h"
#include "platform/scene/RuntimeSettings.h"
#include "platform/scene/Template.h"
#include "visuals/tools/LightProbeGridPlacer.h"
#include "visuals/tools/ReflectionProbesPlacer.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

using Velmora::LightProbeGridPlacer;
using Velmora::ReflectionProbesPlacer;

// Children looked up by name under the circuit's colliders. A circuit need not have all of them:
// both placing functions skip a name without a mesh collider.
constexpr const char* GroundNames[] = {"Road", "Kerb", "Grass", "Gravel"};
constexpr float ProbeHeight = 12.0f;     ///< Metres: a bike and rider, and the barriers beside them.
constexpr int LightProbeLayers = 2;      ///< Points in each column: at the ground, and a rider's height above it.
constexpr float LightProbeStorey = 4.0f; ///< Metres between them.

// Null both when the child is missing and when it has no mesh collider, so callers test the one
// result for either case.
Ref<MeshCollider> Collider(const SceneObject& colliders, std::string_view name) {
    const Ref<SceneObject> object = colliders.FindChild(name);
    return object ? object->GetComponent<MeshCollider>() : nullptr;
}

/// One probe along the line every `spacing` metres, its box as long and as wide, then the runs across the track
/// merged into one.
Ref<ReflectionProbesPlacer> PlaceReflectionProbes(const std::string& track, const SceneObject& colliders,
                                                  float spacing) {
    const Ref<SceneObject> object = SceneObject::Create("ReflectionProbes");
    const Ref<ReflectionProbesPlacer> placer = object->AddComponent<ReflectionProbesPlacer>();
    placer->Spline = Assets().Load<Velmora::Spline>("tracks/" + track + "/main.spline");
    placer->Walls = Collider(colliders, "Wall");
    for (const char* name : GroundNames)
        if (const Ref<MeshCollider> ground = Collider(colliders, name))
            placer->GroundColliders.push_back(ground);
    // The box's length and width equal the step along the spline: at a spacing of 50, a box of 50
    // x 12 x 50 m every 50 m. Change the two together, or the boxes overlap or leave gaps.
    placer->SetProbeBounds({spacing, ProbeHeight, spacing});
    placer->ProbeDistanceOnSpline = spacing;
    placer->GenerateFromSpline();
    // A circuit without a "Wall" collider keeps its probes as generated, unmerged.
    if (placer->Walls)
        placer->Optimize();
    return placer;
}

/// A grid over the ground that the riders can reach, its points resting on it, pruned outside the barriers.
Ref<LightProbeGridPlacer> PlaceLightProbes(const SceneObject& colliders, float cell) {
    const Ref<SceneObject> object = SceneObject::Create("LightProbes");
    object->AddComponent<Platform::LightProbeGroup>();
    object->AddComponent<Velmora::LightProbesTetrahedralizer>();
    const Ref<LightProbeGridPlacer> placer = object->AddComponent<LightProbeGridPlacer>();
    placer->LightProbeGroup = object->GetComponent<Platform::LightProbeGroup>();
    // Empty until the first collider is found. Starting from a default box instead would mix that
    // box into the ground's bounds.
    std::optional<Bounds> ground;
    for (const char* name : GroundNames)
        if (const Ref<MeshCollider> collider = Collider(colliders, name)) {
            const Bounds bounds = collider->WorldBounds();
            // The first collider sets the bounds and later ones widen them. The cast makes both
            // branches void, as the conditional operator requires.
            ground ? ground->Encapsulate(bounds) : void(ground = bounds);
        }
    if (!ground)
        throw std::runtime_error("the circuit has no ground to stand light probes on");
    // Room above the highest ground for the upper points.
    ground->Encapsulate(ground->Max() + Vec3(0.0f, LightProbeStorey * LightProbeLayers, 0.0f));
    // The box now reaches 8 m (4 m x 2 layers) above the highest ground, with its sides unmoved.
    placer->RenderersBounds = *ground;
    placer->CellSize = {cell, LightProbeStorey, cell};
    placer->MaxCellCount = {0, LightProbeLayers, 0};
    placer->GroundLayerMask = Layers::Mask("TrackRaycast");
    placer->WallLayerMask = Layers::Mask("TrackCollisionLayer");
    placer->Data = MakeAsset<Velmora::LightProbesGridData>();
    placer->PlaceProbes();
    return placer;
}

/// Every probe that the placer left under its object, as the scene saves them: drawn once as the race starts, of the
/// circuit alone.
DataNode DescribeReflectionProbes(const SceneObject& placer) {
    DataNode children = DataNode::Map();
    for (const SceneObject& child : placer.Children()) {
        // Children that carry no reflection probe are left out, and so are not counted in the
        // figures either.
        const Ref<ReflectionProbe> probe = child.GetComponent<ReflectionProbe>();
        if (!probe)
            continue;
        // Size, resolution and HDR come from the probe. The other fields are fixed here, so
        // setting them on the placer's probes changes nothing in the output.
        DataNode fields = DataNode::Map({{"Mode", "Realtime"},
                                         {"RefreshMode", "OnAwake"},
                                         {"TimeSlicingMode", "IndividualFaces"},
                                         {"Size", WriteData(probe->Size)},
                                         {"Resolution", probe->Resolution},
                                         {"Hdr", probe->Hdr},
                                         {"CullingMask", DataNode::List({"Scenery", "Default"})}});
        // The map is keyed by name, so repeats get a number: three children called "Probe" become
        // "Probe", "Probe 2" and "Probe 3".
        std::string name = child.Name();
        for (int copy = 2; children.Find(name); ++copy)
            name = fmt::format("{} {}", child.Name(), copy);
        children.Set(name, DataNode::Map({{"position", WriteData(child.GetTransform().Position())},
                                          {"ReflectionProbe", fields}}));
    }
    return DataNode::Map({{"children", children}});
}

// Keeps the points in the group's order. The tetrahedralizer is written as an empty map, so that
// the component is named without any fields.
DataNode DescribeLightProbes(const Platform::LightProbeGroup& group) {
    DataNode positions = DataNode::List();
    for (const Vec3& position : group.ProbePositions)
        positions.Append(WriteData(position));
    return DataNode::Map({{"LightProbeGroup", DataNode::Map({{"ProbePositions", positions}})},
                          {"LightProbesTetrahedralizer", DataNode::Map()}});
}

} // namespace

DataNode MeasureProbes(BenchOptions& options) {
    const std::string track = options.Text("track", "aldmere");
    const int spacing = options.Integer("spacing", 50);
    const int cell = options.Integer("cell", 30);
    const std::string output = options.Text("write", "");
    // Has to follow the last option read, since one read further down would still count as unread
    // here.
    options.ExpectAllRead();
    if (spacing < 1 || cell < 1)
        throw std::runtime_error("the probes' spacing and the light probes' cells are 1 m at least");

    // Comes before the place is instantiated and before PlaceLightProbes asks for its layer masks
    // by name.
    Runtime::Current().Configure(*Assets().Load<RuntimeSettings>(RuntimeSettings::Address)); // the layers
    const Ref<SceneObject> place = Assets().Load<Template>("tracks/" + track + "/place")->Instantiate();
    const Ref<SceneObject> colliders = place->FindChild("Colliders");
    if (!colliders)
        throw std::runtime_error("tracks/" + track + "/place has no colliders");
    const Ref<ReflectionProbesPlacer> reflections =
        PlaceReflectionProbes(track, *colliders, static_cast<float>(spacing));
    const Ref<LightProbeGridPlacer> lights = PlaceLightProbes(*colliders, static_cast<float>(cell));

    const DataNode probes = DescribeReflectionProbes(reflections->Owner());
    const DataNode lightProbes = DescribeLightProbes(*lights->LightProbeGroup);
    if (!output.empty()) {
        // The header repeats the command with the values in effect, defaults included, so the same
        // placement can be run again. Its lines start with # and are comments to a YAML reader.
        const std::string text = fmt::format(
            "# The reflection and light probes of {0}, placed by the authoring tools with\n"
            "#     vkz-bench probes --track {0} --spacing {1} --cell {2}\n{3}",
            track, spacing, cell,
            DataNode::Map({{"children", DataNode::Map({{"ReflectionProbes", probes}, {"LightProbes", lightProbes}})}})
                .ToYaml());
        // A failed write throws, so no figures are returned for it.
        if (const Files::Result written = Files::Replace(output, AsBytes(text)); !written)
            throw std::runtime_error(written.Error);
    }

    DataNode figures = DataNode::Map();
    figures.Set("track", track);
    // Counts the probes described for the file, whereas the next figure counts the placer's own
    // list. The two come from different places and need not agree.
    figures.Set("reflection_probes", static_cast<int>(probes.At("children").Entries().size()));
    figures.Set("tracked_probes", static_cast<int>(reflections->Probes.size()));
    figures.Set("light_probes", static_cast<int>(lights->LightProbeGroup->ProbePositions.size()));
    figures.Set("light_probes_pruned", static_cast<int>(lights->PrunedPoints.size()));
    // Present only when a file was asked for, and by this point it has been written.
    if (!output.empty())
        figures.Set("written", output);
    return figures;
}

} // namespace Orvo::VKZ
