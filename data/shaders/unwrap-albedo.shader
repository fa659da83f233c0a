// The livery baker's decals on a part's albedo: each vertex goes where its texture coordinates point in the target,
// and the batch's projectors, up to _BatchSize of the seven slots, throw their pictures, each tinted by its colour,
// onto the surfaces that face them, over what the target holds. A mask's red says where decals may go.
#include "include/common.glsl"

#pragma pass Forward
#pragma depth-test Always
#pragma depth-write Off
#pragma cull Off
#pragma blend One OneMinusSrcAlpha

varying vec3 vWorld;
varying vec3 vNormal;
varying vec2 vUv;

#ifdef VERTEX
void main() {
    vUv = aUv;
    vWorld = (Placement() * aPosition).xyz;
    vNormal = mat3(Placement()) * aNormal;
    gl_Position = vec4(aUv * 2.0 - 1.0, 0.0, 1.0);
}
#else
uniform float _BatchSize;
#ifdef HAS_MaskTexture
uniform sampler2D _MaskTexture;
#endif
uniform mat4 _ProjectorVP0;
uniform vec4 _ProjectorWSPosition0;
uniform vec4 _ProjectorRegion0;
uniform sampler2D _ProjectorAlbedo0;
uniform vec4 _ProjectorColor0;
uniform mat4 _ProjectorVP1;
uniform vec4 _ProjectorWSPosition1;
uniform vec4 _ProjectorRegion1;
uniform sampler2D _ProjectorAlbedo1;
uniform vec4 _ProjectorColor1;
uniform mat4 _ProjectorVP2;
uniform vec4 _ProjectorWSPosition2;
uniform vec4 _ProjectorRegion2;
uniform sampler2D _ProjectorAlbedo2;
uniform vec4 _ProjectorColor2;
uniform mat4 _ProjectorVP3;
uniform vec4 _ProjectorWSPosition3;
uniform vec4 _ProjectorRegion3;
uniform sampler2D _ProjectorAlbedo3;
uniform vec4 _ProjectorColor3;
uniform mat4 _ProjectorVP4;
uniform vec4 _ProjectorWSPosition4;
uniform vec4 _ProjectorRegion4;
uniform sampler2D _ProjectorAlbedo4;
uniform vec4 _ProjectorColor4;
uniform mat4 _ProjectorVP5;
uniform vec4 _ProjectorWSPosition5;
uniform vec4 _ProjectorRegion5;
uniform sampler2D _ProjectorAlbedo5;
uniform vec4 _ProjectorColor5;
uniform mat4 _ProjectorVP6;
uniform vec4 _ProjectorWSPosition6;
uniform vec4 _ProjectorRegion6;
uniform sampler2D _ProjectorAlbedo6;
uniform vec4 _ProjectorColor6;

// Adds the projector's picture to the premultiplied sum, where the point lies inside its volume and faces it.
void Over(inout vec4 sum, sampler2D picture, mat4 viewProjection, vec3 origin, vec4 region, vec4 tint) {
    vec4 projected = viewProjection * vec4(vWorld, 1.0);
    vec3 at = projected.xyz / projected.w;
    if (projected.w <= 0.0 || any(lessThan(at, vec3(0.0))) || any(greaterThan(at, vec3(1.0))))
        return;
    if (dot(vNormal, origin - vWorld) <= 0.0)
        return;
    vec4 texel = texture(picture, region.xy + at.xy * region.zw) * tint;
    sum = vec4(sum.rgb * (1.0 - texel.a) + texel.rgb * texel.a, sum.a + texel.a * (1.0 - sum.a));
}

void main() {
    vec4 sum = vec4(0.0);
    if (_BatchSize > 0.5)
        Over(sum, _ProjectorAlbedo0, _ProjectorVP0, _ProjectorWSPosition0.xyz, _ProjectorRegion0, _ProjectorColor0);
    if (_BatchSize > 1.5)
        Over(sum, _ProjectorAlbedo1, _ProjectorVP1, _ProjectorWSPosition1.xyz, _ProjectorRegion1, _ProjectorColor1);
    if (_BatchSize > 2.5)
        Over(sum, _ProjectorAlbedo2, _ProjectorVP2, _ProjectorWSPosition2.xyz, _ProjectorRegion2, _ProjectorColor2);
    if (_BatchSize > 3.5)
        Over(sum, _ProjectorAlbedo3, _ProjectorVP3, _ProjectorWSPosition3.xyz, _ProjectorRegion3, _ProjectorColor3);
    if (_BatchSize > 4.5)
        Over(sum, _ProjectorAlbedo4, _ProjectorVP4, _ProjectorWSPosition4.xyz, _ProjectorRegion4, _ProjectorColor4);
    if (_BatchSize > 5.5)
        Over(sum, _ProjectorAlbedo5, _ProjectorVP5, _ProjectorWSPosition5.xyz, _ProjectorRegion5, _ProjectorColor5);
    if (_BatchSize > 6.5)
        Over(sum, _ProjectorAlbedo6, _ProjectorVP6, _ProjectorWSPosition6.xyz, _ProjectorRegion6, _ProjectorColor6);
#ifdef HAS_MaskTexture
    sum *= texture(_MaskTexture, vUv).r;
#endif
    oColor = sum;
}
#endif
