// The local player's own figures on the race display: speed, lap, position, engine speed, short name, the wrong-way
// warning and the brake and throttle lamps. Each finds the player's vehicle and the race's providers when it starts.
// The figures are written into fixed buffers, so a running display allocates nothing.
#pragma once

#include "core/events/PayloadEvents.h"
#include "core/math/MathUtils.h"
#include "platform/scene/Component.h"
#include "platform/ui/Theme.h"
#include "race/providers/checkpoints/CheckpointEvents.h"
#include "ui/racehud/HudDigits.h"

namespace Platform::UI {
class Image;
class Label;
} // namespace Platform::UI

namespace Orvo::VKZ {
class VKZDBUnitSystemTable;
}

namespace Orvo::Velmora {

class IVehicleInputController;
class LocalizedTextLabel;
class ObjectIdSettingsVariable;
class RankingChangedEvent;
class SettingChangedEvent;
class SettingsData;
class VehicleDataProvider;
class WrongWayEvent;

/// The speed in the player's unit system, in three digits without leading zeros, and the unit's name.
class PlayerCurrentSpeedLabel final : public Component {
public:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

    Ref<UI::Label> ValueLabel;
    Ref<LocalizedTextLabel> UnitLabel;
    Asset<ObjectIdSettingsVariable> UnitSetting;
    Asset<Velmora::SettingChangedEvent> SettingChangedEvent; ///< Any raise applies the unit system again.
    Asset<VKZ::VKZDBUnitSystemTable> UnitSystems;

private:
    /// A setting that names no unit system leaves the present one.
    void ApplyUnitSystem();
    void Redraw();

    Ref<SettingsData> settings;
    Ref<VehicleDataProvider> vehicleDataProvider;
    std::array<char16_t, 3> stringBuffer = HudDigits::Buffer<3>(u"000");
    float currentConversion = MathUtils::MS_TO_KMH;
};

/// The lap being ridden of the race's laps, as 3/5. It never counts beyond the last lap.
class PlayerLapLabel final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Asset<FinishLineReachedEvent> finishLineReachedEvent;
    Ref<UI::Label> label;

private:
    void OnFinishLineReached(const FinishLineReachedEvent& event);
    void Show(int lap);

    Ref<Vehicle> playerVehicle;
    std::array<char16_t, 6> stringBuffer{};
    std::array<char16_t, 2> currentLapBuffer{};
    std::array<char16_t, 2> totalLapsBuffer{};
    StringUtils::NumberTextConcat<char16_t> concatenator{2, u'/'};
    int totalLaps = 0;
};

/// The player's place in the race, until the post-race state.
class PlayerPositionLabel final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Ref<UI::Label> label;
    Asset<RankingChangedEvent> rankingChangedEvent;
    Asset<GameStateChangedEvent> postRaceGSChangedEvent;

private:
    void OnRankingChanged(const RankingChangedEvent& event);
    void OnPostRace() { SetEnabled(false); }
    void Show(int ranking);

    Ref<Vehicle> playerVehicle;
    std::array<char16_t, 2> textBuffer{};
};

/// Fills an image with the engine speed's share of the maximum.
class PlayerRpmBar final : public Component {
public:
    void OnEnable() override;
    void OnLateFrame() override;

    Ref<UI::Image> image;
    Vec2 fillRange{0.0f, 1.0f}; ///< The fill at no engine speed, and at the maximum.

private:
    Ref<VehicleDataProvider> vehicleDataProvider;
};

/// The player's short name, in the language of the moment when the display opens.
class PlayerShortNameLabel final : public Component {
public:
    void OnStart() override;

    Ref<UI::Label> label;
};

/// Holds the player's vehicle for the parts of a view that need it.
class VehicleHUDController final : public Component {
public:
    void OnStart() override;

    Ref<Vehicle> Vehicle;
};

/// Shows the icon's object while the player rides the wrong way. The widget must not be on that object.
class WrongWayIndicatorWidget final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Asset<Velmora::WrongWayEvent> WrongWayEvent;
    Ref<UI::Image> Image;

private:
    void OnWrongWay(const Velmora::WrongWayEvent& event);
    void SetShown(bool shown);
};

/// A lamp that lights while a pedal of the player's bike is pressed beyond a threshold: its ground fades in and its
/// text turns from grey to white, in a quarter of a second of real time.
class HudPedalIndicator : public Component {
public:
    void OnEnable() override;
    void OnLateFrame() override;

    Ref<UI::Image> backgroundImage;
    Ref<UI::Label> text;
    UI::ThemeColor offTextColor = Color::Gray;
    UI::ThemeColor onTextColor = Color::White;
    float threshold = 0.5f; ///< Above it, the lamp is on.

protected:
    using Reading = float (IVehicleInputController::*)() const;
    /// `wasOn` is the twin's own remembered state.
    HudPedalIndicator(Reading reading, bool& wasOn) : m_reading(reading), m_wasOn(wasOn) {}

private:
    void Evaluate();

    Reading m_reading;
    bool& m_wasOn;
    Ref<IVehicleInputController> inputController;
};

class HudBrakeIndicator final : public HudPedalIndicator {
public:
    HudBrakeIndicator();

private:
    bool wasBrakeOn = true;
};

class HudThrottleIndicator final : public HudPedalIndicator {
public:
    HudThrottleIndicator();

private:
    bool wasThrottleOn = true;
};

} // namespace Orvo::Velmora
