// A shader with its keywords and values. Materials are shared: to change one for a single object, Clone it or use
// Renderer::OwnMaterials. Draws read a material when they run, not when they are recorded.
#pragma once

#include "platform/graphics/Shader.h"

#include <map>

namespace Platform {

/// A short way for data to set the queue, the blending and the depth writing together.
enum class SurfaceKind { Opaque, Cutout, Blended, Additive };

class Material final : public Resource {
public:
    Material() = default;
    explicit Material(Asset<Platform::Shader> shader);

    void OnLoaded() override;

    /// Takes the other's values and keywords in place of its own.
    void CopyPropertiesFrom(const Material& other);
    bool IsPassEnabled(ShaderId pass) const { return !DisabledPasses.Contains(pass); }
    void SetPassEnabled(ShaderId pass, bool enabled) { DisabledPasses.Set(pass, !enabled); }

    /// "_BaseColor" and "_BaseMap", which every shader of scene objects has.
    Color BaseColor() const;
    void SetBaseColor(Color color);
    void SetBaseMap(Asset<Texture> texture);

    Asset<Platform::Shader> Shader;
    SurfaceKind Surface = SurfaceKind::Opaque; ///< For data: applied on loading, and then reset.
    int RenderQueue = -1;                      ///< When data leaves it out, that of the surface or the shader.
    KeywordSet Keywords;
    ShaderValues Values;
    KeywordSet DisabledPasses;
    std::map<std::string, std::string> Tags; ///< For the game's own use.
    bool AllowsInstancing = true;
};

/// Materials whose shader variants are compiled ahead of their first use, behind a loading screen.
class ShaderVariantCollection final : public Resource {
public:
    /// Prepares them for the present pipeline settings, along with the material of every renderer in the loaded
    /// scenes if `SceneMaterials` is set.
    void WarmUp() const;

    std::vector<Asset<Material>> Materials;
    std::vector<Asset<Material>> InstancedMaterials;
    bool SceneMaterials = false;
};

} // namespace Platform
