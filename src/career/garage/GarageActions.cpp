// The menu's steps in the garage: start and stop the showroom, and apply the kits that the player chose.
#include "career/garage/Garage.h"
#include "career/garage/GarageAspect.h"
#include "career/garage/VKZDBOnlineInventoryItem.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/online/GameFunctionCall.h"
#include "db/VKZGameDBSystem.h"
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

/// Whether no catalog has been read since the boot: the inventory's kits are made of the catalog's items, and the
/// garage reads the catalog once before the inventory.
class EvaluateStoreCatalogEmptyFsmAction final : public QuestionAction {
protected:
    bool Holds() const override { return GameDBSystem::Instance()->OnlineStoreItemsTable()->GetCount() == 0; }
};

REFLECT(EvaluateStoreCatalogEmptyFsmAction, QuestionAction) {}

class ClearGarageSelectionFsmAction final : public InstantAction {
protected:
    void Run() override {
        if (const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman())
            state->GarageSelectedInventoryItems.clear();
    }
};

REFLECT(ClearGarageSelectionFsmAction, InstantAction) {}

/// Applies the kits that the player chose, in order, through the backend. The selection, the inventory and the profile
/// stay as they are: the flow clears the one and refreshes the others.
class GarageApplyItemsFsmAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Apply()); }

    FsmEvent SuccessEvent;
    FsmEvent ErrorEvent;

private:
    Step<> Apply() {
        UseItemArguments arguments;
        if (const Ref<VKZMainPlayerState> state = VKZMainPlayerState::OfLocalHuman())
            for (const Asset<VKZDBOnlineInventoryItem>& item : state->GarageSelectedInventoryItems)
                arguments.ItemIds.push_back(item->RemoteId);
        const auto result = std::make_shared<AspectOperationResult>();
        const Ref<OnlineSystem> online = OnlineSystem::Instance();
        const Ref<GarageAspect> garage = online ? online->GetAspect<GarageAspect>() : nullptr;
        if (garage) {
            co_await garage->UseInventoryItem(LoggedInTitleId(), std::move(arguments), result);
        } else {
            result->Success = false;
            result->Error = AspectError{.Error = "The online system has no garage"};
        }
        if (!result->Success)
            Log::Warning("The kits could not be applied: {0}", result->ToString());
        Finish(result->Success ? SuccessEvent : ErrorEvent);
    }
};

REFLECT(GarageApplyItemsFsmAction, FsmAction) {
    FIELD(SuccessEvent);
    FIELD(ErrorEvent);
}

} // namespace Orvo::VKZ
