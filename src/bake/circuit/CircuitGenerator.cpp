// Makes the folder tracks/ID/ from each data/tracks/ID.yaml. docs/circuits.md lists what is in it.
#include "bake/circuit/race/CircuitMap.h"
#include "bake/circuit/race/CircuitSplines.h"
#include "bake/circuit/race/Collision.h"
#include "bake/circuit/race/Markers.h"
#include "bake/circuit/race/Records.h"
#include "bake/circuit/scenery/Barriers.h"
#include "bake/circuit/scenery/Plants.h"
#include "bake/circuit/scenery/Roadway.h"
#include "bake/circuit/scenery/Textures.h"
#include "bake/circuit/scenery/Venue.h"
#include "bake/circuit/scenery/Visibility.h"
#include "bake/driver/Generator.h"
#include "platform/reflect/Values.h"

namespace Orvo::Bake {
namespace {

constexpr const char* PaceFile = "circuit/pace.yaml";
constexpr const char* ProbesFolder = "circuit/probes/"; ///< A file for each circuit that has them, by its id.
/// Beside the server's own rules of data/server/career/, which the content's server/ copies.
constexpr const char* ServerTracksFile = "server/career/circuits.json";
constexpr int MinimapPixels = 1024;
constexpr float MostPlantedKm = 4.5f; ///< A longer circuit spreads the same plants more thinly, to keep its cost.

template<class T>
T ReadRecord(Job& job, const std::string& address) {
    return FromData<T>(DataNode::ParseYaml(job.Read(address), address));
}

// Every circuit is paired with the same pace file, so a change there reaches all of them.
Circuit ReadCircuit(Job& job, const std::string& address) {
    return {CircuitDescription::Parse(job.Read(address), address), ReadRecord<Pace>(job, PaceFile)};
}

// Takes the address without its extension, which is also how other files refer to it:
// "database/tracks" is written to "database/tracks.yaml".
void WriteYaml(Job& job, const std::string& address, const DataNode& content) {
    job.Write(address + ".yaml", content.ToYaml());
}

/// Gives the objects that hold the colliders.
DataNode WriteCollision(Job& job, const Circuit& circuit) {
    const std::vector<NamedMesh> meshes = BuildCollision(circuit);
    const std::string model = circuit.File("collision.glb");
    job.Write(model, EncodeGlb(meshes));
    DataNode objects;
    // A collider finds its mesh as file#name, and the mesh's name is also the child's name.
    // Renaming a mesh in BuildCollision therefore changes both, and the names in the list below
    // must follow.
    for (const NamedMesh& mesh : meshes)
        objects.Set(mesh.Name, DataNode::Map({{"MeshCollider", DataNode::Map({{"Mesh", model + "#" + mesh.Name}})}}));
    // A circuit may have no kerbs or no gravel, and then there is no mesh to refer to. The child
    // is marked for removal instead of being left as the base has it.
    for (const char* surface : {"Kerb", "Gravel"})
        if (!objects.Find(surface))
            objects.Set(surface, "remove");
    return DataNode::Map({{"base", "circuit/colliders"}, {"children", objects}});
}

void WriteScenery(Job& job, const Circuit& circuit, const Landscape& landscape) {
    Scenery scenery;
    // Chosen once and handed to the roadway, the barriers and the terrain, so that all three are
    // built on the same rows.
    const std::vector<int> rows = ChooseRows(circuit);
    AddRoadway(scenery, circuit, landscape, rows);
    AddBarriers(scenery, circuit, rows);
    // AddVenue runs here as an argument: the venue joins the scenery first, and what it returns
    // goes into shaping the terrain. The plants come last because they need the finished terrain.
    const Terrain terrain(circuit, landscape, rows, AddVenue(scenery, circuit, landscape));
    terrain.AddTo(scenery);
    // With 200 plants per km, a circuit of 3 km gets 600. One of 6 km is counted as 4.5 km and
    // gets 900, which is 150 per km.
    AddPlants(scenery, terrain, landscape,
              Math::ToInt(std::min(circuit.Length() / 1000.0f, MostPlantedKm) * landscape.PlantsPerKm));

    // Taken after the last addition to the scenery, because the model and the visibility are both
    // made from this list. Anything added later would be missing from both.
    const std::vector<NamedMesh> meshes = scenery.Meshes();
    job.Write(circuit.File("scenery.glb"), EncodeGlb(meshes));
    const Asset<Velmora::OcclusionData> occlusion =
        BakeVisibility({circuit, terrain.Points, terrain.Triangles, meshes, scenery.Solid()});
    DataNode occlusionFile = WriteData(*occlusion);
    // WriteData gives the fields of the value; the class is added by hand to say what the file
    // holds, as the banner's material does below.
    occlusionFile.Set("class", "OcclusionData");
    WriteYaml(job, circuit.File("occlusion"), occlusionFile);
    job.Write(circuit.File("banner.png"), EncodePng(PaintBanner(job, circuit.Description.Name, landscape.Accent)));
    WriteYaml(job, circuit.File("banner"),
              DataNode::Map({{"class", "Material"},
                             {"Shader", "shaders/unlit.shader"},
                             {"Keywords", DataNode::List({"FOG"})},
                             {"Values", DataNode::Map({{"_BaseMap", circuit.File("banner.png")}})}}));
    // These addresses must be the ones written above. The model keeps its extension, while the two
    // YAML files are named without theirs.
    const DataNode objects =
        scenery.Describe(circuit.File("scenery.glb"), circuit.File("banner"), circuit.File("occlusion"));
    WriteYaml(job, circuit.File("scenery"), DataNode::Map({{"layer", "Scenery"}, {"children", objects}}));
}

/// The place without the race: what is seen and what is touched.
void WritePlace(Job& job, const Circuit& circuit) {
    // The scenery is written to a file of its own and joined to the place by address, while the
    // colliders' objects are put straight into the place.
    WriteScenery(job, circuit, ReadRecord<Landscape>(job, "landscapes/" + circuit.Description.Landscape + ".yaml"));
    const DataNode parts = DataNode::Map(
        {{"Colliders", WriteCollision(job, circuit)}, {"Scenery", DataNode::Map({{"base", circuit.File("scenery")}})}});
    WriteYaml(job, circuit.File("place"), DataNode::Map({{"children", parts}}));
}

/// Gives the object that lays the picture over the circuit, for the minimap's camera. The rig loads the picture.
DataNode WriteMap(Job& job, const Circuit& circuit) {
    job.Write(circuit.File("minimap.png"), EncodePng(PaintMap(circuit, MinimapPixels)));
    const Rect area = MapArea(circuit);
    // A map position has the world's x and z as its x and y, so a centre of (120, -40) becomes the
    // position (120, 0, -40).
    return DataNode::Map({{"position", WriteData(Vec3(area.Center().x, 0.0f, area.Center().y))},
                          {"SpriteRenderer", DataNode::Map({{"Size", WriteData(area.Size())}})}});
}

DataNode WriteMinimapRig(const Circuit& circuit) {
    return DataNode::Map({{"Minimap", DataNode::Map({{"spriteReference", circuit.File("minimap.png")}})}});
}

/// The scene under the landscape's own sky, and one under each time of day's sky, named with its postfix.
void WriteScene(Job& job, const Circuit& circuit) {
    struct Variant {
        const char* Postfix;
        std::string Sky;
    };
    // WriteScenery reads the same record for the plants and the banner; here only its sky is used.
    const Landscape landscape = ReadRecord<Landscape>(job, "landscapes/" + circuit.Description.Landscape + ".yaml");
    const DataNode splines = DataNode::Map({{"spline", circuit.File("main.spline")},
                                            {"medianSpline", circuit.File("median.spline")},
                                            {"aiSpline", circuit.File("ai.spline")}});
    // Built once, outside the loop over the skies, so that the minimap's picture is written once
    // and the four scenes share the same place, track and grids.
    DataNode objects = DataNode::Map({{"Place", DataNode::Map({{"base", circuit.File("place")}})},
                                      {"Track", DataNode::Map({{"TrackManager", splines}})},
                                      {"Grids", DescribeGrids(circuit)},
                                      {"Map", WriteMap(job, circuit)},
                                      {"Minimap", WriteMinimapRig(circuit)}});
    // The probes that the authoring tools placed, where they have been run on the circuit (vkz-bench probes).
    const std::string probes = ProbesFolder + job.Stem();
    // Listing the exact name serves as a test for the file: an empty list means that this circuit
    // has no probes, and the scene goes without the object.
    if (!job.List(probes + ".yaml").empty())
        objects.Set("Probes", DataNode::Map({{"base", probes}}));
    // The asphalt mirrors in a level plane through the start line.
    const DataNode plane = DataNode::Map({{"position", WriteData(Vec3(0.0f, circuit.Road[0].At(0.0f).y, 0.0f))}});
    const DataNode reflection = DataNode::Map({{"children", DataNode::Map({{"Plane", plane}})}});
    // The empty postfix gives the plain "scene.yaml"; the others give names such as
    // "scene_Sunset.yaml". Only the first sky depends on the landscape.
    for (const Variant& variant :
         {Variant{"", landscape.Sky}, Variant{"_Morning", "circuit/skies/morning"},
          Variant{"_Midday", "circuit/skies/noon"}, Variant{"_Sunset", "circuit/skies/evening"}}) {
        DataNode scene = objects;
        scene.Set("Sky", DataNode::Map({{"base", variant.Sky}}));
        scene.Set("Reflection", reflection);
        // Both fields refer to the object set as "Sky" above, so that key must stay the same under
        // every sky.
        scene.Set("Weather",
                  DataNode::Map({{"WeatherSystem", DataNode::Map({{"SunLight", "Sky"}, {"LensFlare", "Sky"}})}}));
        WriteYaml(job, circuit.File("scene") + variant.Postfix,
                  DataNode::Map({{"base", "circuit/scene"}, {"objects", scene}}));
    }
}

void BakeCircuit(Job& job) {
    // For these jobs the name is the address of the circuit's description, as AddForEach makes one
    // for each file. A description that fails to parse throws here, before anything is written.
    const Circuit circuit = ReadCircuit(job, job.Name());
    WriteSplines(job, circuit);
    WritePlace(job, circuit);
    WriteScene(job, circuit);
    WriteYaml(job, circuit.File("checkpoints"), DescribeCheckpoints(circuit));
    WriteYaml(job, circuit.File("penalties"), DescribePenalties(circuit));
}

void BakeRecords(Job& job) {
    std::vector<Circuit> circuits;
    // Reads the descriptions again instead of the files that BakeCircuit writes, so this job does
    // not have to wait for the others.
    for (const std::string& address : job.List(CircuitFiles))
        circuits.push_back(ReadCircuit(job, address));
    // The game's records and the server's list come from the same circuits in one job, so that the
    // two cannot name different ones.
    WriteYaml(job, "database/tracks", DescribeRecords(circuits));
    job.Write(ServerTracksFile, DescribeServerTracks(circuits));
}

const Generator Circuits({
    .Name = "circuit",
    .Sources = {"bake/circuit", "race/track/Spline", "platform/graphics/Glb", "visuals/occlusion/OcclusionData"},
    .Descriptions = {CircuitFiles, PaceFile, "landscapes/*.yaml"},
    .Plan =
        [](JobList& jobs) {
            // One job for each description, but a single one for the records, which need all the
            // circuits together, and a single one for the textures that the circuits share.
            jobs.AddForEach(CircuitFiles, BakeCircuit);
            jobs.Add("records", BakeRecords);
            jobs.Add("textures", WriteSharedTextures);
        },
});

} // namespace
} // namespace Orvo::Bake
