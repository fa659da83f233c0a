// Once the field has strung out, a race allocates nothing more on the main thread: not its fixed steps and frames, the
// popups and transitions of the HUD at each checkpoint, nor a rider's fall and the way back onto the track.
#include "platform/physics/RigidBody.h"
#include "platform/scene/Recycled.h"
#include "play/PlayTest.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "race/track/respawn/SplineRepositioner.h"
#include "support/Allocations.h"
#include "vehicle/bike/BikeController.h"

namespace Orvo::VKZ {
namespace {

using SteadyRaceTest = PlayTest;

TEST_F(SteadyRaceTest, AStretchOfARaceWithCheckpointsAFallAndARespawnAllocatesNothing) {
    if (!Recycled::KeepsBlocks)
        GTEST_SKIP() << "every block goes back to the system in this build";
    RaceScript::HoldMenu();
    Boot();
    GoToRace({.Laps = 0, .Riders = 20, .Difficulty = "hard"});
    RunUntilStart();
    Human()->SetAIControlled(true);
    const Ref<VKZBike> bike = HumanBike();
    const Vehicle* rider = bike.Get();
    int checkpoints = 0, falls = 0, respawns = 0;
    Provider<TimeDataProvider>().checkpointTimeRecorded.Add(
        bike.Get(),
        [&](const TimeDataProvider::CheckpointRecord& record) { checkpoints += record.vehicle.Get() == rider; });
    bike->BikeController->onFall.Add(bike.Get(), [&] { ++falls; });
    bike->SplineRepositioner->RegisterToRepositionEvent({bike.Get(), [&](Vehicle&) { ++respawns; }});
    RunSeconds(15.0);

    // What is logged meanwhile, as a respawn spot blocked by a rider is, is kept in room made beforehand, and passed
    // on afterwards: the fixture's own keeping of lines allocates.
    std::string logged;
    logged.reserve(4096);
    const size_t before = AllocationCount();
    const int checkpointsBefore = checkpoints;
    {
        const Log::Capture capture([&](Log::Level level, std::string_view line) {
            if (logged.size() + line.size() + 2 < logged.capacity())
                logged.append(1, static_cast<char>('0' + static_cast<int>(level))).append(line).push_back('\n');
        });
        RunSeconds(10.0);
        // Rolled over at speed, as a hard knock from the side would.
        RigidBody& body = *bike->VehicleDataProvider->GetRigidBody();
        body.SetAngularVelocity(body.Forward() * 12.0f);
        body.SetVelocity(body.Velocity() + body.Right() * 8.0f);
        RunSeconds(30.0);
    }
    EXPECT_EQ(AllocationCount() - before, 0u);
    for (const auto line : std::views::split(logged, '\n'))
        if (!line.empty())
            Log::Write(static_cast<Log::Level>(line.front() - '0'), std::string_view(line.begin() + 1, line.end()));

    EXPECT_GT(checkpoints, checkpointsBefore);
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(respawns, 1);
}

} // namespace
} // namespace Orvo::VKZ
