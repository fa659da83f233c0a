/*
 * Draws a glare over the whole picture from a handler on the graphics' render event, to which the
 * component is subscribed while it is enabled. Each call projects the sun into the camera's
 * viewport, drops out if it is too far outside, and passes its place and faded colour to the
 * shader in two global vectors set just before the draw.
 */
#include "platform/graphics/LensFlare.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Mesh.h"

namespace Platform {

REFLECT(LensFlare, Component) {
    FIELD(Material);
    FIELD(Tint);
    FIELD(Brightness);
    FIELD(Size);
}

namespace {

const ShaderId FlareSunId{"_FlareSun"};
const ShaderId FlareColorId{"_FlareColor"};

} // namespace

void LensFlare::OnEnable() {
    if (!std::exchange(m_listening, true))
        Graphics::Get().OnRenderObjects.Add(this, &LensFlare::Draw);
}

void LensFlare::OnDisable() {
    if (std::exchange(m_listening, false))
        if (Graphics* graphics = Runtime::Find<Graphics>())
            graphics->OnRenderObjects.Remove(this, &LensFlare::Draw);
}

void LensFlare::Draw(CommandBuffer& buffer, Camera& camera) {
    if (!Material || !camera.CullingMask.Contains(Owner().GetLayer()) || camera.Orthographic)
        return;
    const Vec3 toSun = -GetTransform().Forward();
    // The point stays short of the far plane: with Far at 1000 it lies 900 away.
    const Vec3 sun = camera.WorldToViewport(camera.GetTransform().Position() + toSun * (0.9f * camera.Far));
    constexpr float Margin = 0.15f; // the glare fades out as the sun leaves the picture
    if (sun.z <= 0.0f || sun.x < -Margin || sun.x > 1.0f + Margin || sun.y < -Margin || sun.y > 1.0f + Margin)
        return;
    // The distance to the nearest edge, negative outside. A sun at x = 1.06 gives -0.06, so the
    // fade is 0.09 / 0.15 = 0.6.
    const float inside = std::min({sun.x, 1.0f - sun.x, sun.y, 1.0f - sun.y});
    const float fade = Math::Clamp01((inside + Margin) / Margin);
    buffer.SetGlobalVector(FlareSunId, {2.0f * sun.x - 1.0f, 2.0f * sun.y - 1.0f, Size, camera.Aspect()});
    buffer.SetGlobalVector(FlareColorId, Tint.Rgba() * (Brightness * fade));
    buffer.DrawMesh(Mesh::FullScreen(), Mat4(1.0f), Material);
}

} // namespace Platform
