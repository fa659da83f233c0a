// Runs the game's frames against the wall clock.
//
// Booting and travelling take hundreds of frames, most of which do nothing but wait for the next. Drawing each would
// tie the loading time to the display's rate, so only as many are drawn as keep the loading screen moving. Outside
// loads, frames keep to the application's target frame rate when one is set.
#pragma once

#include "core/Namespaces.h"

#include <chrono>

namespace Orvo::VKZ {

class FramePacer {
public:
    void RunFrame();

private:
    using Stopwatch = std::chrono::steady_clock;

    bool ShouldDraw(Stopwatch::time_point now) const;

    Stopwatch::time_point m_lastFrame = Stopwatch::now();
    Stopwatch::time_point m_lastDrawn = m_lastFrame;
    int m_undrawnFrames = 0;
};

} // namespace Orvo::VKZ
