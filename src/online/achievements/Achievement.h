// Achievements over game events. Logics listen to gameplay events and wake their achievements through a
// check-progress event; an achievement then reads its progress (complete from 1 upwards), reports it, and reports its
// completion once, after which it stops listening. Logics and achievements share one saved context.
//
// The framework is dormant: the game defines no achievement or logic, and nothing calls AchievementSystem::Init.
#pragma once

#include "core/events/GameEvent.h"
#include "core/foundation/ObjectId.h"
#include "core/foundation/Singleton.h"
#include "core/playerdata/DataContainer.h"
#include "core/playerdata/SerializedDataController.h"
#include "platform/assets/AssetReference.h"

namespace Orvo::Velmora::Achievements {

class Achievement;

/// The player's progress in all achievements, saved with the player data. A game adds its own fields.
class AchievementContext : public DataContainer {};

class AchievementContextController final : public SerializedDataController<AchievementContext> {};

/// Raised with the achievement that it concerns.
class ProgressUpdatedEvent final : public GameEvent {
public:
    Ref<Achievements::Achievement> Achievement;
};

class Achievement : public DataAsset {
public:
    struct Configuration {
        const std::string& Identifier() const { return identifier; }
        ObjectId TitleKey() const { return titleKey; }
        ObjectId PreEarnedDescriptionKey() const { return preEarnedDescriptionKey; }
        ObjectId EarnedDescriptionKey() const { return earnedDescriptionKey; }
        const AssetReference& Sprite() const { return sprite; }

        std::string identifier;
        ObjectId titleKey; ///< Text ids.
        ObjectId preEarnedDescriptionKey;
        ObjectId earnedDescriptionKey;
        AssetReference sprite;
    };

    ~Achievement() override;

    /// Throws for no context. One that is already complete does not listen.
    void Init(std::shared_ptr<AchievementContext> context);
    virtual float Progress() const = 0;
    bool IsCompleted() const { return Progress() >= 1.0f; }

    const Configuration& Config() const { return config; }
    const Asset<GameEvent>& CheckProgressEvent() const { return checkProgressEvent; }
    const Asset<Achievements::ProgressUpdatedEvent>& ProgressUpdatedEvent() const { return progressUpdatedEvent; }
    const Asset<Achievements::ProgressUpdatedEvent>& CompletionEvent() const { return completionEvent; }

    Configuration config;
    Asset<GameEvent> checkProgressEvent;
    Asset<Achievements::ProgressUpdatedEvent> progressUpdatedEvent;
    Asset<Achievements::ProgressUpdatedEvent> completionEvent;
    std::shared_ptr<AchievementContext> Context;

protected:
    virtual void Setup() {}

private:
    void CheckProgressEventRaised();
    void RaiseWithThis(const Asset<Achievements::ProgressUpdatedEvent>& event);
};

class AchievementLogic : public Component {
public:
    /// Throws for no context.
    void Init(std::shared_ptr<AchievementContext> context);
    void OnDestroy() override;

    /// Made empty when first asked for and not set.
    std::vector<Asset<GameEvent>>& RelevantGameplayEvents() { return relevantGameplayEvents; }
    const Asset<GameEvent>& CheckProgressEvent() const { return checkProgressEvent; }

    std::vector<Asset<GameEvent>> relevantGameplayEvents;
    Asset<GameEvent> checkProgressEvent;
    std::shared_ptr<AchievementContext> Context;

protected:
    virtual void Setup() {}
    virtual void RelevantGamePlayEventRaised(GameEvent& gameEvent) = 0;
    /// Wakes the achievements that listen to the check-progress event.
    void RaiseCheckProgressEvent() { GameEvent::RaiseIfSet(checkProgressEvent); }

private:
    void OnRelevantEvent(GameEvent& gameEvent) { RelevantGamePlayEventRaised(gameEvent); }
};

/// Not a system: nothing waits for it.
class AchievementSystem final : public Singleton<AchievementSystem> {
public:
    /// The achievements first, then the logics, each in order, passing over empty entries.
    void Init(std::shared_ptr<AchievementContext> context);

    std::vector<Asset<Achievement>>& Achievements() { return achievements; }
    std::vector<Ref<AchievementLogic>>& Logics() { return logics; }

    std::vector<Asset<Achievement>> achievements;
    std::vector<Ref<AchievementLogic>> logics;
};

} // namespace Orvo::Velmora::Achievements
