// The local player's clocks on the race display: the running lap, the last lap, and a popup with the gap to the
// player's own best lap or best split. They run from their start to the post-race state, and keep their last text.
#pragma once

#include "core/events/PayloadEvents.h"
#include "platform/ui/Theme.h"
#include "race/providers/timing/TimeDataProvider.h"
#include "ui/racehud/HudDigits.h"

namespace Platform::UI {
class Label;
}

namespace Orvo::Velmora {

/// The time into the lap, as 01:23.456. A finished lap's time stays for `showTime` seconds of game time.
class PlayerCurrentLapTimeLabel final : public Component {
public:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;

    Ref<UI::Label> label;
    Asset<GameStateChangedEvent> postRaceGSChangedEvent;
    float showTime = 5.0f; ///< Seconds.

private:
    void OnLapTimeRecorded(const TimeDataProvider::LapRecord& record);
    void OnPostRace() { SetEnabled(false); }
    void Show(TimeSpan span);

    Ref<Vehicle> playerVehicle;
    Ref<TimeDataProvider> timeDataProvider;
    TimeSpan lastLapTimestamp;
    TimeSpan lastLapDelta;
    char16_t minutesSeparator = u':';
    char16_t secondsSeparator = u'.';
    std::array<char16_t, 10> stringBuffer = HudDigits::Buffer<10>(u"+00:00.000");
    std::array<char16_t, 2> minutesBuffer = HudDigits::Buffer<2>(u"00");
    std::array<char16_t, 2> secondsBuffer = HudDigits::Buffer<2>(u"00");
    std::array<char16_t, 3> millisecondsBuffer = HudDigits::Buffer<3>(u"000");
    StringUtils::NumberTextConcat<char16_t> concatenator{5};
    float currentShowTime = 0.0f;
};

/// The time of the player's latest lap, as 01:23:456.
class PlayerLastLapTimeLabel final : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;

    Ref<UI::Label> Label;
    Asset<GameStateChangedEvent> PostRaceGSChangedEvent;

private:
    void OnLapTimeRecorded(const TimeDataProvider::LapRecord& record);
    void OnPostRace() { SetEnabled(false); }
    void Show(TimeSpan lapTime);

    Ref<Vehicle> playerVehicle;
    Ref<TimeDataProvider> timeDataProvider;
};

/// For `showTime` seconds after each lap from the second and each split from the second lap: how much slower (red,
/// "+") or faster (green, "-") than the player's best it was. A gap under a minute reads as +01.250.
class PlayerTimeGapLabel final : public Component {
public:
    void OnWake() override;
    void OnFrame() override;
    void OnDestroy() override;

    Ref<SceneObject> root; ///< The popup, shown while a gap is.
    Ref<UI::Label> label;
    UI::ThemeColor positiveGapColor = Color::Red;
    UI::ThemeColor negativeGapColor = Color::Green;
    Asset<GameStateChangedEvent> postRaceGSChangedEvent;
    float showTime = 5.0f; ///< Seconds.

private:
    void OnLapTimeRecorded(const TimeDataProvider::LapRecord& record);
    void OnCheckpointTimeRecorded(const TimeDataProvider::CheckpointRecord& record);
    void OnPostRace() { Unsubscribe(); }
    void Unsubscribe();
    void ShowGap(TimeSpan gap);

    Ref<Vehicle> playerVehicle;
    Ref<TimeDataProvider> timeDataProvider;
    char16_t minutesSeparator = u':';
    char16_t secondsSeparator = u'.';
    std::array<char16_t, 10> stringBuffer{};
    std::array<char16_t, 2> minutesBuffer{};
    std::array<char16_t, 2> secondsBuffer{};
    std::array<char16_t, 3> millisecondsBuffer{};
    StringUtils::NumberTextConcat<char16_t> concatenator{5};
    float currentShowTime = 0.0f;
};

} // namespace Orvo::Velmora
