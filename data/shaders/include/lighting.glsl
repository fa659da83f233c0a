// The sun, the sky, shadows and haze, as the pipeline publishes them for each camera.
#pragma default Uber_ShadowsData 0.1 0.3 0.5 0
#pragma default _ReflectionIntensity 1

uniform vec3 _CameraPosition;
uniform vec3 _SunDirection;  // Towards the sun.
uniform vec3 _SunColor;      // This and the ambient colours are linear.
uniform vec3 _AmbientSky;
uniform vec3 _AmbientGround;
uniform vec3 _Zenith;        // This, the horizon and the fog are encoded.
uniform vec3 _Horizon;
uniform float _ReflectionIntensity; // Of the sky in glossy surfaces.
uniform vec4 _FogColor;      // Alpha is the greatest opacity.
uniform vec3 _FogRange;      // Depth * x + y runs from 0 to 1 through linear fog; z is 1 or 2 for exponential kinds.

// The sky is brighter on the sun's side, which keeps two walls in shade apart.
vec3 Ambient(vec3 normal) {
    float side = 1.1 + 0.3 * dot(normal.xz, _SunDirection.xz + 0.5 * vec2(-_SunDirection.z, _SunDirection.x));
    return mix(_AmbientGround, _AmbientSky, 0.5 + 0.5 * normal.y) * (side - 0.1 * normal.y);
}

// Encoded, for the sine of the angle above the horizon.
vec3 SkyGradient(float height) {
    float low = 1.0 - clamp(height, 0.0, 1.0);
    low *= low;
    return mix(_Zenith, _Horizon, low * low);
}

// Linear in depth, so that it interpolates exactly over the largest triangle.
float FogDepth(vec4 clipPosition) { return clipPosition.w * _FogRange.x + _FogRange.y; }

vec3 ApplyFog(vec3 encoded, float fogDepth) {
    float fog;
    if (_FogRange.z < 0.5) {
        fog = clamp(fogDepth, 0.0, 1.0);
        fog *= 2.0 - fog;
    } else {
        float thickness = max(fogDepth, 0.0);
        fog = 1.0 - exp(-(_FogRange.z > 1.5 ? thickness * thickness : thickness));
    }
    return mix(encoded, _FogColor.rgb, fog * _FogColor.a);
}

#ifdef SHADOWS
uniform mat4 _WorldToShadow;
uniform highp sampler2DShadow _ShadowMap;
uniform vec4 Uber_ShadowsData; // The light that is left in shadow; where, from the map's centre, fading starts and ends.

// Looking up a little off the surface keeps it from shadowing itself.
vec3 ShadowCoordinate(vec3 position, vec3 normal) {
    return (_WorldToShadow * vec4(position + 0.04 * normal, 1.0)).xyz;
}

float Sunlight(vec3 coordinate) {
    vec2 offCentre = abs(coordinate.xy - 0.5);
    float fadeWidth = max(Uber_ShadowsData.z - Uber_ShadowsData.y, 0.001);
    float faded = clamp((max(offCentre.x, offCentre.y) - Uber_ShadowsData.y) / fadeWidth, 0.0, 1.0);
    return mix(textureLod(_ShadowMap, coordinate, 0.0), 1.0, max(faded, Uber_ShadowsData.x));
}
#endif
