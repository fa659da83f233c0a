// Finds what a camera sees, and what may cast a shadow into its view.
#pragma once

#include "platform/graphics/pipeline/RenderingData.h"

namespace Platform {

struct RenderScene;

/// Fills in the sun, the environment and the shadow projection.
void FindLights(const RenderScene& scene, const CameraData& camera, const CullingParameters& parameters,
                const PipelineSettings& settings, CullingResults& results);
/// Then refills the two lists of items, keeping their memory.
void Cull(const RenderScene& scene, const CameraData& camera, const PipelineSettings& settings,
          CullingResults& results);

} // namespace Platform
