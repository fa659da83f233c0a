// Components that follow the shape and the orientation of the screen.
#pragma once

#include "core/Namespaces.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

namespace Orvo::Velmora {

/// Reports turns of the device. Laying it flat is not one.
class DeviceOrientationUtils final : public Component {
public:
    void OnStart() override;

    DeviceOrientation Orientation() const { return orientation; }
    DeviceOrientation InitialOrientation() const { return initialOrientation; }

    Signal<DeviceOrientation> OnOrientationChange;

private:
    Step<> Watch();

    DeviceOrientation orientation = DeviceOrientation::Unknown;
    DeviceOrientation initialOrientation = DeviceOrientation::Unknown;
};

/// Chooses how a canvas scales, from the screen's aspect at the moment when it is enabled.
class DynamicScreenMatchMode final : public Component {
public:
    void OnEnable() override;

    Ref<UI::CanvasScaler> scaler;
    float minRatio = 1.3f; ///< Outside these the canvas shrinks.
    float maxRatio = 2.2f;
};

/// Makes a rectangle's width a multiple of its height.
class PreserveHeight final : public Component {
public:
    void OnStart() override { Apply(); }
    void OnFrame() override;

    Ref<UI::Rectangle> rectTransform;
    float ratio = 0.0f;
    bool onUpdate = false; ///< In every frame, and not just the first.

private:
    void Apply();
};

} // namespace Orvo::Velmora
