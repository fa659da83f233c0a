// What the pipeline draws and how finely. A quality level swaps the whole asset with Graphics::SetSettings.
#pragma once

#include "platform/reflect/Asset.h"

#include <vector>

namespace Platform {

class CameraRendererData;

enum class Downsampling { None, Half, Quarter };
/// Whether the sun casts shadows, as a camera's own renderers may ask for a while.
enum class ShadowQuality { Disable, All };

class PipelineSettings final : public DataAsset {
public:
    static constexpr std::string_view Address = "settings/pipeline";
    /// The sun is the only light.
    static constexpr int MaxVisibleAdditionalLights = 0;

    std::vector<Asset<CameraRendererData>> Renderers; ///< A camera names one by its index.

    bool Hdr = false;
    float RenderScale = 1.0f;
    float LodBias = 1.0f; ///< Multiplies the distances of levels of detail, and Renderer::MaxDistance.
    bool RequiresDepthTexture = false;
    bool RequiresOpaqueTexture = false;
    Downsampling OpaqueDownsampling = Downsampling::Half;

    bool MainLightShadows = false;
    bool AdditionalLightShadows = false;
    float ShadowDistance = 70.0f; ///< Metres ahead of the camera.
    int ShadowMapSize = 2048;
    bool PlanarReflections = true; ///< Off, mirroring surfaces show the sky's colours alone.
    float ParticleEmission = 1.0f; ///< Multiplies every particle system's rate: a lower level's share of particles.
    bool RealtimeReflectionProbes = true; ///< Off, realtime probes draw nothing and keep what they showed.

    ShadowQuality Shadows() const { return MainLightShadows ? ShadowQuality::All : ShadowQuality::Disable; }
    void SetShadows(ShadowQuality quality) { MainLightShadows = quality != ShadowQuality::Disable; }
};

} // namespace Platform
