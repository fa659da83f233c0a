/*
 * Connects achievements and their logics to game events for as long as they live. Init stores the
 * shared context, runs the subclass's Setup and only then starts listening. A check-progress event
 * makes an achievement report its progress and, from 1 upwards, its completion, after which it
 * unregisters.
 */
#include "online/achievements/Achievement.h"

#include "core/serialization/SavedClass.h"

#include <stdexcept>

namespace Orvo::Velmora::Achievements {

REFLECT(Achievement::Configuration) {
    FIELD(identifier);
    FIELD(titleKey);
    FIELD(preEarnedDescriptionKey);
    FIELD(earnedDescriptionKey);
    FIELD(sprite);
}
REFLECT(Achievement, DataAsset) {
    FIELD(config);
    FIELD(checkProgressEvent);
    FIELD(progressUpdatedEvent);
    FIELD(completionEvent);
}
REFLECT(ProgressUpdatedEvent, GameEvent) {}
REFLECT(AchievementLogic, Component) {
    FIELD(relevantGameplayEvents);
    FIELD(checkProgressEvent);
}
REFLECT(AchievementSystem, Singleton<AchievementSystem>) {
    FIELD(achievements);
    FIELD(logics);
}
SAVED_CLASS(AchievementContext, "Orvo.Velmora.Achievements.AchievementContext", DataContainer) {}
REFLECT(AchievementContextController, SerializedDataController<AchievementContext>) {}

Achievement::~Achievement() {
    // An event that still held this handler would call into a destroyed object.
    GameEvent::Unregister(checkProgressEvent, this, &Achievement::CheckProgressEventRaised);
}

void Achievement::Init(std::shared_ptr<AchievementContext> context) {
    if (!context)
        throw std::invalid_argument("Achievement " + AssetName() + ": context cannot be null");
    Context = std::move(context);
    // Setup comes after the context is stored and before Progress is asked, so a subclass can
    // prepare there what its progress is computed from.
    Setup();
    if (Progress() < 1.0f)
        GameEvent::Register(checkProgressEvent, this, &Achievement::CheckProgressEventRaised);
}

void Achievement::CheckProgressEventRaised() {
    // Progress is reported on each check, also on the completing one: a step from 0.5 to 1 raises
    // the progress event first and the completion event second.
    RaiseWithThis(progressUpdatedEvent);
    if (Progress() >= 1.0f) {
        RaiseWithThis(completionEvent);
        GameEvent::Unregister(checkProgressEvent, this, &Achievement::CheckProgressEventRaised);
    }
}

void Achievement::RaiseWithThis(const Asset<Achievements::ProgressUpdatedEvent>& event) {
    if (!event)
        return;
    // Set before raising, because handlers read the achievement from the event itself.
    // Achievements that share an event asset overwrite this field in turn.
    event->Achievement = this;
    event->Raise();
}

void AchievementLogic::Init(std::shared_ptr<AchievementContext> context) {
    if (!context)
        throw std::invalid_argument("AchievementLogic " + Owner().Name() + ": context cannot be null");
    Context = std::move(context);
    Setup();
    // OnDestroy unregisters from the events that the list holds at that time, so the list should
    // not change after this.
    GameEvent::Register(RelevantGameplayEvents(), this, &AchievementLogic::OnRelevantEvent);
}

void AchievementLogic::OnDestroy() {
    GameEvent::Unregister(RelevantGameplayEvents(), this, &AchievementLogic::OnRelevantEvent);
}

void AchievementSystem::Init(std::shared_ptr<AchievementContext> context) {
    // Achievements come first so that they already listen if a logic raises the check-progress
    // event during its own set-up.
    for (const Asset<Achievement>& achievement : Achievements())
        if (achievement)
            achievement->Init(context);
    for (const Ref<AchievementLogic>& logic : Logics())
        if (logic)
            logic->Init(context);
}

} // namespace Orvo::Velmora::Achievements
