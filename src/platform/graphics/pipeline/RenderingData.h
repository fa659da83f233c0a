// What the pipeline works out about a camera for one frame, and hands to its renderer and passes.
#pragma once

#include "platform/graphics/Camera.h"
#include "platform/graphics/device/GraphicsDevice.h"

namespace Platform {

class Environment;
class Light;
class Material;
class PipelineSettings;

struct CameraData {
    Platform::Camera* Camera = nullptr;
    CameraKind Kind = CameraKind::Base;
    bool IsLastInStack = true;
    Asset<RenderTexture> TargetTexture; ///< This and the viewport are the base camera's.
    RenderTextureDescriptor TargetDescriptor;
    Rect PixelRect;
    int PixelWidth = 1;
    int PixelHeight = 1;
    float AspectRatio = 1.0f;
    bool IsDefaultViewport = true;
    float RenderScale = 1.0f;
    Mat4 View;
    Mat4 Projection;

    bool IsHdr = false;
    bool PostProcessing = false;
    Antialiasing AntialiasingMode = Antialiasing::None;
    bool RequiresDepthTexture = false;
    bool RequiresOpaqueTexture = false;
    bool HasCaptureActions = false;
    float MaxShadowDistance = 0.0f;

    // The game has no editor and no headset; tools that embed a renderer may set these.
    bool IsSceneView = false;
    bool IsPreview = false;
    bool IsStereo = false;
};

struct CullingParameters {
    bool ShadowCasters = true;
    int MaxVisibleLights = 1;
    float ShadowDistance = 0.0f;
};

/// One sub-mesh with its material. The pointers hold until the camera has been drawn.
struct DrawItem {
    const Platform::Mesh* Mesh = nullptr;
    SubMesh Range;
    const Platform::Material* Material = nullptr;
    const ShaderValues* Values = nullptr;
    Mat4 Placement;
    std::span<const MeshInstance> Instances;
    float Distance = 0.0f; ///< Squared, from the camera.
    int Layer = 0;
    int SortingOrder = 0;
    bool ReceivesShadows = false;
    bool TwoSidedShadow = false;
    const ShaderValues* Probe = nullptr; ///< The reflection probe's values; null for the scene's.
};

struct CullingResults {
    std::vector<DrawItem> Visible;
    std::vector<DrawItem> ShadowCasters;
    const Light* Sun = nullptr;
    const Platform::Environment* Environment = nullptr;
    std::optional<Mat4> ShadowProjection; ///< From the world to the shadow map's clip space; none without shadows.
};

/// Cheap to copy.
struct RenderingData {
    CameraData Camera;
    const CullingResults* Culling = nullptr;
    const PipelineSettings* Settings = nullptr;
    bool StackPostProcesses = false; ///< Some camera of the stack does.
};

} // namespace Platform
