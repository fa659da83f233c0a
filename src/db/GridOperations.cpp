/*
 * Describes the grid operations to reflection and carries out the one that copies ranks. Apply
 * picks source and destination from the three grids passed in, takes the run through CopiedFrom
 * and changes the destination alone.
 */
#include "db/GridOperations.h"

namespace Orvo::VKZ {

REFLECT(VKZDBRaceGridOperation, DBItem) {}

REFLECT_ENUM(VKZDBCopyGridRanksOperation::Grid, MainStartingGrid, CurrentStepResultGrid, NextStepStartingGrid);

REFLECT(VKZDBCopyGridRanksOperation, VKZDBRaceGridOperation) {
    FIELD(fromGrid);
    FIELD(fromPosition);
    FIELD(toGrid);
    FIELD(toPosition);
    FIELD(count);
    FIELD(copyAll);
    FIELD(clearDestination);
}

REFLECT(VKZDBRaceGridOperationTable, DBTable<VKZDBRaceGridOperation>) {}

namespace {

template<class List>
auto ClampedPosition(List& grid, int64_t position) {
    return grid.begin() + std::clamp<int64_t>(position, 0, std::ssize(grid));
}

} // namespace

void VKZDBCopyGridRanksOperation::Apply(DriverGrid& mainGrid, DriverGrid& nextStepGrid,
                                        DriverGrid& stepResultsGrid) const {
    const auto select = [&](Grid grid) -> DriverGrid& {
        if (grid == Grid::MainStartingGrid)
            return mainGrid;
        return grid == Grid::NextStepStartingGrid ? nextStepGrid : stepResultsGrid;
    };

    // A copy, since both may be the same grid and the steps below change it.
    DriverGrid copied = CopiedFrom(select(fromGrid));
    DriverGrid& destination = select(toGrid);
    if (clearDestination) {
        destination = std::move(copied);
        return;
    }
    // Removing the drivers first keeps them from standing twice, and toPosition then counts in
    // what is left: moving A from A B C D to position 2 gives B C A D.
    for (const Asset<DBDriver>& driver : copied) {
        if (const auto found = std::ranges::find(destination, driver); found != destination.end())
            destination.erase(found);
    }
    destination.insert(ClampedPosition(destination, toPosition), copied.begin(), copied.end());
}

DriverGrid VKZDBCopyGridRanksOperation::CopiedFrom(const DriverGrid& source) const {
    if (copyAll)
        return source;
    // The sum is 64-bit so that it cannot overflow, and a negative count gives an empty run. From
    // position 8, a count of 5 in a grid of 10 gives two drivers.
    return {ClampedPosition(source, fromPosition), ClampedPosition(source, int64_t{fromPosition} + std::max(count, 0))};
}

} // namespace Orvo::VKZ
