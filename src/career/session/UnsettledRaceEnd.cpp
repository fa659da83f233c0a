/*
 * Keeps the arguments of a race's EndSession call in one JSON file until the backend has answered
 * them. The keep action writes the file from the current race state; the settle action reads it,
 * compares it with the championship saves, sends it, and removes it on success or refusal. A call
 * that gets no answer leaves the file for another try. What a late call paid goes into a slot that
 * belongs to the running game, not into the file.
 */
#include "career/session/UnsettledRaceEnd.h"

#include "career/championship/ChampionshipData.h"
#include "career/online/GameFunctionCall.h"
#include "career/session/SessionActions.h"
#include "career/userinfo/VKZGetUserInfoFSMAction.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "platform/device/Application.h"
#include "platform/device/Files.h"
#include "platform/reflect/Values.h"
#include "platform/scene/Runtime.h"
#include "race/session/cast/RaceGameState.h"

namespace Orvo::VKZ {

REFLECT(UnsettledRaceEnd) {
    FIELD(Args);
    FIELD(ChampionshipId);
    FIELD(LastWeekendId);
    FIELD(LastStepId);
}

REFLECT(VKZKeepRaceEndFSMAction, FsmAction) {}
REFLECT(VKZSettleRaceEndFSMAction, FsmAction) {}
REFLECT(IsRaceEndKeptFsmAction, QuestionAction) {}

// The path is fixed, so there is at most one kept end, and a second Keep replaces the first.
std::filesystem::path UnsettledRaceEnd::Location() {
    return Application::PersistentDataFolder() / "saves" / "race_end.json";
}

Step<bool> UnsettledRaceEnd::Keep(UnsettledRaceEnd end) {
    const std::string text = ToJson(end);
    // Two levels: the outer optional stays empty while the write is pending, and the Files::Result
    // inside it tells whether the write worked. The callback shares ownership, so it can still
    // write if this step has gone.
    const auto done = std::make_shared<std::optional<Files::Result>>();
    Files::ReplaceAsync(Location(), Bytes(text.begin(), text.end()),
                        [done](Files::Result result) { *done = std::move(result); });
    co_await WaitUntil([done] { return done->has_value(); });
    if (!**done)
        Log::Error("The end of session {0} could not be kept until the backend answers: {1}", end.Args.SessionId,
                   (*done)->Error);
    co_return static_cast<bool>(**done);
}

Step<std::optional<UnsettledRaceEnd>> UnsettledRaceEnd::Read() {
    if (!Files::Exists(Location()))
        co_return std::nullopt;
    const auto done = std::make_shared<std::optional<Files::ReadResult>>();
    Files::ReadAsync(Location(), [done](Files::ReadResult result) { *done = std::move(result); });
    co_await WaitUntil([done] { return done->has_value(); });
    const Files::ReadResult& read = **done;
    // A failed read leaves the file in place, since a later try may work. Content that does not
    // parse is removed below, because the same bytes would fail again.
    if (!read) {
        Log::Warning("A race's kept end cannot be read, and waits for the next start: {0}", read.Error);
        co_return std::nullopt;
    }
    UnsettledRaceEnd end;
    try {
        // The bytes have no terminator, so the view takes its length from the data.
        FromJson(std::string_view(reinterpret_cast<const char*>(read.Data.data()), read.Data.size()), end);
    } catch (const DataError& error) {
        Log::Warning("{0} holds no race's end, and is removed: {1}", Location().string(), error.what());
        Forget();
        co_return std::nullopt;
    }
    co_return end;
}

namespace {

/// Of the game that is running: a later game in the same process, as each test's, starts with none to tell.
class LatePayment final : public Service {
public:
    std::optional<SessionRewards> Paid;
};

} // namespace

// Hands out the slot itself, so that the settling can fill it and a reader can clear it.
std::optional<SessionRewards>& UnsettledRaceEnd::PaidLate() {
    return Runtime::Use<LatePayment>().Paid;
}

bool IsRaceEndKeptFsmAction::Holds() const {
    // Tests for the file alone, so one with damaged content counts as kept until Read removes it.
    return Files::Exists(UnsettledRaceEnd::Location());
}

void UnsettledRaceEnd::Forget() {
    // A failed removal is just logged: the end then still counts as kept, and the next settling
    // takes it up again.
    if (const Files::Result removed = Files::Remove(Location()); !removed)
        Log::Warning("A race's settled end could not be removed: {0}", removed.Error);
}

UnsettledRaceEnd UnsettledRaceEnd::Of(EndSessionArgs args) {
    UnsettledRaceEnd end{.Args = std::move(args)};
    const Ref<ChampionshipData> championships = PlayerDataSystem::GetContainer<ChampionshipData>();
    // Without a selected championship the three names stay empty, which MatchesTheSaves takes as a
    // match.
    if (const std::shared_ptr<Championship> selected = championships ? championships->Selected() : nullptr) {
        end.ChampionshipId = selected->Id.GetName();
        end.LastWeekendId = selected->PlayerProgression.LastWeekendId.GetName();
        end.LastStepId = selected->PlayerProgression.LastStepId.GetName();
    }
    return end;
}

bool UnsettledRaceEnd::MatchesTheSaves() const {
    if (ChampionshipId.empty())
        return true;
    // Looked up by the kept id and not by the selection, which may have changed since. A
    // championship that is no longer found counts as a mismatch. Say the end was kept with
    // LastStepId "s3" and the game stopped before the save: the saves still hold "s2", the names
    // differ, and the result is false.
    const Ref<ChampionshipData> championships = PlayerDataSystem::GetContainer<ChampionshipData>();
    const std::shared_ptr<Championship> championship =
        championships ? championships->GetById(ObjectId(ChampionshipId)) : nullptr;
    return championship && championship->PlayerProgression.LastWeekendId.GetName() == LastWeekendId &&
           championship->PlayerProgression.LastStepId.GetName() == LastStepId;
}

Step<> VKZKeepRaceEndFSMAction::Run() {
    const Ref<RaceGameState> state = RaceGameState::Current();
    // A race without a session id has nothing to close, so no file is written for it.
    if (state && state->SessionId())
        co_await UnsettledRaceEnd::Keep(UnsettledRaceEnd::Of(SessionCalls::EndArgs(*state)));
    Finish();
}

Step<> VKZSettleRaceEndFSMAction::Run() {
    const std::optional<UnsettledRaceEnd> end = co_await UnsettledRaceEnd::Read();
    if (!end) {
        Finish();
        co_return;
    }
    // Refers into `end`, which lives as long as this step, so the messages after the wait can
    // still use it.
    const std::string& session = end->Args.SessionId;
    if (!end->MatchesTheSaves()) {
        Log::Info("The race of session {0} was not saved once scored, so it stands to be ridden again", session);
        UnsettledRaceEnd::Forget();
        Finish();
        co_return;
    }

    // Success is false both for a refusal and for a call that never got through; this flag
    // separates them. Refused: answered is true, and the end is forgotten. Not reached: answered
    // is false, and the file stays.
    bool answered = false;
    std::optional<SessionRewards> paid;
    const auto result = std::make_shared<AspectOperationResult>();
    co_await CallGameFunction<EndSessionArgs, SessionEndResponse>(LoggedInTitleId(), "EndSession", end->Args, result,
                                                                  [&](const SessionEndResponse& answer) {
                                                                      answered = true;
                                                                      paid = answer.Rewards;
                                                                  });
    if (result->Success) {
        Log::Info("Session remote end success");
        // The file is removed and the payment stored before the refresh is awaited, so a game that
        // stops during that wait does not send the end again.
        UnsettledRaceEnd::Forget();
        UnsettledRaceEnd::PaidLate() = std::move(paid);
        // The balances, the level and the quests that it paid: the race that it goes before may be left unfinished,
        // and then nothing else reads them before the menu shows them.
        co_await VKZGetUserInfoFSMAction::Refresh();
    } else if (answered) {
        Log::Warning("The backend refused the kept end of session {0}: {1}", session, result->Error->ToString());
        UnsettledRaceEnd::Forget();
    } else {
        Log::Warning("The kept end of session {0} waits for the next start: {1}", session,
                     result->Error ? result->Error->ToString() : std::string());
    }
    Finish();
}

} // namespace Orvo::VKZ
