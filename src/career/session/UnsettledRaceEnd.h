// A race's end that the backend has not yet answered, kept on the device beside the saves, so that a game that stops
// between the scoring of a race and its session's end neither loses the race's rewards nor has them paid twice.
//
// The race's flow keeps the end before it saves what the race changed (a championship's race is scored by then), and
// the end call forgets it once the backend has answered. At the next start the boot sends a kept end again, and so
// do the flows before they open a new session, which would replace the kept end's; but only when the saves hold what
// they held when it was kept: a championship whose progress differs was saved before its
// race was scored, so the race stands to be ridden again and its session is left to be replaced. The backend answers a
// session that has ended already with the answer it gave, and pays nothing again.
#pragma once

#include "career/session/SessionRecords.h"
#include "core/Namespaces.h"
#include "platform/fsm/FsmAction.h"
#include "platform/fsm/InstantActions.h"

#include <filesystem>

namespace Orvo::VKZ {

struct UnsettledRaceEnd {
    EndSessionArgs Args;
    /// The championship selected when the end was kept, and its progress then; empty when none was selected.
    std::string ChampionshipId;
    std::string LastWeekendId;
    std::string LastStepId;

    static std::filesystem::path Location();
    /// Writes the end, in a way that leaves the old one or the new; false when it could not, which is logged.
    static Step<bool> Keep(UnsettledRaceEnd end);
    /// None when no end is kept, or when the kept one cannot be read (which is logged, and the file removed).
    static Step<std::optional<UnsettledRaceEnd>> Read();
    static void Forget();

    /// What the sending of a kept end paid, until the menu has told the player: none when nothing was sent.
    static std::optional<SessionRewards>& PaidLate();

    /// With the selected championship's progress as it stands.
    static UnsettledRaceEnd Of(EndSessionArgs args);
    /// Whether the championship that the end names stands where it stood when the end was kept.
    bool MatchesTheSaves() const;
};

/// In a race, once its results count (and a championship's race is scored), before the save: keeps the end of the
/// race's session. Finishes also when it could not.
class VKZKeepRaceEndFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Run()); }

private:
    Step<> Run();
};

/// After a failed end: whether the race's end is still kept, to be sent at the next start. An end that the backend
/// refused is not; nor is one that could not be written. The flows ask it after the settling too, and open no session
/// over a kept end that the backend has not taken, which the new session would replace for good.
class IsRaceEndKeptFsmAction final : public QuestionAction {
protected:
    bool Holds() const override;
};

/// At the boot, after the login and the player data: ends the session of a kept race end, when the saves still go with
/// it, or forgets the end when they do not or the backend refuses it. A backend that cannot be reached leaves it kept
/// for the next start. The flows run it before each new session too, which would replace the kept end's own. What an
/// end that was sent paid is kept for the menu to show (PaidLate), and the user info is read again for it. Always
/// finishes.
class VKZSettleRaceEndFSMAction final : public FsmAction {
public:
    void OnEnter() override { StartStep(Run()); }

private:
    Step<> Run();
};

} // namespace Orvo::VKZ
