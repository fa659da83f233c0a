// Makes models/ID from each data/designs/models/ID.yaml, and liveries/RIDER for each rider. See docs/models.md.
#include "bake/driver/Generator.h"
#include "bake/models/Assembly.h"
#include "bake/models/Decals.h"
#include "bake/models/Paintwork.h"
#include "platform/graphics/Glb.h"

#include <fmt/format.h>

namespace Orvo::Bake {
namespace {

constexpr const char* ModelFiles = "designs/models/*.yaml";
constexpr int DecalMaskShrink = 4; ///< The mask's edge runs along the swatches' row, so it needs few pixels.

/// What a model wears until a livery replaces it.
std::string BareMaterial(std::string_view kind) {
    return fmt::format("materials/models#{}", kind);
}

std::string TextureOf(const Livery& livery, std::string_view kind) {
    return fmt::format("liveries/{}/{}.png", livery.Id, kind == "Bike" ? "bike" : "rider");
}

std::string DecalMaskOf(std::string_view model) {
    return fmt::format("models/{}.decals.png", model);
}

std::string MeshName(const Piece& piece) {
    return fmt::format("{}{}", piece.Joint, piece.Level);
}

DataNode DescribeRenderer(const Design& design, const Piece& piece, const std::string& model) {
    DataNode materials = DataNode::List({BareMaterial(design.Kind)});
    if (piece.Mesh.SubMeshCount() > 1)
        materials.Append(BareMaterial("Glass"));
    return DataNode::Map({{"Mesh", model + "#" + MeshName(piece)}, {"Materials", materials}});
}

/// The rig, with a renderer on its joints for each piece.
DataNode DescribeModel(const Design& design, const std::vector<Piece>& pieces, const std::string& stem) {
    const std::string model = "models/" + stem + ".glb";
    const std::string binder = "Gfx" + design.Kind + "Binder";
    std::map<std::string, DataNode> joints;
    std::vector<DataNode> byLevel(design.Levels.size(), DataNode::List());
    DataNode skinnable;
    for (const Piece& piece : pieces) {
        DataNode& joint = joints[design.Joints.at(piece.Joint).Path];
        const size_t number = joint.Entries().size() + 1;
        const std::string component = number == 1 ? "MeshRenderer" : fmt::format("MeshRenderer#{}", number);
        joint.Set(component, DescribeRenderer(design, piece, model));

        const std::string renderer = piece.Joint + ":" + component;
        byLevel[piece.Level].Append(renderer);
        // The binder offers each renderer once: those that the rig names by themselves are not in its list.
        const auto names = [&](const DataNode& field) { return field.IsScalar() && field.AsText() == renderer; };
        if (std::ranges::none_of(design.Rig.At(binder).Entries(), names))
            skinnable.Append(renderer);
    }

    DataNode children;
    for (const auto& [path, joint] : joints)
        children.Set(path, joint);
    const auto projectors = DescribeProjectors(design);
    for (const auto& [path, projector] : projectors)
        children.Set(path, projector);
    DataNode levels;
    for (size_t level = 0; level < byLevel.size(); ++level)
        levels.Append(DataNode::Map({{"Distance", design.Levels[level].Distance}, {"Renderers", byLevel[level]}}));
    DataNode described = DataNode::Map({{"base", design.File.At("Rig").AsText()},
                                        {binder, DataNode::Map({{"SkinnableRenderers", skinnable}})},
                                        {"LodGroup", DataNode::Map({{"Levels", levels}})}});
    if (!projectors.empty())
        described.Set("LiveryDecalBaker", DataNode::Map({{"Mask", DecalMaskOf(stem)}}));
    described.Set("children", children);
    return described;
}

void BakeModel(Job& job) {
    const Design design(job, job.Name());
    const Atlas atlas(design);
    const std::vector<Piece> pieces = Assemble(design, atlas);
    std::vector<NamedMesh> meshes;
    for (const Piece& piece : pieces)
        meshes.push_back({MeshName(piece), piece.Mesh});
    const std::string address = "models/" + job.Stem();
    job.Write(address + ".glb", EncodeGlb(meshes));
    job.Write(address + ".yaml", DescribeModel(design, pieces, job.Stem()).ToYaml());
    if (design.File.Find("Decals"))
        job.Write(DecalMaskOf(job.Stem()), EncodePng(atlas.PaintDecalMask(DecalMaskShrink)));

    const Paintwork paintwork(job, design, atlas);
    for (const Livery& livery : ReadLiveries(job))
        if (design.Kind == "Rider" || livery.Maker == job.Stem()) {
            // Twenty riders wear a bike and a suit each: on the levels of 5-6-5 colour, a device holds each in half
            // the memory, and the paint's flat colours and soft edges look the same.
            Image paint = paintwork.Paint(livery);
            RoundToRgb565(paint);
            job.Write(TextureOf(livery, design.Kind), EncodePng(paint));
        }
}

/// The materials are files of their own, so that a rider's textures are loaded only when they are worn.
void BakeSkins(Job& job) {
    const DataNode bare = DataNode::ParseYaml(job.Read("materials/models.yaml"), "materials/models.yaml").At("assets");
    const std::vector<Livery> liveries = ReadLiveries(job);
    DrawDecalPictures(job, liveries);
    for (const Livery& livery : liveries) {
        const std::string address = "liveries/" + livery.Id;
        DataNode materials;
        DataNode skins;
        for (const auto& [kind, record] :
             {std::pair("Bike", "VKZDBBikeLivery"), std::pair("Rider", "VKZDBRiderSkin")}) {
            DataNode values = bare.At(kind).At("Values");
            values.Set("_BaseMap", TextureOf(livery, kind));
            materials.Set(kind, bare.At(kind)).Set("Values", values);
            const DataNode pair =
                DataNode::Map({{"First", BareMaterial(kind)}, {"Second", address + "/materials#" + kind}});
            const std::string design =
                fmt::format("designs/models/{}.yaml", std::string_view(kind) == "Bike" ? livery.Maker : "rider");
            skins.Set(kind, DataNode::Map({{"class", record},
                                           {"Id", livery.Id},
                                           {"RemappedMaterials", DataNode::List({pair})},
                                           {"Decals", DescribeDecals(job, design, livery)}}));
        }
        job.Write(address + "/materials.yaml", DataNode::Map({{"class", "Material"}, {"assets", materials}}).ToYaml());
        job.Write(address + ".yaml", DataNode::Map({{"assets", skins}}).ToYaml());
    }
}

const Generator Models({
    .Name = "model",
    .Sources = {"bake/models", "platform/graphics/Glb", "platform/graphics/Image"},
    .Descriptions = {"designs/**"},
    .Plan =
        [](JobList& jobs) {
            jobs.AddForEach(ModelFiles, BakeModel);
            jobs.Add("skins", BakeSkins);
        },
});

} // namespace
} // namespace Orvo::Bake
