#include "platform/physics/RigidBody.h"
#include "support/game/RaceTest.h"
#include "support/race/RaceField.h"
#include "vehicle/bike/BikeController.h"

namespace Orvo::VKZ {
namespace {

using Brightwhirl::Ibisco::BikeState;

class RecoveryRaceTest : public RaceTest {
public:
    /// The player's bike is held on pole, out of the way.
    void StartWithoutThePlayer(int riders) {
        GoToRace({.Track = "skarven", .Laps = 0, .Riders = riders, .PlayerSlot = 0});
        RunUntilStart();
        Carry(HumanBike(), 0.0f);
    }
};

TEST_F(RecoveryRaceTest, AFallenRiderIsBackOnTheTrackAndFinishesTheLap) {
    StartWithoutThePlayer(4);
    RaceField field;
    RunSeconds(20.0); // the field has strung out by now
    const Ref<VKZBike> faller = Bikes()[2];
    faller->BikeController->setState(BikeState::FALLEN);
    field.Ride(2, 400.0);
    const RaceField::Rider& rider = field.Riders()[2];
    EXPECT_GE(rider.Falls, 1);
    EXPECT_GE(rider.Respawns, 1);
    EXPECT_GE(rider.Laps(), 2);
}

TEST_F(RecoveryRaceTest, ASpunRiderTurnsRoundAndRidesOn) {
    StartWithoutThePlayer(4);
    RaceField field;
    RunSeconds(20.0); // the field has strung out by now
    const Ref<VKZBike> spun = Bikes()[2];
    RigidBody& body = *spun->BikeController->RigidBody;
    body.Teleport(body.Position(), body.Rotation() * Math::Euler(0, 180, 0));
    body.SetVelocity({});
    body.SetAngularVelocity({});
    field.Ride(2, 400.0);
    const RaceField::Rider& rider = field.Riders()[2];
    EXPECT_GE(rider.Laps(), 2) << field.Summary(2);
}

} // namespace
} // namespace Orvo::VKZ
