// One lesson of the tutorial race. The race shows it at each of its checkpoints, and it plays the phase of that
// checkpoint: an instruction, an icon, and a check that must hold for a while before the lesson closes itself.
//
// The checks and actions are methods that the view's template binds. A check is called every frame with a fresh
// WrappedBool and sets it.
#pragma once

#include "core/events/PayloadEvents.h"
#include "core/util/Wrapped.h"
#include "platform/assets/AssetReference.h"
#include "platform/scene/CallList.h"
#include "ui/views/ViewController.h"

namespace Platform::UI {
class Image;
class Label;
} // namespace Platform::UI

namespace Orvo::VKZ {

class AutoSteerExplicitDrivingHelpBehaviour;
class VKZBike;
class VKZVehicleInputController;

/// Passes a std::shared_ptr<WrappedBool>, whose Value its handlers set.
using WrappedBoolEvent = CallList;

class ControlsTutorialViewController final : public ViewController {
public:
    using WrappedBoolPointer = std::shared_ptr<WrappedBool>;

    struct TutorialPhaseConfig {
        ObjectId textKey;
        AssetReferenceAtlasedSprite spriteReference;
        float holdTime = 0.0f; ///< Seconds of real time.
        WrappedBoolEvent validateMethod;
        CallList executeOnExit; ///< When the phase closes.
    };

    void OnFrame() override;

    // The checks.
    void UserIsHoldingThrottle(const WrappedBoolPointer& result);
    void UserIsHoldingBrake(const WrappedBoolPointer& result);
    /// The signed steer, so that only steering to the right counts.
    void UserIsTiltingDevice(const WrappedBoolPointer& result);
    void UserIsTouchingScreen(const WrappedBoolPointer& result);
    // The actions.
    void ActivateAutoSteer();
    void DeactivateAutoSteer();

    /// Current share of the hold time, 1 for a phase with none.
    float HoldShare() const;
    bool IsClosing() const { return m_closing; }

    std::string dataProviderName; ///< Of the checkpoint provider that counts the tutorial's checkpoints.
    std::vector<TutorialPhaseConfig> phaseConfigs; ///< One for each checkpoint, in order.
    Ref<UI::Label> text;
    Ref<UI::Image> icon;
    float steerThreshold = 0.5f;
    float brakeThreshold = 0.5f;
    Ref<UI::Image> holdFillImage;
    Asset<UIEvent> closeEvent;
    Ref<VKZBike> bike;
    Ref<VKZVehicleInputController> input;
    WrappedBoolEvent validateCloseAction; ///< These two are the phase's.
    WrappedBoolPointer validateCloseBool;
    CallList executeOnExit;
    float currentHoldTime = 0.0f;
    float elapsedHoldTime = 0.0f;
    Ref<AutoSteerExplicitDrivingHelpBehaviour> drivingHelp;

protected:
    void OnInit() override;

private:
    const TutorialPhaseConfig& CurrentPhase() const;
    void ShowIcon(const AssetReferenceAtlasedSprite& sprite);
    void Close();

    bool m_closing = false;
};

} // namespace Orvo::VKZ
