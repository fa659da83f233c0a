/*
 * Lists enabled cameras in the render scene and derives their matrices, pixel rectangle and
 * coordinate conversions from the current fields and transform. Nothing is cached, so a changed
 * field shows in the next call. The results build on each other: TargetSize feeds PixelRect, that
 * feeds Aspect, and Aspect feeds ProjectionMatrix, which the conversions between world, viewport
 * and screen use.
 */
#include "platform/graphics/Camera.h"

#include "platform/graphics/pipeline/RenderScene.h"

#include <glm/ext/matrix_clip_space.hpp>

namespace Platform {

REFLECT_ENUM(ClearFlags, Skybox, SolidColor, Depth, Nothing);
REFLECT_ENUM(CameraKind, Base, Overlay);
REFLECT_ENUM(Antialiasing, None, Fxaa);
REFLECT(Camera, Component) {
    FIELD(FieldOfView);
    FIELD(Orthographic);
    FIELD(OrthographicSize);
    FIELD(Near);
    FIELD(Far);
    FIELD(FixedAspect);
    FIELD(Depth);
    FIELD(Clear);
    FIELD(Background);
    FIELD(CullingMask);
    FIELD(LayerCullDistances);
    FIELD(Viewport);
    FIELD(TargetTexture);
    FIELD(Kind);
    FIELD(Stack);
    FIELD(RendererIndex);
    FIELD(AllowHdr);
    FIELD(AllowMsaa);
    FIELD(RenderShadows);
    FIELD(PostProcessing);
    FIELD(AntialiasingMode);
    FIELD(RequiresDepthTexture);
    FIELD(RequiresOpaqueTexture);
}

void Camera::OnEnable() {
    RenderScene::Join(&RenderScene::Cameras, this);
}

void Camera::OnDisable() {
    RenderScene::Leave(&RenderScene::Cameras, this);
}

void Camera::CopyFrom(const Camera& other) {
    if (&other == this)
        return;
    AssignFieldsAbove(typeid(Component), *this, other);
    GetTransform().SetPose(other.GetTransform().Position(), other.GetTransform().Rotation());
}

Ref<Camera> Camera::Main() {
    // Tuples compare from left to right, so Depth decides only between cameras that are equal in
    // the first three. On a full tie the first in the list wins.
    const auto rank = [](const Camera* camera) {
        return std::tuple(camera->CullingMask != 0, camera->Kind == CameraKind::Base, !camera->TargetTexture,
                          camera->Depth);
    };
    const std::vector<Camera*>& cameras = Graphics::Get().Scene().Cameras;
    return cameras.empty() ? nullptr : std::ranges::max(cameras, {}, rank);
}

Vec2i Camera::TargetSize() const {
    return TargetTexture ? TargetTexture->Size() : Graphics::DisplaySize();
}

Rect Camera::PixelRect() const {
    const Vec2 size = TargetSize();
    return Rect::FromMinMax(Viewport.Min() * size, Viewport.Max() * size);
}

float Camera::Aspect() const {
    // At least one pixel each way, so that a collapsed viewport does not divide by zero.
    const Vec2 size = glm::max(PixelRect().Size(), 1.0f);
    return FixedAspect.value_or(size.x / size.y);
}

Mat4 Camera::ViewMatrix() const {
    // Inverts position and rotation only: a point p becomes inverse * (p - position), and the
    // object's scale has no effect.
    const Quat inverse = Math::Inverse(GetTransform().Rotation());
    return Math::Compose(inverse * -GetTransform().Position(), inverse);
}

Mat4 Camera::ProjectionMatrix() const {
    constexpr float NarrowestLens = 0.01f, WidestLens = 179.0f, NarrowestAspect = 1e-3f;
    const float aspect = std::fmax(Aspect(), NarrowestAspect);
    if (Orthographic) {
        const float halfWidth = OrthographicSize * aspect;
        return glm::orthoLH_NO(-halfWidth, halfWidth, -OrthographicSize, OrthographicSize, Near, Far);
    }
    return glm::perspectiveLH_NO(Math::Clamp(FieldOfView, NarrowestLens, WidestLens) * Math::DegToRad, aspect, Near,
                                 Far);
}

Vec3 Camera::WorldToViewport(const Vec3& point) const {
    const Vec4 seen = ViewMatrix() * Vec4(point, 1.0f);
    const Vec4 clip = ProjectionMatrix() * seen;
    // Clip -1 to 1 becomes 0 to 1. z comes from view space because clip depth is not a distance.
    // In perspective a point behind the camera has a negative z and mirrored x and y, so test z
    // first.
    return {Vec2(clip) / clip.w * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::WorldToScreen(const Vec3& point) const {
    const Vec3 viewport = WorldToViewport(point);
    return {PixelRect().Min() + Vec2(viewport) * PixelRect().Size(), viewport.z};
}

Ray Camera::ScreenPointToRay(Vec2 pixel) const {
    const Vec2 clip = (pixel - PixelRect().Min()) / PixelRect().Size() * 2.0f - 1.0f;
    const Vec4 unprojected = glm::inverse(ProjectionMatrix()) * Vec4(clip, -1.0f, 1.0f);
    const Vec3 onNearPlane = Vec3(unprojected) / unprojected.w;
    const Quat rotation = GetTransform().Rotation();
    // In perspective the point on the near plane, seen from the eye, is also the direction;
    // orthographic rays all run parallel.
    return {GetTransform().Position() + rotation * onNearPlane,
            rotation * (Orthographic ? Math::Forward : onNearPlane)};
}

} // namespace Platform
