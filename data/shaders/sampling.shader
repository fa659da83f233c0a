// Shrinks a picture to a quarter of its width: four bilinear fetches average sixteen texels.
#include "include/blit.glsl"

#pragma pass Box
#ifdef FRAGMENT
void main() {
    vec4 reach = _BlitTexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
    vec4 mean = 0.25 * (ReadSource(vUv + reach.xy) + ReadSource(vUv + reach.zy) + ReadSource(vUv + reach.xw) +
                        ReadSource(vUv + reach.zw));
    oColor = vec4(WriteLight(mean.rgb), mean.a);
}
#endif
