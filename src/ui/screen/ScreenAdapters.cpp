/*
 * Polls the device's orientation and signals its changes, picks a canvas's scaling mode from the
 * screen's aspect, and derives a rectangle's width from its height. The three components share no
 * state.
 */
#include "ui/screen/ScreenAdapters.h"

#include "platform/ui/Overlay.h"

namespace Orvo::Velmora {

REFLECT(DeviceOrientationUtils, Component) {}

REFLECT(DynamicScreenMatchMode, Component) {
    FIELD(scaler);
    FIELD(minRatio);
    FIELD(maxRatio);
}

REFLECT(PreserveHeight, Component) {
    FIELD(rectTransform);
    FIELD(ratio);
    FIELD(onUpdate);
}

void DeviceOrientationUtils::OnStart() {
    orientation = initialOrientation = Input::Orientation();
    StartStep(Watch());
}

Step<> DeviceOrientationUtils::Watch() {
    using enum DeviceOrientation;
    for (;; co_await NextFrame()) {
        const DeviceOrientation reading = Input::Orientation();
        // Unknown and flat readings are dropped without being stored, so going from portrait to
        // face up and back to portrait raises nothing.
        if (reading != orientation && reading != Unknown && reading != FaceUp && reading != FaceDown) {
            orientation = reading;
            OnOrientationChange.Raise(reading);
        }
    }
}

void DynamicScreenMatchMode::OnEnable() {
    const auto aspectOf = [](Vec2 size) { return size.x / size.y; };
    const float aspect = aspectOf(UI::ScreenSize());
    const bool isExtreme = aspect < minRatio || aspect > maxRatio;
    scaler->MatchMode = isExtreme ? UI::ScreenMatch::Shrink : UI::ScreenMatch::MatchWidthOrHeight;
    // With a 16:9 reference (about 1.78), a 4:3 screen (about 1.33) gives 1, and a 2:1 screen
    // gives 0.
    scaler->Match = aspect < aspectOf(scaler->ReferenceResolution) ? 1.0f : 0.0f;
}

void PreserveHeight::OnFrame() {
    if (onUpdate)
        Apply();
}

void PreserveHeight::Apply() {
    if (rectTransform)
        rectTransform->SetWidth(ratio * rectTransform->Height());
}

} // namespace Orvo::Velmora
