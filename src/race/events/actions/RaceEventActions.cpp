// The actions that move the current race event through its life, and those that ask about it.
#include "core/gamemode/MainCast.h"
#include "core/travel/SceneSystem.h"
#include "platform/fsm/InstantActions.h"
#include "race/events/CompositeRaceEvent.h"
#include "race/events/RaceGridSystem.h"

namespace Orvo::VKZ {
namespace {

IRaceEvent& CurrentEvent() {
    return Require(RaceGridSystem::GetCurrentIRaceEvent());
}

} // namespace

class ProceedRaceEventFsmAction final : public InstantAction {
public:
    void Run() override { CurrentEvent().Proceed(); }
};

REFLECT(ProceedRaceEventFsmAction, InstantAction) {}

/// For a series. A single race is left in progress by this, and needs ResetRaceFSMAction before another go-to-race.
class RestartRaceFsmAction final : public InstantAction {
public:
    void Run() override { CurrentEvent().Restart(); }
};

REFLECT(RestartRaceFsmAction, InstantAction) {}

class ResetRaceFSMAction final : public InstantAction {
public:
    void Run() override { CurrentEvent().Reset(); }
};

REFLECT(ResetRaceFSMAction, InstantAction) {}

class SkipToCompleteRaceEvent final : public InstantAction {
public:
    void Run() override {
        const std::shared_ptr<IRaceEvent> event = RaceGridSystem::GetCurrentIRaceEvent();
        if (const auto series = std::dynamic_pointer_cast<CompositeRaceEvent>(event))
            series->SkipToComplete();
        else if (const auto race = std::dynamic_pointer_cast<RaceEvent>(event))
            while (race->State != RaceEventState::Completed)
                race->Proceed();
    }
};

REFLECT(SkipToCompleteRaceEvent, InstantAction) {}

class ClearRaceEventFSMAction final : public InstantAction {
public:
    void Run() override {
        if (const Ref<MainGameState> menu = SceneSystem::CurrentGameStateAs<MainGameState>())
            menu->RaceEvent = nullptr;
    }
};

REFLECT(ClearRaceEventFSMAction, InstantAction) {}

/// Of the menu. It only sends its answer, and does not finish.
class HasRaceEventFsmAction final : public QuestionAction {
public:
    void OnEnter() override { Send(Answer()); }
    bool Holds() const override {
        const Ref<MainGameState> menu = SceneSystem::CurrentGameStateAs<MainGameState>();
        return menu && menu->RaceEvent &&
               !(CheckNotCompleted && menu->RaceEvent->GetState() == RaceEventState::Completed);
    }

    bool CheckNotCompleted = true;
};

REFLECT(HasRaceEventFsmAction, QuestionAction) {
    FIELD(CheckNotCompleted);
}

class EvaluateRaceEventCompletedFsmAction final : public QuestionAction {
public:
    bool Holds() const override { return CurrentEvent().GetState() == RaceEventState::Completed; }
};

REFLECT(EvaluateRaceEventCompletedFsmAction, QuestionAction) {}

/// The two kinds of event are restarted in different ways.
class IsRaceEventASeriesFsmAction final : public QuestionAction {
public:
    bool Holds() const override { return dynamic_cast<const CompositeRaceEvent*>(&CurrentEvent()) != nullptr; }
};

REFLECT(IsRaceEventASeriesFsmAction, QuestionAction) {}

class IsPlayerInNextStepFsmAction final : public QuestionAction {
public:
    bool Holds() const override { return RaceGridSystem::Instance()->IsPlayerDriverInNextStep(); }
};

REFLECT(IsPlayerInNextStepFsmAction, QuestionAction) {}

} // namespace Orvo::VKZ
