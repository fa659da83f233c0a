/*
 * Starts a backend session for a race and ends it afterwards, as two coroutine actions. Each
 * gathers its arguments from a game state, awaits the session aspect, writes the outcome back to
 * that same state and then sends its event. The start stores the session id in its game state, and
 * the end reads the id from the race's. The end also collects lap times, position and riding
 * counters, and its answer supplies the rewards, the completed quests and the bike's wear.
 */
#include "career/session/SessionActions.h"

#include "career/quests/VKZQuestDBItem.h"
#include "career/rewards/RewardsPresentationState.h"
#include "career/session/SessionAspect.h"
#include "career/session/UnsettledRaceEnd.h"
#include "core/gamemode/MainCast.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/travel/SceneSystem.h"
#include "db/VKZGameDBSystem.h"
#include "online/system/Aspect.h"
#include "online/system/PlayerProfile.h"
#include "race/events/CompositeRaceEvent.h"
#include "race/providers/statistics/DistanceRunOnSurfaceDataProvider.h"
#include "race/providers/statistics/RidingCounters.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"

#include <cmath>

namespace Orvo::VKZ {
namespace {

/// The reason of the result's inner error, or nothing.
std::string ReasonOf(const AspectOperationResult& result) {
    // Empty when the result has no error, or an error without an inner one, so it can go straight
    // into a log line.
    return result.Error && result.Error->InnerError ? result.Error->InnerError->Reason : std::string();
}

/// The one that every backend call of the career goes through; throws when the online system lacks it.
SessionAspect& Aspect() {
    const Ref<VKZOnlineSystem> online = VKZOnlineSystem::Instance();
    const Ref<SessionAspect> aspect = online ? online->GetAspect<SessionAspect>() : nullptr;
    if (!aspect)
        throw MissingReference("There is no session aspect");
    return *aspect;
}

/// The title id of the logged-in player, with which every server function is called.
std::string TitleId() {
    const Ref<VKZOnlineSystem> online = VKZOnlineSystem::Instance();
    const Ref<ILoginAspect> login = online ? online->GetAspect<ILoginAspect>() : nullptr;
    const std::shared_ptr<BackendPlayerProfile> profile = login ? login->GetLoggedInProfile() : nullptr;
    // Empty without an online system, a login aspect or a logged-in profile.
    return profile ? profile->TitleId : std::string();
}

// Takes the event from the menu's or the race's game state, whichever this is. A series is
// replaced by its next race, so the caller gets a single race in either case; anything else
// throws.
std::shared_ptr<RaceEvent> RaceToStart(const GameState& state) {
    std::shared_ptr<IRaceEvent> event;
    if (const auto* menu = dynamic_cast<const MainGameState*>(&state))
        event = menu->RaceEvent;
    else if (const auto* race = dynamic_cast<const RaceGameState*>(&state))
        event = race->RaceEvent;
    if (const auto series = std::dynamic_pointer_cast<CompositeRaceEvent>(event))
        event = series->GetNext();
    const auto single = std::dynamic_pointer_cast<RaceEvent>(event);
    if (!single)
        throw MissingReference("The game state has no race to start a session for");
    return single;
}

/// Metres run on any of the materials.
float MetresOn(const DistanceRunOnSurfaceDataProvider* distances, const Ref<Vehicle>& vehicle,
               const std::vector<Asset<PhysicMaterial>>& materials) {
    // Without a provider the sum is 0. A material that is listed twice is counted twice.
    float metres = 0.0f;
    for (const Asset<PhysicMaterial>& material : materials)
        metres += distances ? distances->GetDistanceRunOnSurface(vehicle, material) : 0.0f;
    return metres;
}

// The total is the sum of the two lists, so metres on a material in neither are left out: 1500 m
// off road and 2500 m on road give 1.5, 2.5 and 4 km. A count whose provider is missing keeps its
// default.
RaceStatistics CollectStats(const RaceGameState& state, const Ref<Vehicle>& vehicle) {
    const GameDBSystem& database = *GameDBSystem::Instance();
    const Ref<DistanceRunOnSurfaceDataProvider> distances =
        state.GetRaceDataProvider<DistanceRunOnSurfaceDataProvider>();
    const float offroad = MetresOn(distances.Get(), vehicle, database.OffroadMaterials());
    const float road = MetresOn(distances.Get(), vehicle, database.RoadMaterials());
    RaceStatistics stats{
        .KmOffroad = offroad / 1000.0f, .KmOnroad = road / 1000.0f, .KmTotal = (offroad + road) / 1000.0f};
    if (const auto collisions = state.GetRaceDataProvider<CollisionCountDataProvider>())
        stats.CollisionCount = collisions->GetTotalCollisionCount(vehicle);
    if (const auto falls = state.GetRaceDataProvider<FallCountDataProvider>())
        stats.FallCount = falls->GetTotalFallCount(vehicle);
    if (const auto tricks = state.GetRaceDataProvider<StoppiesAndWheeliesDataProvider>()) {
        // These totals take no vehicle, unlike the collisions and falls above.
        stats.WheeliesCount = tricks->GetTotalHumanWheeliesCount();
        stats.StoppiesCount = tricks->GetTotalHumanStoppiesCount();
    }
    return stats;
}

} // namespace

REFLECT(VKZStartSessionFSMAction, FsmAction) {
    FIELD(DifficultyVariable);
    FIELD(OnSuccess);
    FIELD(OnFailure);
}

REFLECT(VKZEndSessionFSMAction, FsmAction) {
    FIELD(OnSuccess);
    FIELD(OnFailure);
}

StartSessionArgs SessionCalls::StartArgs(const GameState& state, ObjectId difficultyId) {
    const std::shared_ptr<RaceEvent> race = RaceToStart(state);
    const std::shared_ptr<RaceEventCompetitor> human = race->GetLocalHumanPlayerCompetitor();
    const Asset<DBDriver> driver = human && human->Data ? human->Data->Driver : nullptr;
    // Each of these is dereferenced below, so they are checked together, and an incomplete race
    // throws before a request is sent.
    if (!race->Track || !race->GameModeConf || !race->GameModeConf->Prototype || !driver || !driver->Vehicle)
        throw MissingReference("The race to start a session for lacks its track, mode or rider");
    return {.TrackId = race->Track->Id.GetName(),
            .BikeId = driver->Vehicle->Id.GetName(),
            .DriverId = driver->Id.GetName(),
            .DifficultyId = difficultyId.GetName(),
            .GameModeStep = race->GameModeConf->Prototype->Id.GetName()};
}

EndSessionArgs SessionCalls::EndArgs(const RaceGameState& state) {
    // A state without a session id sends an empty one.
    EndSessionArgs args{.SessionId = state.SessionId().value_or("")};
    const Ref<PlayerController> human = SceneSystem::Instance()->GetLocalHumanPlayerController();
    const Ref<RacePlayerController> rider = human.As<RacePlayerController>();
    const Ref<Vehicle> vehicle = rider ? rider->GetVehicle() : nullptr;

    // Laps are rounded to whole milliseconds and sorted, so the fastest comes first and the order
    // of driving is lost: laps of 84200.4 and 83100.6 ms are sent as 83101 and 84200. Without
    // timing or a vehicle the list stays empty.
    if (const auto timing = state.GetRaceDataProvider<TimeDataProvider>(); timing && vehicle) {
        for (const TimeSpan lap : timing->GetLapTimesByVehicle(vehicle))
            args.Results.LapTimes.push_back(static_cast<int>(std::nearbyint(lap.TotalMilliseconds())));
        std::ranges::sort(args.Results.LapTimes);
    }

    // A valid result counts from 1; an invalid one sends its index as it stands.
    args.Results.Position = -1;
    const std::shared_ptr<RaceEvent> race = RaceEventUtils::GetSingleRaceEvent(state.RaceEvent);
    if (race && human && human->PlayerState) {
        // The index counts from 0, so a valid result at index 2 is sent as position 3. A player
        // who is not among the results keeps the -1.
        const int index = IndexOfResult(race->GetResults(), human->PlayerState->GUID);
        if (index >= 0)
            args.Results.Position = index + (race->GetResults()[index]->Valid ? 1 : 0);
    }
    args.RaceStatistics = CollectStats(state, vehicle);
    return args;
}

void SessionCalls::ApplyEnd(RaceGameState& state, const SessionEndResponse& answer) {
    // The old presentation may hold copied rewards and advanced indices, and the setup actions
    // would go on from those instead of reading the new rewards.
    state.RewardsPresentationState = std::make_shared<RewardsPresentationState>();
    // Copied, so that the state's rewards do not depend on the lifetime of the answer. An answer
    // without rewards sets null results.
    const auto rewards = answer.Rewards ? std::make_shared<SessionRewards>(*answer.Rewards) : nullptr;
    state.SetResults(rewards);
    if (rewards && !rewards->questRewards.empty())
        GameDBSystem::Instance()->QuestsTable()->SetRewards(rewards->questRewards);
    // Set whether or not the answer brought rewards.
    state.BikeStatusChange = std::make_shared<VKZ::BikeStatusChange>(answer.BikeStatusChange);
}

Step<> VKZStartSessionFSMAction::Run() {
    // Held in a member across the wait, so that the outcome goes to the state the session was
    // started for, even if another has become current meanwhile.
    m_GameState = SceneSystem::Instance()->CurrentGameState;
    if (!m_GameState)
        throw MissingReference("There is no game state to start a session in");
    const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
    // Without the settings or the variable a null id stands for the difficulty, and the session is
    // still requested.
    const ObjectId difficulty =
        settings && DifficultyVariable ? settings->GetValue(DifficultyVariable) : ObjectId(nullptr);
    const StartSessionArgs args = SessionCalls::StartArgs(*m_GameState, difficulty);

    // The call fills this object while the coroutine is suspended; it is read only after the wait.
    const auto result = std::make_shared<StartSessionAspectOperationResult>();
    co_await Aspect().StartSession(TitleId(), args, result);
    // A success without a response counts as a failure, since there would be no session id to
    // store.
    if (result->Success && result->CallResponse) {
        m_GameState->SetSessionId(result->CallResponse->sessionId);
        Log::Info("Session started and stored in MainGameState {0}", result->CallResponse->sessionId);
        Send(OnSuccess);
    } else {
        Log::Error("Cannot Start Session: error {0}", ReasonOf(*result));
        // Clears any id of an earlier session, so that it is not taken for this race's.
        m_GameState->SetSessionId(std::nullopt);
        Send(OnFailure);
    }
    Finish();
}

Step<> VKZEndSessionFSMAction::Run() {
    m_GameState = RaceGameState::Current();
    if (!m_GameState)
        throw MissingReference("There is no race game state to end a session in");
    // Collected before the wait, so the figures are those of the moment when the action ran.
    const EndSessionArgs args = SessionCalls::EndArgs(*m_GameState);

    const auto result = std::make_shared<EndSessionAspectOperationResult>();
    co_await Aspect().EndSession(TitleId(), args, result);
    if (result->Success && result->CallResponse) {
        Log::Info("Session remote end success");
        // Forgotten before the answer is applied: the backend has settled the end by now, and an
        // exception in ApplyEnd must not leave it recorded as unsettled.
        UnsettledRaceEnd::Forget();
        SessionCalls::ApplyEnd(*m_GameState, *result->CallResponse);
        Send(OnSuccess);
    } else {
        // A failure that is not a refusal leaves the unsettled end on record; only a refusal
        // forgets it here.
        Log::Error("Cannot End Session: error {0}", ReasonOf(*result));
        // A backend that answered and refused the end would refuse it again at the next start, which would forget it.
        if (result->Refused)
            UnsettledRaceEnd::Forget();
        // Leaves no rewards from an earlier end, the same as an answer that brought none.
        m_GameState->SetResults(nullptr);
        Send(OnFailure);
    }
    Finish();
}

} // namespace Orvo::VKZ
