/*
 * Writes one distance per layer into the camera, and does nothing when no camera is set.
 */
#include "render/pipeline/LayerCullDistances.h"

namespace Orvo::Utils {

REFLECT(LayerCullDistances::CullDistanceSetting) {
    FIELD(Layers);
    FIELD(Distance);
}
REFLECT(LayerCullDistances, Component) {
    FIELD(Camera);
    FIELD(DefaultDistance);
    FIELD(Settings);
}

void LayerCullDistances::ApplyCullDistances() const {
    if (!Camera)
        return;
    // Filling first gives the default to layers that no setting names, and wipes distances left
    // from before.
    Camera->LayerCullDistances.fill(DefaultDistance);
    for (const CullDistanceSetting& setting : Settings)
        for (int layer = 0; layer < Layer::Count; ++layer)
            if (setting.Layers.Contains(layer))
                Camera->LayerCullDistances[layer] = setting.Distance;
}

} // namespace Orvo::Utils
