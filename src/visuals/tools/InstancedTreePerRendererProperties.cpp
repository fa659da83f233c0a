/*
 * Fills a block of shader values from the component's fields and hands it whole to the renderer.
 * Renderer, Block and GeneratedColor carry the results from step to step, so the colour must be
 * generated before the block is written. Waking runs the full chain, while an edit skips the
 * search and so has an effect only when Renderer is already set.
 */
#include "visuals/tools/InstancedTreePerRendererProperties.h"

namespace Orvo::Velmora {

REFLECT(InstancedTreePerRendererProperties, Component) {
    FIELD(Renderer);
    FIELD(AtlasIndex);
    FIELD(TilingOffset);
    FIELD(Color);
    FIELD(SSSColor);
    FIELD(UseHueVariationHS);
    FIELD(EnableHueVariation);
    FIELD(HueVariationColor);
    FIELD(HueVariationAmount);
    FIELD(HueSaturationOffset);
    FIELD(HueValueOffset);
    FIELD(UVScale);
    FIELD(UVMasterScale);
    FIELD(CenterOffset);
}

namespace {

/// The value less its whole part toward zero, so negative for a negative value.
float FractionalPart(float value) {
    return value - std::trunc(value);
}

} // namespace

void InstancedTreePerRendererProperties::OnWake() {
    GetRenderer();
    CreateBlock();
    GenerateColor();
    UpdateProperties();
    DestroyComponent();
}

void InstancedTreePerRendererProperties::OnValidate() {
    CreateBlock();
    GenerateColor();
    UpdateProperties();
}

void InstancedTreePerRendererProperties::GetRenderer() {
    if (!Renderer)
        Renderer = Owner().GetComponentInChildren<MeshRenderer>(true);
}

void InstancedTreePerRendererProperties::CreateBlock() {
    if (!Block)
        Block.emplace();
}

void InstancedTreePerRendererProperties::GenerateColor() {
    // Set before the early return, so that the block gets the plain colour when the variation is
    // off.
    GeneratedColor = Color;
    if (!EnableHueVariation)
        return;
    const Vec3 hsv = HueVariationColor.ToHsv();
    const Vec3 p = GetTransform().Position(), r = GetTransform().Right();
    const float t1 = FractionalPart(p.x + r.x + p.z + r.z);
    const float t2 = FractionalPart(p.y + r.y + p.z + r.z);
    const float saturation = Math::Clamp01(hsv.y + HueSaturationOffset * Math::Lerp(-1.0f, 1.0f, t1));
    // A fraction of 0.5 changes nothing and 0.75 adds half the offset: with HueValueOffset at 0.1,
    // a value of 0.6 becomes 0.65.
    const float value = Math::Clamp01(hsv.z + HueValueOffset * Math::Lerp(-1.0f, 1.0f, t2));
    const Platform::Color tint =
        Math::Lerp(Platform::Color::White, Platform::Color::FromHsv(hsv.x, saturation, value), HueVariationAmount);
    GeneratedColor = Color * tint;
}

void InstancedTreePerRendererProperties::UpdateProperties() {
    if (!Renderer || !Block)
        return;
    const Vec3 scale = Renderer->GetTransform().Scale();
    Block->SetVector("_LocalScale", Vec4(scale, 0.0f));
    Block->SetVector("_TilingOffset", TilingOffset);
    Block->SetColor("_Color", GeneratedColor);
    Platform::Color sss = SSSColor;
    if (UseHueVariationHS) {
        const Vec3 generated = GeneratedColor.ToHsv();
        // Only hue and saturation follow the generated colour; brightness and alpha stay those of
        // SSSColor.
        sss = Platform::Color::FromHsv(generated.x, generated.y, SSSColor.ToHsv().z).WithAlpha(SSSColor.A);
    }
    Block->SetColor("_SSSColor", sss);
    Block->SetFloat("_AtlasIndex", static_cast<float>(AtlasIndex));
    Block->SetVector("_SphericalData", Vec4(UVScale.x, UVScale.y, UVMasterScale, CenterOffset));
    // Nothing set above reaches the renderer before this assignment.
    Renderer->Values = *Block;
}

} // namespace Orvo::Velmora
