// The showroom's load loop on the shipped riders and models.
#include "career/garage/Garage.h"
#include "support/RuntimeTest.h"

namespace Orvo::VKZ {
namespace {

// Records what the garage announces as one string: "+" and the rider's id when a load starts, "="
// and the id when it completes. One undisturbed load of Varrani reads "+varrani=varrani".
class GarageTest : public RuntimeTest {
public:
    GarageTest() {
        garage = Spawn<Garage>(R"(
            Garage: {}
            children:
              Bike: {}
              Rider: {})");
        garage->BikePlaceholder = garage->Owner().FindChild("Bike")->GetTransform();
        garage->RiderPlaceholder = garage->Owner().FindChild("Rider")->GetTransform();
        garage->LoadStarted.Add(&*garage, [this](Asset<VKZDBDriver> driver) { events += "+" + driver->Id.GetName(); });
        garage->LoadComplete.Add(&*garage, [this](Asset<VKZDBDriver> driver) { events += "=" + driver->Id.GetName(); });
    }

    static Asset<VKZDBDriver> Rider(std::string_view name) {
        return Assets().Load<VKZDBDriver>(fmt::format("database/riders#{}", name));
    }
    void Show(std::string_view name, bool bikeOnly) {
        garage->SetDriver(Rider(name), bikeOnly);
        // The loaded rider alone is not enough, since the same rider may be asked for again with
        // another bikeOnly. The wait therefore also needs the flag to match and no request or load
        // to be open. A timeout ends only this helper, not the test that called it.
        ASSERT_TRUE(RunUntil([&] {
            return garage->LoadedDriver == Rider(name) && garage->LoadedBikeOnly == bikeOnly &&
                   !garage->RequestedDriver && !garage->LoadingDriver;
        }));
    }
    int Models(std::string_view placeholder) const { return garage->Owner().FindChild(placeholder)->ChildCount(); }

    Ref<Garage> garage;
    std::string events;
};

TEST_F(GarageTest, ABikeIsKeptForTheSameMachineAndARiderGoesForTheBikeAlone) {
    RunStep(garage->Init());
    Show("Varrani", false);
    EXPECT_EQ(events, "+varrani=varrani");
    const Ref<SceneObject> bike = garage->BikeInstance;
    ASSERT_TRUE(bike);
    ASSERT_TRUE(garage->RiderInstance);

    Show("Belcastri", false); // the same make and model as Varrani's
    EXPECT_EQ(garage->BikeInstance, bike);

    Show("Belcastri", true);
    RunFrames();
    EXPECT_FALSE(garage->RiderInstance);
    EXPECT_EQ(Models("Rider"), 0);

    events.clear();
    garage->SetDriver(Rider("Belcastri"), true);
    // No frame runs between the request and this check, so both events have to come from within
    // SetDriver.
    EXPECT_EQ(events, "+belcastri=belcastri") << "what is shown is announced at once";
    Show("Belcastri", false);
    EXPECT_TRUE(garage->RiderInstance);
}

TEST_F(GarageTest, OnlyTheNewestOfTheRequestsMadeDuringALoadIsLoadedNext) {
    RunStep(garage->Init());
    garage->SetDriver(Rider("Varrani"), true);
    // The frames let Varrani's load begin, so the next three requests arrive while it runs. Each
    // replaces the one before, and Kazemori and Solavega are never announced.
    RunFrames();
    for (const char* name : {"Kazemori", "Solavega", "Thornby"})
        garage->SetDriver(Rider(name), true);
    ASSERT_TRUE(RunUntil([&] { return garage->LoadedDriver == Rider("Thornby"); }));
    EXPECT_EQ(events, "+varrani=varrani+thornby=thornby");
}

TEST_F(GarageTest, AStoppedGarageForgetsWhatItShowedAndStartsOneLoopAtATime) {
    RunStep(garage->Init());
    // The second start is deliberate. Two loops side by side could each place a model, which the
    // counts of one below would reveal.
    RunStep(garage->Init());
    Show("Varrani", false);
    RunStep(garage->Uninit());
    EXPECT_FALSE(garage->IsLoading());
    // Had the rider been remembered, asking for Varrani again would count as already shown and
    // bring no models back.
    EXPECT_FALSE(garage->LoadedDriver);
    RunFrames();
    EXPECT_EQ(Models("Bike"), 0);
    EXPECT_EQ(Models("Rider"), 0);

    RunStep(garage->Init());
    Show("Varrani", false);
    EXPECT_TRUE(garage->BikeInstance) << "the same driver is loaded again after a stop";
    EXPECT_EQ(Models("Bike"), 1) << "by one loop";
    EXPECT_EQ(Models("Rider"), 1);
}

} // namespace
} // namespace Orvo::VKZ
