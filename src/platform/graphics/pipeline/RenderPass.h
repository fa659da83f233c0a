// One stage of drawing a camera, and the features through which data adds stages to a renderer.
#pragma once

#include "platform/graphics/pipeline/RenderContext.h"

namespace Platform {

class CameraRenderer;

/// Passes run in the order of their events; any number between these will do.
namespace PassEvent {
inline constexpr int BeforeShadows = 50;
inline constexpr int BeforePrepasses = 150;
inline constexpr int BeforeOpaques = 250;
inline constexpr int AfterOpaques = 300;
inline constexpr int BeforeSkybox = 350;
inline constexpr int AfterSkybox = 400;
inline constexpr int BeforeTransparents = 450;
inline constexpr int AfterTransparents = 500;
inline constexpr int BeforePostProcessing = 550;
inline constexpr int AfterRendering = 1000;
} // namespace PassEvent

class RenderPass {
public:
    /// The name must be a literal.
    RenderPass(std::string_view name, int event) : Event(event), m_name(name) {}
    virtual ~RenderPass() = default;
    RenderPass(const RenderPass&) = delete;
    RenderPass& operator=(const RenderPass&) = delete;

    std::string_view Name() const { return m_name; }

    /// From BeforeOpaques on, the camera's targets, viewport and matrices are in place when this is called.
    virtual void Execute(RenderContext& context, RenderingData& data) = 0;
    /// After the camera's last pass.
    virtual void Cleanup(CommandBuffer& /*buffer*/) {}

    int Event;

private:
    std::string_view m_name;
};

class RenderFeature {
public:
    virtual ~RenderFeature() = default;

    virtual void AddPasses(CameraRenderer& renderer, RenderingData& data) = 0;

    bool Active = true;
};

} // namespace Platform
