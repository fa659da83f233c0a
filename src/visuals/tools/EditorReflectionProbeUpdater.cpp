/*
 * Polls the probe on each frame and asks for another render only once the one under RenderId
 * reports finished.
 */
#include "visuals/tools/EditorReflectionProbeUpdater.h"

namespace Orvo::Velmora {

REFLECT(EditorReflectionProbeUpdater, Component) {
    FIELD(Probe);
    FIELD(Rendering);
    FIELD(RenderId);
}

void EditorReflectionProbeUpdater::OnFrame() {
    if (!Probe || (Rendering && !Probe->IsFinishedRendering(RenderId)))
        return;
    RenderId = Probe->RenderProbe();
    Rendering = true;
}

} // namespace Orvo::Velmora
