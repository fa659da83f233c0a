// Waits that the platform's steps do not offer by themselves.
#pragma once

#include "core/Namespaces.h"
#include "platform/scene/Step.h"

namespace Orvo::Velmora::WaitFor {

/// A count of 0 or less ends at once.
inline Step<> Frames(int frameCount) {
    for (int frame = 0; frame < frameCount; ++frame)
        co_await NextFrame();
}

} // namespace Orvo::Velmora::WaitFor
