// Frames that count as drawn, without a window: for what the game does only where somebody sees it, as the visible
// parts of a bike, tyre smoke, skid marks and the racing line's markers.
#pragma once

#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/RecordingDevice.h"

namespace Platform {

/// Draws, as far as the game can tell, and keeps nothing of its frames: what a frame allocates is the game's alone.
class DrawingDevice final : public NullDevice {
public:
    bool Draws() const override { return true; }
};

/// Before anything has used the graphics.
inline void DrawFrames() {
    Runtime::Install<Graphics>(std::make_unique<DrawingDevice>());
}

} // namespace Platform
