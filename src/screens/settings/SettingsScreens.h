// The four settings screens: general, audio, controls and driving aids. Each binds widgets to settings by the ids that
// its layout gives them: a widget is given its stored value first and listened to afterwards, so that opening a screen
// writes nothing, and every later change is written into the settings at once. Saving is left to the menu's graph.
#pragma once

#include "core/events/PayloadEvents.h"
#include "db/VKZOptionRecords.h"
#include "screens/widgets/ChooserHandlers.h"
#include "screens/widgets/SettingWidgets.h"
#include "ui/views/lists/ListViewController.h"

namespace Orvo::Velmora {
class SettingsData;
}

namespace Orvo::VKZ {

/// The sliders, toggles and id choosers that the general and audio screens share.
class BoundSettingsViewController : public ViewController {
public:
    std::vector<Ref<SliderHandler>> SliderHandlersList;
    std::vector<Ref<ToggleHandler>> ToggleHandlerList;
    std::vector<Ref<ObjectIdChooserHandler>> ChooserHandlerList;

protected:
    void OnInit() override;
    void OnUnInit() override;

    void OnSliderValueChange(SliderHandler& slider);
    void OnToggleValueChange(ToggleHandler& toggle);
    void OnChooserValueChange(ObjectIdChooserHandler& chooser);

    Ref<SettingsData> settings;
};

class GeneralSettingsViewController final : public BoundSettingsViewController {
public:
    bool IsApplyingGraphics() const { return SetGraphicsCoroutine.IsRunning(); }

    Ref<ObjectIdChooserHandler> DifficultyChooserHandler; ///< Optional.
    Ref<ObjectIdChooserHandler> GraphicsChooserHandler;   ///< Optional.
    Asset<VKZDBDifficulty> SimulativeDifficulty;
    std::vector<Asset<IntSettingsVariable>> DriveAssistIntVariables;
    std::vector<Asset<BoolSettingsVariable>> DriveAssistBoolVariables;
    Asset<UIEvent> SimulativeAssistDisableEvent; ///< Optional.
    Ref<SceneObject> HapticsSettingRoot;         ///< Optional; shown only where the device can vibrate.
    Asset<Template> PleaseWaitPrefab;
    float PleaseWaitMinShownTime = 2.0f; ///< Seconds of real time.

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    void OnDifficultyValueChange(ObjectIdChooserHandler& chooser);
    void OnGraphicsValueChange(ObjectIdChooserHandler& chooser);
    Step<> SetGraphics(ObjectId level);

    StepHandle SetGraphicsCoroutine;
    Ref<ViewController> m_pleaseWait;
};

class AudioSettingsViewController final : public BoundSettingsViewController {
public:
    AudioSettingsViewController() {
        DestroyOnHidden = true;
        TransitionsBlockInput = true;
    }
};

class ControlsSettingsViewController final : public ListViewController {
public:
    Ref<SliderHandler> SensitivitySliderHandler; ///< Optional.
    ObjectId ControlSettingsId;

protected:
    void OnInit() override;
    void OnUnInit() override;
    void InternalOnItemClicked(BaseListItemViewController& item) override;

private:
    void OnSliderValueChange(SliderHandler& slider);
    /// The choose button of the scheme after the chosen one, or the last before it; none when no other is shown.
    Ref<SceneObject> NearestChoice(const BaseListItemViewController& chosen) const;

    Ref<SettingsData> SettingsDataReference;
};

/// One control scheme of the controls screen, and the button that chooses it.
class ControlsSettingsItemViewController final : public BaseListItemViewController {
public:
    void Setup(Asset<IModel> model, int index) override;
    void SetClickDelegate(OnGenericListItemClicked callback) override { ClickCallback = std::move(callback); }
    void SetSelected(bool selected) override;
    void SetInteractable(bool) override {}
    Asset<IModel> GetData() const override { return Data; }
    void OnClick();

    Ref<BaseLocalizedLabel> TitleText;
    Ref<BaseLocalizedLabel> SteeringTypeText;
    Ref<BaseLocalizedLabel> ThrottleTypeText;
    Ref<BaseLocalizedLabel> BrakeTypeText;
    Ref<BaseLocalizedLabel> DescriptionText;
    Ref<UI::Image> ControlImage;
    Ref<SceneObject> ButtonReference;
    Ref<BaseLocalizedLabel> SelectedTextReference;
    Ref<SceneObject> DeselectedBorderImageReference;
    Ref<SceneObject> SelectedBorderImageReference;

private:
    Asset<VKZDBControl> Data;
    OnGenericListItemClicked ClickCallback;
};

/// On the simulative difficulty the aids show off and cannot be changed, while their stored values stay as they were.
class DriveAssistsViewController final : public ViewController {
public:
    std::vector<Ref<ToggleHandler>> ToggleHandlersList;
    std::vector<Ref<IntChooserHandler>> IntChooserHandlerList;
    Asset<ObjectIdSettingsVariable> DifficultySettingVariable;
    Asset<VKZDBDifficulty> SimulativeDifficulty;
    Ref<SceneObject> SimulativeDifficultyWarningLabel;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    void OnToggleValueChange(ToggleHandler& toggle);
    void OnChooserValueChange(IntChooserHandler& chooser);

    Ref<SettingsData> settings;
};

} // namespace Orvo::VKZ
