// The date and the time of day. Frame time is scene/Time.h's business.
#pragma once

#include "platform/math/TimeSpan.h"

namespace Platform {

/// The system's clock.
class Clock {
public:
    virtual ~Clock() = default;

    static DateTime UtcNow();
    static DateTime LocalNow() { return ToLocal(UtcNow()); }
    static DateTime ToLocal(DateTime utc);
    static DateTime ToUtc(DateTime local);

protected:
    virtual DateTime ReadUtc() const;
    /// How far local time is ahead of UTC at a moment.
    virtual TimeSpan OffsetAt(DateTime utc) const;

    /// Returns the clock that it replaces.
    static const Clock* Install(const Clock* clock);
};

/// Stands in for the system's clock for as long as it lives, and moves only when told to.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime utc, TimeSpan offset = {}) : Utc(utc), Offset(offset), m_previous(Install(this)) {}
    ~ManualClock() override { Install(m_previous); }
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    DateTime Utc;
    TimeSpan Offset;

private:
    DateTime ReadUtc() const override { return Utc; }
    TimeSpan OffsetAt(DateTime) const override { return Offset; }

    const Clock* m_previous;
};

} // namespace Platform
