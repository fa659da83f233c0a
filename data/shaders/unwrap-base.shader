// The livery baker's first draw of a part: each vertex goes where its texture coordinates point in the target, so the
// part's own albedo is painted anew, tinted. A mask's red, green and blue say where _TintColor1, 2 and 3 go; under
// ALPHA_MASK the albedo's own alpha says where _TintColor1 goes, and there is no mask.
#include "include/common.glsl"

#pragma pass Forward
#pragma depth-test Always
#pragma depth-write Off
#pragma cull Off
#pragma default _TintColor1 1 1 1 1
#pragma default _TintColor2 1 1 1 1
#pragma default _TintColor3 1 1 1 1

varying vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv;
    gl_Position = vec4(aUv * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform sampler2D _BaseTexture;
uniform vec4 _TintColor1;
#if defined(HAS_MaskTexture) && !defined(ALPHA_MASK)
uniform sampler2D _MaskTexture;
uniform vec4 _TintColor2;
uniform vec4 _TintColor3;
#endif

void main() {
    vec4 albedo = texture(_BaseTexture, vUv);
#if defined(ALPHA_MASK)
    vec3 tint = mix(vec3(1.0), _TintColor1.rgb, albedo.a);
#elif defined(HAS_MaskTexture)
    vec3 mask = texture(_MaskTexture, vUv).rgb;
    vec3 tint = mix(vec3(1.0), _TintColor1.rgb, mask.r) * mix(vec3(1.0), _TintColor2.rgb, mask.g) *
                mix(vec3(1.0), _TintColor3.rgb, mask.b);
#else
    vec3 tint = _TintColor1.rgb;
#endif
    oColor = vec4(albedo.rgb * tint, 1.0);
}
#endif
