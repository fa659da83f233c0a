/*
 * Describes the light and the environment for reflection, and keeps each component in its own list
 * of the render scene while it is enabled. A component must leave the same list that it joined.
 */
#include "platform/graphics/Lighting.h"

#include "platform/graphics/pipeline/RenderScene.h"

namespace Platform {

REFLECT_ENUM(FogKind, Linear, Exponential, ExponentialSquared);
REFLECT_ENUM(DefaultReflectionMode, Skybox, Custom);

REFLECT(Light, Component) {
    FIELD(Tint);
    FIELD(Intensity);
    FIELD(CastShadows);
}

REFLECT(Environment, Component) {
    FIELD(Sky);
    FIELD(Zenith);
    FIELD(Horizon);
    FIELD(CloudCover);
    FIELD(AmbientSky);
    FIELD(AmbientGround);
    FIELD(Fog);
    FIELD(FogColor);
    FIELD(FogStart);
    FIELD(FogEnd);
    FIELD(FogOpacity);
    FIELD(FogMode);
    FIELD(FogDensity);
    FIELD(ReflectionIntensity);
    FIELD(AmbientIntensity);
    FIELD(ReflectionMode);
    FIELD(CustomReflection);
}

// Joining on enabling, not on creation, is what lets the order of enabling decide which sun
// counts.
void Light::OnEnable() {
    RenderScene::Join(&RenderScene::Lights, this);
}

void Light::OnDisable() {
    RenderScene::Leave(&RenderScene::Lights, this);
}

void Environment::OnEnable() {
    RenderScene::Join(&RenderScene::Environments, this);
}

void Environment::OnDisable() {
    RenderScene::Leave(&RenderScene::Environments, this);
}

} // namespace Platform
