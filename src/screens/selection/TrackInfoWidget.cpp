/*
 * Puts a circuit's texts, figures and pictures on whichever labels the widget has. The length is
 * kept in metres and converted only when it is drawn, so ShowLength can draw it without the
 * circuit. Setup also registers RefreshLengthLabel for changes of the unit setting, and OnDestroy
 * takes that back and releases the image helper.
 */
#include "screens/selection/TrackInfoWidget.h"

#include "screens/common/ChosenUnits.h"
#include "screens/common/ScreenImages.h"
#include "screens/common/ScreenText.h"

namespace Orvo::VKZ {

REFLECT(TrackInfoWidget, Component) {
    FIELD(trackNameText);
    FIELD(trackLongNameText);
    FIELD(locationNameText);
    FIELD(countryNameText);
    FIELD(unitSetting);
    FIELD(unitSettingChangedEvent);
    FIELD(lengthText);
    FIELD(polePositionText);
    FIELD(leftCornersText);
    FIELD(rightCornersText);
    FIELD(mainImage);
    FIELD(countryFlagImage);
}

namespace {

void SetTextId(const Ref<BaseLocalizedLabel>& label, ObjectId id) {
    if (label)
        label->SetTextId(id);
}

} // namespace

void TrackInfoWidget::Setup(const Asset<VKZDBTrack>& track) {
    if (!track)
        throw std::invalid_argument(Describe() + ": there is no circuit to show");
    SetTextId(trackNameText, track->TrackName);
    SetTextId(trackLongNameText, track->TrackLongName);
    SetTextId(locationNameText, track->LocationNameTextId);
    // A circuit without a country leaves this label and the flag below as they were.
    if (track->Country)
        SetTextId(countryNameText, track->Country->NameId);

    lengthInMeters = track->LengthInMeters;
    ShowLength();
    // Setup may run again for another circuit; the flag holds it to one registration, which
    // OnDestroy undoes.
    if (!m_listening && unitSettingChangedEvent) {
        unitSettingChangedEvent->Register(this, &TrackInfoWidget::RefreshLengthLabel);
        m_listening = true;
    }

    if (track->PolePosition)
        SetTextId(polePositionText, track->PolePosition->TextId);
    if (leftCornersText)
        leftCornersText->SetText(std::to_string(track->LeftCorner));
    if (rightCornersText)
        rightCornersText->SetText(std::to_string(track->RightCorner));

    if (track->Country)
        LoadIntoImage(*addressableHelper, *this, track->Country->Flag, countryFlagImage);
    LoadIntoImage(*addressableHelper, *this, track->TrackScreenshotSprite, mainImage);
}

void TrackInfoWidget::ShowLength() {
    if (!lengthText || !unitSetting)
        return;
    const Asset<VKZDBUnitSystem> units = ChosenUnits(unitSetting);
    if (!units) {
        // With no unit system to go by, the bare figure in metres is shown, with no unit after it.
        lengthText->SetText(FloatText(lengthInMeters));
        return;
    }
    std::string unit;
    Localized(units->LengthUnitId, unit);
    // For example, 5000 m with a factor of 0.001 passes 5 to LengthText, and the unit's text
    // follows directly. No space is added here, so any gap has to come from one of the two texts.
    lengthText->SetText(LengthText(lengthInMeters * units->LengthConversionFromM) + unit);
}

void TrackInfoWidget::OnDestroy() {
    if (m_listening && unitSettingChangedEvent)
        unitSettingChangedEvent->Unregister(this, &TrackInfoWidget::RefreshLengthLabel);
    if (addressableHelper)
        addressableHelper->Release();
}

} // namespace Orvo::VKZ
