// A driver finishes a shader only when it first draws with it, and anew for each kind of target. So warming up is
// drawing: one triangle for each material, into tiny targets of the kinds that cameras use.

#include "platform/graphics/Renderer.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "platform/graphics/pipeline/RenderContext.h"
#include "platform/graphics/pipeline/RenderScene.h"

namespace Platform {

// Materials are drawn plainly and InstancedMaterials with one instance. SceneMaterials adds those
// found on the scene's renderers.
REFLECT(ShaderVariantCollection, Resource) {
    FIELD(Materials);
    FIELD(InstancedMaterials);
    FIELD(SceneMaterials);
}

namespace {

// Follows the order of a real camera: the shadow map comes first, so that the forward draws run
// with the keyword on and a map to sample, as they will in play.
void DrawOnce(RenderContext& context, std::span<const DrawItem> items, const PipelineSettings& settings) {
    constexpr int Side = 4;
    const ShaderId shadowMap = "_ShadowMap", target = "_WarmUp";
    CommandBuffer buffer("Warm Up");
    buffer.SetViewProjection(Mat4(1.0f), Mat4(1.0f));
    if (settings.MainLightShadows) {
        buffer.GetTemporary(shadowMap, {Side, Side, TextureFormat::Depth, 16});
        buffer.SetTarget(shadowMap);
        buffer.SetKeyword(PipelineKeywords::Shadows, true);
        context.Execute(buffer);
        context.Resolve(shadowMap)->ComparesDepth = true;
        context.DrawRenderers(items, {PassNames::ShadowCaster, DrawOrder::Opaque});
    }
    // The format follows the HDR setting, because a shader finished for one kind of target would
    // have to be finished again for the other.
    buffer.GetTemporary(target, {Side, Side, settings.Hdr ? TextureFormat::DefaultHdr : TextureFormat::Default, 32});
    buffer.SetTarget(target);
    context.Execute(buffer);
    context.DrawRenderers(items, {PassNames::Forward, DrawOrder::Opaque});
    // Left on, the keyword would carry over into whatever is drawn next.
    buffer.SetKeyword(PipelineKeywords::Shadows, false);
    buffer.ReleaseTemporary(shadowMap);
    buffer.ReleaseTemporary(target);
    context.Execute(buffer);
}

} // namespace

void ShaderVariantCollection::WarmUp() const {
    Graphics& graphics = Graphics::Get();
    if (!graphics.Device().Draws())
        return;
    const Asset<Mesh> triangle = Mesh::FullScreen();
    // Items hold bare pointers to this instance, the triangle, the cube's values and the
    // renderers' values, so all of these must live until DrawOnce returns.
    const MeshInstance instance;
    std::vector<DrawItem> items;
    // The item comes by value and serves as a template: its mesh, range and material are filled in
    // here, the rest by the caller. Empty material slots are skipped.
    const auto add = [&](const std::vector<Asset<Material>>& materials, DrawItem item) {
        item.Mesh = triangle.Get();
        item.Range = triangle->Data().Range(0);
        for (const Asset<Material>& material : materials)
            if ((item.Material = material.Get()))
                items.push_back(item);
    };
    // Where probes are drawn, glossy materials also mirror a cube: a probe's, or the captured sky.
    const bool probes = graphics.Settings().RealtimeReflectionProbes;
    // Declared outside the condition because items keep its address. The texture is never drawn
    // into, since only its kind matters here.
    ShaderValues cube;
    if (probes) {
        RenderTextureDescriptor descriptor;
        descriptor.Dimension = TextureDimension::Cube;
        cube.SetTexture("_ProbeCube", MakeAsset<RenderTexture>(descriptor));
    }
    add(Materials, {.ReceivesShadows = true});
    add(InstancedMaterials, {.Instances = {&instance, 1}});
    if (SceneMaterials)
        for (const Ref<Renderer>& renderer : FindComponents<Renderer>(true)) {
            // With probes on, each material is queued twice, without and with a cube: a renderer
            // with three materials adds six items. Materials shared between renderers are not
            // merged, as each renderer brings its own values.
            add(renderer->Materials, {.Values = &renderer->Values, .ReceivesShadows = renderer->ReceiveShadows});
            if (probes)
                add(renderer->Materials,
                    {.Values = &renderer->Values, .ReceivesShadows = renderer->ReceiveShadows, .Probe = &cube});
        }
    DrawOnce(graphics.Context(), items, graphics.Settings());
}

} // namespace Platform
