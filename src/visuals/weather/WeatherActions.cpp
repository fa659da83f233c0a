// The race graph's action that dresses the track for the weather and time of day of the race being run.
#include "platform/fsm/FsmAction.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RaceGameState.h"
#include "visuals/weather/WeatherSystem.h"

namespace Orvo::VKZ {

/// Finishes when the track is dressed; at once without a weather system or a race.
class VKZConfigureWeatherPlayerFSMAction final : public FsmAction {
public:
    void OnEnter() override {
        const Ref<WeatherSystem> weather = WeatherSystem::Instance();
        const Ref<RaceGameState> state = RaceGameState::Current();
        const std::shared_ptr<RaceEvent> race = state ? RaceEventUtils::GetSingleRaceEvent(state->RaceEvent) : nullptr;
        if (!weather || !race) {
            Finish();
            return;
        }
        weather->PlayerInit(race->Weather, race->TimeOfDay, [self = Ref<VKZConfigureWeatherPlayerFSMAction>(this)] {
            if (self)
                self->Finish();
        });
    }
};

REFLECT(VKZConfigureWeatherPlayerFSMAction, FsmAction) {}

} // namespace Orvo::VKZ
