/*
 * Carries the race event over from the previous scene's state and looks after the data providers
 * below one root object. Init and Uninit pass through whatever providers the tree holds at that
 * moment, since the list is gathered anew on each call. The overtaking variant changes the local
 * player's lap data once the providers are initialised.
 */
#include "race/session/cast/RaceGameState.h"

#include "core/gamemode/PlayerState.h"
#include "core/travel/SceneSystem.h"
#include "race/events/RaceEvent.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/cast/RacePlayerController.h"

namespace Orvo::Velmora {

REFLECT(RaceGameState, GameState) {
    FIELD(DataProvidersRoot);
    FIELD(OnRewardsAssignSuccess);
    FIELD(OnRewardsAssignFailure);
}

Ref<RaceGameState> RaceGameState::Current() {
    return SceneSystem::CurrentGameStateAs<RaceGameState>();
}

void RaceGameState::CopyFrom(const GameState& other) {
    GameState::CopyFrom(other);
    TakeRaceEventOf(other);
}

void RaceGameState::SetResults(std::shared_ptr<VKZ::SessionRewards> rewards) {
    GameState::SetResults(std::move(rewards));
    // Read after the base class has taken the rewards, since the choice of event depends on what
    // it now holds.
    GameEvent::RaiseIfSet(Rewards() ? OnRewardsAssignSuccess : OnRewardsAssignFailure);
}

std::optional<int> RaceGameState::LocalHumanPlace() const {
    // The type is qualified because the member of the same name hides it here.
    const std::shared_ptr<Velmora::RaceEvent> race = RaceEventUtils::GetSingleRaceEvent(RaceEvent);
    const Ref<PlayerController> human = race ? SceneSystem::Instance()->GetLocalHumanPlayerController(0) : nullptr;
    if (!human || !human->PlayerState)
        return std::nullopt;
    const std::shared_ptr<RaceEventCompetitor> competitor = race->GetCompetitor(human->PlayerState->GUID);
    // Index 0 is a valid place. A human who is not among the competitors gives -1, which becomes
    // no value, as does one without a result.
    const int place = competitor ? IndexOfResult(race->GetResults(), competitor->Id) : -1;
    return place >= 0 ? std::optional(place) : std::nullopt;
}

void RaceGameState::Init() {
    for (const Ref<BaseRaceDataProvider>& provider : GetAllRaceDataProviders())
        provider->Init(*this);
}

void RaceGameState::Uninit() {
    for (const Ref<BaseRaceDataProvider>& provider : GetAllRaceDataProviders())
        provider->Uninit();
}

std::vector<Ref<BaseRaceDataProvider>> RaceGameState::GetAllRaceDataProviders() const {
    return DataProvidersRoot->GetComponentsInChildren<BaseRaceDataProvider>();
}

Ref<Component> RaceGameState::FindProvider(std::string_view name) const {
    // Goes by the name of the object, not of the provider, and the first match in tree order wins.
    for (const Ref<BaseRaceDataProvider>& provider : GetAllRaceDataProviders())
        if (provider->ObjectName() == name)
            return provider;
    return nullptr;
}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

REFLECT(LapsRaceGameState, RaceGameState) {}
REFLECT(TutorialRaceGameState, RaceGameState) {}
REFLECT(OvertakeRaceGameState, RaceGameState) {}

void OvertakeRaceGameState::Init() {
    // The providers must be initialised before the vehicle's data is changed. This needs a local
    // human who already has a vehicle, and a RaceDataProvider on the root itself, as the lookup
    // does not go below it.
    RaceGameState::Init();
    const Ref<Vehicle> vehicle = RacePlayerController::LocalHuman()->GetVehicle();
    GetRaceDataProvider<RaceDataProvider>()->GetVehicleData(vehicle)->SetNegativeLapValue();
}

} // namespace Orvo::VKZ
