// The scene as a mirroring plane (the asphalt) shows it. A camera of its own, under the plane, draws what the player's
// camera would see in it into a pooled texture, before the player's camera is drawn; the asphalt's shaders then read
// that texture, the matrix that takes a world position into it, that camera's position and the plane's normal.
//
// The weather switches it on and off. After all updates of each frame it follows the player's camera: the same lens,
// mirrored in the plane, at the display's size times RenderResolutionScale times the player camera's resolution
// scale. While the engine level has planar reflections off, it draws nothing and the asphalt mirrors the sky alone.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "race/track/AsphaltReflection.h"

namespace Platform {
class RenderContext;
}

namespace Orvo::Velmora {

class CameraRenderTargetData;
class CameraResolutionScaler;

class PlanarReflection final : public AsphaltReflection {
public:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateFrame() override;
    /// Takes the smoothed ground plane out of the vehicle's plane provider, where it has one.
    void FollowGroundUnder(Vehicle& vehicle) override;

    std::vector<Ref<MeshRenderer>> Renderers; ///< Whose shared materials get the values when IsGlobal is off.
    Ref<Transform> PlaneTransform;            ///< A point of the plane, and its up axis the normal. May be none.
    LayerMask CullingMask;                    ///< What the reflection shows.
    float RenderResolutionScale = 1.0f;       ///< Of the display's size.
    int DepthBufferSize = 16;                 ///< Bits.
    ShadowQuality ReflectionShadowsQuality = ShadowQuality::Disable;
    bool IsGlobal = true; ///< Published to every shader, else on the renderers' materials.
    std::string ReflectionTextureParamName = "_ReflectionTex";
    std::string ReflectionViewProjectionParmName = "_ReflectionViewProj";
    std::string ReflectionCameraPositionParamName = "_ReflectionCameraPosition";
    std::string ReflectionPlaneNormalParamName = "_ReflectionPlaneNormal";

    // Its own state, from the start on.
    Ref<SceneObject> ReflectionCameraGo;
    Ref<Camera> ReflectionCamera;
    Asset<RenderTexture> ReflectionTexture; ///< Taken from the pool; none while there is none.
    Mat4 ReflectionViewProjectionMatrix{1.0f};
    ShadowQuality CachedShadowQuality = ShadowQuality::Disable;
    Ref<CameraResolutionScaler> ResolutionScaler;
    Ref<Camera> CurrentPlayerCamera;

private:
    void SetupCamera();
    void UpdateCamera(Camera& player);
    void UpdateRenderTexture(Camera& player);
    void ReleaseRenderTarget();
    void ReflectCamera(const Camera& player);
    void UpdateReflectionMatrix();
    void UpdateMaterialParameters();
    /// While nothing is drawn, the shaders are given a texture that holds no reflection.
    void PublishNone();
    void Publish(ShaderValues& values) const;

    void InternalOnPreRender(Camera& camera);
    void InternalOnPostRender(RenderContext& context, Camera& camera);

    /// The player camera's own scale of resolution, which the quality level sets.
    Ref<CameraRenderTargetData> m_playerTargetData;
    bool m_registered = false;
};

} // namespace Orvo::Velmora
