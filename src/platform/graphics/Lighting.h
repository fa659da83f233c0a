// What lights a scene. Of each kind, the component enabled last is the one that counts.
#pragma once

#include "platform/graphics/Material.h"
#include "platform/scene/Component.h"

namespace Platform {

/// The sun. It shines along its object's forward axis.
class Light final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Color Tint{1.0f, 0.96f, 0.88f};
    float Intensity = 1.25f;
    bool CastShadows = true;
};

/// How the haze thickens with depth: from FogStart to FogEnd, or as the exponential of FogDensity times the depth, or
/// of its square.
enum class FogKind { Linear, Exponential, ExponentialSquared };

/// What glossy surfaces outside every reflection probe mirror: the sky's colours, or a cubemap.
enum class DefaultReflectionMode { Skybox, Custom };

/// The sky, the light that comes from it, and the haze.
class Environment final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Asset<Material> Sky; ///< None leaves the camera's background colour.
    // The colours of the sky, which glossy surfaces mirror even where it is not drawn.
    Color Zenith{0.20f, 0.42f, 0.82f};
    Color Horizon{0.74f, 0.84f, 0.94f};
    float CloudCover = 0.45f; ///< 0 to 1.

    Color AmbientSky{0.56f, 0.63f, 0.76f};    ///< On what faces up.
    Color AmbientGround{0.42f, 0.42f, 0.38f}; ///< On what faces down.

    bool Fog = true;
    std::optional<Color> FogColor; ///< The horizon's when left out.
    float FogStart = 60.0f;        ///< Metres.
    float FogEnd = 2200.0f;        ///< Where it is thickest.
    float FogOpacity = 0.85f;      ///< At its thickest.
    FogKind FogMode = FogKind::Linear;
    float FogDensity = 0.001f;        ///< Per metre, for the exponential kinds.
    float ReflectionIntensity = 1.0f; ///< Of the sky's colours, or of the cubemap, in glossy surfaces.
    float AmbientIntensity = 1.0f;    ///< Multiplies both ambient colours.
    DefaultReflectionMode ReflectionMode = DefaultReflectionMode::Skybox;
    Asset<Texture> CustomReflection; ///< A cube, mirrored under the Custom mode.
};

} // namespace Platform
