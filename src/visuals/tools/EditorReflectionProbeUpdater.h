// Keeps one reflection probe drawing its cube again and again, to preview what it captures while a circuit is laid out.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/ReflectionProbe.h"

namespace Orvo::Velmora {

class EditorReflectionProbeUpdater final : public Component {
public:
    /// Starts a new drawing when none has been started yet or the last has finished.
    void OnFrame() override;

    Ref<ReflectionProbe> Probe;
    bool Rendering = false;
    int RenderId = 0; ///< Of the drawing in progress.
};

} // namespace Orvo::Velmora
