// A gauge from 0 to 1 that fills and drains at steady rates.
#pragma once

namespace Orvo::Utils {

struct Drainable {
    Drainable() = default;
    Drainable(float initValue, float fillTime, float drainTime)
        : InitValue(initValue), FillTime(fillTime), DrainTime(drainTime) {}

    void Reset(float value) { CurrentValue = value; }
    /// These return true when the gauge would have gone past its end.
    bool Fill(float time);
    bool Drain(float time);
    bool Act(float time, bool doFill) { return doFill ? Fill(time) : Drain(time); }

    float InitValue = 0.0f; ///< For the owner to pass to Reset: the gauge itself starts empty.
    float FillTime = 0.0f;  ///< Seconds from empty to full.
    float DrainTime = 0.0f; ///< Seconds from full to empty.
    float CurrentValue = 0.0f;
};

} // namespace Orvo::Utils
