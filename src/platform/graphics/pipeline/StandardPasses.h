// The passes from which a forward renderer is put together. A Setup that gives a truth value tells whether to queue it.
#pragma once

#include "platform/graphics/pipeline/PipelineSettings.h"
#include "platform/graphics/pipeline/RenderPass.h"

namespace Platform {

/// Publishes the sun, the sky and the haze to the shaders.
class ForwardLights {
public:
    void Setup(RenderContext& context, const RenderingData& data) const;
};

/// Draws the sun's shadow map and turns the keyword SHADOWS on until the camera ends.
class MainLightShadowCasterPass final : public RenderPass {
public:
    explicit MainLightShadowCasterPass(int event) : RenderPass("Main Light Shadows", event) {}

    bool Setup(const RenderingData& data) const {
        return data.Settings->MainLightShadows && data.Culling->ShadowProjection;
    }
    void Execute(RenderContext& context, RenderingData& data) override;
    void Cleanup(CommandBuffer& buffer) override;
};

/// The place in the order for the shadows of lights other than the sun. The pipeline shows no such light.
class AdditionalLightsShadowCasterPass final : public RenderPass {
public:
    explicit AdditionalLightsShadowCasterPass(int event) : RenderPass("Additional Light Shadows", event) {}

    bool Setup(const RenderingData& data) const {
        return data.Settings->AdditionalLightShadows && PipelineSettings::MaxVisibleAdditionalLights > 0;
    }
    void Execute(RenderContext&, RenderingData&) override {}
};

class DepthOnlyPass final : public RenderPass {
public:
    DepthOnlyPass(int event, QueueRange queues, LayerMask layers)
        : RenderPass("Depth Prepass", event), m_draw{PassNames::DepthOnly, DrawOrder::Opaque, queues, layers} {}

    void Setup(const RenderTextureDescriptor& camera, ShaderId destination);
    void Execute(RenderContext& context, RenderingData& data) override;
    void Cleanup(CommandBuffer& buffer) override { buffer.ReleaseTemporary(m_destination); }

private:
    DrawSettings m_draw;
    RenderTextureDescriptor m_descriptor;
    ShaderId m_destination;
};

class DrawObjectsPass final : public RenderPass {
public:
    DrawObjectsPass(std::string_view name, int event, DrawOrder order, QueueRange queues, LayerMask layers,
                    const StencilState& stencil)
        : RenderPass(name, event), m_draw{.Order = order, .Queues = queues, .Layers = layers, .Stencil = stencil} {}

    void Execute(RenderContext& context, RenderingData& data) override { context.DrawRenderers(*data.Culling, m_draw); }

private:
    DrawSettings m_draw;
};

/// Fills whatever the opaque objects left uncovered.
class DrawSkyboxPass final : public RenderPass {
public:
    explicit DrawSkyboxPass(int event) : RenderPass("Skybox", event) {}

    void Execute(RenderContext& context, RenderingData& data) override;

private:
    Asset<Texture> m_clouds;
};

class CopyDepthPass final : public RenderPass {
public:
    CopyDepthPass(int event, Asset<Material> material)
        : RenderPass("Copy Depth", event), m_material(std::move(material)) {}

    void Setup(RenderTargetId source, ShaderId destination);
    void Execute(RenderContext& context, RenderingData& data) override;
    void Cleanup(CommandBuffer& buffer) override { buffer.ReleaseTemporary(m_destination); }

private:
    Asset<Material> m_material;
    RenderTargetId m_source;
    ShaderId m_destination;
};

class CopyColorPass final : public RenderPass {
public:
    CopyColorPass(int event, Asset<Material> sampling)
        : RenderPass("Copy Color", event), m_sampling(std::move(sampling)) {}

    void Setup(RenderTargetId source, ShaderId destination, Downsampling downsampling);
    void Execute(RenderContext& context, RenderingData& data) override;
    void Cleanup(CommandBuffer& buffer) override { buffer.ReleaseTemporary(m_destination); }

private:
    Asset<Material> m_sampling;
    RenderTargetId m_source;
    ShaderId m_destination;
    Downsampling m_downsampling = Downsampling::None;
};

/// Turns shadows off ahead of the transparent objects, when those are not to receive any.
class TransparentSettingsPass final : public RenderPass {
public:
    TransparentSettingsPass(int event, bool receiveShadows)
        : RenderPass("Transparent Settings", event), m_receiveShadows(receiveShadows) {}

    bool Setup(const RenderingData&) const { return !m_receiveShadows; }
    void Execute(RenderContext& context, RenderingData& data) override;

private:
    bool m_receiveShadows;
};

/// Draws the debug lines and raises Graphics::OnRenderObjects.
class RenderObjectCallbackPass final : public RenderPass {
public:
    explicit RenderObjectCallbackPass(int event) : RenderPass("Object Callbacks", event) {}

    void Execute(RenderContext& context, RenderingData& data) override;

private:
    Asset<Mesh> m_lines = MakeAsset<Mesh>(MeshData(), Topology::Lines);
};

/// Reads the picture back for the camera's capture actions.
class CapturePass final : public RenderPass {
public:
    explicit CapturePass(int event) : RenderPass("Capture", event) {}

    void Setup(RenderTargetId source) { m_source = std::move(source); }
    void Execute(RenderContext& context, RenderingData& data) override;

private:
    RenderTargetId m_source;
};

} // namespace Platform
