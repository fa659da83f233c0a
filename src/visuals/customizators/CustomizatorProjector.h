// A decal for a livery baker: a picture that is thrown onto a model along the projector's forward axis, through a
// perspective or an orthographic frustum, like a slide from a lantern. Its position and orientation are those of its
// object. In Texture mode it throws two textures, albedo and specular; in Sprite mode two pictures of an atlas.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Texture.h"
#include "platform/scene/Component.h"
#include "platform/ui/drawing/Sprite.h"

namespace Orvo::Velmora {

class CustomizatorProjector : public Component {
public:
    enum class Mode : int32_t { Texture, Sprite };

    /// From clip space, -1 to 1 on each axis, to 0 to 1.
    static const Mat4 CorrectionMatrix;

    void OnLoaded() override { UpdateAspect(); }

    /// With AutoAspectToTextureAspect: the width over the height of the albedo picture, 1 without one.
    void UpdateAspect();
    void UpdateMatrix();
    const Mat4& GetVPMatrix() const { return ViewProjectionMatrix; }
    /// Where the picture lies in its texture, as x, y, width and height in fractions of it.
    Vec4 GetRegion() const;
    Asset<Texture> GetAlbedoTexture() const;
    Asset<Texture> GetSpecularTexture() const;
    void SetTextures(Asset<Platform::Texture> Texture, Asset<Platform::Texture> Specular);
    void SetSprites(Asset<Sprite> Albedo, Asset<Sprite> Specular);
    /// Every described field of the class that both are, and so not the matrix.
    virtual void CopyFrom(const CustomizatorProjector& SourceProjector);
    /// Both pictures of its mode are there.
    bool IsValid() const;
    /// For authoring: the frustum, in the world.
    void DrawFrustum() const;

    Mode ProjectionMode = Mode::Texture;
    Asset<Platform::Texture> Albedo, Specular;
    Asset<Sprite> SpriteAlbedo, SpriteSpecular;
    Platform::Color Color = Platform::Color::White;
    float Near = 0.1f;  ///< Metres.
    float Far = 100.0f; ///< Metres.
    float FOV = 60.0f;  ///< Vertical, degrees.
    float Aspect = 1.0f;
    bool AutoAspectToTextureAspect = true;
    bool Orthographic = false;
    float OrthographicSize = 10.0f; ///< Half the height, in metres.

private:
    Mat4 ViewProjectionMatrix{1.0f};
};

} // namespace Orvo::Velmora
