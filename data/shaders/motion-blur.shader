// Blurs each pixel along the way it moved on the screen since the last frame, as the camera's motion and the depth
// tell it; whatever the mask marks as sharp (0) stays sharp. Without "ENABLE_CAMERAMOTION" nothing says how pixels
// moved, and the picture is only copied.
#include "include/blit-source.glsl"

#if defined(_SAMPLECOUNT_ULTRA)
#define SAMPLES 24
#elif defined(_SAMPLECOUNT_VERY_HIGH)
#define SAMPLES 16
#elif defined(_SAMPLECOUNT_HIGH)
#define SAMPLES 12
#elif defined(_SAMPLECOUNT_LOW)
#define SAMPLES 6
#elif defined(_SAMPLECOUNT_VERY_LOW)
#define SAMPLES 4
#else
#define SAMPLES 8
#endif

#ifdef DEPTH_SCALE
flat varying vec4 vClipToDepth; // Gives one over the distance along the view from a point of clip space.
#endif

#pragma pass Blur
#ifdef VERTEX
void main() {
    vUv = BlitUv();
#ifdef DEPTH_SCALE
    vClipToDepth = transpose(inverse(_ViewProjection))[3];
#endif
    gl_Position = aPosition;
}
#else
uniform mat4 _CurrentToPreviousViewProjectionMatrix;
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _BlurMask;
uniform float _DepthScale;       // The blur halves at 100 metres over this.
uniform float _MaxPixelVelocity; // The longest streak, in pixels of the source.
uniform vec4 _DitherData;        // The strength of the jitter along a streak, and where the streak begins

// 1 where the picture may blur, 0 where it must stay sharp.
float MaskAt(vec2 uv) {
#ifdef ALPHA_MOTION_MASK
    return textureLod(_BlitTex, uv, 0.0).a;
#else
    return textureLod(_BlurMask, uv, 0.0).r;
#endif
}

float Noise(vec2 pixel) { return fract(52.9829189 * fract(dot(pixel, vec2(0.06711056, 0.00583715)))); }

void main() {
#ifdef ENABLE_CAMERAMOTION
    vec4 centre = ReadSource(vUv);
    vec4 clip = vec4(vUv * 2.0 - 1.0, textureLod(_CameraDepthTexture, vUv, 0.0).r * 2.0 - 1.0, 1.0);
    vec4 previous = _CurrentToPreviousViewProjectionMatrix * clip;
    // Nothing moves that lay behind the camera of the last frame.
    vec2 velocity = (vUv - (previous.xy / previous.w * 0.5 + 0.5)) * step(0.0, previous.w);
#ifdef ALPHA_MOTION_MASK
    float scale = centre.a;
#else
    float scale = MaskAt(vUv);
#endif
#ifdef DEPTH_SCALE
    scale /= 1.0 + abs(1.0 / dot(vClipToDepth, clip)) * 0.01 * _DepthScale;
#ifdef _DEBUG_DEPTH_SCALE
    oColor = vec4(vec3(WriteEncoded(vec3(scale))), 1.0);
    return;
#endif
#endif
    velocity *= scale;
    float pixels = length(velocity * _BlitTexelSize.zw);
    velocity *= min(1.0, _MaxPixelVelocity / max(pixels, 1e-5));
    pixels = min(pixels, _MaxPixelVelocity);
    // What hardly moves costs no more reads; a streak takes one every three pixels or so, up to the sample count. The
    // loop's end is not known to the compiler, which then keeps it a loop and does not run the reads of all samples
    // for every pixel.
    int count = pixels < 0.5 ? 0 : min(SAMPLES, int(ceil(pixels / 3.0)) + 1);
#ifdef ENABLE_DITHER
    float start = Noise(gl_FragCoord.xy) * _DitherData.x + 0.5 * (1.0 - _DitherData.x);
    float offset = _DitherData.y;
#else
    float start = 0.5;
    float offset = 0.5;
#endif
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (int i = 0; i < count; ++i) {
        vec2 uv = vUv + velocity * ((float(i) + start) / float(count) - offset);
#ifdef NO_GHOSTING
        float weight = MaskAt(uv); // What stays sharp is not smeared over its surroundings.
#else
        float weight = 1.0;
#endif
        sum += ReadSource(uv) * weight;
        weights += weight;
    }
    vec4 blurred = weights > 0.0 ? sum / weights : centre;
    oColor = vec4(WriteLight(blurred.rgb), centre.a);
#else
    oColor = SourceToTarget(textureLod(_BlitTex, vUv, 0.0));
#endif
}
#endif
