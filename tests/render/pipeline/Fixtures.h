// Fixtures for drawing: one that records what the pipeline asks for, and one that really draws, without a display.
#pragma once

#include "core/Namespaces.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/device/RecordingDevice.h"
#include "platform/graphics/device/Window.h"
#include "platform/graphics/pipeline/PipelineSettings.h"
#include "support/RuntimeTest.h"

namespace Orvo::Velmora {

class RecordedFrameTest : public RuntimeTest {
public:
    RecordedFrameTest() {
        auto device = std::make_unique<RecordingDevice>();
        device->Size = {1920, 1080};
        // Taken before the move below gives the device away; from then on this pointer does not
        // own it.
        Device = device.get();
        Runtime::Install<Graphics>(std::move(device));
    }

    // Runs a frame on every call. The reference is to the device's own record, so copy what must
    // outlast the next frame.
    const RecordingDevice::Frame& Record() {
        RunFrames();
        return Device->LastFrame;
    }

    RecordingDevice* Device = nullptr;
};

class DrawnFrameTest : public RuntimeTest {
public:
    explicit DrawnFrameTest(Vec2i size = {160, 120}) {
        Runtime::Install<Graphics>(OpenWindow({.Size = size, .VerticalSync = false, .Offscreen = true}));
    }

    // The capture writes into a local variable, so it has to happen before RunFrames returns.
    Image Draw() {
        Image frame;
        Graphics::Get().CaptureNextFrame([&](const Image& image) { frame = image; });
        RunFrames();
        return frame;
    }
};

MATCHER_P2(IsNear, expected, tolerance, "is near #" + expected.ToHex()) {
    *result_listener << "#" << arg.ToHex();
    // One distance over red, green and blue together, so errors in several channels add up; alpha
    // is not compared.
    return Math::Distance(arg.Rgb(), expected.Rgb()) <= tolerance;
}

} // namespace Orvo::Velmora
