/*
 * Fills the race screens' circuit header and their list of competitors. ShowCompetitors wraps each
 * competitor in a model and gives the list a data source of them; each row's Setup then writes its
 * texts at once and starts loading its sprites. The row fades in when the loads have been
 * accounted for, whether they arrived or were refused.
 */
#include "ui/racehud/CompetitorList.h"

#include "db/BikeRecords.h"
#include "db/RiderRecords.h"
#include "db/VKZTrackRecords.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/drawing/Image.h"
#include "race/events/RaceEvent.h"
#include "race/session/cast/RaceGameState.h"
#include "ui/localization/LocalizedText.h"

namespace Orvo::Velmora {
namespace {

constexpr float RowFadeSeconds = 0.2f;

const VKZ::VKZDBDriver& DriverOf(const RaceEventCompetitor& competitor) {
    return *Require(competitor.Data).Driver.As<VKZ::VKZDBDriver>();
}

} // namespace

REFLECT(CompetitorItemViewController, BaseListItemViewController) {
    FIELD(PilotPositionText);
    FIELD(PilotNumberText);
    FIELD(PilotNameText);
    FIELD(BrandIcon);
    FIELD(BikeNameText);
    FIELD(BGImage);
    FIELD(SelectedSpriteReference);
    FIELD(DeselectedSpriteReference);
    FIELD(CanvasGroup);
}

RaceEventCompetitorWrapper::RaceEventCompetitorWrapper(std::shared_ptr<RaceEventCompetitor> competitor)
    : Competitor(std::move(competitor)) {
    // Checked on construction, because the rows dereference Competitor without a test of their
    // own.
    Require(Competitor);
}

Asset<IModel> RaceEventCompetitorDataSource::GetById(ObjectId id) const {
    for (const Asset<IModel>& wrapper : RaceEventCompetitorWrapperList)
        if (wrapper->GetId() == id)
            return wrapper;
    return nullptr;
}

// Returns a reference, so it is meant for screens that are open while a race exists.
RaceEvent& RunningRace() {
    const Ref<RaceGameState> state = RaceGameState::Current();
    return Require(RaceEventUtils::GetSingleRaceEvent(state ? state->RaceEvent : nullptr));
}

void ShowCircuit(ViewController& screen, const RaceEvent& race, BaseLocalizedLabel& circuit,
                 BaseLocalizedLabel& country, UI::Image& flag, float fadeSeconds) {
    const VKZ::VKZDBTrack& track = *race.Track.As<VKZ::VKZDBTrack>();
    circuit.SetTextId(track.TrackLongName);
    // A circuit need not lie in a country: then the header has no flag and no country's name.
    if (!track.Country) {
        flag.SetEnabled(false);
        // Both calls are needed. SetTextId with an invalid id leaves the previous country's name
        // standing, so the text is emptied separately; the invalid id in turn keeps a later
        // language change from writing a name back.
        country.SetTextId(ObjectId::Invalid);
        country.SetText("");
        return;
    }
    const DBCountry& place = *track.Country;
    flag.SetEnabled(true);
    // Hides the flag at once, so that the previous sprite is not seen while the new one loads; the
    // callback fades it in again. With a fade of zero the flag stays visible and its sprite is
    // simply swapped.
    if (fadeSeconds > 0.0f)
        flag.CrossFadeAlpha(0.0f, 0.0f);
    screen.GetAddressablesHelper().LoadAtlasedSprite(place.Flag,
                                                     {&flag, [&flag, fadeSeconds](const AssetReference& loaded) {
                                                          flag.SetSprite(loaded.GetAsset<Sprite>());
                                                          if (fadeSeconds > 0.0f)
                                                              flag.CrossFadeAlpha(1.0f, fadeSeconds);
                                                      }});
    country.SetTextId(place.NameId);
}

Asset<RaceEventCompetitorDataSource> ShowCompetitors(ViewContainerController& screen, ListViewController& list,
                                                     const RaceEventCompetitors& competitors, const RaceEvent& race) {
    const std::shared_ptr<RaceEventCompetitor> human = race.GetLocalHumanPlayerCompetitor();
    // Without a local human the list is given the invalid id as its selection.
    const ObjectId humanId = human ? human->Id : ObjectId::Invalid;
    std::vector<Asset<IModel>> wrappers;
    // The rows keep the order of `competitors`, and Setup derives the position it shows from the
    // row's index, so the caller's order matters.
    for (const std::shared_ptr<RaceEventCompetitor>& competitor : competitors)
        wrappers.push_back(MakeAsset<RaceEventCompetitorWrapper>(competitor));
    const auto source = MakeAsset<RaceEventCompetitorDataSource>(std::move(wrappers));
    list.SetDataSource(source);
    screen.ShowChild(&list, false);
    // The selection comes before the centering, which works on the selected item.
    list.SetSelectedId(humanId);
    list.CenterSelectedItem();
    return source;
}

Step<> FadeCanvasGroup(Ref<UI::CanvasGroup> group, float target, float seconds) {
    // Starts from the current alpha, so a group that is already partly visible does not jump.
    const float start = group->Alpha;
    // Unscaled time keeps the fade running when game time is slowed or stopped. From 0 to 1 in 0.2
    // seconds with frames of 0.08, the clock reads 0, 0.08 and 0.16 and the alpha 0, 0.4 and 0.8;
    // at 0.24 the loop ends, and the last line sets exactly 1. For zero seconds the factor is 1
    // from the first pass, which avoids a division by zero.
    for (float clock = 0.0f; clock <= seconds; clock += Time::UnscaledDelta()) {
        group->SetAlpha(Math::Lerp(start, target, seconds > 0.0f ? Math::Clamp01(clock / seconds) : 1.0f));
        co_await NextFrame();
    }
    group->SetAlpha(target);
}

void CompetitorItemViewController::Setup(Asset<IModel> data, int index) {
    Data = data.As<RaceEventCompetitorWrapper>();
    // Set before LoadSprites starts, which reads the competitor for its brand.
    Competitor = Require(Data.Shared()).Competitor;
    const VKZ::VKZDBDriver& driver = DriverOf(*Competitor);
    PilotPositionText->SetText(PositionOf(index));
    PilotNumberText->SetText(std::to_string(driver.RaceNumber));
    PilotNameText->SetTextId(driver.Pilot->LongName);
    BikeNameText->SetTextId(driver.GetVehicle()->Name);
    StartStep(LoadSprites());
}

Step<> CompetitorItemViewController::LoadSprites() {
    // Two backgrounds and the brand's icon. The count is set before the first request, so that a
    // callback which comes during the call is counted too, and each of the three must lead to one
    // Arrived.
    m_pendingSprites = 3;
    Load(SelectedSpriteReference, &CompetitorItemViewController::_SelectedSprite);
    Load(DeselectedSpriteReference, &CompetitorItemViewController::_DeselectedSprite);
    const Asset<VKZ::VKZDBBrand> brand = DriverOf(*Competitor).GetVehicle()->Brand;
    // A missing brand or a refused load counts as arrived at once, otherwise the row would wait
    // for it forever. Without a brand the count goes from 3 to 2 here, and the two backgrounds
    // bring it to 0.
    if (!brand || !GetAddressablesHelper().LoadSprite(brand->Icon, {this, [this](const AssetReference& loaded) {
                                                                        BrandIcon->SetSprite(loaded.GetAsset<Sprite>());
                                                                        Arrived();
                                                                    }}))
        Arrived();
    while (!IsLoaded())
        co_await NextFrame();
    // A selection made during the load could not show its sprite yet, so the stored state is
    // applied again.
    SetSelected(IsSelected);
    co_await FadeCanvasGroup(CanvasGroup, 1.0f, RowFadeSeconds);
}

// The member pointer lets one method fill either background sprite.
void CompetitorItemViewController::Load(const AssetReference& sprite,
                                        Asset<Sprite> CompetitorItemViewController::* into) {
    const bool started = GetAddressablesHelper().LoadSprite(sprite, {this, [this, into](const AssetReference& loaded) {
                                                                         this->*into = loaded.GetAsset<Sprite>();
                                                                         Arrived();
                                                                     }});
    // A refused request is counted here in place of its callback.
    if (!started)
        Arrived();
}

void CompetitorItemViewController::Arrived() {
    // Stops at zero, so an extra arrival cannot make the count negative.
    m_pendingSprites = std::max(0, m_pendingSprites - 1);
}

void CompetitorItemViewController::SetSelected(bool selected) {
    // Remembered even before the sprites are there, for LoadSprites to apply later.
    IsSelected = selected;
    BGImage->SetSprite(selected ? _SelectedSprite : _DeselectedSprite);
}

} // namespace Orvo::Velmora
