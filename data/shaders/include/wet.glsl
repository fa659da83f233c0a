// A wet surface: darkened and lit at the vertices like a matt one, under a film of water that mirrors the scene. The
// mirror image is the planar reflection's picture, looked up where the reflection's camera saw this point; where there
// is none (a texture that is transparent), the film mirrors the sky's colours instead.
//
// While no reflection is drawn (a level that has them off) there is no picture at all, and the film mirrors the sky
// alone. That changes slowly enough over the road to be worked out at the vertices, so that a pixel costs what a matt
// one does and one product more.
#pragma default _Wetness 0.7
#pragma default _Ripples 0.004

uniform vec3 _Emission;
uniform float _Wetness; // 0 to 1: how dark the surface gets, and how much it mirrors.
uniform float _Ripples; // How far, in the picture's width, the water's ripples shift what it mirrors.

uniform vec4 _ReflectionPlaneNormal;
#ifdef HAS_ReflectionTex
uniform sampler2D _ReflectionTex;
uniform mat4 _ReflectionViewProj;
uniform vec4 _ReflectionCameraPosition;
#endif

varying vec4 vLit; // Encoded, with the opacity.
#ifdef HAS_ReflectionTex
varying vec4 vWorld; // With the fog.
varying vec3 vNormal;
#else
varying vec4 vFilm; // The sky in the film, already weighed, and how much of the surface it hides.
varying float vFog;
#endif
#ifdef SHADOWS
varying vec3 vShaded;
varying vec3 vShadow;
#endif

// The film is level with the reflection's plane, whatever the road's slope under it.
vec3 FilmNormal() {
    return dot(_ReflectionPlaneNormal.xyz, _ReflectionPlaneNormal.xyz) > 0.5 ? _ReflectionPlaneNormal.xyz
                                                                             : vec3(0.0, 1.0, 0.0);
}

// How much of what lies under the film it hides, seen from the eye: more at a grazing angle.
float FilmCover(vec3 normal, vec3 toEye) {
    float facing = clamp(dot(normal, toEye), 0.0, 1.0);
    float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
    return clamp(_Wetness * (0.25 + 0.75 * fresnel), 0.0, 1.0);
}

// Encoded: what the film shows of the sky along the reflected ray.
vec3 SkyInFilm(vec3 normal, vec3 toEye) {
    vec3 ray = reflect(-toEye, normal);
    return SkyGradient(0.3 * max(ray.y, 0.0)) * sqrt(_ReflectionIntensity);
}

#ifdef VERTEX
void main() {
    vec4 position = Placement() * aPosition;
    vec3 normal = normalize(mat3(Placement()) * aNormal);
    vec4 base = VertexColor() * _BaseColor;
    vec3 albedo = Decode(base.rgb) * (1.0 - 0.6 * _Wetness);
    float sun = max(dot(normal, _SunDirection), 0.0);
    vec3 shaded = albedo * Ambient(normal) + Decode(_Emission);
    vLit = vec4(Encode(shaded + albedo * _SunColor * sun), base.a);
#ifdef SHADOWS
    vShaded = Encode(shaded);
    vShadow = ShadowCoordinate(position.xyz, normal);
#endif
    PassUv();
    gl_Position = _ViewProjection * position;
#ifdef HAS_ReflectionTex
    vWorld = vec4(position.xyz, FogDepth(gl_Position));
    vNormal = normal;
#else
    vFog = FogDepth(gl_Position);
    vec3 film = FilmNormal();
    vec3 toEye = normalize(_CameraPosition - position.xyz);
    float cover = FilmCover(film, toEye);
    vFilm = vec4(SkyInFilm(film, toEye) * cover, cover);
#endif
}
#else
#ifdef HAS_ReflectionTex
// Two crossed swells, enough to break the mirror's edges without a texture.
vec2 Ripple(vec2 at) {
    return vec2(sin(at.x * 1.7 + at.y * 0.6), sin(at.y * 1.9 - at.x * 0.8));
}
#endif

void main() {
    vec4 color = vLit;
#ifdef SHADOWS
    color.rgb = mix(vShaded, vLit.rgb, Sunlight(vShadow));
#endif
    color *= BaseTexel();

#ifdef HAS_ReflectionTex
    vec3 normal = FilmNormal();
    vec3 toEye = normalize(_CameraPosition - vWorld.xyz);
    vec4 clip = _ReflectionViewProj * vec4(vWorld.xyz, 1.0);
    vec2 uv = clip.xy / max(clip.w, 0.001) * 0.5 + 0.5 + _Ripples * Ripple(vWorld.xz);
    vec4 mirrored = texture(_ReflectionTex, clamp(uv, 0.0, 1.0));
    // The picture holds only for what lies in the plane: the plane is halfway between the eye and its mirror image.
    float height = dot(vWorld.xyz - 0.5 * (_CameraPosition + _ReflectionCameraPosition.xyz), normal);
    mirrored.a *= (1.0 - smoothstep(1.5, 4.0, abs(height))) * smoothstep(0.9, 0.98, dot(normalize(vNormal), normal));
    vec3 sky = SkyInFilm(normal, toEye);
    // Far from the mirrored eye the picture is too coarse to hold; there the sky's colours take over.
    float reach = 1.0 - clamp(distance(vWorld.xyz, _ReflectionCameraPosition.xyz) / 400.0, 0.0, 1.0);
    vec3 image = mix(sky, mirrored.rgb, mirrored.a * reach);
    color.rgb = mix(color.rgb, image, FilmCover(normal, toEye));
    oColor = vec4(WriteEncoded(ApplyFog(color.rgb, vWorld.w)), color.a);
#else
    color.rgb = color.rgb * (1.0 - vFilm.a) + vFilm.rgb;
    oColor = vec4(WriteEncoded(ApplyFog(color.rgb, vFog)), color.a);
#endif
}
#endif
