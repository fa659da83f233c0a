// The progress of every download of the run, in the top bar: it shows itself while anything downloads, with the share
// done, and hides when all have succeeded. A failed label lights its error icon, whose button opens a view with a
// retry; the error stays lit until the retry.
#pragma once

#include "core/events/GameEvent.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "ui/views/ViewContainerController.h"

namespace Orvo::Velmora {

class DownloadWidget final : public ViewContainerController {
public:
    void OnResolutionGlobalProgress(GameEvent& progress);
    void OnResolutionGlobalSuccess(GameEvent&);
    void OnResolutionGlobalFail(GameEvent&);
    void OnResolutionFail(GameEvent&);

    void OnErrorButtonPressed();
    void OnRetryButtonPressed();
    void OnCancelButtonPressed();

    Asset<GameEvent> resolutionGlobalProgressEvent; ///< Carries a ProgressEvent.
    Asset<GameEvent> resolutionGlobalSuccessEvent;
    Asset<GameEvent> resolutionGlobalFailEvent;
    Asset<GameEvent> resolutionSingleFailEvent;
    Ref<ViewController> rootView;
    Ref<UI::Label> progressLabel;
    ObjectId progressTextId; ///< A pattern with the percentage as {0}.
    Ref<UI::Slider> progressBar;
    Ref<UI::Button> errorButton;
    Ref<UI::Image> errorIcon;
    Ref<ViewController> errorView;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    void ShowRoot();
    void ShowError(bool lit, float seconds);

    std::string progressFormatText;
};

} // namespace Orvo::Velmora
