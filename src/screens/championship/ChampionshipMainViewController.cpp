/*
 * Fills the championship screen: the riders' table, the manufacturers' table and the list of
 * weekends. OnInit takes the selected championship from the data controller, completes and orders
 * both tables, and gives each to its list as a data source. The items fill themselves from their
 * model in Setup and show their state in SetSelected and SetInteractable. The weekends come last,
 * with a walk over the finished items that settles which of them can be used. Both kinds of
 * standings row share one background logic, whose sprites arrive some time after they are
 * requested.
 */
#include "screens/championship/ChampionshipMainViewController.h"

#include "career/championship/ChampionshipDataController.h"
#include "db/VKZGameDBSystem.h"
#include "screens/common/ScreenImages.h"
#include "ui/localization/LocalizationSystem.h"

namespace Orvo::VKZ {

REFLECT(ChampionshipMainViewController, ViewContainerController) {
    FIELD(DriversLeaderboardListViewControler);
    FIELD(ManufacturersLeaderboardListViewControler);
    FIELD(ChampionshipStepsListViewControler);
}

REFLECT(StandingsRowViewController, BaseListItemViewController) {}

REFLECT(ChampionshipDriversLeaderboardItemViewController, StandingsRowViewController) {
    FIELD(DriverImage);
    FIELD(Background);
    FIELD(GenericBkgSpriteReference);
    FIELD(LocalPlayerBkgSpriteReference);
    FIELD(RankingText);
    FIELD(DriverNameText);
    FIELD(PointsText);
}

REFLECT(ChampionshipManufacturersLeaderboardItemViewController, StandingsRowViewController) {
    FIELD(BrandImage);
    FIELD(RankText);
    FIELD(BrandNameText);
    FIELD(ScoreText);
    FIELD(FieldsBG);
    FIELD(SelectedSpriteReference);
    FIELD(DeselectedSpriteReference);
}

REFLECT(ChampionshipWeekendItemViewController, BaseListItemViewController) {
    FIELD(indexText);
    FIELD(background);
    FIELD(countryFlag);
    FIELD(locationName);
    FIELD(canvasGroupReference);
    FIELD(disabledAlpha);
    FIELD(defaultAlpha);
    FIELD(disabledBackgroundReference);
    FIELD(selectedBackgroundReference);
    FIELD(defaultBackgroundReference);
    METHOD(OnClick);
}

// Each row becomes an asset of its own, copied from the entry, because lists take their models as
// assets. Points that change later do not show until a new source is made.
ChampionshipMainViewController::LeaderboardDataSource::LeaderboardDataSource(const Championship::Leaderboard& entries) {
    for (const Championship::LeaderboardEntry& entry : entries)
        LeaderboardEntryList.push_back(MakeAsset<Championship::LeaderboardEntry>(entry));
}

std::vector<Asset<IModel>> ChampionshipMainViewController::LeaderboardDataSource::GetAllItems() const {
    return {LeaderboardEntryList.begin(), LeaderboardEntryList.end()};
}

Asset<IModel> ChampionshipMainViewController::LeaderboardDataSource::GetById(ObjectId id) const {
    // Gives null for an id that has no row.
    const auto found = std::ranges::find_if(LeaderboardEntryList, [id](const auto& entry) { return entry->Id == id; });
    return found == LeaderboardEntryList.end() ? nullptr : Asset<IModel>(*found);
}

namespace {

/// Adds a row with no points for whoever has none. The entries go into the championship's own lists without marking
/// it changed: they are saved with its next change, and made again on each visit until then.
void AddMissing(Championship::Leaderboard& entries, ObjectId id) {
    // An entry that is already there keeps its points, so calling this again for the same id is
    // harmless. OnInit relies on that, since several riders can share a brand.
    if (std::ranges::find(entries, id, &Championship::LeaderboardEntry::Id) == entries.end())
        entries.emplace_back(id);
}

// Follows the rider to the bike and the bike to its brand, and gives an invalid id as soon as a
// link is missing. OnInit then adds no manufacturer's row for that rider.
ObjectId BrandOf(const Asset<DBDriver>& driver) {
    const Asset<VKZDBDriver> rider = driver.As<VKZDBDriver>();
    const Asset<VKZDBBike> bike = rider ? rider->GetVehicle() : nullptr;
    return bike && bike->Brand ? bike->Brand->GetId() : ObjectId();
}

// Every race of a championship gives points to the riders at the front, so while no one has any, nothing has been
// scored: the places are dashes then, and the rows go by name rather than the roster's order, which would put
// whoever comes first in it (the player's rider, often) at the top.
bool Scored(const Championship::Leaderboard& entries) {
    return std::ranges::any_of(entries, [](const Championship::LeaderboardEntry& entry) { return entry.Points > 0; });
}

std::string Shown(ObjectId textId) {
    std::string text;
    const Ref<LocalizationSystem> texts = LocalizationSystem::Instance();
    // Without a text the result is empty, and as a sort key the empty string comes before every
    // name.
    if (!texts || !texts->GetTextById(textId, text))
        return {};
    return text;
}

/// The table as the screen lists it: the model's order once anything is scored, else by name.
Championship::Leaderboard Listed(const Championship::Leaderboard& entries, const auto& nameOf) {
    // Sorts a copy, so the championship keeps its own order. The sort is stable: rows with equal
    // names, or with none, stay in the order they had.
    Championship::Leaderboard listed = entries;
    if (!Scored(entries))
        std::ranges::stable_sort(listed, {},
                                 [&](const Championship::LeaderboardEntry& entry) { return nameOf(entry.Id); });
    return listed;
}

// Rows of both tables ask the riders' table, so places turn from dashes into numbers in both at
// once. Once anything is scored, index 0 reads "1".
std::string PlaceText(int index) {
    const Ref<ChampionshipDataController> championships = ChampionshipDataController::Get();
    const Championship::Leaderboard* riders =
        championships ? championships->GetSelectedChampionshipDriversLeaderboard() : nullptr;
    return riders && Scored(*riders) ? std::to_string(index + 1) : "-";
}

} // namespace

void ChampionshipMainViewController::OnInit() {
    ViewContainerController::OnInit();
    DataController = ChampionshipDataController::Get();
    // The code below dereferences both leaderboards of the selected championship unchecked, so
    // this test has to come before it.
    if (!DataController || !DataController->SelectedChampionshipExists())
        throw std::runtime_error(Describe() + ": no championship is selected");
    const GameDBSystem& database = *GameDBSystem::Instance();
    CurrentLocalPlayerDriver = DataController->SelectedChampionshipDriverId();
    const Asset<VKZDBRoster> roster = database.GetRoster(DataController->SelectedChampionshipRosterId());
    Championship::Leaderboard& drivers = *DataController->GetSelectedChampionshipDriversLeaderboard();
    Championship::Leaderboard& brands = *DataController->GetSelectedChampionshipBrandsLeaderboard();
    // Without a roster the tables show only the entries that the championship already has.
    if (roster) {
        for (const Asset<DBDriver>& driver : roster->Items) {
            AddMissing(drivers, driver->GetId());
            if (const ObjectId brand = BrandOf(driver); !brand.IsInvalid())
                AddMissing(brands, brand);
        }
    }
    // The name function is called only while nobody has points, and only inside this statement, so
    // capturing the local database by reference holds.
    DriversLeaderboard = MakeAsset<LeaderboardDataSource>(Listed(drivers, [&](ObjectId id) {
        const Asset<VKZDBDriver> rider = database.GetDriver(id).As<VKZDBDriver>();
        return rider && rider->GetPilot() ? Shown(rider->GetPilot()->LongName) : std::string();
    }));
    ShowStandings(*DriversLeaderboardListViewControler, DriversLeaderboard, CurrentLocalPlayerDriver);
    ManufacturersLeaderboard = MakeAsset<LeaderboardDataSource>(Listed(brands, [&](ObjectId id) {
        const Asset<VKZDBBrand> brand = database.GetBrandById(id);
        return brand ? Shown(brand->TextId) : std::string();
    }));
    // The highlighted manufacturer is the brand of the player's own bike.
    ShowStandings(*ManufacturersLeaderboardListViewControler, ManufacturersLeaderboard,
                  BrandOf(database.GetDriver(CurrentLocalPlayerDriver)));
    SetupChampionshipsWeekendsLeaderboard();
}

void ChampionshipMainViewController::ShowStandings(ListViewController& list, const Asset<IDataSource>& source,
                                                   ObjectId selected) {
    // The list gets its source before it is shown, and a row is selected only after that, by id.
    // The weekends' list below follows the same order.
    list.SetDataSource(source);
    ShowChild(&list, true);
    list.SetSelectedId(selected);
    list.CenterSelectedItem();
}

void ChampionshipMainViewController::SetupChampionshipsWeekendsLeaderboard() {
    const GameDBSystem& database = *GameDBSystem::Instance();
    const Asset<VKZDBChampionshipWeekendsTable> weekends =
        database.GetChampionshipWeekendsTable(DataController->SelectedChampionshipWeekendsTableId());
    if (!weekends)
        throw std::runtime_error(Describe() + ": the selected championship has no weekends");
    const ObjectId lastWeekend = DataController->SelectedChampionshipLastWeekendId();
    // An invalid last weekend means that nothing has been driven yet, so the first weekend is
    // current. Otherwise it is the weekend of the step that follows the last one recorded, and it
    // may be null when no step follows.
    const Asset<VKZDBChampionshipWeekend> current =
        !lastWeekend.IsInvalid()
            ? weekends->GetStepAfter(lastWeekend, DataController->SelectedChampionshipLastStepId()).Weekend
            : weekends->GetItemAt(0);
    ListViewController& list = *ChampionshipStepsListViewControler;
    list.SetDataSource(weekends);
    ShowChild(&list, true);
    if (current) {
        list.SetSelectedId(current->GetId());
        list.CenterSelectedItem();
    }
    // Stays true until the walk meets the current weekend. With the third of four current, the
    // first two are disabled, the third is skipped, and the fourth is enabled unless it is locked.
    // Without a current weekend it starts as false, so only the locked ones are disabled.
    bool before = current != nullptr;
    for (const auto& [item, model] : list.ListItemsBindings()) {
        const auto weekend = model.As<VKZDBChampionshipWeekend>();
        if (current && weekend == current) {
            before = false;
            // The current weekend keeps the look that its selection gave it.
            continue;
        }
        // A binding can lack its item, so the test stands here and not around the whole body: the
        // walk must still notice the current weekend.
        if (item)
            item->SetInteractable(!before && !(weekend && weekend->Locked));
    }
}

void StandingsRowViewController::SetSelected(bool selected) {
    IsSelected = selected;
    // Both sprites are requested whatever the selection is, so that once they are loaded a change
    // of selection needs only Refresh.
    if (!m_ordinary)
        LoadBackground(OrdinaryBackground(), m_ordinary);
    if (!m_player)
        LoadBackground(PlayerBackground(), m_player);
    // Shows a sprite that has already arrived; for one still loading, the callback calls Refresh
    // again.
    Refresh();
}

// The callback writes through the reference after this function has returned, so into has to be a
// member of the row and never a local variable.
void StandingsRowViewController::LoadBackground(const AssetReferenceSprite& reference, Asset<Sprite>& into) {
    const Ref<UI::Image> image = BackgroundImage();
    if (!image)
        return;
    // Hides the image at once, so that no unfinished background shows during the load. This has to
    // come before the request, whose callback fades the image in again.
    image->CrossFadeAlpha(0.0f, 0.0f);
    GetAddressablesHelper().LoadSprite(reference, {this, [this, &into, image](const AssetReference& loaded) {
                                                       into = loaded.GetAsset<Sprite>();
                                                       if (image)
                                                           image->CrossFadeAlpha(1.0f, ImageFadeSeconds);
                                                       // Refresh chooses by the selection as it is now,
                                                       // which may have changed since the request; the
                                                       // sprite that has just arrived is not necessarily
                                                       // the one to show.
                                                       Refresh();
                                                   }});
}

void StandingsRowViewController::Refresh() {
    if (const Ref<UI::Image> image = BackgroundImage()) {
        // While the wanted sprite is not there yet, the image keeps the one it has.
        if (const Asset<Sprite>& sprite = IsSelected ? m_player : m_ordinary)
            image->SetSprite(sprite);
    }
}

void ChampionshipDriversLeaderboardItemViewController::Setup(Asset<IModel> model, int index) {
    Data = model.As<Championship::LeaderboardEntry>();
    if (!Data)
        throw std::invalid_argument(Describe() + ": a standings row needs a standings entry");
    // The driver may be unknown or of another type. The row then shows its place and points, and
    // its name label is left as it was.
    Driver = GameDBSystem::Instance()->GetDriver(Data->Id).As<VKZDBDriver>();
    if (RankingText)
        RankingText->SetText(PlaceText(index));
    if (DriverNameText && Driver && Driver->GetPilot())
        DriverNameText->SetTextId(Driver->GetPilot()->LongName);
    if (PointsText)
        PointsText->SetText(std::to_string(Data->Points));
}

void ChampionshipManufacturersLeaderboardItemViewController::Setup(Asset<IModel> model, int index) {
    Data = model.As<Championship::LeaderboardEntry>();
    if (!Data)
        throw std::invalid_argument(Describe() + ": a standings row needs a standings entry");
    Brand = GameDBSystem::Instance()->GetBrandById(Data->Id);
    // An entry whose brand is not in the database still gets its place and score; only the icon
    // and the name are left alone.
    if (Brand)
        LoadIntoImage(GetAddressablesHelper(), *this, Brand->Icon, BrandImage);
    if (RankText)
        RankText->SetText(PlaceText(index));
    if (BrandNameText && Brand)
        BrandNameText->SetTextId(Brand->TextId);
    if (ScoreText)
        ScoreText->SetText(std::to_string(Data->Points));
}

void ChampionshipWeekendItemViewController::Setup(Asset<IModel> model, int index) {
    data = model.As<VKZDBChampionshipWeekend>();
    if (!data)
        throw std::invalid_argument(Describe() + ": a weekend's item needs a weekend");
    if (indexText)
        indexText->SetText(std::to_string(index + 1));
    // The flag comes from the country of the weekend's track; if either is missing, the image is
    // not touched.
    if (data->Track && data->Track->Country)
        LoadIntoImage(GetAddressablesHelper(), *this, data->Track->Country->Flag, countryFlag);
    if (locationName)
        locationName->SetTextId(data->LongNameId);
}

void ChampionshipWeekendItemViewController::SetSelected(bool selected) {
    IsSelected = selected;
    // Losing the selection only records the fact. The ordinary background is drawn by
    // SetInteractable, which looks at IsSelected.
    if (!selected)
        return;
    ShowBackground(selectedBackgroundReference);
    if (canvasGroupReference)
        canvasGroupReference->SetAlpha(defaultAlpha);
}

void ChampionshipWeekendItemViewController::SetInteractable(bool interactable) {
    IsInteractable = interactable;
    if (!interactable) {
        // Disabling wins over selection: the disabled background is drawn even on a selected item.
        ShowBackground(disabledBackgroundReference);
        if (canvasGroupReference)
            canvasGroupReference->SetAlpha(disabledAlpha);
        return;
    }
    // A selected item keeps its selected background and only gets its full alpha back.
    if (!IsSelected)
        ShowBackground(defaultBackgroundReference);
    if (canvasGroupReference)
        canvasGroupReference->SetAlpha(defaultAlpha);
}

void ChampionshipWeekendItemViewController::ShowBackground(const AssetReferenceAtlasedSprite& reference) {
    // An unset reference leaves the present background in place.
    if (reference)
        LoadIntoImage(GetAddressablesHelper(), *this, reference, background);
}

} // namespace Orvo::VKZ
