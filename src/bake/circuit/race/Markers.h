// The invisible things that a race needs on a circuit: grid slots, checkpoints and penalty zones. Each function gives
// the places; the components and events come from the templates in data/circuit/.
#pragma once

#include "bake/circuit/layout/Circuit.h"

namespace Orvo::Bake {

/// The stations of a circuit's sets of checkpoints, each in riding order.
struct CheckpointSets {
    explicit CheckpointSets(const Circuit& circuit);

    std::vector<int> Lap;          ///< The finish line, then the ends of sectors that take equally long.
    std::vector<int> SpeedCameras; ///< At the fastest place of each sector.
    std::vector<int> RollingStart; ///< Where the player takes over, before the line.
    std::vector<int> Tutorial;     ///< For the lessons on throttle, brake and steering.
    std::vector<int> EndCutScene;  ///< Shortly before the line.
};

/// The scene object that holds the starting grids.
DataNode DescribeGrids(const Circuit& circuit);
/// Templates.
DataNode DescribeCheckpoints(const Circuit& circuit);
DataNode DescribePenalties(const Circuit& circuit);

} // namespace Orvo::Bake
