// The series of races and the menu's actions on the grids.
#include "career/menu/VKZMainGameState.h"
#include "career/profile/DriverProfileDataController.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZGameDBSystem.h"
#include "race/events/CompositeRaceEvent.h"
#include "race/events/RaceGridSystem.h"
#include "support/game/RaceTest.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

class EventsTest : public RaceTest {
public:
    // GoogleTest builds a new fixture for each test, so the menu is booted again before each body
    // runs and a test has to set up the grid or setting it relies on.
    EventsTest() { BootToMenu(); }

    static RaceGridSystem& Grids() { return *RaceGridSystem::Instance(); }
    // at() throws for an index outside the roster, so the default roster must hold at least six
    // drivers: the highest index used here is 5.
    static Asset<DBDriver> Rider(int index) { return GameDBSystem::Instance()->DefaultRoster->Items.at(index); }
};

std::shared_ptr<CompositeRaceEvent> Series(std::vector<std::shared_ptr<BaseRaceEvent>> events) {
    const auto series = std::make_shared<CompositeRaceEvent>();
    series->Events = std::move(events);
    return series;
}

// With no children there is nothing whose completion could complete the empty series, so the skip
// itself has to. In the second half the last child is a series of its own, and the skip must go
// down into it: each of its two races has to end as Completed too, not just the series around
// them.
TEST_F(EventsTest, SkippingToTheEndCompletesAnEmptySeriesAndOneThatEndsInASeries) {
    const auto empty = Series({});
    empty->SkipToComplete();
    EXPECT_EQ(empty->GetState(), RaceEventState::Completed);

    const auto race = std::make_shared<RaceEvent>();
    const auto inner = Series({std::make_shared<RaceEvent>(), std::make_shared<RaceEvent>()});
    const auto outer = Series({race, inner});
    outer->SkipToComplete();
    EXPECT_EQ(outer->GetState(), RaceEventState::Completed);
    EXPECT_EQ(race->GetState(), RaceEventState::Completed);
    EXPECT_EQ(inner->GetState(), RaceEventState::Completed);
    for (const auto& child : inner->Events)
        EXPECT_EQ(child->GetState(), RaceEventState::Completed);
}

TEST_F(EventsTest, ThePlayerIsPutAtHisPlaceOnTheGridFromEitherEndOnce) {
    const Asset<DBDriver> player = Rider(5);
    // The action below names no driver; this selection is what makes Rider(5) the player it
    // places.
    DriverProfileDataController::Get()->SetSelectedDriverId(player->GetId());
    const struct {
        const char* Mode;
        // Counted from 1 at the end that Mode names. Values outside the grid are brought to its
        // nearest end: 99 from the first gives the last place, 99 from the last gives the first,
        // and 0 gives the first.
        int Position;
        bool OnTheGrid; ///< Already, somewhere in the middle.
        // Counted from 0 in the finished grid of four, so position 2 from the last is index 4 - 2
        // = 2.
        int Index;
    } cases[] = {
        {"FromFirst", 1, false, 0}, {"FromFirst", 2, true, 1}, {"FromFirst", 99, false, 3}, {"FromFirst", 0, true, 0},
        {"FromLast", 1, false, 3},  {"FromLast", 1, true, 3},  {"FromLast", 2, false, 2},   {"FromLast", 99, true, 0},
    };
    for (const auto& c : cases) {
        Grids().NextStepGrid = {Rider(0), Rider(1), Rider(2)};
        // Gives Rider(0), player, Rider(1), Rider(2). The action then has to move him, or leave
        // him where he is for position 2 from the first.
        if (c.OnTheGrid)
            Grids().NextStepGrid.insert(Grids().NextStepGrid.begin() + 1, player);
        RunActions(
            fmt::format("[SetPlayerDriverPositionInRaceGridFsmAction: {{Type: NextStepGrid, Mode: {}, Position: {}}}]",
                        c.Mode, c.Position));
        const DriverGrid& grid = Grids().NextStepGrid;
        // Three rivals and the player make four whether or not he was there before; a second entry
        // for him would make five. The assertion stops the test before a shorter grid is indexed.
        ASSERT_EQ(grid.size(), 4u) << c.Mode << " " << c.Position;
        EXPECT_EQ(grid[c.Index], player) << c.Mode << " " << c.Position;
    }
}

TEST_F(EventsTest, AnUnknownSavedDifficultyFallsBackToItsDefaultOnceAndSaysSo) {
    const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
    const ObjectId difficulty("Difficulty");
    settings->SetValue(difficulty, ObjectId("legendary"));
    settings->Apply();
    // The first run meets the unknown value, warns and writes "easy" back. The second then reads a
    // known value, which is why the two runs together give one warning.
    for (int race = 0; race < 2; ++race)
        RunActions("[SetDynamicRaceConfigurationFSMAction: {dynamicRaceConfiguration: "
                   "database/race_configurations#QuickRace}, SetAIConstraintsInRaceConfigurationFsmAction: "
                   "{DifficultySetting: settings/variables#Difficulty}]");
    EXPECT_EQ(TakeWarnings("The saved difficulty \"legendary\" is none of the game's, and is set back to \"easy\""), 1);
    EXPECT_EQ(settings->GetValue<ObjectId>(difficulty), ObjectId("easy"));
    // The fallback is applied as well as set, so no unsaved change is left behind in the settings.
    EXPECT_FALSE(settings->IsDirty(difficulty));
    EXPECT_EQ(VKZMainGameState::Current()->RaceConfParameters->AIConstraints,
              GameDBSystem::Instance()->GetAISkillConstraintsForDifficulty(ObjectId("easy")));
}

TEST_F(EventsTest, TheRaceIsRiddenUnderTheChosenSkyAndAnUnknownSavedOneFallsBackToItsDefault) {
    const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
    const struct {
        const char* Weather;
        const char* TimeOfDay;
        const char* Ridden;
        // Only the unknown half falls back: "Snowy Midday" keeps its Midday and gives one warning,
        // not two.
        int Warnings;
    } cases[] = {
        {"Rainy", "Sunset", "Rainy Sunset", 0},
        {"Sunny", "Morning", "Sunny Morning", 0},
        {"Snowy", "Midday", "Sunny Midday", 1},
        {"Rainy", "Midnight", "Rainy Default", 1},
    };
    for (const auto& c : cases) {
        // Both settings are written for each row, so a value set back in one row can't carry over
        // into the next.
        settings->SetValue(ObjectId("Weather"), ObjectId(c.Weather));
        settings->SetValue(ObjectId("TimeOfDay"), ObjectId(c.TimeOfDay));
        settings->Apply();
        RunActions("[SetDynamicRaceConfigurationFSMAction: {dynamicRaceConfiguration: "
                   "database/race_configurations#QuickRace}, SetConditionsInRaceConfigurationFsmAction: "
                   "{WeatherSetting: settings/variables#Weather, TimeOfDaySetting: settings/variables#TimeOfDay}]");
        const VKZDynamicRaceConfiguration& configuration = *VKZMainGameState::Current()->RaceConfParameters;
        EXPECT_EQ(configuration.Weather->Id.GetName() + " " + configuration.TimeOfDay->Id.GetName(), c.Ridden);
        EXPECT_EQ(TakeWarnings("is none of the game's, and is set back to"), c.Warnings) << c.Ridden;
        EXPECT_EQ(settings->GetValue<ObjectId>(ObjectId("Weather")).GetName() + " " +
                      settings->GetValue<ObjectId>(ObjectId("TimeOfDay")).GetName(),
                  c.Ridden)
            << "corrected in the settings";
    }
}

TEST_F(EventsTest, ATutorialSetUpTwiceHasThePlayerOnItsGridOnce) {
    // Starting from an empty grid, the first run has to add the player and the second has to find
    // him there. Comparing the whole grid with one entry catches both a duplicate and a stray
    // rival.
    Grids().NextStepGrid.clear();
    for (int run = 0; run < 2; ++run)
        RunActions("[SetupTutorialRaceFsmAction: {RaceConfiguration: database/race_configurations#Tutorial}]");
    EXPECT_EQ(Grids().NextStepGrid, DriverGrid{GameDBSystem::Instance()->DefaultDriver});
}

} // namespace
} // namespace Orvo::VKZ
