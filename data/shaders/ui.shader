// Pictures and plain shapes of the user interface.
#include "include/overlay.glsl"

#pragma pass Forward
#ifdef FRAGMENT
void main() {
    vec4 color = vColor;
#ifdef HAS_BaseMap
    color *= texture(_BaseMap, vUv);
#endif
    oColor = vec4(WriteEncoded(color.rgb), color.a);
}
#endif
