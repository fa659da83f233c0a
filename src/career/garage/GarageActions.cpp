// The menu's steps in the garage: start and stop the showroom, and apply the kits that the player chose.
#include "career/garage/Garage.h"
#include "core/game/cast/VKZMainPlayerState.h"
#include "platform/fsm/InstantActions.h"

namespace Orvo::VKZ {

/// Starts the showroom's load loop when `Initialize` is true, and stops it when it is false or unset.
class SetupGarageFsmAction final : public FsmAction {
public:
    void OnEnter() override {
        const Ref<Garage> garage = Garage::Instance();
        if (!garage)
            return Finish();
        StartStep(Run(garage, Initialize.Value()));
    }

    FsmBool Initialize;

private:
    Step<> Run(Ref<Garage> garage, bool start) {
        co_await (start ? garage->Init() : garage->Uninit());
        Finish();
    }
};

REFLECT(SetupGarageFsmAction, FsmAction) {
    FIELD(Initialize);
}

class EvaluateGarageSelectionEmptyFsmAction final : public QuestionAction {
protected:
    bool Holds() const override {
        const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman();
        return !state || state->GarageSelectedInventoryItems.empty();
    }
};

REFLECT(EvaluateGarageSelectionEmptyFsmAction, QuestionAction) {}

class ClearGarageSelectionFsmAction final : public InstantAction {
protected:
    void Run() override {
        if (const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman())
            state->GarageSelectedInventoryItems.clear();
    }
};

REFLECT(ClearGarageSelectionFsmAction, InstantAction) {}

} // namespace Orvo::VKZ
