/*
 * Boots the game to its menu and builds a race there in dependency order: the race state, the
 * event with its competitors, the human's bike, player state and controller, and last the HUD that
 * is given that controller. SetUpRace leaves the main objects in the fixture's fields for the
 * tests to use. SetTimedResults writes to the event made there, so it has to be called after
 * SetUpRace.
 */
#include "ui/RaceHudTest.h"

#include "db/RiderRecords.h"

namespace Orvo::VKZ {

void RaceHudTest::SetUpRace(int riders, int humanSlot) {
    BootToMenu();
    RunActions("[HideLoadingScreenFsmAction: {}]");
    const GameDBSystem& database = *GameDBSystem::Instance();
    Spawn("TrackManager: {spline: tracks/aldmere/main.spline, medianSpline: tracks/aldmere/median.spline, "
          "aiSpline: tracks/aldmere/ai.spline}");
    State = Spawn<RaceGameState>(R"(
        RaceGameState: {DataProvidersRoot: ./Providers}
        Semaphore: {TimeToStart: 0.2, TimeToProgress: 0.2, TimeToShutDown: 0.2}
        RollingStart: {}
        children:
          Providers:
            base: casts/race/providers
            children:
              Tutorial: {CheckpointDataProvider: {TouchedEvent: events/checkpoints#TutorialTouched}})");

    Race = std::make_shared<RaceEvent>();
    Race->Track = database.GetTrack(ObjectId("aldmere"));
    std::vector<Asset<DBDriver>> rivals;
    // The default driver is kept for the human, so the rivals are the first riders - 1 others of
    // the roster. If the roster holds fewer, rivals.at below throws.
    for (const Asset<DBDriver>& driver : database.DefaultRoster->Items)
        if (driver.As<VKZDBDriver>() != database.DefaultDriver && std::ssize(rivals) < riders - 1)
            rivals.push_back(driver);
    // With 4 riders and the default of -1 the human gets slot 3, the last; a slot of 1 puts one
    // rival ahead and two behind.
    const int slot = humanSlot < 0 ? riders - 1 : humanSlot;
    for (int place = 0, rival = 0; place < riders; ++place) {
        const bool isHuman = place == slot;
        const auto data = std::make_shared<BikeCompetitorData>();
        data->Driver = isHuman ? Asset<DBDriver>(database.DefaultDriver) : rivals.at(rival);
        // The driver above is picked before rival is incremented here, so rivals[0] gets the id
        // numbered 1.
        const ObjectId id = isHuman ? HumanId() : PlayerState::MakePlayerGUID(++rival, true);
        Race->AddCompetitor(std::make_shared<BikeRaceEventCompetitor>(id, data, !isHuman));
    }
    State->RaceEvent = Race;

    // On open ground, with the aids that need a racing line switched off.
    Bike = Spawn("base: bikes/bike_open_ground")->GetComponent<VKZBike>();
    const Ref<SceneObject> player = Spawn("RacePlayerState: {}\nRacePlayerController: {}");
    const Ref<RacePlayerState> playerState = player->GetComponent<RacePlayerState>();
    playerState->IsHuman = playerState->IsLocal = true;
    playerState->GUID = HumanId();
    playerState->Vehicle = Bike;
    State->PlayerStates.push_back(playerState);
    Human = player->GetComponent<RacePlayerController>();
    Human->PlayerState = playerState;
    Human->Vehicle = Bike;

    SceneSystem& scenes = *SceneSystem::Instance();
    // Init comes after the scene system and the state have been given the race and the human.
    scenes.CurrentGameState = State;
    scenes.PlayerControllers = {Human};
    State->Init();

    Hud = Spawn<RaceHUD>("base: views/managers/race");
    Hud->PlayerController = Human;
    Hud->Init();
    RunFrames();
}

void RaceHudTest::SetTimedResults(std::initializer_list<std::pair<ObjectId, double>> seconds) {
    RaceEventResults results;
    // The results keep the order of the list, so callers give the finishing order themselves.
    for (const auto& [id, time] : seconds) {
        const auto result = std::make_shared<TimeRaceEventResult>();
        result->Id = id;
        if (time >= 0.0)
            result->SetValue(TimeSpan::FromSeconds(time));
        results.push_back(result);
    }
    Race->SetResults(std::move(results));
}

} // namespace Orvo::VKZ
