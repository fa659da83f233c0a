// Lit at the vertices: a pixel costs one fetch, one product and the fog.

uniform vec3 _Emission;

varying vec4 vLit; // Encoded, with the opacity.
varying float vFog;
#ifdef SHADOWS
varying vec3 vShaded;
varying vec3 vShadow;
#endif

#ifdef VERTEX
void main() {
    vec4 position = Placement() * aPosition;
    vec3 normal = normalize(mat3(Placement()) * aNormal);
    vec4 base = VertexColor() * _BaseColor;
    vec3 albedo = Decode(base.rgb);
#ifdef FOLIAGE
    float sun = 0.45 + 0.4 * dot(normal, _SunDirection);
#else
    float sun = max(dot(normal, _SunDirection), 0.0);
#endif
    vec3 shaded = albedo * Ambient(normal) + Decode(_Emission);
    vLit = vec4(Encode(shaded + albedo * _SunColor * sun), base.a);
#ifdef SHADOWS
    vShaded = Encode(shaded);
    vShadow = ShadowCoordinate(position.xyz, normal);
#endif
    PassUv();
    gl_Position = _ViewProjection * position;
    vFog = FogDepth(gl_Position);
}
#else
void main() {
    vec4 color = vLit;
#ifdef SHADOWS
    color.rgb = mix(vShaded, vLit.rgb, Sunlight(vShadow));
#endif
    color *= BaseTexel();
    oColor = vec4(WriteEncoded(ApplyFog(color.rgb, vFog)), color.a);
}
#endif
