// A race that cannot be set up says why and takes the player back to the menu; the loading screen does not stay.
#include "db/GameModeConfs.h"
#include "db/RiderRecords.h"
#include "support/game/RaceTest.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

// A fault is a change to the prepared race together with the messages it must lead to. Errors has
// a default, so that a fault which logs nothing beforehand can leave it out.
struct Fault {
    const char* Name;
    /// Changes the race event that the menu has set up.
    std::function<void(RaceTest&)> Spoil;
    const char* Reason;                   ///< Given when the set-up is abandoned.
    std::vector<const char*> Errors = {}; ///< Logged before.
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.Name;
}

class SetUpTest : public RaceTest, public testing::WithParamInterface<Fault> {};

// The order matters: the race event must exist before Spoil can change it, and the change must be
// made before LeaveMenu starts the loading.
TEST_P(SetUpTest, AFaultySetUpSaysWhyAndGoesBackToTheMenuFromWhichTheNextRaceRuns) {
    const Fault& fault = GetParam();
    ConfigureRace({.Riders = 3});
    fault.Spoil(*this);
    LeaveMenu();

    RunUntilMenu();
    // Every message is expected exactly once, so a set-up that was tried again, or that reported
    // the same fault twice, would fail.
    for (const char* error : fault.Errors)
        EXPECT_EQ(TakeErrors(error), 1) << error;
    EXPECT_EQ(TakeErrors(fmt::format("The race cannot be set up: {}", fault.Reason)), 1);
    // A sound race straight afterwards shows that nothing of the failed one is left behind. It
    // also relies on the faults changing clones and not the loaded records, which this race uses
    // again.
    GoToRace({.Riders = 3});
}

/// Races the mode with its game mode or game state made from that text instead.
void UseCast(RaceTest& test, const char* part, std::string_view yaml) {
    // The configuration and the prototype inside it are both cloned. Changing either in place
    // would carry the broken cast into later races.
    const auto race = RaceTest::Race();
    const auto mode = Clone(race->GameModeConf);
    const auto prototype = Clone(mode->Prototype);
    // The reference has no extension but the file has: the part "state" gives
    // casts/race/broken_state, written as broken_state.yaml. Any part other than "mode" replaces
    // the game state.
    const std::string address = fmt::format("casts/race/broken_{}", part);
    test.WriteFile(address + ".yaml", yaml);
    (std::string_view(part) == "mode" ? prototype->GameModePrefab : prototype->GameStatePrefab) =
        AssetReference(address);
    mode->Prototype = prototype;
    race->GameModeConf = mode;
}

// Returns the race's own competitor and not a copy, so what a fault changes through it reaches the
// set-up. A grid without AI is a mistake in the test itself and is thrown, as a null would crash
// in the caller.
std::shared_ptr<RaceEventCompetitor> AnAI() {
    for (const auto& competitor : RaceTest::Race()->GetCompetitors())
        if (competitor->IsAI)
            return competitor;
    throw std::logic_error("a grid without AI");
}

// The reasons quote values that the faults put in, such as Nowhere, PLAYER_1 and riders/nobody, so
// the two have to be changed together.
INSTANTIATE_TEST_SUITE_P(
    Faults, SetUpTest,
    testing::Values(Fault{.Name = "NoGrid",
                          .Spoil =
                              [](RaceTest&) {
                                  // Cloned as the derived record, since StartingGridId is set
                                  // through that type.
                                  const auto mode = Clone(RaceTest::Race()->GameModeConf.As<DBRaceGameModeConf>());
                                  mode->StartingGridId = ObjectId("Nowhere");
                                  RaceTest::Race()->GameModeConf = mode;
                              },
                          .Reason = "the track has no grid \"Nowhere\"",
                          .Errors = {"Cannot find starting Grid!"}},
                    Fault{.Name = "TooFewSlots",
                          .Spoil =
                              [](RaceTest&) {
                                  const auto rival = AnAI();
                                  // Runs from 2 to 30 and so adds 29 competitors to the 3 already
                                  // set up: 32 for 30 slots. They all share one rival's data, as
                                  // the count alone matters here.
                                  for (int index = 2; index < 31; ++index)
                                      RaceTest::Race()->AddCompetitor(std::make_shared<BikeRaceEventCompetitor>(
                                          PlayerState::MakePlayerGUID(index, true), rival->Data, true));
                              },
                          .Reason = "the grid has 30 slots for 32 competitors"},
                    Fault{.Name = "NoController",
                          .Spoil = [](RaceTest&) { AnAI()->Id = PlayerState::MakePlayerGUID(1, false); },
                          .Reason = "the competitor PLAYER_1 has no player controller"},
                    Fault{.Name = "TemplateThatDoesNotLoad",
                          .Spoil =
                              [](RaceTest&) {
                                  // The template is reached through driver and pilot, so each link
                                  // is cloned on the way down and the shipped rider stays whole.
                                  const auto rival = AnAI();
                                  const auto driver = Clone(rival->Data->Driver.As<VKZDBDriver>());
                                  const auto pilot = Clone(driver->GetPilot());
                                  pilot->DriverPrefab = AssetReference("riders/nobody");
                                  driver->Pilot = pilot;
                                  const auto data = std::make_shared<BikeCompetitorData>();
                                  // Assigning through the base type copies the part that all
                                  // competitor data share and leaves the bike's own fields at
                                  // their defaults. The driver has to be set after this, or the
                                  // copy would overwrite it.
                                  static_cast<BaseCompetitorData&>(*data) = *rival->Data;
                                  data->Driver = driver;
                                  rival->Data = data;
                              },
                          .Reason = "the template riders/nobody did not load",
                          .Errors = {"there is no file riders/nobody.yaml"}},
                    Fault{.Name = "NoProvider",
                          .Spoil =
                              [](RaceTest& test) {
                                  // Builds on the shipped laps state and takes out a single
                                  // component, so the missing provider is the one thing wrong with
                                  // it.
                                  UseCast(test, "state", R"(
                          base: casts/race/states/laps
                          children: {Providers: {LapsRaceDataProvider: remove}})");
                              },
                          .Reason = "missing reference to LapsRaceDataProvider"},
                    Fault{.Name = "NoRule",
                          .Spoil =
                              [](RaceTest& test) {
                                  // The same for the game mode: everything is inherited but the
                                  // rule.
                                  UseCast(test, "mode", "{base: casts/race/modes/laps, LapsRaceRule: remove}");
                              },
                          .Reason = "missing reference to LapsRaceRule"}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace Orvo::VKZ
