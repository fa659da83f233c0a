/*
 * The base class turns events, and frames if so configured, into checks: it asks the subclass for
 * the current tier, stores it, and announces a change. The time attack subclass works out the tier
 * from the player's best lap, the track's target and the difficulty, which it gathers in Init.
 */
#include "race/providers/modes/TrophyDataProvider.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZGameDBSystem.h"
#include "race/events/RaceEvent.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"

namespace Orvo::Velmora {

REFLECT(HighScoreProviderBase, Component) {}

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

REFLECT(BaseTrophyDataProvider, BaseRaceDataProvider) {
    FIELD(checkOnUpdate);
    FIELD(checkEvent);
    FIELD(enableEvent);
    FIELD(disableEvent);
    FIELD(trophyTierChangedEvent);
}

REFLECT(TimeAttackTrophyDataProvider, BaseTrophyDataProvider) {
    FIELD(difficultySetting);
}

void BaseTrophyDataProvider::Init(RaceGameState&) {
    GameEvent::Register(enableEvent, this, &BaseTrophyDataProvider::OnEnableEvent);
    GameEvent::Register(disableEvent, this, &BaseTrophyDataProvider::OnDisableEvent);
    GameEvent::Register(checkEvent, this, &BaseTrophyDataProvider::OnCheckEvent);
}

void BaseTrophyDataProvider::Uninit() {
    GameEvent::Unregister(enableEvent, this, &BaseTrophyDataProvider::OnEnableEvent);
    GameEvent::Unregister(disableEvent, this, &BaseTrophyDataProvider::OnDisableEvent);
    GameEvent::Unregister(checkEvent, this, &BaseTrophyDataProvider::OnCheckEvent);
}

void BaseTrophyDataProvider::OnFrame() {
    if (checkOnUpdate)
        Check();
}

void BaseTrophyDataProvider::OnCheckEvent() {
    // The listener stays registered while the provider is disabled, so the state has to be tested
    // here.
    if (IsEnabled())
        Check();
}

void BaseTrophyDataProvider::Check() {
    const Trophy::Tier tier = CalculateTrophyTier();
    // The new tier is stored before the event goes out, so listeners read the current one. A
    // repeated result raises nothing, while a change in either direction does.
    if (std::exchange(TrophyTierWon, tier) != tier)
        GameEvent::RaiseIfSet(trophyTierChangedEvent);
}

void TimeAttackTrophyDataProvider::Init(RaceGameState& gameState) {
    const RaceEvent& race = Require(RaceEventUtils::GetSingleRaceEvent(gameState.RaceEvent));
    player = RacePlayerController::LocalHuman();
    timeDataProvider = gameState.GetRaceDataProvider<TimeDataProvider>();
    target = GameDBSystem::Instance()->GetTimeAttackTarget(race.Track->Id);
    // Read once, so a setting changed later does not affect the targets until the next Init.
    difficultyId = PlayerDataSystem::GetContainer<SettingsData>()->GetValue(difficultySetting);
    // Comes last, so that no event can start a check before the fields above are filled.
    BaseTrophyDataProvider::Init(gameState);
}

void TimeAttackTrophyDataProvider::OnDisableEvent() {
    // One last check before switching off, so that a best lap set since the previous check still
    // counts.
    Check();
    BaseTrophyDataProvider::OnDisableEvent();
}

Trophy::Tier TimeAttackTrophyDataProvider::CalculateTrophyTier() const {
    // Without a local player or a best lap there is no time to judge, and the tier is None.
    const std::optional<TimeSpan> best = player ? timeDataProvider->GetBestLap(player->GetVehicle()) : std::nullopt;
    return best ? target->GetTrophy(difficultyId, *best) : Trophy::Tier::None;
}

} // namespace Orvo::VKZ
