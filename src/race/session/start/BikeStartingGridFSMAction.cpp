/*
 * Walks the race's vehicle records when the state is entered and sets or clears the hold on each
 * bike, as Entering says. It finishes within the same call, so releasing the bikes takes another
 * run with Entering false.
 */
#include "platform/fsm/FsmAction.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "vehicle/VKZBike.h"

namespace Orvo::VKZ {

/// Holds every bike in neutral with the brake on, or lets them all go.
class BikeStartingGridFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        SetVehicleOnStartingGrid(*RaceGameState::Current()->GetRaceDataProvider<RaceDataProvider>(), Entering.Value());
        Finish();
    }

    FsmBool Entering{true};

private:
    static void SetVehicleOnStartingGrid(const RaceDataProvider& race, bool hold) {
        // Vehicles of another kind fail the cast and are left alone.
        for (const auto& record : race.GetVehicles())
            if (const Ref<VKZBike> bike = record->Vehicle().As<VKZBike>())
                bike->InputTranslator->SetForceNeutralAndHandbrake(hold);
    }
};

REFLECT(BikeStartingGridFSMAction, FsmAction) {
    FIELD(Entering);
}

} // namespace Orvo::VKZ
