// What the starting grid and the results have in common: the competitors of the running race as a list's models, and
// a row that shows one of them (place, number, rider, bike and maker) and fades in once its pictures have arrived.
#pragma once

#include "db/DBItem.h"
#include "platform/ui/drawing/Sprite.h"
#include "race/events/RaceEventCompetitor.h"
#include "ui/views/lists/ListViewController.h"

namespace Platform::UI {
class CanvasGroup;
class Image;
class Label;
} // namespace Platform::UI

namespace Orvo::Velmora {

class BaseLocalizedLabel;
class RaceEvent;

class RaceEventCompetitorWrapper final : public IModel {
public:
    /// Throws MissingReference for none.
    explicit RaceEventCompetitorWrapper(std::shared_ptr<RaceEventCompetitor> competitor);

    ObjectId GetId() const override { return Competitor->Id; }

    std::shared_ptr<RaceEventCompetitor> Competitor;
};

/// Holds a copy of the list that it was built from, so a list that is built already does not follow the race.
class RaceEventCompetitorDataSource final : public IDataSource {
public:
    explicit RaceEventCompetitorDataSource(std::vector<Asset<IModel>> wrappers)
        : RaceEventCompetitorWrapperList(std::move(wrappers)) {}

    std::vector<Asset<IModel>> GetAllItems() const override { return RaceEventCompetitorWrapperList; }
    Asset<IModel> GetById(ObjectId id) const override;

private:
    std::vector<Asset<IModel>> RaceEventCompetitorWrapperList;
};

/// The single race of the race scene's event. Throws MissingReference outside a race.
RaceEvent& RunningRace();

/// Names the race's circuit and its country, and loads the flag, which fades in over seconds of real time.
void ShowCircuit(ViewController& screen, const RaceEvent& race, BaseLocalizedLabel& circuit,
                 BaseLocalizedLabel& country, UI::Image& flag, float fadeSeconds);

/// Gives the list its models, in that order, shows it as a child of the screen, and selects and centres the row of
/// the local human.
Asset<RaceEventCompetitorDataSource> ShowCompetitors(ViewContainerController& screen, ListViewController& list,
                                                     const RaceEventCompetitors& competitors, const RaceEvent& race);

/// Moves a group's alpha linearly to the target over seconds of real time.
Step<> FadeCanvasGroup(Ref<UI::CanvasGroup> group, float target, float seconds);

class CompetitorItemViewController : public BaseListItemViewController {
public:
    void Setup(Asset<IModel> data, int index) override;
    /// Rows are not clicked.
    void SetClickDelegate(OnGenericListItemClicked /*callback*/) override {}
    /// Without its pictures yet, the row shows no background until they arrive.
    void SetSelected(bool selected) override;
    void SetInteractable(bool /*interactable*/) override {}
    Asset<IModel> GetData() const override { return Data; }

    /// Whether the row's pictures have all arrived, or failed to.
    bool IsLoaded() const { return m_pendingSprites == 0; }

    Ref<UI::Label> PilotPositionText;
    Ref<UI::Label> PilotNumberText;
    Ref<BaseLocalizedLabel> PilotNameText;
    Ref<UI::Image> BrandIcon;
    Ref<BaseLocalizedLabel> BikeNameText;
    Ref<UI::Image> BGImage;
    AssetReferenceSprite SelectedSpriteReference;
    AssetReferenceSprite DeselectedSpriteReference;
    Ref<UI::CanvasGroup> CanvasGroup;
    Asset<Sprite> _SelectedSprite;
    Asset<Sprite> _DeselectedSprite;
    Asset<RaceEventCompetitorWrapper> Data;
    std::shared_ptr<RaceEventCompetitor> Competitor;

protected:
    /// The first column.
    virtual std::string PositionOf(int index) const = 0;

private:
    Step<> LoadSprites();
    void Load(const AssetReference& sprite, Asset<Sprite> CompetitorItemViewController::* into);
    void Arrived();

    int m_pendingSprites = 0;
};

} // namespace Orvo::Velmora
