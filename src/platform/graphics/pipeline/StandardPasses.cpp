/*
 * Fills in the bodies of the passes that a camera's renderer queues. A pass records its state into
 * a CommandBuffer, runs it through the RenderContext, and then has the context draw the culled
 * items that depend on that state. Passes do not call one another: they meet through global shader
 * values, the shadows keyword and temporary textures looked up by ShaderId. Where a pass has a
 * Setup that stores a source or destination, it must run before Execute, since Execute and Cleanup
 * read what it stored. A temporary taken in Execute stays available to later passes until Cleanup
 * releases it.
 */
#include "platform/graphics/pipeline/StandardPasses.h"

#include "platform/assets/AssetStore.h"
#include "platform/graphics/Lighting.h"
#include "platform/graphics/pipeline/CloudTexture.h"
#include "platform/graphics/pipeline/RenderScene.h"

namespace Platform {
namespace {

// shaders/include/lighting.glsl says what each of these holds.
const ShaderId CameraPositionId{"_CameraPosition"};
const ShaderId SunDirectionId{"_SunDirection"};
const ShaderId SunColorId{"_SunColor"};
const ShaderId AmbientSkyId{"_AmbientSky"};
const ShaderId AmbientGroundId{"_AmbientGround"};
const ShaderId ZenithId{"_Zenith"};
const ShaderId HorizonId{"_Horizon"};
const ShaderId FogColorId{"_FogColor"};
const ShaderId FogRangeId{"_FogRange"};
const ShaderId ReflectionIntensityId{"_ReflectionIntensity"};
const ShaderId ShadowMapId{"_ShadowMap"};
const ShaderId WorldToShadowId{"_WorldToShadow"};
const ShaderId ClipToRayId{"_ClipToRay"};
const ShaderId CloudsId{"_Clouds"};
const ShaderId CloudParametersId{"_CloudParameters"};
const ShaderId ProbeCubeId{"_ProbeCube"};
const ShaderId ProbeBoxMinId{"_ProbeBoxMin"};
const ShaderId ProbeBoxMaxId{"_ProbeBoxMax"};
const ShaderId ProbePositionId{"_ProbePosition"};

// Squares each channel as a cheap step from display values to linear light, then applies the
// intensity, which is therefore not squared itself: a channel of 0.5 at intensity 2 gives 0.25 * 2
// = 0.5.
Vec4 Linear(Color color, float intensity = 1.0f) {
    return {color.Rgb() * color.Rgb() * intensity, 1.0f};
}

void PublishEnvironment(ShaderValues& globals, const Environment& environment) {
    // The span is held to at least 1, so equal or swapped fog distances cannot divide by zero or
    // turn the slope negative.
    const float thickening = 1.0f / std::max(environment.FogEnd - environment.FogStart, 1.0f);
    globals.SetVector(AmbientSkyId, Linear(environment.AmbientSky, environment.AmbientIntensity));
    globals.SetFloat(ReflectionIntensityId, environment.ReflectionIntensity);
    globals.SetVector(AmbientGroundId, Linear(environment.AmbientGround, environment.AmbientIntensity));
    // Outside every probe, the scene's cube, seen from infinitely far.
    const Asset<Texture>& cube = environment.CustomReflection;
    // The order of the tests matters: the cube is asked for its dimension only once it is known to
    // be set. A flat texture counts as no custom reflection.
    const bool custom = environment.ReflectionMode == DefaultReflectionMode::Custom && cube &&
                        cube->Dimension() == TextureDimension::Cube;
    globals.SetTexture(ProbeCubeId, custom ? cube : nullptr);
    globals.SetVector(ProbeBoxMinId, {0.0f, 0.0f, 0.0f, environment.ReflectionIntensity});
    globals.SetVector(ProbeBoxMaxId, Vec4(0.0f));
    // The fourth component is a flag, 1 only when a custom cube is in use and its format already
    // holds linear light.
    globals.SetVector(ProbePositionId, {0.0f, 0.0f, 0.0f, custom && HoldsLinearLight(cube->Format()) ? 1.0f : 0.0f});
    globals.SetColor(ZenithId, environment.Zenith);
    globals.SetColor(HorizonId, environment.Horizon);
    // Fog that is off is published as zero opacity, so the color of an earlier camera does not
    // linger. Without a fog color of its own, the haze takes the horizon's.
    globals.SetColor(
        FogColorId,
        environment.FogColor.value_or(environment.Horizon).WithAlpha(environment.Fog ? environment.FogOpacity : 0.0f));
    // Linear fog is stored as slope and offset, with 0 in the third component. From 20 to 120 the
    // slope is 0.01 and the offset -0.2, so a distance of 70 gives 0.7 - 0.2 = 0.5. The other
    // modes store the density and an exponent of 1 or 2.
    if (environment.FogMode == FogKind::Linear)
        globals.SetVector(FogRangeId, {thickening, -environment.FogStart * thickening, 0.0f, 0.0f});
    else
        globals.SetVector(FogRangeId, {environment.FogDensity, 0.0f,
                                       environment.FogMode == FogKind::Exponential ? 1.0f : 2.0f, 0.0f});
}

RenderTextureDescriptor DepthOfSize(Vec2i size) {
    return {size.x, size.y, TextureFormat::Depth, 32};
}

} // namespace

void ForwardLights::Setup(RenderContext& context, const RenderingData& data) const {
    ShaderValues& globals = context.Globals();
    const Light* sun = data.Culling->Sun;
    globals.SetVector(CameraPositionId, {data.Camera.Camera->GetTransform().Position(), 1.0f});
    // The direction points towards the sun, against the way its light travels. Without a sun it is
    // up, with a black color below, so shaders still get a direction of unit length.
    globals.SetVector(SunDirectionId, {sun ? -sun->GetTransform().Forward() : Math::Up, 0.0f});
    globals.SetVector(SunColorId, sun ? Linear(sun->Tint, sun->Intensity) : Vec4(0.0f));
    if (data.Culling->Environment) {
        PublishEnvironment(globals, *data.Culling->Environment);
    } else {
        // Globals outlast a camera, so a scene without an environment publishes the defaults, less
        // the fog, instead of leaving the last one's values in place.
        Environment plain;
        plain.Fog = false;
        PublishEnvironment(globals, plain);
    }
}

void MainLightShadowCasterPass::Execute(RenderContext& context, RenderingData& data) {
    // Setup must have returned true for this camera: value() throws when there is no shadow
    // projection.
    const Mat4& projection = data.Culling->ShadowProjection.value();
    const int size = data.Settings->ShadowMapSize;
    CommandBuffer buffer("Shadow Map");
    buffer.GetTemporary(ShadowMapId, {size, size, TextureFormat::Depth, 16});
    buffer.SetTarget(ShadowMapId);
    buffer.ClearTarget(std::nullopt, true);
    // The projection already starts from world space, so the view is the identity.
    buffer.SetViewProjection(Mat4(1.0f), projection);
    // Halving and then adding a half takes clip coordinates to texture coordinates: -1 becomes 0,
    // 0 becomes 0.5 and 1 becomes 1.
    buffer.SetGlobalMatrix(WorldToShadowId, Math::Compose(Vec3(0.5f), Math::Identity, Vec3(0.5f)) * projection);
    buffer.SetKeyword(PipelineKeywords::Shadows, true);
    context.Execute(buffer);
    // Resolved only after the buffer has run, since that is what takes the texture.
    // TargetPool::Take clears this flag on each loan, so it is set anew for every map.
    context.Resolve(ShadowMapId)->ComparesDepth = true;
    context.DrawRenderers(data.Culling->ShadowCasters, {PassNames::ShadowCaster, DrawOrder::Opaque});
}

void MainLightShadowCasterPass::Cleanup(CommandBuffer& buffer) {
    // Turned off along with the map's release, so that a later camera without shadows does not
    // draw with the keyword still on.
    buffer.SetKeyword(PipelineKeywords::Shadows, false);
    buffer.ReleaseTemporary(ShadowMapId);
}

void DepthOnlyPass::Setup(const RenderTextureDescriptor& camera, ShaderId destination) {
    m_descriptor = DepthOfSize(camera.Size());
    m_destination = destination;
}

void DepthOnlyPass::Execute(RenderContext& context, RenderingData& data) {
    CommandBuffer buffer("Depth Target");
    buffer.GetTemporary(m_destination, m_descriptor, FilterMode::Point);
    buffer.SetTarget(m_destination);
    buffer.ClearTarget(std::nullopt, true);
    buffer.SetViewProjection(data.Camera.View, data.Camera.Projection);
    context.Execute(buffer);
    context.DrawRenderers(*data.Culling, m_draw);
}

void DrawSkyboxPass::Execute(RenderContext& context, RenderingData& data) {
    constexpr double SecondsToDriftOneTile = 900.0;
    const Environment* environment = data.Culling->Environment;
    if (!environment || !environment->Sky)
        return;
    if (!m_clouds)
        m_clouds = MakeCloudTexture();
    // Wrapped to a fraction while still a double, so a long session costs the float no precision:
    // 1350 seconds are 1.5 tiles, which gives 0.5.
    const auto drift = static_cast<float>(std::fmod(Time::PreciseNow() / SecondsToDriftOneTile, 1.0));
    CommandBuffer buffer("Sky");
    buffer.SetGlobalTexture(CloudsId, m_clouds);
    buffer.SetGlobalVector(CloudParametersId, {environment->CloudCover, drift, 0.0f, 0.0f});
    // Cutting the view to 3x3 drops the camera's position, so the inverse yields pure directions
    // and the sky never shifts as the camera moves.
    buffer.SetGlobalMatrix(ClipToRayId, glm::inverse(data.Camera.Projection * Mat4(Mat3(data.Camera.View))));
    buffer.DrawMesh(Mesh::FullScreen(), Mat4(1.0f), environment->Sky);
    context.Execute(buffer);
}

void CopyDepthPass::Setup(RenderTargetId source, ShaderId destination) {
    m_source = std::move(source);
    m_destination = destination;
}

void CopyDepthPass::Execute(RenderContext& context, RenderingData& data) {
    CommandBuffer buffer("Depth Copy");
    buffer.GetTemporary(m_destination, DepthOfSize(data.Camera.TargetDescriptor.Size()), FilterMode::Point);
    buffer.Blit(m_source, m_destination, m_material);
    context.Execute(buffer);
}

void CopyColorPass::Setup(RenderTargetId source, ShaderId destination, Downsampling downsampling) {
    m_source = std::move(source);
    m_destination = destination;
    m_downsampling = downsampling;
}

void CopyColorPass::Execute(RenderContext& context, RenderingData& data) {
    const RenderTextureDescriptor& camera = data.Camera.TargetDescriptor;
    // The enum's number serves as a shift count: 2 turns a width of 1920 into 480. Its values must
    // keep that meaning.
    const int halvings = static_cast<int>(m_downsampling);
    CommandBuffer buffer("Color Copy");
    buffer.GetTemporary(m_destination, {camera.Width >> halvings, camera.Height >> halvings, camera.Format});
    // One bilinear fetch averages four texels; only a quarter needs more.
    buffer.Blit(m_source, m_destination, m_downsampling == Downsampling::Quarter ? m_sampling : nullptr);
    context.Execute(buffer);
}

void TransparentSettingsPass::Execute(RenderContext& context, RenderingData&) {
    CommandBuffer buffer("No Shadows");
    // Only the keyword changes; the shadow map itself stays until its own pass cleans up.
    buffer.SetKeyword(PipelineKeywords::Shadows, false);
    context.Execute(buffer);
}

void RenderObjectCallbackPass::Execute(RenderContext& context, RenderingData& data) {
    CommandBuffer buffer("Objects");
    Camera& camera = *data.Camera.Camera;
    // Debug lines count as layer 0, so a camera whose mask leaves that out does not show them.
    if (const auto& lines = Graphics::Get().Scene().DebugLines; !lines.empty() && camera.CullingMask.Contains(0)) {
        MeshData& mesh = m_lines->Edit();
        mesh.Clear();
        for (const RenderScene::DebugLine& line : lines) {
            for (const Vec3& end : {line.From, line.To}) {
                // Taken before the vertex is added, so it is that vertex's own index: two lines
                // give 0, 1, 2, 3.
                mesh.Indices.push_back(static_cast<uint32_t>(mesh.Vertices.size()));
                mesh.Vertices.push_back({.Position = end, .Color = line.Color});
            }
        }
        buffer.DrawRange(m_lines, mesh.Range(0), Assets().Load<Material>("materials/sprite"));
    }
    // Raised even without lines. Handlers record into the same buffer, so it must run after them.
    Graphics::Get().OnRenderObjects.Raise(buffer, camera);
    context.Execute(buffer);
}

void CapturePass::Execute(RenderContext& context, RenderingData& data) {
    data.Camera.Camera->CaptureActions.Raise(context.Device().Read(context.Resolve(m_source).Get()));
}

} // namespace Platform
