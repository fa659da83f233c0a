/*
 * On entering its state, the action marks the process as failed, creates the view, wires the three
 * buttons to state-machine events and then fills the view in. Retrying or setting the file aside
 * puts the exit code back to success before the event is finished, whereas quitting leaves the
 * failure code standing. The created instance is kept until the state exits, which destroys it.
 */
#include "ui/screen/BootFailureView.h"

#include "platform/device/Application.h"
#include "platform/scene/Runtime.h"
#include "platform/ui/controls/Button.h"
#include "ui/localization/LocalizedText.h"

namespace Orvo::Velmora {

REFLECT(BootFailureView, Component) {
    FIELD(Reason);
    FIELD(SaveFolder);
    FIELD(RetryButton);
    FIELD(QuitButton);
    FIELD(SetAsideButton);
    FIELD(SetAsideHint);
}

REFLECT(ShowBootFailureFsmAction, FsmAction) {
    FIELD(View);
    FIELD(Failure);
    FIELD(CanSetAside);
    FIELD(RetryEvent);
    FIELD(QuitEvent);
    FIELD(SetAsideEvent);
}

void BootFailureView::Show(std::string_view failure, bool canSetAside) {
    // Without a language, the labels keep the words that they were written with.
    if (const Ref<LocalizationSystem> texts = LocalizationSystem::Instance(); texts && texts->Language().IsInvalid())
        for (const Ref<LocalizedTextLabel>& label : GetComponentsInChildren<LocalizedTextLabel>())
            label->SetTextId(ObjectId::Invalid);
    Reason->SetText(failure);
    SaveFolder->SetText(Application::PersistentDataFolder().string());
    SetAsideButton->Owner().SetActive(canSetAside);
    SetAsideHint->SetActive(canSetAside);
    // Retry takes the focus because it is offered in both cases, whereas the set-aside button may
    // just have been deactivated.
    RetryButton->Select();
}

void ShowBootFailureFsmAction::OnEnter() {
    Log::Warning("The boot failed: {}", Failure.Value());
    // Closing the window now, or quitting, ends a start that failed.
    Runtime::Current().SetExitCode(EXIT_FAILURE);
    m_instance = View->Instantiate(Owner());
    // Dereferenced without a check, so the template assigned to View must carry a BootFailureView
    // on its root object.
    BootFailureView& view = *m_instance->GetComponent<BootFailureView>();
    const auto goOn = [this](const FsmEvent& event) {
        Runtime::Current().SetExitCode(EXIT_SUCCESS);
        Finish(event);
    };
    view.RetryButton->Clicked.Add(this, [this, goOn] { goOn(RetryEvent); });
    view.SetAsideButton->Clicked.Add(this, [this, goOn] { goOn(SetAsideEvent); });
    view.QuitButton->Clicked.Add(this, [this] { Finish(QuitEvent); });
    view.Show(Failure.Value(), CanSetAside.Value());
}

} // namespace Orvo::Velmora
