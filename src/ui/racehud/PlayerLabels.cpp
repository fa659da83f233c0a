/*
 * Small components that put the local player's figures into labels and images. Speed, engine speed
 * and the pedal lamps are polled every late frame, while lap, place and the wrong-way icon change
 * on game events. Event handlers are registered in OnEnable and removed in OnDisable, so a
 * disabled component gets no events. Lap and ranking events arrive for other vehicles too, and
 * their handlers drop those.
 */
#include "ui/racehud/PlayerLabels.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "db/RiderRecords.h"
#include "db/VKZOptionRecords.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "race/events/RaceEvent.h"
#include "race/providers/ranking/RaceDataProvider.h"
#include "race/session/components/WrongWayGameComponent.h"
#include "ui/localization/LocalizedText.h"
#include "ui/racehud/CompetitorList.h"
#include "ui/racehud/RaceHudContext.h"
#include "vehicle/Vehicle.h"
#include "vehicle/input/IVehicleInputController.h"
#include "vehicle/telemetry/VehicleDataProvider.h"

#include <cmath>

namespace Orvo::Velmora {
namespace {

constexpr int MaxShownSpeed = 999;
constexpr float LampFadeSeconds = 0.25f;

/// Two digits, with a blank for a leading zero.
void WriteTwoDigits(int number, std::span<char16_t, 2> buffer) {
    // 7 becomes a blank and 7, 12 stays as it is, and 0 keeps its last zero.
    StringUtils::NumberToCharArray(number, buffer);
    HudDigits::BlankLeadingZeros(buffer);
}

} // namespace

REFLECT(PlayerCurrentSpeedLabel, Component) {
    FIELD(ValueLabel);
    FIELD(UnitLabel);
    FIELD(UnitSetting);
    FIELD(SettingChangedEvent);
    FIELD(UnitSystems);
}

REFLECT(PlayerLapLabel, Component) {
    FIELD(finishLineReachedEvent);
    FIELD(label);
}

REFLECT(PlayerPositionLabel, Component) {
    FIELD(label);
    FIELD(rankingChangedEvent);
    FIELD(postRaceGSChangedEvent);
}

REFLECT(PlayerRpmBar, Component) {
    FIELD(image);
    FIELD(fillRange);
}

REFLECT(PlayerShortNameLabel, Component) {
    FIELD(label);
}

REFLECT(VehicleHUDController, Component) {}

REFLECT(WrongWayIndicatorWidget, Component) {
    FIELD(WrongWayEvent);
    FIELD(Image);
}

REFLECT(HudPedalIndicator, Component) {
    FIELD(backgroundImage);
    FIELD(text);
    FIELD(offTextColor);
    FIELD(onTextColor);
    FIELD(threshold);
}

REFLECT(HudBrakeIndicator, HudPedalIndicator) {}
REFLECT(HudThrottleIndicator, HudPedalIndicator) {}

void PlayerCurrentSpeedLabel::OnEnable() {
    // The provider must be set before ApplyUnitSystem, which ends in a Redraw that reads it
    // without a check.
    vehicleDataProvider = RaceHud::PlayerVehicle()->GetVehicleDataProvider();
    settings = PlayerDataSystem::GetContainer<SettingsData>();
    ApplyUnitSystem();
    GameEvent::Register(SettingChangedEvent, this, &PlayerCurrentSpeedLabel::ApplyUnitSystem);
}

void PlayerCurrentSpeedLabel::OnDisable() {
    GameEvent::Unregister(SettingChangedEvent, this, &PlayerCurrentSpeedLabel::ApplyUnitSystem);
}

void PlayerCurrentSpeedLabel::ApplyUnitSystem() {
    const ObjectId chosen = settings->GetValue<ObjectId>(UnitSetting->Id());
    if (const auto unitSystem = UnitSystems->GetById(chosen).As<VKZ::VKZDBUnitSystem>()) {
        currentConversion = unitSystem->SpeedConversionFromMs;
        UnitLabel->SetTextId(unitSystem->SpeedUnitId);
    }
    // Redrawn at once, so that figure and unit name change together.
    Redraw();
}

void PlayerCurrentSpeedLabel::OnLateFrame() {
    if (vehicleDataProvider)
        Redraw();
}

void PlayerCurrentSpeedLabel::Redraw() {
    // To the nearest, an exact half to the even neighbour.
    const float speed = std::nearbyint(vehicleDataProvider->GetSpeed() * currentConversion);
    // Clamped before the cast, so that the number fits the three digits: 1200 shows as 999 and a
    // negative speed as 0. At 3.6 km/h to the m/s, 27.8 m/s is 100.08 and shows as 100.
    StringUtils::NumberToCharArray(static_cast<int>(std::clamp(speed, 0.0f, float(MaxShownSpeed))), stringBuffer);
    HudDigits::BlankLeadingZeros(stringBuffer);
    ValueLabel->SetCharacters(stringBuffer);
}

void PlayerLapLabel::OnEnable() {
    // Enabling can happen more than once; without the clearing, each time would queue the two
    // buffers again.
    concatenator.ClearTokens();
    concatenator.EnqueueTokens({currentLapBuffer, totalLapsBuffer});
    playerVehicle = RaceHud::PlayerVehicle();
    totalLaps = RaceHud::CurrentRaceLaps();
    // The total has to be in its buffer before Show, which joins both buffers into the text.
    WriteTwoDigits(totalLaps, totalLapsBuffer);
    Show(1);
    GameEvent::Register(finishLineReachedEvent, this, &PlayerLapLabel::OnFinishLineReached);
}

void PlayerLapLabel::OnDisable() {
    GameEvent::Unregister(finishLineReachedEvent, this, &PlayerLapLabel::OnFinishLineReached);
}

void PlayerLapLabel::OnFinishLineReached(const FinishLineReachedEvent& event) {
    // The event counts finished laps, so the lap now being ridden is one more. In a race of 3
    // laps, a count of 2 shows 3, and a count of 3 is held at 3 by the minimum.
    if (event.Vehicle == playerVehicle)
        Show(std::min(totalLaps, event.NumberOfLaps + 1));
}

void PlayerLapLabel::Show(int lap) {
    WriteTwoDigits(lap, currentLapBuffer);
    concatenator.ConcatenateNumbersNullDelimited(stringBuffer);
    label->SetCharacters(stringBuffer);
}

void PlayerPositionLabel::OnEnable() {
    playerVehicle = RaceHud::PlayerVehicle();
    // The place is read once from the provider, since the event only tells of later changes.
    Show(RaceHud::Provider<RaceDataProvider>()->GetVehicleRanking(playerVehicle));
    GameEvent::Register(rankingChangedEvent, this, &PlayerPositionLabel::OnRankingChanged);
    GameEvent::Register(postRaceGSChangedEvent, this, &PlayerPositionLabel::OnPostRace);
}

void PlayerPositionLabel::OnDisable() {
    GameEvent::Unregister(rankingChangedEvent, this, &PlayerPositionLabel::OnRankingChanged);
    GameEvent::Unregister(postRaceGSChangedEvent, this, &PlayerPositionLabel::OnPostRace);
}

void PlayerPositionLabel::OnRankingChanged(const RankingChangedEvent& event) {
    if (event.Vehicle == playerVehicle)
        Show(event.Ranking);
}

void PlayerPositionLabel::Show(int ranking) {
    WriteTwoDigits(ranking, textBuffer);
    label->SetCharacters(textBuffer);
}

void PlayerRpmBar::OnEnable() {
    vehicleDataProvider = RaceHud::PlayerVehicle()->GetVehicleDataProvider();
}

void PlayerRpmBar::OnLateFrame() {
    if (!vehicleDataProvider)
        return;
    const EngineData engine = vehicleDataProvider->GetEngineData();
    // An engine without a maximum, as before the bike is set up, reads as standing still.
    const float share = engine.MaxRpm > 0 ? float(engine.Rpm) / float(engine.MaxRpm) : 0.0f;
    // The share is clamped first, so that an engine beyond its maximum does not overfill the bar.
    // With a range of 0.1 to 0.8, half the maximum fills 0.45.
    image->SetFillAmount(Math::Lerp(fillRange.x, fillRange.y, std::clamp(share, 0.0f, 1.0f)));
}

// Goes from the local player's competitor to its driver record and on to the pilot, whose short
// name is a text id that still has to be looked up in the current language.
void PlayerShortNameLabel::OnStart() {
    const auto competitor = RunningRace().GetLocalHumanPlayerCompetitor();
    const Asset<DBDriver>& driver = Require(competitor).Data->Driver;
    std::string name;
    LocalizationSystem::Instance()->GetTextById(driver.As<VKZ::VKZDBDriver>()->Pilot->ShortName, name);
    label->SetText(name);
}

void VehicleHUDController::OnStart() {
    Vehicle = RaceHud::PlayerVehicle();
}

void WrongWayIndicatorWidget::OnEnable() {
    // Hidden before registering, so that an icon left active in the template does not show until
    // an event asks for it.
    SetShown(false);
    GameEvent::Register(WrongWayEvent, this, &WrongWayIndicatorWidget::OnWrongWay);
}

void WrongWayIndicatorWidget::OnDisable() {
    // Once unregistered, no event could hide the icon any more, so it is hidden here.
    SetShown(false);
    GameEvent::Unregister(WrongWayEvent, this, &WrongWayIndicatorWidget::OnWrongWay);
}

void WrongWayIndicatorWidget::OnWrongWay(const Velmora::WrongWayEvent& event) {
    SetShown(event.GoingWrongWay);
}

void WrongWayIndicatorWidget::SetShown(bool shown) {
    if (Image)
        Image->Owner().SetActive(shown);
}

// The base class is constructed before wasBrakeOn, and the member's initial value is written only
// afterwards. Binding the reference is fine, but the base constructor must not read or write
// through it.
HudBrakeIndicator::HudBrakeIndicator() : HudPedalIndicator(&IVehicleInputController::GetBrake, wasBrakeOn) {}
// The same order holds here: the base may only bind wasThrottleOn, not use it, until construction
// is complete.
HudThrottleIndicator::HudThrottleIndicator()
    : HudPedalIndicator(&IVehicleInputController::GetThrottle, wasThrottleOn) {}

void HudPedalIndicator::OnEnable() {
    inputController = RaceHud::PlayerVehicle()->GetVehicleInputController();
    // On, so that the first evaluation fades a released pedal's lamp out at once.
    m_wasOn = true;
    Evaluate();
}

void HudPedalIndicator::OnLateFrame() {
    if (inputController)
        Evaluate();
}

void HudPedalIndicator::Evaluate() {
    // Reads the pedal through the getter that the derived class passed in. The comparison is
    // strict, so a reading of exactly 0.5 at the default threshold leaves the lamp off.
    const bool isOn = ((*inputController).*m_reading)() > threshold;
    // Fades start only when the state flips. Without this return, a new fade would be started
    // every frame.
    if (isOn == m_wasOn)
        return;
    m_wasOn = isOn;
    backgroundImage->CrossFadeAlpha(isOn ? 1.0f : 0.0f, LampFadeSeconds);
    text->CrossFadeColor(isOn ? onTextColor : offTextColor, LampFadeSeconds, false);
}

} // namespace Orvo::Velmora
