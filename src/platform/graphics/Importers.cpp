// Turns image, model and shader files into assets. A damaged one logs an error and gives a placeholder that shows.
//
// Where no device draws, pictures and meshes hold no texels or vertices until something reads them: the file can
// give them again, and a headless race would otherwise keep every picture of the circuit decoded.

#include "platform/assets/AssetStore.h"
#include "platform/device/Log.h"
#include "platform/graphics/Glb.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Mesh.h"
#include "platform/graphics/Shader.h"

#include <optional>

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

/// The mesh that comes `index`th in the model's file, read again.
MeshData ReadMeshAgain(const std::string& path, size_t index) {
    std::optional<MeshData> found;
    size_t at = 0;
    DecodeGlb(Assets().ReadFile(path), [&](NamedMesh mesh) {
        if (at++ == index)
            found = std::move(mesh.Data);
    });
    if (!found)
        throw std::runtime_error(fmt::format("{}: the model has no mesh {} any more", path, index));
    return std::move(*found);
}

/// Its parts read their data again from the file once a device holds it; where none draws, they let it go at once.
Asset<DataAsset> ImportModel(std::string_view bytes, const std::string& path) try {
    const auto model = MakeAsset<AssetCollection>();
    const bool draws = Graphics::SomethingDraws();
    DecodeGlb(bytes, [&](NamedMesh read) {
        const size_t index = model->Parts.size();
        const auto mesh = MakeAsset<Mesh>(std::move(read.Data), [path, index] { return ReadMeshAgain(path, index); });
        if (!draws)
            mesh->LetGoOfData();
        model->Parts.emplace_back(std::move(read.Name), mesh);
    });
    return model;
} catch (const std::runtime_error& error) {
    Log::Error("{}: {}", path, error.what());
    return MakeAsset<DamagedModel>();
}

Asset<DataAsset> ImportImage(std::string_view bytes, const std::string& path) try {
    auto reread = [path] { return Assets().ReadFile(path); };
    return Graphics::SomethingDraws() ? Texture::Decode(bytes, std::move(reread))
                                      : Texture::DecodeWhenRead(bytes, std::move(reread));
} catch (const std::runtime_error& error) {
    Log::Error("{}: {}", path, error.what());
    const auto placeholder = MakeAsset<Texture>(Chequer());
    placeholder->Filter = FilterMode::Point;
    return placeholder;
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
