// The sun's glare on the lens: a glow and a streak around the sun, drawn for every camera that sees the component's
// layer while the sun is in its picture. It sits on the sun's own object, and shines from against its forward axis.
// Where the scene covers the sun, it covers the glare too.
#pragma once

#include "platform/graphics/Material.h"
#include "platform/scene/Component.h"

namespace Platform {

class Camera;
class CommandBuffer;

class LensFlare final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Asset<Platform::Material> Material; ///< The flare's shader, which reads "_FlareSun" and "_FlareColor".
    Color Tint{1.0f, 0.94f, 0.82f};
    float Brightness = 1.0f;
    float Size = 0.35f; ///< Each side of the sun, as a share of the picture's height.

private:
    void Draw(CommandBuffer& buffer, Camera& camera);

    bool m_listening = false;
};

} // namespace Platform
