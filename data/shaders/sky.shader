// The sky: a gradient, the sun, and one layer of cloud. It is drawn last, at the far plane, where nothing covers it.
#include "include/common.glsl"
#include "include/lighting.glsl"

#pragma pass Forward
#pragma cull Off
#pragma depth-write Off

varying vec3 vRay;

#ifdef VERTEX
uniform mat4 _ClipToRay;

void main() {
    vRay = (_ClipToRay * vec4(aPosition.xy, -1.0, 1.0)).xyz;
    gl_Position = vec4(aPosition.xy, 1.0, 1.0);
}
#else
uniform sampler2D _Clouds;
uniform vec2 _CloudParameters; // Cover, and drift in tiles.

void main() {
    vec3 ray = normalize(vRay);
    float height = max(ray.y, 0.0);
    float fromSun = 1.0 - dot(ray, _SunDirection);
    vec3 sunColor = Encode(_SunColor);
    float halo = 0.3 / (1.0 + 30.0 * fromSun);
    float disc = 3.0 * clamp(2.0 - 9000.0 * fromSun, 0.0, 1.0);
    vec3 sky = SkyGradient(height) + sunColor * (halo + disc);

    // The layer curves down to the horizon, where haze takes it. It is never seen small enough to need a mipmap.
    vec2 density = textureLod(_Clouds, ray.xz * (0.16 / (height + 0.14)) + _CloudParameters.y, 0.0).rg;
    vec2 excess = density - mix(0.85, 0.2, _CloudParameters.x);
    float cover = clamp(5.5 * excess.r, 0.0, 1.0) * min(9.0 * height, 1.0);
    float thickness = clamp(3.2 * (1.6 * excess.g - 0.6 * excess.r) - 0.15, 0.0, 1.0);
    vec3 sunlit = 0.4 * _Horizon + sunColor * (0.66 + halo);
    vec3 cloud = mix(sunlit, 0.62 * _Horizon + 0.22 * sunColor, thickness);
    sky = mix(sky, cloud, cover * (2.0 - cover));

#ifdef OVERCAST
    // One grey layer from horizon to horizon, lightest where the haze is.
    float grey = 0.8 * dot(sky, vec3(0.3, 0.55, 0.15));
    sky = mix(vec3(grey), _FogColor.rgb, 0.4 + 0.4 * (1.0 - height));
#endif
    float haze = _FogColor.a * max(1.0 - 14.0 * height, 0.0);
    oColor = vec4(WriteEncoded(mix(sky, _FogColor.rgb, haze * haze)), 1.0);
}
#endif
