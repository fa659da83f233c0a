// The trophy that the player would win now, for the display. The one that is kept is decided from the race's result.
#pragma once

#include "core/settings/SettingsVariable.h"
#include "db/Trophy.h"
#include "race/providers/BaseRaceDataProvider.h"

namespace Orvo::Velmora {

class RacePlayerController;
class TimeDataProvider;

/// A base for modes whose score is a number.
class HighScoreProviderBase : public Component {
public:
    virtual bool IsFirstScoreBetter(int first, int second) const = 0;
    virtual int GetScore() const = 0;
};

} // namespace Orvo::Velmora

namespace Orvo::VKZ {

class VKZDBTimeAttackTarget;

/// Evaluates only while it is enabled. Each of its events may be unset.
class BaseTrophyDataProvider : public BaseRaceDataProvider {
public:
    void Init(RaceGameState& gameState) override;
    void Uninit() override;
    void OnFrame() override;

    virtual void Check();

    bool checkOnUpdate = false;
    Asset<GameEvent> checkEvent;
    Asset<GameEvent> enableEvent;
    Asset<GameEvent> disableEvent;
    Asset<GameEvent> trophyTierChangedEvent;
    Trophy::Tier TrophyTierWon = Trophy::Tier::None;

protected:
    virtual void OnEnableEvent() { SetEnabled(true); }
    virtual void OnDisableEvent() { SetEnabled(false); }
    virtual Trophy::Tier CalculateTrophyTier() const = 0;

private:
    void OnCheckEvent();
};

/// Judges the player's best lap against the track's targets for the chosen difficulty.
class TimeAttackTrophyDataProvider final : public BaseTrophyDataProvider {
public:
    void Init(RaceGameState& gameState) override;

    Asset<ObjectIdSettingsVariable> difficultySetting;

private:
    void OnDisableEvent() override;
    Trophy::Tier CalculateTrophyTier() const override;

    Ref<TimeDataProvider> timeDataProvider;
    Asset<VKZDBTimeAttackTarget> target;
    Ref<RacePlayerController> player;
    ObjectId difficultyId;
};

} // namespace Orvo::VKZ
