// A championship's standings and season: the riders' table, the makers' table and the list of weekends, with the
// player's rider, his maker and the weekend that is next picked out. Every rider and maker of the roster has a row,
// those who have scored nothing yet with 0 points; before the first race is scored the rows go by name, with no
// places.
#pragma once

#include "career/championship/ChampionshipData.h"
#include "db/ChampionshipRecords.h"
#include "db/RiderRecords.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/drawing/Image.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/lists/ListViewController.h"

namespace Orvo::VKZ {

class ChampionshipDataController;

class ChampionshipMainViewController final : public ViewContainerController {
public:
    /// A standings table as a list's source: its own copy, in the table's order.
    class LeaderboardDataSource final : public IDataSource {
    public:
        explicit LeaderboardDataSource(const Championship::Leaderboard& entries);

        std::vector<Asset<IModel>> GetAllItems() const override;
        Asset<IModel> GetById(ObjectId id) const override;

        std::vector<Asset<Championship::LeaderboardEntry>> LeaderboardEntryList;
    };

    void SetupChampionshipsWeekendsLeaderboard();

    Ref<ListViewController> DriversLeaderboardListViewControler;
    Ref<ListViewController> ManufacturersLeaderboardListViewControler;
    Ref<ListViewController> ChampionshipStepsListViewControler;

protected:
    void OnInit() override;

private:
    void ShowStandings(ListViewController& list, const Asset<IDataSource>& source, ObjectId selected);

    Ref<ChampionshipDataController> DataController;
    Asset<IDataSource> DriversLeaderboard;
    Asset<IDataSource> ManufacturersLeaderboard;
    ObjectId CurrentLocalPlayerDriver;
};

/// What the two standings rows share: the ordinary and the player's backgrounds, loaded as they are first needed.
class StandingsRowViewController : public BaseListItemViewController {
public:
    void SetClickDelegate(OnGenericListItemClicked callback) override { ClickCallback = std::move(callback); }
    void SetSelected(bool selected) override;
    void SetInteractable(bool) override {}
    Asset<IModel> GetData() const override { return Data; }

    Asset<Championship::LeaderboardEntry> Data;

protected:
    /// The image that the backgrounds go on, and the sprites of the two.
    virtual Ref<UI::Image> BackgroundImage() const = 0;
    virtual const AssetReferenceSprite& OrdinaryBackground() const = 0;
    virtual const AssetReferenceSprite& PlayerBackground() const = 0;

    OnGenericListItemClicked ClickCallback;

private:
    void LoadBackground(const AssetReferenceSprite& reference, Asset<Sprite>& into);
    void Refresh();

    Asset<Sprite> m_ordinary;
    Asset<Sprite> m_player;
};

class ChampionshipDriversLeaderboardItemViewController final : public StandingsRowViewController {
public:
    void Setup(Asset<IModel> model, int index) override;

    Ref<UI::Image> DriverImage;
    Ref<UI::Image> Background;
    AssetReferenceSprite GenericBkgSpriteReference;
    AssetReferenceSprite LocalPlayerBkgSpriteReference;
    Ref<UI::Label> RankingText;
    Ref<BaseLocalizedLabel> DriverNameText;
    Ref<UI::Label> PointsText;
    Asset<VKZDBDriver> Driver;

protected:
    Ref<UI::Image> BackgroundImage() const override { return Background; }
    const AssetReferenceSprite& OrdinaryBackground() const override { return GenericBkgSpriteReference; }
    const AssetReferenceSprite& PlayerBackground() const override { return LocalPlayerBkgSpriteReference; }
};

class ChampionshipManufacturersLeaderboardItemViewController final : public StandingsRowViewController {
public:
    void Setup(Asset<IModel> model, int index) override;

    Ref<UI::Image> BrandImage;
    Ref<UI::Label> RankText;
    Ref<BaseLocalizedLabel> BrandNameText;
    Ref<UI::Label> ScoreText;
    Ref<UI::Image> FieldsBG;
    AssetReferenceSprite SelectedSpriteReference;
    AssetReferenceSprite DeselectedSpriteReference;
    Asset<VKZDBBrand> Brand;

protected:
    Ref<UI::Image> BackgroundImage() const override { return FieldsBG; }
    const AssetReferenceSprite& OrdinaryBackground() const override { return DeselectedSpriteReference; }
    const AssetReferenceSprite& PlayerBackground() const override { return SelectedSpriteReference; }
};

/// One weekend of the season's list: raced ones are dimmed, locked ones too, and the next one is marked.
class ChampionshipWeekendItemViewController final : public BaseListItemViewController {
public:
    void Setup(Asset<IModel> model, int index) override;
    void SetClickDelegate(OnGenericListItemClicked callback) override { clickCallback = std::move(callback); }
    void SetSelected(bool selected) override;
    void SetInteractable(bool interactable) override;
    Asset<IModel> GetData() const override { return data; }
    void OnClick() { clickCallback(*this); }

    Ref<UI::Label> indexText;
    Ref<UI::Image> background;
    Ref<UI::Image> countryFlag;
    Ref<BaseLocalizedLabel> locationName;
    Ref<UI::CanvasGroup> canvasGroupReference;
    float disabledAlpha = 0.5f;
    float defaultAlpha = 1.0f;
    AssetReferenceAtlasedSprite disabledBackgroundReference;
    AssetReferenceAtlasedSprite selectedBackgroundReference;
    AssetReferenceAtlasedSprite defaultBackgroundReference;
    Asset<VKZDBChampionshipWeekend> data;

private:
    void ShowBackground(const AssetReferenceAtlasedSprite& reference);

    OnGenericListItemClicked clickCallback;
};

} // namespace Orvo::VKZ
