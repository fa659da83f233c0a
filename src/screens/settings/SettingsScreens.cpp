/*
 * Fills the widgets of the settings screens from SettingsData as a screen is initialised, and
 * writes the player's changes back under the id that the widget carries. The general screen adds
 * two choosers with effects of their own: a notice about driving aids, and a please-wait view
 * around a change of graphics. The controls screen works on a list whose items pass their clicks
 * on through a callback, and the driving aids screen shows forced values on one difficulty. OnInit
 * must run before the change handlers, since it fetches the settings they write to; OnUnInit takes
 * its subscriptions back.
 */
#include "screens/settings/SettingsScreens.h"

#include "core/playerdata/PlayerDataSystem.h"
#include "core/settings/SettingsData.h"
#include "platform/input/Input.h"
#include "platform/ui/controls/EventSystem.h"
#include "screens/common/ScreenImages.h"
#include "ui/views/HUD.h"
#include "ui/views/UINavigationSystem.h"

namespace Orvo::VKZ {

REFLECT(BoundSettingsViewController, ViewController) {
    FIELD(SliderHandlersList);
    FIELD(ToggleHandlerList);
    FIELD(ChooserHandlerList);
}

REFLECT(GeneralSettingsViewController, BoundSettingsViewController) {
    FIELD(DifficultyChooserHandler);
    FIELD(GraphicsChooserHandler);
    FIELD(SimulativeDifficulty);
    FIELD(DriveAssistIntVariables);
    FIELD(DriveAssistBoolVariables);
    FIELD(SimulativeAssistDisableEvent);
    FIELD(HapticsSettingRoot);
    FIELD(PleaseWaitPrefab);
    FIELD(PleaseWaitMinShownTime);
}

// Has no fields beyond the base's three lists; what sets this screen apart is the pair of flags in
// its constructor.
REFLECT(AudioSettingsViewController, BoundSettingsViewController) {}

REFLECT(ControlsSettingsViewController, ListViewController) {
    FIELD(SensitivitySliderHandler);
    FIELD(ControlSettingsId);
}

REFLECT(ControlsSettingsItemViewController, BaseListItemViewController) {
    FIELD(TitleText);
    FIELD(SteeringTypeText);
    FIELD(ThrottleTypeText);
    FIELD(BrakeTypeText);
    FIELD(DescriptionText);
    FIELD(ControlImage);
    FIELD(ButtonReference);
    FIELD(SelectedTextReference);
    FIELD(DeselectedBorderImageReference);
    FIELD(SelectedBorderImageReference);
    METHOD(OnClick);
}

REFLECT(DriveAssistsViewController, ViewController) {
    FIELD(ToggleHandlersList);
    FIELD(IntChooserHandlerList);
    FIELD(DifficultySettingVariable);
    FIELD(SimulativeDifficulty);
    FIELD(SimulativeDifficultyWarningLabel);
}

namespace {

/// Settings that are not there are a broken build, not a player's doing.
Ref<SettingsData> RequireSettings(const Component& screen) {
    const Ref<SettingsData> settings = PlayerDataSystem::GetContainer<SettingsData>();
    // Stopping here names the screen in the message. Otherwise the null would only surface at the
    // first read or write of a setting.
    if (!settings)
        throw std::runtime_error(screen.Describe() + ": there are no settings to show");
    return settings;
}

// Lets layouts leave a part out: an object that is not set is passed over.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

// An on/off aid counts when it is true, a graded one when its level is above 0. With levels 0 and
// 2 and every toggle off the result is true; with levels 0 and 0 it is false. Variables that are
// not set are skipped, so empty lists give false.
bool AnyAssistOn(SettingsData& settings, std::span<const Asset<IntSettingsVariable>> graded,
                 std::span<const Asset<BoolSettingsVariable>> onOff) {
    return std::ranges::any_of(onOff, [&](const auto& v) { return v && settings.GetValue<bool>(v->Id()); }) ||
           std::ranges::any_of(graded, [&](const auto& v) { return v && settings.GetValue<int>(v->Id()) > 0; });
}

} // namespace

// The entries of the three lists must be set by now, as they are used unchecked. A widget's own id
// picks the setting, so one handler per kind of widget serves a list of any length.
void BoundSettingsViewController::OnInit() {
    ViewController::OnInit();
    settings = RequireSettings(*this);
    for (const Ref<SliderHandler>& slider : SliderHandlersList) {
        slider->SetSliderNormalizedValue(settings->GetValue<float>(slider->ValueId()));
        slider->OnSliderValueChange.Add(this, &BoundSettingsViewController::OnSliderValueChange);
    }
    for (const Ref<ToggleHandler>& toggle : ToggleHandlerList) {
        toggle->SetToggleValue(settings->GetValue<bool>(toggle->ValueId));
        toggle->OnToggleValueChange.Add(this, &BoundSettingsViewController::OnToggleValueChange);
    }
    for (const Ref<ObjectIdChooserHandler>& chooser : ChooserHandlerList) {
        chooser->SetChooserValue(settings->GetValue<ObjectId>(chooser->ValueId));
        chooser->OnChooserValueChange.Add(this, &BoundSettingsViewController::OnChooserValueChange);
    }
}

// Takes off the same pairs of object and method that OnInit added, so the widgets no longer call a
// screen that has closed. Entries that are null by now are skipped.
void BoundSettingsViewController::OnUnInit() {
    ViewController::OnUnInit();
    for (const Ref<SliderHandler>& slider : SliderHandlersList) {
        if (slider)
            slider->OnSliderValueChange.Remove(this, &BoundSettingsViewController::OnSliderValueChange);
    }
    for (const Ref<ToggleHandler>& toggle : ToggleHandlerList) {
        if (toggle)
            toggle->OnToggleValueChange.Remove(this, &BoundSettingsViewController::OnToggleValueChange);
    }
    for (const Ref<ObjectIdChooserHandler>& chooser : ChooserHandlerList) {
        if (chooser)
            chooser->OnChooserValueChange.Remove(this, &BoundSettingsViewController::OnChooserValueChange);
    }
}

// Sliders are stored by their normalized value, the same form in which OnInit reads them back; the
// two must stay alike or the handle would move between visits.
void BoundSettingsViewController::OnSliderValueChange(SliderHandler& slider) {
    settings->SetValue<float>(slider.ValueId(), slider.GetSliderNormalizedValue());
}

void BoundSettingsViewController::OnToggleValueChange(ToggleHandler& toggle) {
    settings->SetValue<bool>(toggle.ValueId, toggle.GetToggleValue());
}

void BoundSettingsViewController::OnChooserValueChange(ObjectIdChooserHandler& chooser) {
    settings->SetValue<ObjectId>(chooser.ValueId, chooser.GetChooserValue());
}

// The base must go first, because it fetches the settings read below. The difficulty and graphics
// choosers get handlers of their own, since a change of either does more than store a value.
void GeneralSettingsViewController::OnInit() {
    BoundSettingsViewController::OnInit();
    if (DifficultyChooserHandler) {
        DifficultyChooserHandler->SetChooserValue(settings->GetValue<ObjectId>(DifficultyChooserHandler->ValueId));
        DifficultyChooserHandler->OnChooserValueChange.Add(this,
                                                           &GeneralSettingsViewController::OnDifficultyValueChange);
    }
    if (GraphicsChooserHandler) {
        GraphicsChooserHandler->SetChooserValue(settings->GetValue<ObjectId>(GraphicsChooserHandler->ValueId));
        GraphicsChooserHandler->OnChooserValueChange.Add(this, &GeneralSettingsViewController::OnGraphicsValueChange);
    }
    Show(HapticsSettingRoot, Input::HapticsSupported());
}

void GeneralSettingsViewController::OnUnInit() {
    BoundSettingsViewController::OnUnInit();
    if (DifficultyChooserHandler)
        DifficultyChooserHandler->OnChooserValueChange.Remove(this,
                                                              &GeneralSettingsViewController::OnDifficultyValueChange);
    if (GraphicsChooserHandler)
        GraphicsChooserHandler->OnChooserValueChange.Remove(this,
                                                            &GeneralSettingsViewController::OnGraphicsValueChange);
    // The step dies with the screen: the please-wait view that it would have hidden must not stay up for good.
    if (SetGraphicsCoroutine.IsRunning()) {
        // Stopped before the view is hidden, so that the step cannot resume and work on a screen
        // that is closing. m_pleaseWait is set only while a step is under way, which tells whether
        // there is a view to hide.
        SetGraphicsCoroutine.Stop();
        if (m_pleaseWait && Hud)
            Hud->HideView(m_pleaseWait, false);
    }
}

// The choice is stored first, whatever follows. The notice is raised only for the simulative
// difficulty, and only if some driving aid is still stored as on; the stored aids themselves are
// not changed here.
void GeneralSettingsViewController::OnDifficultyValueChange(ObjectIdChooserHandler& chooser) {
    settings->SetValue<ObjectId>(chooser.ValueId, chooser.GetChooserValue());
    if (!SimulativeDifficulty || chooser.GetChooserValue() != SimulativeDifficulty->GetId())
        return;
    if (AnyAssistOn(*settings, DriveAssistIntVariables, DriveAssistBoolVariables))
        GameEvent::RaiseIfSet(SimulativeAssistDisableEvent);
}

// One step runs at a time, so there is never more than one please-wait view to keep track of. The
// level is handed over as a value, and the step does not read the chooser again after its waits.
void GeneralSettingsViewController::OnGraphicsValueChange(ObjectIdChooserHandler& chooser) {
    if (!SetGraphicsCoroutine.IsRunning())
        SetGraphicsCoroutine = StartStep(SetGraphics(chooser.GetChooserValue()));
}

// Shows the please-wait view, stores the level, then hides the view. The handle is kept in
// m_pleaseWait for OnUnInit, which may have to hide the view if the screen closes between two
// waits.
Step<> GeneralSettingsViewController::SetGraphics(ObjectId level) {
    using enum ViewController::ViewState;
    m_pleaseWait = Hud->ShowView(PleaseWaitPrefab, false);
    const Ref<ViewController> pleaseWait = m_pleaseWait;
    // The setting is written only once the view is fully shown, so that the view already covers
    // the screen when the change takes effect. A view that has been destroyed ends the wait too,
    // or the step would hang for good.
    co_await WaitUntil([pleaseWait] { return !pleaseWait || pleaseWait->State() == Shown; });
    settings->SetValue<ObjectId>(GraphicsChooserHandler->ValueId, level);
    // The time counts from the write and not from the moment the view appeared: with 2.0 the view
    // stays for at least two real seconds after the level is stored. Zero or less skips the wait.
    if (PleaseWaitMinShownTime > 0.0f)
        co_await WaitRealSeconds(PleaseWaitMinShownTime);
    if (pleaseWait)
        Hud->HideView(pleaseWait, false);
    co_await WaitUntil([pleaseWait] { return !pleaseWait || pleaseWait->State() == Hidden; });
    // Cleared only after the view is hidden or gone, so that until then OnUnInit can still reach
    // it.
    m_pleaseWait = nullptr;
}

void ControlsSettingsViewController::OnInit() {
    ListViewController::OnInit();
    SettingsDataReference = RequireSettings(*this);
    if (SensitivitySliderHandler) {
        SensitivitySliderHandler->SetSliderNormalizedValue(
            SettingsDataReference->GetValue<float>(SensitivitySliderHandler->ValueId()));
        SensitivitySliderHandler->OnSliderValueChange.Add(this, &ControlsSettingsViewController::OnSliderValueChange);
    }
    // Marks the stored scheme among the items and takes away those that steer by tilt on a device
    // with neither a gyroscope nor an accelerometer; either sensor is enough to keep them. An item
    // without a model counts as not chosen.
    const ObjectId chosen = SettingsDataReference->GetValue<ObjectId>(ControlSettingsId);
    const bool sensesTilt = Input::HasGyroscope() || Input::HasAccelerometer();
    for (const auto& [item, model] : ListItemsBindings()) {
        if (!item)
            continue;
        item->SetSelected(model && model->GetId() == chosen);
        if (const auto control = model.As<VKZDBControl>(); control && control->SteersByTilt && !sensesTilt)
            item->Owner().SetActive(false);
    }
    // Has to follow the loop, which is what marks the selected item.
    CenterSelectedItem();
}

void ControlsSettingsViewController::OnUnInit() {
    ListViewController::OnUnInit();
    if (SensitivitySliderHandler)
        SensitivitySliderHandler->OnSliderValueChange.Remove(this,
                                                             &ControlsSettingsViewController::OnSliderValueChange);
}

void ControlsSettingsViewController::InternalOnItemClicked(BaseListItemViewController& item) {
    const Ref<UINavigationSystem> navigation = UINavigationSystem::Instance();
    const auto* clicked = dynamic_cast<const ControlsSettingsItemViewController*>(&item);
    // Read before the base handles the click, because afterwards the button may be hidden and no
    // longer hold the focus. A click made while the focus is elsewhere gives false, and the focus
    // is then left alone. True also implies that navigation is set, which the last line relies on.
    const bool hadFocus = navigation && navigation->CurrentEventSystem && clicked && clicked->ButtonReference &&
                          navigation->CurrentEventSystem->Selected() == clicked->ButtonReference.Get();
    ListViewController::InternalOnItemClicked(item);
    if (const Asset<IModel> record = item.GetData())
        SettingsDataReference->SetValue<ObjectId>(ControlSettingsId, record->GetId());
    if (!hadFocus)
        return;
    // The chosen scheme's button goes, and the focus with it: it goes to the nearest scheme that can still be chosen,
    // so that the next key moves on from there and is not taken only to find the focus again.
    const Ref<SceneObject> nearest = NearestChoice(item);
    navigation->SetFocusTo(nearest ? nearest : GetFirstFocusableObject());
}

// Collects the buttons that can still be pressed, in list order, and notes in at how many came
// before the chosen scheme. With A, B and C shown and B chosen, at is 1 and the buttons are A and
// C, so C is returned.
Ref<SceneObject> ControlsSettingsViewController::NearestChoice(const BaseListItemViewController& chosen) const {
    std::vector<Ref<SceneObject>> buttons;
    size_t at = 0;
    for (const auto& [item, model] : ListItemsBindings()) {
        const Ref<ControlsSettingsItemViewController> scheme = item.As<ControlsSettingsItemViewController>();
        if (scheme.Get() == &chosen)
            at = buttons.size();
        else if (scheme && scheme->Owner().IsActive() && scheme->ButtonReference && scheme->ButtonReference->IsActive())
            buttons.push_back(scheme->ButtonReference);
    }
    // When nothing follows the chosen scheme, at equals the number of buttons and is brought back
    // to the last one: with C chosen out of A, B and C, at is 2 and index 1 gives B. The empty
    // case is tested first because size() - 1 would wrap around.
    return buttons.empty() ? nullptr : buttons[std::min(at, buttons.size() - 1)];
}

void ControlsSettingsViewController::OnSliderValueChange(SliderHandler& slider) {
    SettingsDataReference->SetValue<float>(slider.ValueId(), slider.GetSliderNormalizedValue());
}

// The model must be a control scheme, and anything else is refused with an exception. Labels are
// optional and a scheme may have no picture.
void ControlsSettingsItemViewController::Setup(Asset<IModel> model, int) {
    Data = model.As<VKZDBControl>();
    if (!Data)
        throw std::invalid_argument(Describe() + ": a control scheme's item needs a control scheme");
    const auto setText = [](const Ref<BaseLocalizedLabel>& label, ObjectId id) {
        if (label)
            label->SetTextId(id);
    };
    setText(TitleText, Data->NameTextId);
    setText(SteeringTypeText, Data->SteeringTypeTextId);
    setText(ThrottleTypeText, Data->ThrottleTypeTextId);
    setText(BrakeTypeText, Data->BrakeTypeTextId);
    setText(DescriptionText, Data->DescriptionTextId);
    if (Data->ControlsImage)
        LoadIntoImage(GetAddressablesHelper(), *this, Data->ControlsImage, ControlImage, 0.0f);
}

// The button is there only while the scheme is not chosen, so the current scheme cannot be chosen
// again. NearestChoice relies on this when it skips items whose button is inactive.
void ControlsSettingsItemViewController::SetSelected(bool selected) {
    IsSelected = selected;
    Show(ButtonReference, !selected);
    Show(DeselectedBorderImageReference, !selected);
    if (SelectedTextReference)
        SelectedTextReference->Owner().SetActive(selected);
    Show(SelectedBorderImageReference, selected);
}

// The item stores nothing itself: it hands itself to the callback, which must have been given
// through SetClickDelegate before the first click.
void ControlsSettingsItemViewController::OnClick() {
    ClickCallback(*this);
}

void DriveAssistsViewController::OnInit() {
    ViewController::OnInit();
    settings = RequireSettings(*this);
    // Worked out once, as the screen opens. If either the difficulty record or the variable is not
    // set, the aids behave as on an ordinary difficulty.
    const bool simulative =
        SimulativeDifficulty && DifficultySettingVariable &&
        settings->GetValue<ObjectId>(DifficultySettingVariable->Id()) == SimulativeDifficulty->GetId();
    for (const Ref<ToggleHandler>& toggle : ToggleHandlersList) {
        toggle->SetToggleValue(!simulative && settings->GetValue<bool>(toggle->ValueId));
        toggle->SetInteractable(!simulative);
        toggle->OnToggleValueChange.Add(this, &DriveAssistsViewController::OnToggleValueChange);
    }
    for (const Ref<IntChooserHandler>& chooser : IntChooserHandlerList) {
        // A stored level of 2 shows as 0 on the simulative difficulty. Because this forced value
        // differs from the stored one, listening must start only afterwards, or the 0 could be
        // written over the 2.
        chooser->SetChooserValue(simulative ? 0 : settings->GetValue<int>(chooser->ValueId));
        chooser->SetInteractable(!simulative);
        chooser->OnChooserValueChange.Add(this, &DriveAssistsViewController::OnChooserValueChange);
    }
    Show(SimulativeDifficultyWarningLabel, simulative);
}

void DriveAssistsViewController::OnUnInit() {
    ViewController::OnUnInit();
    for (const Ref<ToggleHandler>& toggle : ToggleHandlersList) {
        if (toggle)
            toggle->OnToggleValueChange.Remove(this, &DriveAssistsViewController::OnToggleValueChange);
    }
    for (const Ref<IntChooserHandler>& chooser : IntChooserHandlerList) {
        if (chooser)
            chooser->OnChooserValueChange.Remove(this, &DriveAssistsViewController::OnChooserValueChange);
    }
}

void DriveAssistsViewController::OnToggleValueChange(ToggleHandler& toggle) {
    settings->SetValue<bool>(toggle.ValueId, toggle.GetToggleValue());
}

void DriveAssistsViewController::OnChooserValueChange(IntChooserHandler& chooser) {
    settings->SetValue<int>(chooser.ValueId, chooser.GetChooserValue());
}

} // namespace Orvo::VKZ
