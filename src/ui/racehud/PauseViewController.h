// The pause. Its buttons are wired in its template; it shows the content-download widget beside them, so that a
// download can be followed while the race stands still.
#pragma once

#include "ui/views/ViewContainerController.h"

namespace Orvo::Velmora {

class PauseViewController final : public ViewContainerController {
public:
    Ref<ViewController> downloadWidget;

protected:
    void OnInit() override { ShowChild(downloadWidget, false); }
};

} // namespace Orvo::Velmora
