// Decides how cameras are drawn. For each camera and frame the pipeline calls SetupCullingParameters, Setup,
// SetupLights, the passes that Setup queued, and FinishRendering.
#pragma once

#include "platform/graphics/pipeline/RenderPass.h"

namespace Platform {

class CameraRendererData : public DataAsset {
public:
    virtual std::unique_ptr<CameraRenderer> Create() = 0;

    /// Makes the pipeline build a new renderer from this asset.
    void SetDirty() { ++m_version; }
    int Version() const { return m_version; }

    std::vector<std::shared_ptr<RenderFeature>> Features;

private:
    int m_version = 0;
};

class CameraRenderer {
public:
    explicit CameraRenderer(const CameraRendererData& data) : m_features(data.Features) {}
    virtual ~CameraRenderer() = default;

    virtual void SetupCullingParameters(CullingParameters& parameters, const CameraData& camera) = 0;
    virtual void Setup(RenderContext& context, RenderingData& data) = 0;
    virtual void SetupLights(RenderContext& context, RenderingData& data) = 0;
    virtual void FinishRendering(CommandBuffer& buffer) = 0;

    /// The pass must live until the camera has been drawn.
    void EnqueuePass(RenderPass* pass) { m_queue.push_back(pass); }
    /// Runs the queued passes, stably sorted by event, and empties the queue.
    void Execute(RenderContext& context, RenderingData& data);

    bool SupportsCameraStacking = false;

protected:
    void ConfigureCameraTarget(RenderTargetId color, RenderTargetId depth);
    /// Lets each active feature queue its passes, and drops the empty entries.
    void AddFeaturePasses(RenderingData& data);
    bool HasFeatures() const { return !m_features.empty(); }
    bool HasPassAt(int event) const;

private:
    void BindCamera(RenderContext& context, const RenderingData& data, bool clear) const;

    std::vector<std::shared_ptr<RenderFeature>> m_features;
    std::vector<RenderPass*> m_queue;
    RenderTargetId m_color = RenderTargetId::CameraTarget();
    RenderTargetId m_depth = RenderTargetId::CameraTarget();
};

} // namespace Platform
