// A player who holds nothing but the throttle, on every shipped circuit: auto-steer and auto-brake take him round.
#include "ai/mind/AIMind.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "core/settings/SettingsVariable.h"
#include "platform/input/Input.h"
#include "race/track/SplineFollower.h"
#include "support/game/RaceTest.h"
#include "support/race/RaceField.h"
#include "vehicle/input/VKZVehicleInputController.h"

#include <filesystem>

namespace Orvo::VKZ {
namespace {

std::vector<std::string> CircuitIds() {
    std::vector<std::string> ids;
    for (const auto& file : std::filesystem::directory_iterator(BuildFolder() / "data/tracks"))
        if (file.path().extension() == ".yaml")
            ids.push_back(file.path().stem().string());
    std::ranges::sort(ids);
    return ids;
}

class AssistedLapTest : public RaceTest, public testing::WithParamInterface<std::string> {
public:
    static void Choose(bool autoSteer, int autoBrake) {
        SettingsData& settings = *PlayerDataSystem::GetContainer<SettingsData>();
        settings.SetValue(Assets().Load<BoolSettingsVariable>("settings/variables#AutoSteer"), autoSteer);
        settings.SetValue(Assets().Load<IntSettingsVariable>("settings/variables#AutoBrake"), autoBrake);
    }
    /// From the second place of the grid, off the racing line, and alone on the track: the rider on pole is taken out
    /// of the race, so that no one else decides where the player goes.
    void StartHoldingTheThrottle(bool autoSteer, int autoBrake) {
        GoToRace({.Track = GetParam(), .Laps = 0, .Riders = 2, .PlayerSlot = 1});
        Choose(autoSteer, autoBrake);
        RunUntilStart();
        Bikes()[0]->Owner().SetActive(false);
        Input::Script().Press(Key::Up);
    }
    static const RaceField::Rider& Player(const RaceField& field) {
        return *std::ranges::find_if(field.Riders(), &RaceField::Rider::IsHuman);
    }
};

INSTANTIATE_TEST_SUITE_P(, AssistedLapTest, testing::ValuesIn(CircuitIds()),
                         [](const auto& info) { return info.param; });

// Auto-brake at its two levels: the first lets the bike into a corner a little faster than the racing line's speed.
TEST_P(AssistedLapTest, AutoSteerAndAutoBrakeRideALapWithoutFallingOrLeavingTheTrack) {
    for (const int autoBrake : {1, 2}) {
        StartHoldingTheThrottle(true, autoBrake);
        RaceField field;
        field.Ride(1, 200.0);
        const RaceField::Rider& player = Player(field);
        EXPECT_GE(player.Laps(), 1) << "auto-brake " << autoBrake;
        EXPECT_EQ(player.Falls, 0) << "auto-brake " << autoBrake;
        EXPECT_EQ(player.Respawns, 0) << "auto-brake " << autoBrake;
        EXPECT_LT(player.OffTrackSeconds, 1.0) << "auto-brake " << autoBrake;
        Human()->RequestQuitRace("");
        RunUntilMenu();
    }
}

TEST_P(AssistedLapTest, WithoutTheAidsThePlayerRunsOffAtTheFirstCorner) {
    StartHoldingTheThrottle(false, 0);
    RaceField field;
    field.Ride(1, 30.0);
    EXPECT_GT(Player(field).OffTrackSeconds, 3.0);
    EXPECT_GT(Player(field).Respawns, 0);
}

// Off the line on the start straight, the help is steering him across to it.
TEST_P(AssistedLapTest, AutoSteerLetsGoAndTakesHoldTheMomentItsSettingChanges) {
    StartHoldingTheThrottle(true, 1);
    RunSeconds(1.5);
    const float offLine =
        HumanBike()->GetComponentInChildren<AIMind>()->GetTrajectorySplineFollower()->LateralDistance();
    ASSERT_GT(std::abs(offLine), 1.0f);
    // Positive steer turns right, and the lateral distance is positive to the right of the line.
    const auto towardsTheLine = [&] { return -Math::Sign(offLine) * HumanBike()->InputController->GetSteer(); };
    EXPECT_GT(towardsTheLine(), 0.05f);
    Choose(false, 1);
    RunFrames();
    EXPECT_EQ(towardsTheLine(), 0.0f);
    Choose(true, 1);
    RunFrames();
    EXPECT_GT(towardsTheLine(), 0.05f);
}

// The help lets go of a player who steers himself, if need be off the line.
TEST_P(AssistedLapTest, AutoSteerLeavesTheSteeringToAPlayerWhoSteers) {
    StartHoldingTheThrottle(true, 1);
    RunSeconds(1.5);
    const float offLine =
        HumanBike()->GetComponentInChildren<AIMind>()->GetTrajectorySplineFollower()->LateralDistance();
    ASSERT_GT(std::abs(offLine), 1.0f);
    const auto awayFromTheLine = [&] { return Math::Sign(offLine) * HumanBike()->InputController->GetSteer(); };
    Input::Script().Press(offLine > 0.0f ? Key::Right : Key::Left);
    RunSeconds(0.3);
    const float helped = awayFromTheLine();
    Choose(false, 1);
    RunFrames();
    EXPECT_GT(helped, 0.5f);
    EXPECT_NEAR(helped, awayFromTheLine(), 1e-4f);
}

} // namespace
} // namespace Orvo::VKZ
