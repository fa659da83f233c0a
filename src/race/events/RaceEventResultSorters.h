// Orderings of a result list. Results that compare equal keep their order.
#pragma once

#include "race/events/RaceEventResult.h"

#include <algorithm>

namespace Orvo::Velmora {

// Gives callers one way to order any result list in place, whatever class its results have.
class RaceEventResultSorter {
public:
    virtual ~RaceEventResultSorter() = default;

    virtual void Sort(RaceEventResults& results) const = 0;
};

/// A result of another class than TResult counts as invalid.
template<std::derived_from<RaceEventResult> TResult>
class BaseRaceEventResultSorter : public RaceEventResultSorter {
public:
    enum class SortMode {
        Greater, ///< The highest value first, and invalid results last.
        Less,    ///< The exact reverse, so invalid results come first.
    };

    explicit BaseRaceEventResultSorter(SortMode mode) { SetSortMode(mode); }

    // Chooses the comparison that Sort will call. A value outside the enum leaves the present
    // choice alone, so SortDelegate needs an initial value.
    void SetSortMode(SortMode mode) {
        if (mode == SortMode::Greater)
            SortDelegate = &BaseRaceEventResultSorter::ComparisonGreater;
        else if (mode == SortMode::Less)
            SortDelegate = &BaseRaceEventResultSorter::ComparisonLess;
    }

    // The delegate answers like a three-way comparison, and only a negative answer puts a before
    // b. A 0 makes neither go first, which stable_sort turns into unchanged order.
    void Sort(RaceEventResults& results) const override {
        std::ranges::stable_sort(results, [this](const auto& a, const auto& b) {
            return (this->*SortDelegate)(Classified(a.get()), Classified(b.get())) < 0;
        });
    }

protected:
    // For two given results exactly one of Greater(a, b), Equal(a, b) and Greater(b, a) must hold,
    // or stable_sort gets an inconsistent order.
    virtual bool Greater(const TResult& a, const TResult& b) const = 0;
    virtual bool Equal(const TResult& a, const TResult& b) const = 0;

private:
    // Folds a null entry, an invalid result and one of another class into null, so that the
    // comparisons have a single case for all three.
    static const TResult* Classified(const RaceEventResult* result) {
        return result && result->Valid ? dynamic_cast<const TResult*>(result) : nullptr;
    }

    int ComparisonGreater(const TResult* a, const TResult* b) const {
        if (a && b)
            return Greater(*a, *b) ? -1 : Equal(*a, *b) ? 0 : 1;
        // One usable result goes before an unusable one, and two unusable ones tie.
        return a ? -1 : b ? 1 : 0;
    }
    // Values 3, null, 5 become null, 3, 5 here, and 5, 3, null with ComparisonGreater. A tie stays
    // 0 when negated.
    int ComparisonLess(const TResult* a, const TResult* b) const { return -ComparisonGreater(a, b); }

    int (BaseRaceEventResultSorter::*SortDelegate)(const TResult*, const TResult*) const =
        &BaseRaceEventResultSorter::ComparisonGreater;
};

class IntRaceEventResultSorter final : public BaseRaceEventResultSorter<IntRaceEventResult> {
public:
    using BaseRaceEventResultSorter::BaseRaceEventResultSorter;

protected:
    bool Greater(const IntRaceEventResult& a, const IntRaceEventResult& b) const override {
        return a.Value() > b.Value();
    }
    bool Equal(const IntRaceEventResult& a, const IntRaceEventResult& b) const override {
        return a.Value() == b.Value();
    }
};

class TimeRaceEventResultsSorter final : public BaseRaceEventResultSorter<TimeRaceEventResult> {
public:
    using BaseRaceEventResultSorter::BaseRaceEventResultSorter;

protected:
    // NDC outweighs the time: a result with it ranks as greater than one without, and times decide
    // only between equals. In Less mode valid results therefore run from the shortest time to the
    // longest, those with NDC after the rest.
    bool Greater(const TimeRaceEventResult& a, const TimeRaceEventResult& b) const override {
        return a.NDC != b.NDC ? a.NDC : a.Value() > b.Value();
    }
    bool Equal(const TimeRaceEventResult& a, const TimeRaceEventResult& b) const override {
        return a.NDC == b.NDC && a.Value() == b.Value();
    }
};

} // namespace Orvo::Velmora
