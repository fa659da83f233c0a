// A view of the scene, along its object's forward axis. Enabled cameras are drawn every frame in order of Depth.
#pragma once

#include "platform/graphics/Texture.h"
#include "platform/math/Bounds.h"
#include "platform/scene/Component.h"

namespace Platform {

enum class ClearFlags { Skybox, SolidColor, Depth, Nothing };
/// An overlay is drawn only through the Stack of a base camera, over that camera's picture.
enum class CameraKind { Base, Overlay };
enum class Antialiasing { None, Fxaa };

class Camera final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    /// Takes every setting of the other, its placement in the world and its target too.
    void CopyFrom(const Camera& other);

    /// The enabled base camera that is drawn to the display last, or else any enabled one; none without cameras.
    static Ref<Camera> Main();

    /// The size of the target texture or of the display.
    Vec2i TargetSize() const;
    /// The viewport in pixels of that target.
    Rect PixelRect() const;
    int PixelWidth() const { return Math::RoundToInt(PixelRect().Width); }
    int PixelHeight() const { return Math::RoundToInt(PixelRect().Height); }
    /// Width over height: FixedAspect, or else that of the pixel rectangle.
    float Aspect() const;

    /// From the world to a space in which the camera looks along +z.
    Mat4 ViewMatrix() const;
    /// Gives depths from -1 to 1.
    Mat4 ProjectionMatrix() const;
    Frustum ViewFrustum() const { return Frustum::FromMatrix(ProjectionMatrix() * ViewMatrix()); }

    /// x and y run from 0 to 1 over the viewport, from the bottom left; z is the distance ahead in metres.
    Vec3 WorldToViewport(const Vec3& point) const;
    /// The same with x and y in pixels.
    Vec3 WorldToScreen(const Vec3& point) const;
    Ray ScreenPointToRay(Vec2 pixel) const;

    float FieldOfView = 60.0f; ///< Vertical, in degrees.
    bool Orthographic = false;
    float OrthographicSize = 5.0f; ///< Half the height seen, in metres.
    float Near = 0.3f;
    float Far = 3000.0f;
    std::optional<float> FixedAspect;

    float Depth = 0.0f;
    ClearFlags Clear = ClearFlags::Skybox;
    Color Background = Color::Black;
    LayerMask CullingMask = LayerMask::All();
    std::array<float, Layer::Count> LayerCullDistances{}; ///< Metres; 0 leaves it to the far plane.
    Rect Viewport{0.0f, 0.0f, 1.0f, 1.0f};
    Asset<RenderTexture> TargetTexture; ///< None for the display.

    CameraKind Kind = CameraKind::Base;
    std::vector<Ref<Camera>> Stack;
    int RendererIndex = 0; ///< Into the pipeline settings' Renderers.
    bool AllowHdr = true;  ///< The pipeline settings must allow it too.
    bool AllowMsaa = true;
    bool RenderShadows = true;
    bool PostProcessing = false;
    Antialiasing AntialiasingMode = Antialiasing::None;
    std::optional<bool> RequiresDepthTexture; ///< When left out, these follow the pipeline settings.
    std::optional<bool> RequiresOpaqueTexture;

    /// Each is given the finished picture of every frame.
    Signal<const Image&> CaptureActions;
};

} // namespace Platform
