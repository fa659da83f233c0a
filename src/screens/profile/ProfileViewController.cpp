/*
 * Fills the profile screen in a single pass as it opens, and draws the podium chart.
 * ProfileViewController::OnInit reads the name, level and career statistics from the profile
 * controller, settles on a rider to show and writes the labels; it subscribes to nothing, so later
 * changes do not reach an open screen. The helpers for statistics turn a missing container, a
 * missing entry or one of another type into null or 0, so a new profile shows zeros. PieChart
 * builds one child object per value and replaces them all on each Setup.
 */
#include "screens/profile/ProfileViewController.h"

#include "career/garage/Garage.h"
#include "career/menu/VKZMainPlayerState.h"
#include "career/profile/DriverProfileDataController.h"
#include "db/VKZGameDBSystem.h"
#include "screens/common/ChosenUnits.h"
#include "screens/common/ScreenText.h"

namespace Orvo::VKZ {

REFLECT(PieChart, Component) {
    FIELD(sprite);
    FIELD(clockwise);
    FIELD(palette);
    FIELD(values);
}

REFLECT(ProfileViewController, ViewContainerController) {
    FIELD(goToShopEvent);
    FIELD(avatarNameText);
    FIELD(xpBarFill);
    FIELD(currentLevelText);
    FIELD(nextLevelText);
    FIELD(levelPatternId);
    FIELD(driverNameText);
    FIELD(teamNameText);
    FIELD(bikeNameText);
    FIELD(riderCaptionText);
    FIELD(unriddenCaptionId);
    FIELD(polesWonText);
    FIELD(polesWonId);
    FIELD(racesCompletedText);
    FIELD(racesCompletedId);
    FIELD(distanceRunText);
    FIELD(distanceRunPatternId);
    FIELD(unitSetting);
    FIELD(podiumChart);
    FIELD(podiumFirstPatternId);
    FIELD(podiumFirstText);
    FIELD(podiumSecondPatternId);
    FIELD(podiumSecondText);
    FIELD(podiumThirdPatternId);
    FIELD(podiumThirdText);
    METHOD(OnCurrencyButtonPressed);
}

namespace {

/// Shares of a bar under which the fill would not be seen.
constexpr float MinimumFill = 0.03f;

// The type tag is checked before the static_cast, which checks nothing itself. The raw pointer
// relies on the container still holding the stat once the local shared_ptr is gone, so callers
// must keep the container alive while they use it.
const AggregatedStringStat* StringStat(const AggregatedStatsContainer* stats, std::string_view id) {
    const std::shared_ptr<AggregatedStat> stat = stats ? stats->GetStat(id) : nullptr;
    return stat && stat->Type() == StatType::STRING ? static_cast<const AggregatedStringStat*>(stat.get()) : nullptr;
}

int IntStat(const AggregatedStatsContainer* stats, std::string_view id) {
    const std::shared_ptr<AggregatedStat> stat = stats ? stats->GetStat(id) : nullptr;
    return stat && stat->Type() == StatType::INT ? static_cast<const AggregatedIntStat&>(*stat).CumulatedValue : 0;
}

// A null stat counts as 0, so the result of StringStat can be passed in unchecked.
int CountOf(const AggregatedStringStat* stat, const std::string& key) {
    return stat ? stat->GetValueByKey(key) : 0;
}

void Show(const Ref<UI::Label>& label, ObjectId patternId, int value) {
    if (label)
        label->SetText(FormatLocalized(patternId, value));
}

} // namespace

void ProfileViewController::OnInit() {
    ViewContainerController::OnInit();
    const Ref<DriverProfileDataController> profile = DriverProfileDataController::Get();
    if (!profile)
        throw std::runtime_error(Describe() + ": there is no driver profile to show");
    const GameDBSystem& database = *GameDBSystem::Instance();

    if (avatarNameText)
        avatarNameText->SetText(profile->Container()->DisplayName());

    // Without level data the screen shows level 1 with no progress.
    const std::shared_ptr<DriverLevelData> level = profile->LevelData();
    const int current = level ? level->Level : 1;
    const float progress = level ? level->CurrentLevelProgress : 0.0f;
    // Anchor and pivot share the same corner, so the bar grows from a fixed edge. Its width is a
    // share: progress 0.5 gives 0.5, while 0.01 is raised to 0.03.
    if (xpBarFill) {
        xpBarFill->Anchor = UI::Spot{{0.0f, 0.0f}};
        xpBarFill->Pivot = UI::Spot{{0.0f, 0.0f}};
        xpBarFill->Size = {UI::Length{UI::Length::Kind::Share, std::max(progress, MinimumFill)},
                           UI::Length{UI::Length::Kind::Fill}};
    }
    Show(currentLevelText, levelPatternId, current);
    Show(nextLevelText, levelPatternId, current + 1);

    // Held until the end of the method, because the raw stat pointers taken below point into this
    // container.
    const std::shared_ptr<AggregatedStatsContainer> statsHeld = profile->GlobalStats();
    const AggregatedStatsContainer* stats = statsHeld.get();
    Show(polesWonText, polesWonId, CountOf(StringStat(stats, DriverStats::POLE_WON_ID), "1"));

    // The rider ridden most; a fresh profile has ridden none, and its choice stands in, or else the default rider.
    const AggregatedStringStat* ridden = StringStat(stats, DriverStats::DRIVER_STAT_ID);
    const std::string mostRidden = ridden ? ridden->GetHighestRanking() : std::string();
    Asset<VKZDBDriver> driver =
        mostRidden.empty() ? nullptr : database.GetDriver(ObjectId(mostRidden)).As<VKZDBDriver>();
    // Reached both when nothing was ridden and when the most ridden id finds no driver of this
    // type. The caption changes here, so it also suits the default driver chosen below.
    if (!driver) {
        driver = database.GetDriver(profile->SelectedDriverId()).As<VKZDBDriver>();
        if (riderCaptionText && !unriddenCaptionId.IsInvalid())
            riderCaptionText->SetTextId(unriddenCaptionId);
    }
    if (!driver)
        driver = database.DefaultDriver;
    if (driver) {
        if (driverNameText && driver->GetPilot())
            driverNameText->SetTextId(driver->GetPilot()->LongName);
        if (teamNameText)
            teamNameText->SetTextId(driver->TeamName);
        if (bikeNameText && driver->GetVehicle())
            bikeNameText->SetTextId(driver->GetVehicle()->ColorName);
        // The garage gets the same driver as the labels, fallbacks included, so the two agree.
        if (const Ref<Garage> garage = Garage::Instance())
            garage->SetDriver(driver, false);
    }

    if (distanceRunText) {
        // In whole units of the player's system, truncated; in kilometres, unnamed, when there is none to be had.
        const Asset<VKZDBUnitSystem> units = ChosenUnits(unitSetting);
        const int metres = IntStat(stats, DriverStats::DISTANCE_STAT_ID);
        // With a factor of 0.001, 12345 m gives 12; with no unit system, 1999 m gives 1 by integer
        // division.
        const int distance = units ? static_cast<int>(metres * double(units->LengthConversionFromM)) : metres / 1000;
        // Stays empty without a unit system, so the pattern's {1} then shows nothing.
        std::string unit;
        if (units)
            Localized(units->LengthUnitId, unit);
        distanceRunText->SetText(FormatLocalized(distanceRunPatternId, distance, unit));
    }
    Show(racesCompletedText, racesCompletedId, IntStat(stats, DriverStats::RACE_COMPLETED_ID));

    const AggregatedStringStat* positions = StringStat(stats, DriverStats::POSITION_STAT_ID);
    // Only the first three places are counted, so the slices are shares of the podiums and not of
    // all races: 3 wins, 1 second and no third place give 3/4, 1/4 and 0.
    const int first = CountOf(positions, "1"), second = CountOf(positions, "2"), third = CountOf(positions, "3");
    if (podiumChart)
        podiumChart->Setup({static_cast<float>(first), static_cast<float>(second), static_cast<float>(third)});
    Show(podiumFirstText, podiumFirstPatternId, first);
    Show(podiumSecondText, podiumSecondPatternId, second);
    Show(podiumThirdText, podiumThirdPatternId, third);
}

// The shop state is set before the event is raised, so that whoever handles the event finds it in
// place. Without a local player the event is still raised.
void ProfileViewController::OnCurrencyButtonPressed() {
    if (const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman())
        player->ShopCurrentState = VKZMainPlayerState::ShopState::SoftCurrency;
    GameEvent::RaiseIfSet(goToShopEvent);
}

// Draws values that were set beforehand as fields. Setup takes its argument by value, so it
// receives a copy and can safely move it back into the same member.
void PieChart::OnEnable() {
    if (!values.empty())
        Setup(values);
}

// Every child of the chart's object is destroyed first, so that object must hold nothing but
// slices.
void PieChart::Setup(std::vector<float> newValues) {
    for (SceneObject& child : Owner().Children())
        child.Destroy();
    values = std::move(newValues);
    const float sum = std::accumulate(values.begin(), values.end(), 0.0f);
    // The old slices are already gone here, so an early return leaves an empty chart. The checks
    // also prevent a division by a zero sum and a modulo by an empty palette below.
    if (values.empty() || sum <= 0.0f || palette.empty())
        return;
    // Every slice fills from the top of its own object, turned about the view axis to where the one before ended.
    float angle = 0.0f; // degrees anticlockwise, as a turn about z is on the canvas, whose y is up
    for (size_t i = 0; i < values.size(); ++i) {
        const Ref<SceneObject> slice = SceneObject::Create(fmt::format("Slice{}", i), &Owner());
        UI::Image& image = *slice->AddComponent<UI::Image>();
        image.SetSprite(sprite);
        // Colours repeat when there are more values than colours: with two, the third slice takes
        // the first again.
        image.SetColor(palette[i % palette.size()]);
        image.Fill = clockwise ? UI::FillMethod::Clockwise : UI::FillMethod::Anticlockwise;
        image.SetFillAmount(values[i] / sum);
        image.BlocksPointer = false;
        slice->GetTransform().SetLocalRotation(Math::AngleAxis(angle, Math::Forward));
        // Clockwise turns are negative. For values 2, 1, 1 the fills are 0.5, 0.25 and 0.25, and
        // the slices start at 0, -180 and -270 degrees.
        angle += (clockwise ? -1.0f : 1.0f) * values[i] / sum * 360.0f;
    }
}

} // namespace Orvo::VKZ
