/*
 * Turns the content system's four download events into the state of a progress view and an error
 * icon. OnInit registers the handlers and then reads the system's current state, since downloads
 * may have begun or failed before the widget existed. Progress shows the root view and global
 * success hides it, while a single failure lights the error button, which toggles a view with
 * retry and cancel. The error and the progress are kept apart, so one can change without the
 * other.
 */
#include "screens/downloads/DownloadWidget.h"

#include "content/labels/AddressablesSystem.h"
#include "content/labels/ProgressEvent.h"
#include "screens/common/ScreenText.h"

namespace Orvo::Velmora {

REFLECT(DownloadWidget, ViewContainerController) {
    FIELD(resolutionGlobalProgressEvent);
    FIELD(resolutionGlobalSuccessEvent);
    FIELD(resolutionGlobalFailEvent);
    FIELD(resolutionSingleFailEvent);
    FIELD(rootView);
    FIELD(progressLabel);
    FIELD(progressTextId);
    FIELD(progressBar);
    FIELD(errorButton);
    FIELD(errorIcon);
    FIELD(errorView);
    METHOD(OnErrorButtonPressed);
    METHOD(OnRetryButtonPressed);
    METHOD(OnCancelButtonPressed);
}

namespace {

constexpr float ErrorFadeSeconds = 0.3f;

bool IsUp(const ViewController& view) {
    return view.State() == ViewController::ViewState::Showing || view.State() == ViewController::ViewState::Shown;
}

// Hiding counts as down and Showing as up, so a view in mid-transition is judged by where it is
// heading.
bool IsDown(const ViewController& view) {
    return view.State() == ViewController::ViewState::Hiding || view.State() == ViewController::ViewState::Hidden;
}

} // namespace

void DownloadWidget::OnInit() {
    ViewContainerController::OnInit();
    VKZ::Localized(progressTextId, progressFormatText);
    GameEvent::Register(resolutionGlobalProgressEvent, this, &DownloadWidget::OnResolutionGlobalProgress);
    GameEvent::Register(resolutionGlobalSuccessEvent, this, &DownloadWidget::OnResolutionGlobalSuccess);
    GameEvent::Register(resolutionGlobalFailEvent, this, &DownloadWidget::OnResolutionGlobalFail);
    GameEvent::Register(resolutionSingleFailEvent, this, &DownloadWidget::OnResolutionFail);
    const Ref<AddressablesSystem> content = AddressablesSystem::Instance();
    // Zero seconds sets the icon at once: an error from before this view opened is a state to
    // show, not news to fade in.
    ShowError(content && content->AnyErrors(), 0.0f);
    if (content && content->IsResolvingAny())
        ShowRoot();
    // The label stays off until the first progress event brings a figure to write, even when the
    // root is shown here.
    if (progressLabel)
        progressLabel->SetEnabled(false);
    if (progressBar)
        progressBar->SetValue(0.0f);
}

// Each Register in OnInit needs its match here, or an event could call a widget that has been
// taken down.
void DownloadWidget::OnUnInit() {
    GameEvent::Unregister(resolutionGlobalProgressEvent, this, &DownloadWidget::OnResolutionGlobalProgress);
    GameEvent::Unregister(resolutionGlobalSuccessEvent, this, &DownloadWidget::OnResolutionGlobalSuccess);
    GameEvent::Unregister(resolutionGlobalFailEvent, this, &DownloadWidget::OnResolutionGlobalFail);
    GameEvent::Unregister(resolutionSingleFailEvent, this, &DownloadWidget::OnResolutionFail);
    ViewContainerController::OnUnInit();
}

// Progress events come in repeatedly; the guard keeps each from starting the show again.
void DownloadWidget::ShowRoot() {
    if (rootView && !IsUp(*rootView))
        ShowChild(rootView, false);
}

void DownloadWidget::ShowError(bool lit, float seconds) {
    if (errorIcon)
        errorIcon->CrossFadeAlpha(lit ? 1.0f : 0.0f, seconds);
    if (errorButton)
        errorButton->SetInteractable(lit);
}

// An event of another type reads as no progress. A completion of 0.25 writes 25 into the pattern
// and sets the bar to 0.25.
void DownloadWidget::OnResolutionGlobalProgress(GameEvent& event) {
    const auto* progress = dynamic_cast<const ProgressEvent*>(&event);
    const float completion = progress ? progress->Completion : 0.0f;
    ShowRoot();
    if (progressLabel) {
        progressLabel->SetEnabled(true);
        progressLabel->SetText(VKZ::FormatPattern(progressFormatText, VKZ::WholeNumber(completion * 100.0)));
    }
    if (progressBar)
        progressBar->SetValue(completion);
}

void DownloadWidget::OnResolutionGlobalSuccess(GameEvent&) {
    if (rootView && !IsDown(*rootView))
        HideChild(rootView, false);
}

// Clears the figures but leaves the root view up. The icon is not lit here: that comes from the
// single-failure event.
void DownloadWidget::OnResolutionGlobalFail(GameEvent&) {
    if (progressLabel)
        progressLabel->SetEnabled(false);
    if (progressBar)
        progressBar->SetValue(0.0f);
}

void DownloadWidget::OnResolutionFail(GameEvent&) {
    ShowError(true, ErrorFadeSeconds);
}

void DownloadWidget::OnErrorButtonPressed() {
    if (!errorView)
        return;
    // A press while the view is still hiding brings it back, since IsUp is false by then.
    if (IsUp(*errorView))
        HideChild(errorView, false);
    else
        ShowChild(errorView, false);
}

void DownloadWidget::OnRetryButtonPressed() {
    if (errorView)
        HideChild(errorView, false);
    // Put out before the retry starts, so that a failure raised during the call can light the icon
    // again.
    ShowError(false, 0.0f);
    if (const Ref<AddressablesSystem> content = AddressablesSystem::Instance())
        content->RetryFailedDependencyResolution();
}

// Closes the view only: the icon stays lit and its button usable, so the retry can still be
// reached later.
void DownloadWidget::OnCancelButtonPressed() {
    if (errorView)
        HideChild(errorView, false);
}

} // namespace Orvo::Velmora
