// What a rider asks of the race that he rides in: where the local human stands in its results, by which every rider
// celebrates or not at its end. The race's game state implements it, so that a rider needs none of the race's classes.
#pragma once

#include "core/Namespaces.h"

#include <optional>

namespace Orvo::Velmora {

class RaceStanding {
public:
    virtual ~RaceStanding() = default;

    /// Counted from 0 for the first; none for a human without a place in the results.
    virtual std::optional<int> LocalHumanPlace() const = 0;
};

} // namespace Orvo::Velmora
