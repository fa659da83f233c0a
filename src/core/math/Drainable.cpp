/*
 * Moves the gauge by the step's share of the full duration, clamps it, and reports whether the
 * unclamped value overshot.
 */
#include "core/math/Drainable.h"

#include "platform/reflect/Reflect.h"

namespace Orvo::Utils {

REFLECT(Drainable) {
    FIELD(InitValue);
    FIELD(FillTime);
    FIELD(DrainTime);
    FIELD(CurrentValue);
}

bool Drainable::Fill(float time) {
    // With a FillTime of 2, a step of 0.5 adds 0.25: 0.875 becomes 1.125, is stored as 1 and
    // returns true. Landing exactly on 1 returns false.
    const float value = CurrentValue + time / FillTime;
    CurrentValue = std::min(value, 1.0f);
    return value > 1.0f;
}

bool Drainable::Drain(float time) {
    const float value = CurrentValue - time / DrainTime;
    CurrentValue = std::max(value, 0.0f);
    return value < 0.0f;
}

} // namespace Orvo::Utils
