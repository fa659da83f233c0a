// The rules by which the result of one step of a weekend orders the grids of the following ones.
#pragma once

#include "db/DriverRecords.h"

namespace Orvo::VKZ {

/// Drivers in order, from pole position or the winner down.
using DriverGrid = std::vector<Asset<DBDriver>>;

class VKZDBRaceGridOperation : public DBItem {
public:
    virtual void Apply(DriverGrid& mainGrid, DriverGrid& nextStepGrid, DriverGrid& stepResultsGrid) const = 0;
};

/// Copies a run of drivers to another grid, or moves it within one. Positions count from 0. A run or a position that
/// reaches beyond its grid stops at the grid's end, so one table of operations serves fields of any size.
class VKZDBCopyGridRanksOperation : public VKZDBRaceGridOperation {
public:
    enum class Grid { MainStartingGrid, CurrentStepResultGrid, NextStepStartingGrid };

    void Apply(DriverGrid& mainGrid, DriverGrid& nextStepGrid, DriverGrid& stepResultsGrid) const override;

    Grid fromGrid = Grid::MainStartingGrid;
    int fromPosition = 0;
    Grid toGrid = Grid::MainStartingGrid;
    int toPosition = 0;
    int count = 0;
    bool copyAll = false; ///< The whole source, whatever `fromPosition` and `count` say.
    bool clearDestination = false;

private:
    DriverGrid CopiedFrom(const DriverGrid& source) const;
};

class VKZDBRaceGridOperationTable : public DBTable<VKZDBRaceGridOperation> {};

} // namespace Orvo::VKZ
