// The whole game as a player meets it, done with keys: the shipped menu's quick race of three laps against nineteen
// riders, and the race itself.
#include "core/math/MathUtils.h"
#include "db/TrackRecords.h"
#include "platform/physics/RigidBody.h"
#include "play/PlayTest.h"
#include "race/track/respawn/SplineRepositioner.h"
#include "render/camera/views/PlayerCameraController.h"
#include "support/race/RaceField.h"
#include "ui/racehud/RaceResultsViewController.h"
#include "vehicle/bike/BikeController.h"

#include <array>

namespace Orvo::VKZ {
namespace {

using WholeGameTest = PlayTest;

/// A restart loads the circuit's scene again, and the travel says so.
constexpr std::string_view RestartWarning = "Trying to travel to the same scene";
/// The boot reads the store's catalog, whose pictures a fresh install has yet to fetch, and the cache says so.
constexpr std::string_view FirstDownloadWarning = "attempting on demand download";
/// Each race's weather at the low level, which draws no reflection probe to capture the sky with.
constexpr std::string_view NoSkyCaptureWarning = "cannot bake realtime reflection probe";

float Kmh(const Ref<VKZBike>& bike) {
    return bike->VehicleDataProvider->GetSpeed() * MathUtils::MS_TO_KMH;
}

Vec3 Position(const Ref<VKZBike>& bike) {
    return bike->VehicleDataProvider->GetRigidBody()->Position();
}

/// Rolls the bike over at speed, as a hard knock from the side would.
void KnockOver(const Ref<VKZBike>& bike) {
    RigidBody& body = *bike->VehicleDataProvider->GetRigidBody();
    body.SetAngularVelocity(body.Forward() * 12.0f);
    body.SetVelocity(body.Velocity() + body.Right() * 8.0f);
}

TEST_F(WholeGameTest, FromTheMenuThroughARestartAndThreeLapsToTheResultsAndTheNextCircuit) {
    Boot();
    ChooseAQuickRace();
    RideToTheStart();
    ASSERT_EQ(Bikes().size(), 20u);
    const ObjectId firstTrack = Race()->Track->Id;
    const Ref<VKZBike> bike = HumanBike();

    // Ridden by keys, the bike leaves the grid.
    Input::Script().Press(Key::Up);
    RunSeconds(4.0);
    EXPECT_GT(Kmh(bike), 40.0f);

    const Ref<Camera> chase = Human()->CameraController->CurrentCamera();
    Tap(Key::C);
    EXPECT_NE(Human()->CameraController->CurrentCamera(), chase);
    Tap(Key::C);

    Tap(Key::Escape);
    EXPECT_EQ(Time::Scale(), 0.0f);
    const Vec3 paused = Position(bike);
    RunSeconds(2.0);
    EXPECT_EQ(Position(bike), paused);
    Tap(Key::Escape);
    EXPECT_EQ(Time::Scale(), 1.0f);
    RunSeconds(1.0);
    EXPECT_GT(Math::Distance(Position(bike), paused), 10.0f);
    Input::Script().Release(Key::Up);

    // Knocked over, the bike is put back on the track and rides on.
    Human()->SetAIControlled(true);
    RunSeconds(5.0);
    int falls = 0, respawns = 0;
    bike->BikeController->onFall.Add(bike.Get(), [&] { ++falls; });
    bike->SplineRepositioner->RegisterToRepositionEvent({bike.Get(), [&](Vehicle&) { ++respawns; }});
    KnockOver(bike);
    ASSERT_TRUE(RunUntil([&] { return falls > 0; }, 3.0)) << "the knock did not fell the bike";
    ASSERT_TRUE(RunUntil([&] { return respawns > 0; }, 15.0)) << "the fallen bike was never put back";
    EXPECT_TRUE(RunUntil([&] { return Kmh(bike) > 60.0f && !bike->BikeController->isFallen(); }, 15.0));

    // From the pause, its second entry restarts the race, once the dialog has been confirmed.
    const Ref<RaceGameState> first = State();
    ChooseInPause(1);
    Tap(Key::Enter);
    ASSERT_TRUE(RunUntil([&] { return !first; }, 30.0));
    RideToTheStart();
    EXPECT_EQ(Race()->Track->Id, firstTrack);

    Human()->SetAIControlled(true);
    RaceField field;
    RunUntilResults(900.0);
    const auto human = std::ranges::find_if(field.Riders(), [](const auto& rider) { return rider.IsHuman; });
    // The field counts laps where its line begins, a few metres past the finish line that ends the race.
    (void)RunUntil([&] { return human->Laps() >= 3; }, 1.0);
    EXPECT_EQ(human->Laps(), 3);
    ASSERT_TRUE(RunUntil([] {
        const auto results = FindComponent<RaceResultsViewController>();
        return results && results->State() == ViewController::ViewState::Shown;
    }));

    // Enter goes through the rewards back to the menu's quick race, and from there to the next circuit's grid.
    const Ref<RaceGameState> second = State();
    Tap(Key::Enter);
    EXPECT_THAT(SkipTheRewards(Key::Enter), testing::Contains("race"));
    ASSERT_TRUE(RunUntil([&] { return !second; }, 30.0));
    ChooseAQuickRace(1);
    RunUntilState("PreRace");
    EXPECT_NE(Race()->Track->Id, firstTrack);
    EXPECT_EQ(TakeWarnings(RestartWarning), 1);
    // The knocked bike may find a rival on its spot of the track, and is put back a little further back instead.
    TakeWarnings("Respawn position blocked by a vehicle");
    TakeWarnings(FirstDownloadWarning);
    EXPECT_EQ(TakeWarnings(NoSkyCaptureWarning), 3); // the first race, its restart and the next circuit's
    EXPECT_THAT(Logged(Log::Level::Warning), testing::IsEmpty());
}

// A quit goes back to the menu, where the next circuit is chosen; a restart stays on the same one. So the pattern
// comes round to the same circuit and the same place in it every nine races, and each race from the third round on
// is measured against the one nine before it in the second. The measures are those that the game alone decides: the
// live objects (textures, meshes and the scenes' objects among them) and the bytes allocated on the heap and not
// yet freed. The resident size depends on how the allocator and the graphics driver keep their pools, and varies by
// a tenth from one change to the next without growing.
// A restart or a quit confirmed in the pause leaves the race as it stood under the pause until its scene goes: no
// frame of it runs behind the dialog's closing and the loading screen.
TEST_F(WholeGameTest, ARaceLeftFromThePauseStandsStillUntilItsSceneGoes) {
    Boot();
    ChooseAQuickRace();
    for (const int entry : {1, 2}) { // restart, then quit
        SCOPED_TRACE(entry);
        RideToTheStart();
        const Ref<VKZBike> bike = HumanBike();
        Input::Script().Press(Key::Up);
        RunSeconds(3.0);
        ASSERT_GT(Kmh(bike), 20.0f);
        const Ref<RaceGameState> riding = State();
        ChooseInPause(entry);
        const Vec3 paused = Position(bike);
        Tap(Key::Enter, 0.0);
        float moved = 0.0f;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (bike)
                    moved = std::max(moved, glm::length(Position(bike) - paused));
                return !riding;
            },
            30.0))
            << "the race was not left";
        Input::Script().Release(Key::Up);
        EXPECT_LT(moved, 0.01f) << "the race ran on behind the pause";
    }
    RunUntilMenu();
    EXPECT_EQ(Time::Scale(), 1.0f) << "the menu's time stands still";
}

TEST_F(WholeGameTest, ThirtyRacesWithRestartsAndQuitsLeakNoObjectAndHardlyAnyMemory) {
    constexpr int Races = 30, Cycle = 9, Restarts = 20;
    Boot();
    std::array<int, Cycle> objects{};
    std::array<size_t, Cycle> bytes{};
    int quits = 0;
    for (int race = 0; race < Races; ++race) {
        if (race == 0 || (race - 1) % 3 == 2)
            ChooseAQuickRace(quits % 3);
        RideToTheStart();
        if (race >= Cycle) {
            SCOPED_TRACE(race);
            const int phase = race % Cycle;
            if (race < 2 * Cycle) {
                objects[phase] = Object::LiveCount();
                bytes[phase] = AllocatedBytes();
            } else {
                EXPECT_EQ(Object::LiveCount(), objects[phase]);
                EXPECT_LT(AllocatedBytes(), bytes[phase] + bytes[phase] / 20);
            }
        }
        Input::Script().Press(Key::Up);
        RunSeconds(3.0);
        Input::Script().Release(Key::Up);
        const Ref<RaceGameState> riding = State();
        ChooseInPause(race % 3 == 2 ? 2 : 1); // quit or restart
        quits += race % 3 == 2 ? 1 : 0;
        Tap(Key::Enter);
        ASSERT_TRUE(RunUntil([&] { return !riding; }, 30.0)) << "race " << race << " was not left";
    }
    EXPECT_EQ(TakeWarnings(RestartWarning), Restarts);
    TakeWarnings(FirstDownloadWarning);
    TakeWarnings(NoSkyCaptureWarning);
    EXPECT_THAT(Logged(Log::Level::Warning), testing::IsEmpty());
}

} // namespace
} // namespace Orvo::VKZ
