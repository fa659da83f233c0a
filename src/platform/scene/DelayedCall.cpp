/*
 * Checks the method at once, so that a bad name throws in the caller, and leaves the wait to a
 * step of the target.
 */
#include "platform/scene/DelayedCall.h"

namespace Platform {

StepHandle Invoke(Component& target, std::string_view method, float seconds) {
    const MethodInfo* info = target.Class().FindMethod(method);
    if (!info || info->Argument)
        throw std::invalid_argument(fmt::format("{} has no method {} without an argument", target.Describe(), method));
    return target.StartStep([&target, info, seconds]() -> Step<> {
        // Negative times also wait for the next frame.
        if (seconds > 0.0f)
            co_await WaitSeconds(seconds);
        else
            co_await NextFrame{};
        info->Invoke(target, nullptr);
    });
}

} // namespace Platform
