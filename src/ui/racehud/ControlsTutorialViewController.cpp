/*
 * Runs one tutorial lesson from set-up to close. OnInit finds the player's bike, picks the phase
 * by the checkpoints that bike has passed, and copies the phase's check, exit actions and hold
 * time into members. OnFrame calls the check through the shared validateCloseBool, adds up the
 * real time for which it holds and fills the image. Once the hold time is reached, Close hides the
 * view, raises the event and runs the exit actions.
 */
#include "ui/racehud/ControlsTutorialViewController.h"

#include "ai/aids/DrivingHelps.h"
#include "core/travel/SceneSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "race/providers/checkpoints/CheckpointDataProvider.h"
#include "race/session/cast/RaceGameState.h"
#include "race/session/cast/RacePlayerController.h"
#include "ui/localization/LocalizationSystem.h"
#include "ui/views/HUD.h"
#include "vehicle/VKZBike.h"

#include <fmt/format.h>

namespace Orvo::VKZ {
namespace {

constexpr float IconFadeSeconds = 0.3f;

} // namespace

REFLECT(ControlsTutorialViewController::TutorialPhaseConfig) {
    FIELD(textKey);
    FIELD(spriteReference);
    FIELD(holdTime);
    FIELD(validateMethod);
    FIELD(executeOnExit);
}

REFLECT(ControlsTutorialViewController, ViewController) {
    FIELD(dataProviderName);
    FIELD(phaseConfigs);
    FIELD(text);
    FIELD(icon);
    FIELD(steerThreshold);
    FIELD(brakeThreshold);
    FIELD(holdFillImage);
    FIELD(closeEvent);
    METHOD(UserIsHoldingThrottle);
    METHOD(UserIsHoldingBrake);
    METHOD(UserIsTiltingDevice);
    METHOD(UserIsTouchingScreen);
    METHOD(ActivateAutoSteer);
    METHOD(DeactivateAutoSteer);
}

void ControlsTutorialViewController::OnInit() {
    const Ref<PlayerController> human = SceneSystem::Instance()->GetHumanPlayerController();
    bike = human.As<RacePlayerController>()->GetVehicle().As<VKZBike>();
    drivingHelp = bike->GetComponentInChildren<AutoSteerExplicitDrivingHelpBehaviour>(true);
    input = bike->InputController;

    // CurrentPhase looks up the checkpoint data by bike, so bike has to be set before this call.
    const TutorialPhaseConfig& phase = CurrentPhase();
    ShowIcon(phase.spriteReference);
    validateCloseAction = phase.validateMethod;
    executeOnExit = phase.executeOnExit;
    // One WrappedBool serves the whole lesson and keeps its value between frames, so a check has
    // to write false as well as true.
    validateCloseBool = std::make_shared<WrappedBool>(false);
    currentHoldTime = phase.holdTime;
    elapsedHoldTime = 0.0f;

    std::string instruction;
    if (const Ref<LocalizationSystem> texts = LocalizationSystem::Instance())
        texts->GetTextById(phase.textKey, instruction);
    text->SetText(instruction);
}

// The count starts at 1 and the index at 0: with three phases, counts 1 to 3 give indices 0 to 2,
// while 0 or 4 throws.
const ControlsTutorialViewController::TutorialPhaseConfig& ControlsTutorialViewController::CurrentPhase() const {
    const Ref<CheckpointDataProvider> checkpoints =
        RaceGameState::Current()->GetRaceDataProvider<CheckpointDataProvider>(dataProviderName);
    if (!checkpoints)
        throw std::runtime_error(fmt::format("the game state has no checkpoint provider named {}", dataProviderName));
    const CheckpointDataProvider::VehicleCheckpointData* data = checkpoints->GetData(bike);
    if (!data)
        ThrowMissingReference(typeid(data));
    const int passed = data->NumberOfCheckpoints;
    if (passed < 1 || passed > std::ssize(phaseConfigs))
        throw std::out_of_range(
            fmt::format("the tutorial has {} phases, and none for checkpoint {}", phaseConfigs.size(), passed));
    return phaseConfigs[passed - 1];
}

void ControlsTutorialViewController::ShowIcon(const AssetReferenceAtlasedSprite& sprite) {
    // Clear at once, so that the image stays unseen until the sprite is in; a load that yields no
    // sprite leaves it clear.
    icon->CrossFadeAlpha(0.0f, 0.0f);
    GetAddressablesHelper().LoadAtlasedSprite(sprite, {this, [this](const AssetReference& loaded) {
                                                           if (const auto picture = loaded.GetAsset<Sprite>()) {
                                                               icon->SetSprite(picture);
                                                               icon->CrossFadeAlpha(1.0f, IconFadeSeconds);
                                                           }
                                                       }});
}

/// A lesson waits while the game is paused: it is learnt on the track, and a pause is no place to close it.
void ControlsTutorialViewController::OnFrame() {
    // A phase with no check bound does not close from here, and before OnInit there is no
    // WrappedBool to pass.
    if (validateCloseAction.IsEmpty() || !validateCloseBool || Time::Scale() == 0.0f)
        return;
    validateCloseAction.Invoke(validateCloseBool);
    if (validateCloseBool->Value) {
        // With a hold time of 1 s and frames of 0.4 s, the sum goes 0.4, 0.8, 1.2, and the third
        // frame closes. With a hold time of 0, the first frame on which the check passes closes.
        if (elapsedHoldTime < currentHoldTime)
            elapsedHoldTime += Time::UnscaledDelta();
        if (elapsedHoldTime >= currentHoldTime)
            Close();
    } else {
        // Letting go starts the count again from nothing, so only an unbroken hold closes the
        // lesson.
        elapsedHoldTime = 0.0f;
    }
    holdFillImage->SetFillAmount(HoldShare());
}

float ControlsTutorialViewController::HoldShare() const {
    // The test avoids a division by zero. The last frame can carry the share a little past 1.
    return currentHoldTime > 0.0f ? elapsedHoldTime / currentHoldTime : 1.0f;
}

/// Once: the check may stay true on the frames in which the view hides.
void ControlsTutorialViewController::Close() {
    if (std::exchange(m_closing, true))
        return;
    if (Hud)
        Hud->HideView(this, false);
    GameEvent::RaiseIfSet(closeEvent);
    executeOnExit.Invoke();
}

void ControlsTutorialViewController::UserIsHoldingThrottle(const WrappedBoolPointer& result) {
    // Any throttle above zero counts, whereas the brake and the steer must exceed their
    // thresholds.
    result->Value = input->GetThrottle() > 0.0f;
}

void ControlsTutorialViewController::UserIsHoldingBrake(const WrappedBoolPointer& result) {
    result->Value = input->GetBrake() > brakeThreshold;
}

void ControlsTutorialViewController::UserIsTiltingDevice(const WrappedBoolPointer& result) {
    result->Value = input->GetSteer() > steerThreshold;
}

void ControlsTutorialViewController::UserIsTouchingScreen(const WrappedBoolPointer& result) {
    result->Value = !Input::Touches().empty();
}

void ControlsTutorialViewController::ActivateAutoSteer() {
    drivingHelp->OverrideHelp(true);
}

void ControlsTutorialViewController::DeactivateAutoSteer() {
    drivingHelp->SetAutoSteerParamsFromSettings();
}

} // namespace Orvo::VKZ
