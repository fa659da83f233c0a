/*
 * Sets up each race mode from its database conf and, for most of them, turns what the providers
 * measured into competitors' results. InitCustom lets the base set up first and then fills the
 * data providers, while InitRaceRules hands lap counts and other limits to the rules that the base
 * has prepared. Modes that keep their conf in a member assign it at the start of InitCustom, so
 * that must have begun before their rules are initialised. The compare methods order the finished
 * results.
 */
#include "race/session/modes/RaceModes.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/settings/SettingsVariable.h"
#include "db/AICompetitorConfigData.h"
#include "db/GameModeConfs.h"
#include "db/VKZGameDBSystem.h"
#include "platform/math/Format.h"
#include "race/events/FakeRaceData.h"
#include "race/providers/modes/BudgetDataProviders.h"
#include "race/providers/modes/LapsRaceDataProvider.h"
#include "race/providers/modes/SpeedCamDataProvider.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/session/cast/RacePlayerController.h"
#include "race/session/components/CountdownComponents.h"
#include "race/session/rules/DistanceRules.h"
#include "race/session/rules/TimeRules.h"

namespace Orvo::VKZ {
namespace {

template<class Result>
std::shared_ptr<Result> NewResult(const RaceEventCompetitor& competitor) {
    const auto result = std::make_shared<Result>();
    result->Id = competitor.Id;
    return result;
}

/// The lowest value first, and results without a value last.
template<class Result>
int CompareValues(const RaceEventResult& a, const RaceEventResult& b) {
    // With a valid and b not, this is 0 - 1 = -1, so a comes first; two results without a value
    // give 0 and tie.
    if (!a.Valid || !b.Valid)
        return b.Valid - a.Valid;
    // The cast throws if a result is of another type than the mode's own, so only results of one
    // mode can be compared.
    const auto first = dynamic_cast<const Result&>(a).Value();
    const auto second = dynamic_cast<const Result&>(b).Value();
    // Needs nothing but the less-than operator, and so serves places and times alike: 3 against 5
    // gives 0 - 1 = -1, and equal values give 0.
    return (second < first) - (first < second);
}

// Ends the setup with an exception that names the track, instead of starting a race without its
// times.
[[noreturn]] void RefuseTrack(const DBTrack& track) {
    throw std::runtime_error(Format("the mode has no checkpoint times for {0}", track.GetId().GetName()));
}

} // namespace

// Laps

REFLECT(LapsRaceGameMode, BikeRaceGameMode) {}

void LapsRaceGameMode::InitRaceRules() {
    BikeRaceGameMode::InitRaceRules();
    GetRaceRule<LapsRaceRule>()->NumLaps = Race()->GameModeConf.As<DBLapsRaceGameModeConf>()->NumLaps;
    // Only the results need them, but by then it would be too late to turn back.
    GetRaceGameState()->RequireProvider<LapsRaceDataProvider>();
    GetRaceGameState()->RequireProvider<TimeDataProvider>();
}

std::shared_ptr<RaceEventResult> LapsRaceGameMode::GetCompetitorResult(const RaceEventCompetitor& competitor,
                                                                       const RacePlayerController& playerController) {
    const Ref<Vehicle> vehicle = playerController.GetVehicle();
    // The whole field is classified anew for each competitor, because a rider's place and time
    // depend on those ahead of him.
    const std::vector<Classified> classification = Classify();
    const auto result = NewResult<LapsRaceEventResult>(competitor);
    const auto found = std::ranges::find(classification, vehicle, &Classified::vehicle);
    // The place is the index plus one, so the first entry gets 1. A vehicle that is not classified
    // leaves the result without a value, which puts it last in the comparison.
    if (found != classification.end()) {
        result->SetValue(static_cast<int>(found - classification.begin()) + 1);
        result->RaceTime = found->raceTime;
    }
    return result;
}

// The ranking follows the track, and so orders those still out; but those who have crossed the line ride on until the
// race ends and may pass each other on the way, so they keep the order in which they crossed it.
std::vector<LapsRaceGameMode::Classified> LapsRaceGameMode::Classify() const {
    const RaceGameState& state = *GetRaceGameState();
    const auto& laps = state.RequireProvider<LapsRaceDataProvider>();
    const int distance = Race()->GameModeConf.As<DBLapsRaceGameModeConf>()->NumLaps;
    struct Rider {
        Ref<Vehicle> vehicle;
        std::optional<TimeSpan> finish;
        int ranking = 0;
    };
    std::vector<Rider> riders;
    // A human is listed only once he has completed the distance; otherwise he gets no place. AI
    // riders are listed even when still out, and then get an estimated time below.
    for (const auto& data : state.RequireProvider<RaceDataProvider>().GetVehicles())
        if (!data->IsHuman() || laps.GetDataForVehicle(data->Vehicle()).NumLapsCompleted >= distance)
            riders.push_back({data->Vehicle(), FinishOf(data->Vehicle()), data->Ranking});
    // Finishers come first, by finishing time, and the ranking settles equal times and orders the
    // rest. A rider ranked first but still out thus follows two who finished in 88.5 s and 90 s.
    // Full ties keep the provider's order.
    std::ranges::stable_sort(riders, [](const Rider& a, const Rider& b) {
        if (a.finish.has_value() != b.finish.has_value())
            return a.finish.has_value();
        if (a.finish && *a.finish != *b.finish)
            return *a.finish < *b.finish;
        return a.ranking < b.ranking;
    });

    const TimeDataProvider& times = state.RequireProvider<TimeDataProvider>();
    // One still out when the clock stopped crosses the line after it: at least one tick of the clock, a millisecond.
    const TimeSpan stillOut = times.RaceTime() + TimeSpan::FromMilliseconds(1);
    std::vector<Classified> classification;
    // Runs from front to back, since the time of a rider still out builds on the entry before his.
    // The sort guarantees that no finisher follows a rider without a finish.
    for (const Rider& rider : riders) {
        if (rider.finish) {
            classification.push_back({rider.vehicle, *rider.finish});
        } else if (classification.empty()) {
            // A race ended before anyone reached the line has the clock for the leader's time.
            classification.push_back({rider.vehicle, times.RaceTime()});
        } else {
            // Timed by the gap to the rider just ahead where both passed last, which is the latest gap known between
            // them; one whom that rider has passed since counts as level, never ahead.
            const Classified& ahead = classification.back();
            const TimeSpan gap =
                std::max(times.GetLastGapBetweenVehicles(rider.vehicle, ahead.vehicle), TimeSpan::Zero);
            // If the clock stopped at 100 s and the rider ahead finished at 98 s, a gap of 1.2 s
            // gives 99.2 s, which is raised to 100.001 s. The next rider, 0.5 s further back, gets
            // 100.501 s. Times therefore never fall from one place to the next.
            classification.push_back({rider.vehicle, std::max(ahead.raceTime + gap, stillOut)});
        }
    }
    return classification;
}

std::optional<TimeSpan> LapsRaceGameMode::FinishOf(Ref<Vehicle> vehicle) const {
    const int laps = Race()->GameModeConf.As<DBLapsRaceGameModeConf>()->NumLaps;
    // The finish is the timestamp of the record for the last lap: in a race of 3 laps, that of lap
    // 3. A distance of 0 yields no finish for anyone, and the classification then rests on the
    // ranking alone.
    for (const TimeDataProvider::LapRecord& lap :
         GetRaceGameState()->RequireProvider<TimeDataProvider>().LapRecordsOf(vehicle))
        if (laps > 0 && lap.lap == laps)
            return lap.timestamp;
    return std::nullopt;
}

int LapsRaceGameMode::CompetitorResultCompare(const RaceEventResult& a, const RaceEventResult& b) const {
    return CompareValues<IntRaceEventResult>(a, b);
}

// Time attack and tutorial

REFLECT(TargetTimesRaceGameMode, BikeRaceGameMode) {}

Step<> TargetTimesRaceGameMode::InitCustom() {
    const std::shared_ptr<RaceEvent> race = Race();
    // Assigned before the base's setup is awaited, so that the conf is already there for whatever
    // runs during it, and for InitRaceRules.
    conf = race->GameModeConf.As<DBTimeAttackGameModeConf>();
    const auto targets = conf->GetCheckpointTimes(race->Track->GetId());
    // Checked ahead of the base's setup, so that a track without target times is refused before
    // any of that work is done.
    if (!targets)
        RefuseTrack(*race->Track);

    co_await BikeRaceGameMode::InitCustom();
    const RaceGameState& state = *GetRaceGameState();
    // The providers are used without a check for absence, and only after the base's setup has
    // ended.
    state.RequireProvider<CountdownDataProvider>().StartingCountdown = conf->StartingTimeOutSeconds;
    state.RequireProvider<TargetTimeDataProvider>().TargetTimes = *targets;
}

void TargetTimesRaceGameMode::InitRaceRules() {
    BikeRaceGameMode::InitRaceRules();
    // Relies on the conf that InitCustom has stored.
    GetRaceRule<LapsRaceRule>()->NumLaps = conf->NumLaps;
}

int TargetTimesRaceGameMode::CompetitorResultCompare(const RaceEventResult& a, const RaceEventResult& b) const {
    // The shortest time wins; a competitor without a time comes last.
    return CompareValues<TimeRaceEventResult>(a, b);
}

REFLECT(TimeAttackRaceGameMode, TargetTimesRaceGameMode) {
    FIELD(difficultyVariable);
}

void TimeAttackRaceGameMode::InitRaceRules() {
    TargetTimesRaceGameMode::InitRaceRules();
    // Only the results read this provider, but asking for it here brings out its absence at the
    // start of the race rather than at its end.
    GetRaceGameState()->RequireProvider<TimeDataProvider>();
}

std::shared_ptr<RaceEventResult>
TimeAttackRaceGameMode::GetCompetitorResult(const RaceEventCompetitor& competitor,
                                            const RacePlayerController& playerController) {
    const TimeDataProvider& times = GetRaceGameState()->RequireProvider<TimeDataProvider>();
    const auto result = NewResult<TimeRaceEventResult>(competitor);
    // An AI competitor's time is computed, not measured. A human gets his best lap, and if he has
    // completed none the result stays without a value and ranks behind those that have one.
    if (competitor.IsAI)
        result->SetValue(SimulateLap(competitor));
    else if (TimeSpan bestLap; times.TryGetBestLapDeltaTime(playerController.GetVehicle(), bestLap))
        result->SetValue(bestLap);
    return result;
}

TimeSpan TimeAttackRaceGameMode::SimulateLap(const RaceEventCompetitor& competitor) const {
    const std::shared_ptr<RaceEvent> race = Race();
    const BaseCompetitorData& data = Require(competitor.Data);
    // Read from the player's settings at each call, so the difficulty that counts is the one set
    // when the results are made.
    const ObjectId difficulty = PlayerDataSystem::GetContainer<SettingsData>()->GetValue(difficultyVariable);
    // The lap follows from the track, the weather, the driver, the difficulty and the middle of
    // the AI's skill. Nothing that happened on the track during the race goes into it.
    return FakeRaceData::GetLapTime(race->Track.As<VKZDBTrack>(), race->Weather.As<VKZDBWeather>(),
                                    data.Driver.As<VKZDBDriver>(),
                                    GameDBSystem::Instance()->DifficultyTable()->GetItem(difficulty),
                                    data.AiData.As<VKZDBAIConfData>()->AiConfigurationData->MiddleSkill());
}

REFLECT(TutorialRaceGameMode, TargetTimesRaceGameMode) {}

std::shared_ptr<RaceEventResult> TutorialRaceGameMode::GetCompetitorResult(const RaceEventCompetitor& competitor,
                                                                           const RacePlayerController&) {
    const auto result = NewResult<TimeRaceEventResult>(competitor);
    // Everyone gets the same default time, so the comparison finds a tie between any two
    // competitors.
    result->SetValue(TimeSpan());
    return result;
}

// Speed camera

REFLECT(SpeedCamRaceGameMode, BikeRaceGameMode) {}

Step<> SpeedCamRaceGameMode::InitCustom() {
    // The race and its conf are kept for the rules and the components, which are set up in methods
    // of their own, and so are assigned before the first wait.
    raceEvent = Race();
    conf = raceEvent->GameModeConf.As<DBSpeedCamGameModeConf>();

    co_await BikeRaceGameMode::InitCustom();
    const RaceGameState& state = *GetRaceGameState();
    state.RequireProvider<CountdownDataProvider>().StartingCountdown = conf->StartingTimeOutSeconds;
    state.RequireProvider<SpeedCamDataProvider>().SpeedCamCount = conf->GetSpeedCamCount(raceEvent->Track->GetId());
}

void SpeedCamRaceGameMode::InitRaceRules() {
    BikeRaceGameMode::InitRaceRules();
    GetRaceRule<LapsRaceRule>()->NumLaps = conf->NumLaps;
}

void SpeedCamRaceGameMode::InitRaceGameComponents() {
    BikeRaceGameMode::InitRaceGameComponents();
    const std::vector<double>* times = conf->GetCheckpointTimes(raceEvent->Track->GetId());
    // The times become the list of amounts by which the countdown component changes the countdown,
    // one at each raise of its event. A track with no entry is refused; an empty list would pass,
    // and the component would then leave the countdown alone.
    if (!times)
        RefuseTrack(*raceEvent->Track);
    GetRaceGameComponent<CountdownGameComponent>()->SetTimeList(*times);
}

// Endurance

REFLECT(EnduranceRaceGameMode, BikeRaceGameMode) {
    FIELD(minSpeedKey);
}

Step<> EnduranceRaceGameMode::InitCustom() {
    const Asset<DBEnduranceGameModeConf> conf = Race()->GameModeConf.As<DBEnduranceGameModeConf>();

    co_await BikeRaceGameMode::InitCustom();
    const RaceGameState& state = *GetRaceGameState();
    // Looked up after the base's setup, since the component is used at once without a check. The
    // increments are applied in order, and the last one repeats.
    GetRaceGameComponent<CountdownGameComponent>()->SetTimeList(conf->TimeIncrements);
    state.RequireProvider<CountdownDataProvider>().StartingCountdown = conf->TimeLimitSeconds;
    // The threshold is filed under a key, and InitRaceRules gives the rule the same key. Both must
    // keep using the one field, or the rule would look for a different threshold from the one set
    // here.
    state.RequireProvider<SpeedThresholdDataProvider>().SetThreshold(minSpeedKey, conf->MinSpeedKmH);
}

void EnduranceRaceGameMode::InitRaceRules() {
    BikeRaceGameMode::InitRaceRules();
    GetRaceRule<CountdownAndMinSpeedRaceRule>()->MinSpeedKey = minSpeedKey;
}

// Practice and qualifying

REFLECT(PracticeRaceGameMode, BikeRaceGameMode) {}

void PracticeRaceGameMode::InitRaceRules() {
    BikeRaceGameMode::InitRaceRules();
    // Practice takes nothing but its number of laps from the conf.
    GetRaceRule<LapsRaceRule>()->NumLaps = Race()->GameModeConf.As<DBPracticeGameModeConf>()->NumLaps;
}

REFLECT(QualyRaceGameMode, BikeRaceGameMode) {}

void QualyRaceGameMode::InitRaceRules() {
    BikeRaceGameMode::InitRaceRules();
    const Asset<DBQualyGameModeConf> conf = Race()->GameModeConf.As<DBQualyGameModeConf>();
    // Qualifying has two limits, each held by a rule of its own: a number of laps and a time in
    // seconds. Both rules must therefore be present in the mode.
    GetRaceRule<LapsRaceRule>()->NumLaps = conf->NumLaps;
    GetRaceRule<ElapsedTimeRaceRule>()->MaxTime = conf->TimeoutSeconds;
}

} // namespace Orvo::VKZ
