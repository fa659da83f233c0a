#include "ui/screen/BootFailureView.h"

#include "platform/device/Application.h"
#include "platform/ui/controls/Button.h"
#include "ui/localization/LocalizedText.h"

namespace Orvo::Velmora {

REFLECT(BootFailureView, Component) {
    FIELD(Reason);
    FIELD(SaveFolder);
    FIELD(RetryButton);
    FIELD(QuitButton);
}

REFLECT(ShowBootFailureFsmAction, FsmAction) {
    FIELD(View);
    FIELD(Failure);
    FIELD(RetryEvent);
    FIELD(QuitEvent);
}

void BootFailureView::Show(std::string_view failure) {
    // Without a language, the labels keep the words that they were written with.
    if (const Ref<LocalizationSystem> texts = LocalizationSystem::Instance(); texts && texts->Language().IsInvalid())
        for (const Ref<LocalizedTextLabel>& label : GetComponentsInChildren<LocalizedTextLabel>())
            label->SetTextId(ObjectId::Invalid);
    Reason->SetText(failure);
    SaveFolder->SetText(Application::PersistentDataFolder().string());
    RetryButton->Select();
}

void ShowBootFailureFsmAction::OnEnter() {
    Log::Warning("The boot failed: {}", Failure.Value());
    m_instance = View->Instantiate(Owner());
    BootFailureView& view = *m_instance->GetComponent<BootFailureView>();
    view.RetryButton->Clicked.Add(this, [this] { Finish(RetryEvent); });
    view.QuitButton->Clicked.Add(this, [this] { Finish(QuitEvent); });
    view.Show(Failure.Value());
}

} // namespace Orvo::Velmora
