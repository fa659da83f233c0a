// What one competitor achieved in a race.
#pragma once

#include "core/foundation/ObjectId.h"
#include "platform/math/TimeSpan.h"

#include <memory>
#include <optional>
#include <vector>

namespace Orvo::Velmora {

class RaceEventResult {
public:
    virtual ~RaceEventResult() = default;

    ObjectId Id;        ///< The competitor's.
    bool Valid = false; ///< False for a competitor who was not classified.
};

using RaceEventResults = std::vector<std::shared_ptr<RaceEventResult>>;

template<class T>
class BaseRaceEventResult : public RaceEventResult {
public:
    T Value() const { return m_value; }
    /// Makes the result valid.
    void SetValue(T value) {
        m_value = value;
        Valid = true;
    }

private:
    T m_value{};
};

/// A finishing position, 1 for the winner.
using IntRaceEventResult = BaseRaceEventResult<int>;

/// A finishing position, and the time that the rider took over the race.
class LapsRaceEventResult : public IntRaceEventResult {
public:
    /// The race clock when he crossed the line of the last lap. A rider still out when the race ended takes the time
    /// of the rider classified just ahead and his gap to him where both passed last, and is never timed before the
    /// clock stopped; none for a rider who was not classified.
    std::optional<TimeSpan> RaceTime;
};

class TimeRaceEventResult : public BaseRaceEventResult<TimeSpan> {
public:
    bool NDC = true; ///< For the sorter, such a result is greater than any without the mark.
};

/// The position of the first result with that id, or -1.
inline int IndexOfResult(const RaceEventResults& results, ObjectId id) {
    for (int index = 0; index < std::ssize(results); ++index)
        if (results[index]->Id == id)
            return index;
    return -1;
}

} // namespace Orvo::Velmora
