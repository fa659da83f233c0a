/*
 * Turns the surface kind that data names into a queue, a keyword, blending values and a disabled
 * shadow pass, and reaches the base colour and map by their shader ids. The constructor and
 * loading both go through OnLoaded, so a material has a shader after either.
 */
#include "platform/graphics/Material.h"

#include "platform/reflect/Reflect.h"

namespace Platform {

REFLECT_ENUM(SurfaceKind, Opaque, Cutout, Blended, Additive);
REFLECT(Material, Resource) {
    FIELD(Shader);
    FIELD(Surface);
    FIELD(RenderQueue);
    FIELD(Keywords);
    FIELD(Values);
    FIELD(DisabledPasses);
    FIELD(Tags);
    FIELD(AllowsInstancing);
}

namespace {

const ShaderId BaseColorId{"_BaseColor"};
const ShaderId BaseMapId{"_BaseMap"};

// The destination factor tells the two kinds apart: OneMinusSrcAlpha covers what lies behind, One
// adds to it. Neither writes depth or casts a shadow.
void Blend(Material& material, BlendFactor destination) {
    material.Values.SetInt("_SrcBlend", static_cast<int>(BlendFactor::SrcAlpha));
    material.Values.SetInt("_DstBlend", static_cast<int>(destination));
    material.Values.SetInt("_ZWrite", 0);
    material.SetPassEnabled(PassNames::ShadowCaster, false);
}

} // namespace

Material::Material(Asset<Platform::Shader> shader) : Shader(std::move(shader)) {
    OnLoaded();
}

void Material::OnLoaded() {
    if (!Shader)
        Shader = Shader::Placeholder();
    int queue = Shader->RenderQueue;
    // The surface is spent once it is applied, so that a clone keeps whatever was changed afterwards.
    switch (std::exchange(Surface, SurfaceKind::Opaque)) {
    case SurfaceKind::Opaque: break;
    case SurfaceKind::Cutout:
        Keywords.Enable("CUTOUT");
        queue = Queues::Cutout;
        break;
    case SurfaceKind::Blended:
        Blend(*this, BlendFactor::OneMinusSrcAlpha);
        queue = Queues::Transparent;
        break;
    case SurfaceKind::Additive:
        Blend(*this, BlendFactor::One);
        queue = Queues::Transparent;
        break;
    }
    // A queue that was set wins over the surface's. Once filled in, it also survives a later call,
    // when the surface is already back to Opaque.
    if (RenderQueue < 0)
        RenderQueue = queue;
}

// Blending and depth writing are among the values and so come along; the shader, queue and
// disabled passes stay this material's own.
void Material::CopyPropertiesFrom(const Material& other) {
    Values = other.Values;
    Keywords = other.Keywords;
}

Color Material::BaseColor() const {
    return Values.Has(BaseColorId) ? Values.GetColor(BaseColorId) : Color::White;
}

void Material::SetBaseColor(Color color) {
    Values.SetColor(BaseColorId, color);
}

void Material::SetBaseMap(Asset<Texture> texture) {
    Values.SetTexture(BaseMapId, std::move(texture));
}

} // namespace Platform
