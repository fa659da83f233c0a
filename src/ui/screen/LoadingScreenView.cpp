/*
 * Switches the loading screen between its status display and a failure notice, driven by the
 * travel system's TravelFailed signal. A failure sets the exit code to failed; a way back that is
 * accepted sets it to success again and restores the status, so that a later failure can raise the
 * notice anew. Quitting only requests the end and leaves the code as it stands.
 */
#include "ui/screen/LoadingScreenView.h"

#include "core/travel/TravelSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/text/Label.h"

#include <cstdlib>

namespace Orvo::Velmora {

REFLECT(LoadingScreenView, Component) {
    FIELD(Status);
    FIELD(KeyControls);
    FIELD(PadControls);
    FIELD(FailureNotice);
    FIELD(FailureReason);
    FIELD(BackButton);
    FIELD(QuitButton);
}

void LoadingScreenView::OnWake() {
    const bool pad = Input::LastUsed() == InputKind::Pad;
    KeyControls->SetActive(!pad);
    PadControls->SetActive(pad);
    FailureNotice->SetActive(false);
    BackButton->Clicked.Add(this, &LoadingScreenView::GoBack);
    QuitButton->Clicked.Add(this, &LoadingScreenView::Quit);
    if (const Ref<TravelSystem> travel = TravelSystem::Instance()) {
        travel->TravelFailed.Add(this, &LoadingScreenView::ShowFailure);
        // Made for the notice, after the travel had failed.
        if (!travel->IsTravelling() && !travel->Failure().empty())
            ShowFailure(travel->Failure());
    }
}

void LoadingScreenView::ShowFailure(const std::string& failure) {
    // Closing the window now, or quitting, ends a game that could not go on.
    Runtime::Current().SetExitCode(EXIT_FAILURE);
    Status->SetActive(false);
    FailureNotice->SetActive(true);
    FailureReason->SetText(failure);
    const Ref<TravelSystem> travel = TravelSystem::Instance();
    // With no travel system, or no scene to go back to, the back button is hidden and Quit takes
    // the focus, so that keys and pads never start on a hidden button.
    const bool canGoBack = travel && travel->CanTravelBack();
    BackButton->Owner().SetActive(canGoBack);
    (canGoBack ? BackButton : QuitButton)->Select();
}

void LoadingScreenView::GoBack() {
    // When TravelBack returns false, the notice stays up and the exit code still tells of a
    // failure.
    if (const Ref<TravelSystem> travel = TravelSystem::Instance(); travel && travel->TravelBack()) {
        Runtime::Current().SetExitCode(EXIT_SUCCESS);
        FailureNotice->SetActive(false);
        Status->SetActive(true);
    }
}

void LoadingScreenView::Quit() {
    Runtime::Current().RequestQuit();
}

} // namespace Orvo::Velmora
