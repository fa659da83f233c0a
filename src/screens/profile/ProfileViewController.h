// The player's profile: his name and level, the rider he rides most, and his career in figures: poles, distance,
// races and podiums, the podiums also as a pie chart. It reads the profile once, as it opens. Its currency button
// opens the shop on its soft-currency page.
#pragma once

#include "core/events/GameEvent.h"
#include "core/settings/SettingsVariable.h"
#include "platform/ui/drawing/Image.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/ViewContainerController.h"

namespace Orvo::VKZ {

/// Slices of a disc, one for each value, coloured from the palette in turn, from the top round the chart.
class PieChart final : public Component {
public:
    void OnEnable() override;
    /// Without values, or when they sum to 0, the chart is empty.
    void Setup(std::vector<float> newValues);

    Asset<Sprite> sprite;
    bool clockwise = true;
    std::vector<Color> palette;
    std::vector<float> values;
};

class ProfileViewController final : public ViewContainerController {
public:
    void OnCurrencyButtonPressed();

    Asset<GameEvent> goToShopEvent;
    Ref<UI::Label> avatarNameText;
    Ref<UI::Rectangle> xpBarFill;
    Ref<UI::Label> currentLevelText;
    Ref<UI::Label> nextLevelText;
    ObjectId levelPatternId;
    Ref<BaseLocalizedLabel> driverNameText;
    Ref<BaseLocalizedLabel> teamNameText;
    Ref<BaseLocalizedLabel> bikeNameText;
    /// The rider's caption, which says "most ridden" only of a rider whose races count it so; until then it takes
    /// `unriddenCaptionId`, for the rider chosen.
    Ref<BaseLocalizedLabel> riderCaptionText;
    ObjectId unriddenCaptionId;
    Ref<UI::Label> polesWonText;
    ObjectId polesWonId;
    Ref<UI::Label> racesCompletedText;
    ObjectId racesCompletedId;
    Ref<UI::Label> distanceRunText;
    ObjectId distanceRunPatternId; ///< The distance as {0}, in the unit named {1}.
    Asset<ObjectIdSettingsVariable> unitSetting;
    Ref<PieChart> podiumChart;
    ObjectId podiumFirstPatternId;
    Ref<UI::Label> podiumFirstText;
    ObjectId podiumSecondPatternId;
    Ref<UI::Label> podiumSecondText;
    ObjectId podiumThirdPatternId;
    Ref<UI::Label> podiumThirdText;

protected:
    void OnInit() override;
};

} // namespace Orvo::VKZ
