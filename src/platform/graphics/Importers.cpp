// Turns image, model and shader files into assets. A damaged one logs an error and gives a placeholder that shows.

#include "platform/assets/AssetStore.h"
#include "platform/device/Log.h"
#include "platform/graphics/Glb.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/Shader.h"

namespace Platform {
namespace {

Image Chequer() {
    constexpr int Side = 8;
    Image image(Side, Side);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            image.Set(x, y, (x + y) % 2 ? Color::Magenta : Color::Black);
    return image;
}

/// Has a cube under every name, so that the templates which use the model still load.
class DamagedModel final : public AssetCollection {
public:
    Asset<DataAsset> FindPart(std::string_view) const override { return MakeAsset<Mesh>(MeshData::Cube()); }
};

Asset<DataAsset> Collect(std::vector<NamedMesh> meshes) {
    const auto model = MakeAsset<AssetCollection>();
    for (NamedMesh& mesh : meshes)
        model->Parts.emplace_back(mesh.Name, MakeAsset<Mesh>(std::move(mesh.Data)));
    return model;
}

/// Its parts read their data again from the file once a device holds it.
Asset<DataAsset> CollectModel(std::vector<NamedMesh> meshes, const std::string& path) {
    const auto model = MakeAsset<AssetCollection>();
    for (size_t i = 0; i < meshes.size(); ++i) {
        auto reread = [path, i] { return std::move(DecodeGlb(Assets().ReadFile(path)).at(i).Data); };
        model->Parts.emplace_back(meshes[i].Name, MakeAsset<Mesh>(std::move(meshes[i].Data), std::move(reread)));
    }
    return model;
}

Asset<DataAsset> ImportImage(std::string_view bytes, const std::string& path) try {
    return Texture::Decode(bytes, [path] { return Assets().ReadFile(path); });
} catch (const std::runtime_error& error) {
    Log::Error("{}: {}", path, error.what());
    const auto placeholder = MakeAsset<Texture>(Chequer());
    placeholder->Filter = FilterMode::Point;
    return placeholder;
}

Asset<DataAsset> ImportModel(std::string_view bytes, const std::string& path) try {
    return CollectModel(DecodeGlb(bytes), path);
} catch (const std::runtime_error& error) {
    Log::Error("{}: {}", path, error.what());
    return MakeAsset<DamagedModel>();
}

/// The file only gives the plain shapes an address; its text is not read.
Asset<DataAsset> ImportShapes(std::string_view, const std::string&) {
    return Collect({{"Quad", MeshData::Quad()}, {"Cube", MeshData::Cube()}, {"Sphere", MeshData::Sphere()}});
}

Asset<DataAsset> ImportShader(std::string_view text, const std::string& path) try {
    return Shader::Parse(text, path, [](const std::string& name) { return Assets().ReadFile("shaders/" + name); });
} catch (const std::runtime_error& error) {
    Log::Error("{}", error.what());
    const auto placeholder = MakeAsset<Shader>();
    placeholder->Passes.push_back({PassNames::Forward, path, Shader::Placeholder()->Passes.front().Source});
    return placeholder;
}

[[maybe_unused]] const bool Registered =
    RegisterImporter(".png", &ImportImage) && RegisterImporter(".jpg", &ImportImage) &&
    RegisterImporter(".glb", &ImportModel) && RegisterImporter(".shapes", &ImportShapes) &&
    RegisterImporter(".shader", &ImportShader);

} // namespace
} // namespace Platform
