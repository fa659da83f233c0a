// The actions that fill and reorder the race grid system's grids.
#include "career/menu/VKZMainGameState.h"
#include "career/profile/DriverProfileDataController.h"
#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/VKZGameDBSystem.h"
#include "platform/fsm/InstantActions.h"
#include "race/events/CompositeRaceEvent.h"
#include "race/events/FakeRaceData.h"
#include "race/events/RaceGridSystem.h"

namespace Orvo::VKZ {

enum class RaceGridType { MainGrid, NextStepGrid };
REFLECT_ENUM(RaceGridType, MainGrid, NextStepGrid);

/// Works on one of the two grids.
class RaceGridAction : public InstantAction {
public:
    RaceGridType Type = RaceGridType::MainGrid;

protected:
    // Returns a reference into the grid system, so what a derived action does to it changes the
    // shared grid directly.
    DriverGrid& Grid() const {
        RaceGridSystem& grids = *RaceGridSystem::Instance();
        return Type == RaceGridType::MainGrid ? grids.MainGrid : grids.NextStepGrid;
    }
    // Replaces the whole grid with a copy of the table's list, so that reordering the grid later
    // leaves the table as it was.
    void Fill(const Asset<DBDriverTable>& drivers) const { Grid() = drivers ? drivers->Items : DriverGrid(); }
};

REFLECT(RaceGridAction, InstantAction) {
    FIELD(Type);
}

class SetRaceGridFsmAction final : public RaceGridAction {
public:
    void Run() override { Fill(RaceGrid); }

    Asset<DBDriverTable> RaceGrid; ///< None empties the grid.
};

REFLECT(SetRaceGridFsmAction, RaceGridAction) {
    FIELD(RaceGrid);
}

class SetRosterOnRaceGridFsmAction final : public RaceGridAction {
public:
    // A menu without a chosen roster empties the grid, as `Fill` does for no table.
    void Run() override { Fill(VKZMainGameState::Current()->CurrentRoster); }
};

REFLECT(SetRosterOnRaceGridFsmAction, RaceGridAction) {}

/// Moves the profile's selected driver to a slot, or adds him there.
class SetPlayerDriverPositionInRaceGridFsmAction final : public RaceGridAction {
public:
    enum class InsertMode { FromFirst, FromLast };

    void Run() override {
        const Asset<DBDriver> driver =
            GameDBSystem::Instance()->GetDriver(DriverProfileDataController::Get()->SelectedDriverId());
        DriverGrid& grid = Grid();
        // Removed before the others are counted, so the slot is worked out on a grid without him.
        // Nothing happens here if he was not on it, and the insert then adds him.
        std::erase(grid, driver);
        const int others = static_cast<int>(grid.size());
        // `Position` counts from 1 and is clamped to the slots that exist. With 19 others, 0 is
        // treated as 1 and 25 as 20, giving indexes 0 and 19.
        const int index = std::clamp(Position, 1, others + 1) - 1;
        // `FromLast` counts back from the end: with 19 others, position 1 inserts at 19, behind
        // everyone, and position 2 at 18, ahead of one driver.
        grid.insert(grid.begin() + (Mode == InsertMode::FromFirst ? index : others - index), driver);
    }

    InsertMode Mode = InsertMode::FromFirst;
    int Position = 1;
};

REFLECT_ENUM(SetPlayerDriverPositionInRaceGridFsmAction::InsertMode, FromFirst, FromLast);
REFLECT(SetPlayerDriverPositionInRaceGridFsmAction, RaceGridAction) {
    FIELD(Mode);
    FIELD(Position);
}

class SetRaceGridOperationsFsmAction final : public InstantAction {
public:
    // Replaces the operations set earlier; an empty list removes them.
    void Run() override { RaceGridSystem::Instance()->StepOperations = Operations; }

    std::vector<Asset<VKZDBRaceGridOperationTable>> Operations;
};

REFLECT(SetRaceGridOperationsFsmAction, InstantAction) {
    FIELD(Operations);
}

/// Gives the next race of a series its competitors from the grid as the last race left it.
class SetRaceGridOnNextEventFsmAction final : public InstantAction {
public:
    void Run() override {
        // Does nothing when the current event is not a series. Within a series, the next event is
        // required to be a single race, so this belongs between two races and not after the last.
        if (const auto series = std::dynamic_pointer_cast<CompositeRaceEvent>(RaceGridSystem::GetCurrentIRaceEvent()))
            RaceGridSystem::Instance()->SetRaceEventGrid(
                Require(std::dynamic_pointer_cast<RaceEvent>(series->GetNext())));
    }
};

REFLECT(SetRaceGridOnNextEventFsmAction, InstantAction) {}

/// Orders both grids by simulated lap times. The player, who has skipped the session, starts last.
class QuickRaceSimQualyFsmAction final : public InstantAction {
public:
    void Run() override {
        const VKZMainGameState& menu = *VKZMainGameState::Current();
        RaceGridSystem& grids = *RaceGridSystem::Instance();
        const Asset<VKZDBDifficulty> difficulty = GameDBSystem::Instance()->DifficultyTable()->GetItem(
            PlayerDataSystem::GetContainer<SettingsData>()->GetValue(DifficultyVariable));
        const auto weather = menu.RaceConfParameters->Weather.As<VKZDBWeather>();

        // Times are worked out once for each driver before sorting, so that the sort key stays the
        // same however often a driver is compared.
        std::unordered_map<const DBDriver*, TimeSpan> lapTimes;
        for (const Asset<DBDriver>& entrant : grids.NextStepGrid) {
            const Asset<VKZDBDriver> driver = entrant.As<VKZDBDriver>();
            lapTimes[entrant.Get()] =
                FakeRaceData::GetLapTime(menu.CurrentTrack, weather, driver, difficulty, driver->BaseSkill);
        }
        // The pair compares the player flag first, and false sorts before true. If the player has
        // 1:30 and two rivals 1:32 and 1:31, the order is 1:31, 1:32, player. Equal times keep
        // their earlier grid order because the sort is stable.
        std::ranges::stable_sort(grids.NextStepGrid, {}, [&](const Asset<DBDriver>& driver) {
            return std::pair(driver == menu.CurrentDriver, lapTimes[driver.Get()]);
        });
        // Copied after the sort, so both grids start out in the same order.
        grids.MainGrid = grids.NextStepGrid;
    }

    Asset<ObjectIdSettingsVariable> DifficultyVariable;
};

REFLECT(QuickRaceSimQualyFsmAction, InstantAction) {
    FIELD(DifficultyVariable);
}

} // namespace Orvo::VKZ
