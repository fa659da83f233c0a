// What a circuit is: its names, where it lies, its length in the player's units, its pole side and corners, its
// picture and its flag. Every part is optional: a layout shows the parts it has. The length follows a change of the
// unit setting for as long as the widget lives.
#pragma once

#include "content/assets/AddressablesHelper.h"
#include "core/settings/SettingsVariable.h"
#include "db/VKZTrackRecords.h"
#include "platform/ui/drawing/Image.h"
#include "ui/localization/LocalizedText.h"

namespace Orvo::VKZ {

class TrackInfoWidget final : public Component {
public:
    void OnWake() override { addressableHelper = std::make_unique<AddressablesHelper>(); }
    void OnDestroy() override;

    /// May be called again, as a screen refreshes: the widget keeps a single subscription.
    void Setup(const Asset<VKZDBTrack>& track);
    void RefreshLengthLabel(GameEvent&) { ShowLength(); }

    Ref<BaseLocalizedLabel> trackNameText;
    Ref<BaseLocalizedLabel> trackLongNameText;
    Ref<BaseLocalizedLabel> locationNameText;
    Ref<BaseLocalizedLabel> countryNameText;
    Asset<ObjectIdSettingsVariable> unitSetting;
    Asset<SettingChangedEvent> unitSettingChangedEvent;
    Ref<UI::Label> lengthText;
    float lengthInMeters = 0.0f;
    Ref<BaseLocalizedLabel> polePositionText;
    Ref<UI::Label> leftCornersText;
    Ref<UI::Label> rightCornersText;
    Ref<UI::Image> mainImage;
    Ref<UI::Image> countryFlagImage;

private:
    void ShowLength();

    std::unique_ptr<AddressablesHelper> addressableHelper;
    bool m_listening = false;
};

} // namespace Orvo::VKZ
