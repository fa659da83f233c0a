/*
 * Lists the parameters of BloomSettings for reflection and adds no behaviour of its own.
 */
#include "render/postprocess/BloomSettings.h"

namespace Orvo::Velmora {

REFLECT(BloomSettings, PostProcessSettings) {
    FIELD(Iterations);
    FIELD(Threshold);
    FIELD(SoftThreshold);
    FIELD(Intensity);
    FIELD(Clamp);
    FIELD(LensDirt);
    FIELD(LensDirtTexture);
    FIELD(LensDirtIntensity);
}

} // namespace Orvo::Velmora
