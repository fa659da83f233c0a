// Lit at each pixel, under a clear coat that mirrors the sun, and the reflection probe that holds it or else the sky
// and the ground.
#include "include/probe.glsl"
#pragma default _Gloss 0.8
#pragma default _Metallic 0

uniform vec3 _Emission;
uniform float _Gloss;
uniform float _Metallic;

varying vec4 vBase;   // Encoded, with the gloss.
varying vec4 vNormal; // With the fog.
varying vec3 vToEye;
#ifdef HAS_ProbeCube
varying vec3 vWorld;
#endif
#ifdef SHADOWS
varying vec3 vShadow;
#endif

#ifdef VERTEX
void main() {
    vec4 position = Placement() * aPosition;
    vec3 normal = normalize(mat3(Placement()) * aNormal);
    gl_Position = _ViewProjection * position;
    vBase = VertexColor() * vec4(_BaseColor.rgb, _Gloss);
    vNormal = vec4(normal, FogDepth(gl_Position));
    vToEye = normalize(_CameraPosition - position.xyz);
#ifdef HAS_ProbeCube
    vWorld = position.xyz;
#endif
#ifdef SHADOWS
    vShadow = ShadowCoordinate(position.xyz, normal);
#endif
    PassUv();
}
#else
// The horizon is what makes paint look wet, and it blurs as the gloss falls.
vec3 Surroundings(vec3 ray, float gloss) {
    float aboveGround = clamp(0.5 + ray.y * mix(1.0, 14.0, gloss * gloss), 0.0, 1.0);
    return _ReflectionIntensity * mix(0.4 * _AmbientGround, 1.3 * Decode(SkyGradient(0.3 * ray.y)), aboveGround);
}

// A rational stand-in for a power of the cosine, with a soft skirt.
float Highlight(float cosine, float gloss) {
    float sharpness = mix(6.0, 220.0, gloss * gloss * gloss);
    float lobe = 1.0 / (1.0 + sharpness * (1.0 - cosine));
    return lobe * lobe * gloss * (0.15 + 0.012 * sharpness);
}

void main() {
    vec4 texel = BaseTexel();
    vec3 albedo = Decode(texel.rgb * vBase.rgb);
    float gloss = vBase.a;
    vec3 normal = normalize(vNormal.xyz);
    float facing = dot(normal, vToEye);
    vec3 ray = normalize(2.0 * facing * normal - vToEye);
    float sun = max(dot(normal, _SunDirection), 0.0);
#ifdef SHADOWS
    sun *= Sunlight(vShadow);
#endif

    float grazing = 1.0 - min(abs(facing), 1.0);
    grazing *= grazing;
    vec3 mirror = mix(vec3(gloss * (0.035 + 0.45 * grazing * grazing)), albedo, _Metallic);
    vec3 light = albedo * (1.0 - 0.75 * _Metallic) * (Ambient(normal) + _SunColor * sun) + Decode(_Emission);
#ifdef HAS_ProbeCube
    light += mirror * ProbeLight(ray, vWorld, gloss);
#else
    light += mirror * Surroundings(ray, gloss);
#endif
    light += mix(vec3(1.0), albedo, _Metallic) * _SunColor * min(4.0 * sun, 1.0) * Highlight(dot(ray, _SunDirection), gloss);
    oColor = vec4(WriteEncoded(ApplyFog(Encode(light), vNormal.w)), texel.a * _BaseColor.a);
}
#endif
