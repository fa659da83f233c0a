#include "platform/fsm/FsmAction.h"
#include "ui/localization/LocalizationSelector.h"
#include "ui/localization/LocalizationSystem.h"

namespace Orvo::Velmora {

/// A step of the boot: activates the selector below the localization system, and waits for its language, so that no
/// label is ever seen without its text.
class SelectLanguageFsmAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Select()); }

    FsmEvent FailEvent;

private:
    Step<> Select() {
        const Ref<LocalizationSystem> system = LocalizationSystem::Instance();
        if (const auto selector = system ? system->GetComponentInChildren<LocalizationSelector>(true) : nullptr) {
            selector->Owner().SetActive(true);
            co_await NextFrame();
            co_await WaitWhile([system] { return system->IsLoading(); });
        }
        Finish(system && !system->Language().IsInvalid() ? FsmEvent() : FailEvent);
    }
};

REFLECT(SelectLanguageFsmAction, FsmAction) {
    FIELD(FailEvent);
}

} // namespace Orvo::Velmora
