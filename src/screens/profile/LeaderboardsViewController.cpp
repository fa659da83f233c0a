/*
 * Fills a paged control with leaderboards, one page for experience and one for each track, and
 * requests their entries only as needed. LeaderboardsViewController::OnInit gives each page its
 * leaderboard id and starts a request on one of them; a later page change requests entries for a
 * page that has none yet. A page's Request stops its running step, clears the rows and starts
 * Load, which waits for the online aspect and gives the result to the list as its data source.
 * Each row then draws one entry, and redraws when its selection changes or a background sprite
 * arrives.
 */
#include "screens/profile/LeaderboardsViewController.h"

#include "career/menu/VKZMainPlayerState.h"
#include "db/VKZGameDBSystem.h"
#include "online/backend/LeaderboardAspect.h"
#include "online/system/OnlineSystem.h"
#include "online/system/PlayerProfile.h"
#include "platform/ui/controls/PagedScroll.h"
#include "platform/ui/drawing/Image.h"
#include "screens/common/ScreenImages.h"
#include "screens/common/ScreenText.h"
#include "screens/selection/TrackInfoWidget.h"

namespace Orvo::VKZ {

REFLECT(LeaderboardPageViewController, ListViewController) {
    FIELD(spinner);
    FIELD(errorText);
    FIELD(leaderboardId);
    METHOD(OnTopLeaderboardRequest);
    METHOD(OnAroundPlayerLeaderboardRequest);
}

REFLECT(LeaderboardsViewController, ViewContainerController) {
    FIELD(scrollSnap);
    FIELD(xpLeaderboardPage);
    FIELD(xpLeaderboardId);
    FIELD(lapTimeLeaderboardPagePrefab);
    FIELD(pagesRoot);
    METHOD(OnNextPageButtonPressed);
    METHOD(OnPreviousPageButtonPressed);
}

REFLECT(LeaderboardEntryViewController, BaseListItemViewController) {
    FIELD(positionText);
    FIELD(displayNameText);
    FIELD(valueText);
    FIELD(isTimeValue);
    FIELD(valueFormat);
    FIELD(image);
    FIELD(selectedSpriteReference);
    FIELD(deselectedSpriteReference);
}

namespace {

constexpr int PageEntries = 10;

// An unset reference is passed over, so a page can do without a spinner.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

// Spinner and error text both start hidden; Load later shows the spinner while it waits and the
// error text if it fails.
void LeaderboardPageViewController::OnInit() {
    Show(spinner, false);
    if (errorText)
        errorText->Owner().SetActive(false);
    ListViewController::OnInit();
}

// The step is stopped before the base class tears the list down: a Load still waiting would
// otherwise resume and fill the rows of a closing page.
void LeaderboardPageViewController::OnUnInit() {
    currentRoutine.Stop();
    ListViewController::OnUnInit();
}

void LeaderboardPageViewController::OnTopLeaderboardRequest() {
    Request(false);
}

void LeaderboardPageViewController::OnAroundPlayerLeaderboardRequest() {
    Request(true);
}

// Stopping the old step first keeps a late answer from overwriting a newer one: if the top is
// asked for while the entries around the player are pending, only the second request fills the
// list.
void LeaderboardPageViewController::Request(bool aroundPlayer) {
    currentRoutine.Stop();
    DestroyAllChildren();
    currentRoutine = StartStep(Load(aroundPlayer));
}

Step<> LeaderboardPageViewController::Load(bool aroundPlayer) {
    if (errorText)
        errorText->Owner().SetActive(false);
    Show(spinner, true);
    // The request writes its outcome here, and the step reads it once the wait is over.
    const auto result = std::make_shared<LeaderboardAspectOperationResult>();
    const Ref<VKZOnlineSystem> online = VKZOnlineSystem::Instance();
    const Ref<LeaderboardAspect> aspect = online ? online->GetAspect<LeaderboardAspect>() : nullptr;
    // Without the aspect nothing is awaited; the result is marked as failed by hand, so it takes
    // the same error branch as a failed request.
    if (!aspect) {
        result->Success = false;
        result->Error = AspectError{.Error = "There are no leaderboards to read"};
    } else if (aroundPlayer) {
        co_await aspect->GetLeaderboardAroundPlayer(leaderboardId, PageEntries, result);
    } else {
        co_await aspect->GetLeaderboard(leaderboardId, 0, PageEntries, result);
    }
    // A success that brings no leaderboard counts as a failure too, with an empty message if no
    // error came with it.
    if (result->Success && result->Leaderboard) {
        // Set only on success, so a failed page still reports itself as not loaded and is
        // requested again when next selected.
        m_loaded = true;
        m_leaderboard = result->Leaderboard;
        SetDataSource(Asset<IDataSource>(m_leaderboard));
        AllocateItems();
        const Ref<ILoginAspect> login = online ? online->GetAspect<ILoginAspect>() : nullptr;
        const auto profile = login ? login->GetLoggedInProfile() : nullptr;
        // This has to follow AllocateItems, because a row's Setup ends with SetSelected(false) and
        // would wipe an earlier mark. With nobody logged in the id is empty.
        SetSelectedId(profile ? ObjectId(profile->Id) : ObjectId());
    } else if (errorText) {
        errorText->Owner().SetActive(true);
        errorText->SetText(result->Error ? result->Error->ToString() : std::string());
    }
    Show(spinner, false);
}

void LeaderboardsViewController::OnInit() {
    ViewContainerController::OnInit();
    xpLeaderboardPage->Setup(xpLeaderboardId);
    ShowChild(xpLeaderboardPage, false);

    const Ref<VKZMainPlayerState> player = VKZMainPlayerState::OfLocalHuman();
    // An id left in the player state picks the page to open on; it is empty when there is no local
    // player or no choice.
    const std::string selected = player ? player->SelectedLeaderboardId : std::string();
    Ref<LeaderboardPageViewController> toLoad = xpLeaderboardPage;
    int startPanel = 0;
    const auto& tracks = GameDBSystem::Instance()->Tracks()->Items;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const Asset<VKZDBTrack> track = tracks[i].As<VKZDBTrack>();
        if (!track)
            continue;
        const Ref<SceneObject> created = scrollSnap->AddPage(*lapTimeLeaderboardPagePrefab);
        const Ref<LeaderboardPageViewController> page =
            created ? created->GetComponent<LeaderboardPageViewController>() : nullptr;
        if (!page)
            throw std::runtime_error(Describe() + ": its lap-time page template has no leaderboard page");
        // Each page needs a name of its own: its rows are named after it, and twins would never be shown.
        created->SetName(fmt::format("LapTimes-{}", track->GetId().GetName()));
        // The id is copied from the object's name, so the renaming above must come first.
        page->Id = ObjectId(fmt::format("{}", created->Name()));
        // Load reads this id, so it must be set before the page's first request.
        page->Setup(track->LapTimeLeaderboardId);
        if (const Ref<TrackInfoWidget> info = created->GetComponentInChildren<TrackInfoWidget>())
            info->Setup(track);
        ShowChild(page, false);
        if (selected == track->LapTimeLeaderboardId) {
            toLoad = page;
            startPanel = static_cast<int>(i) + 1;
        }
    }
    // A non-empty id also proves that player is not null, which the clearing below relies on. An
    // id that matches no track leaves the experience page as the one to load, and is cleared all
    // the same.
    if (!selected.empty()) {
        scrollSnap->StartingPage = startPanel;
        scrollSnap->Setup();
        scrollSnap->UpdateCulling();
        player->SelectedLeaderboardId.clear();
    }
    toLoad->OnAroundPlayerLeaderboardRequest();
    // Subscribed last, so page changes raised while the pages are being built do not reach the
    // handler and cannot start extra requests.
    scrollSnap->Changed.Add(this, &LeaderboardsViewController::OnDifferentPageSelected);
}

void LeaderboardsViewController::OnUnInit() {
    if (scrollSnap)
        scrollSnap->Changed.Remove(this, &LeaderboardsViewController::OnDifferentPageSelected);
    ViewContainerController::OnUnInit();
}

// A page whose request is still pending counts as not loaded, so coming back to it stops that
// request and starts a new one.
void LeaderboardsViewController::OnDifferentPageSelected() {
    const Ref<SceneObject> panel = scrollSnap->Page(scrollSnap->TargetPage());
    const Ref<LeaderboardPageViewController> page =
        panel ? panel->GetComponent<LeaderboardPageViewController>() : nullptr;
    if (page && !page->LeaderboardLoaded())
        page->OnAroundPlayerLeaderboardRequest();
}

void LeaderboardsViewController::OnNextPageButtonPressed() {
    scrollSnap->NextPage();
}

void LeaderboardsViewController::OnPreviousPageButtonPressed() {
    scrollSnap->PreviousPage();
}

// The list index is ignored: the place shown comes from the entry, since a list around the player
// need not begin at first place.
void LeaderboardEntryViewController::Setup(Asset<IModel> model, int) {
    entry = model;
    const auto* row = dynamic_cast<const Leaderboard::Entry*>(model.Get());
    if (!row)
        throw std::invalid_argument(Describe() + ": a leaderboard's row needs a leaderboard entry");
    // Positions count from 0, so 0 is shown as "1".
    if (positionText)
        positionText->SetText(std::to_string(row->Position + 1));
    if (displayNameText)
        displayNameText->SetText(row->DisplayName);
    // Lap times arrive as negated milliseconds: -83456 becomes 83456 ms, or 1 min 23.456 s. The
    // cast comes before the minus sign so that the negation is done in 64 bits. Other values use
    // valueFormat, or "{}" when it is empty.
    if (valueText) {
        if (!isTimeValue)
            valueText->SetText(FormatPattern(valueFormat.empty() ? "{}" : valueFormat, row->Value));
        else if (row->IsValid)
            valueText->SetText(
                FormatDuration(std::chrono::milliseconds(-static_cast<int64_t>(row->Value)), valueFormat));
        else
            valueText->SetText("");
    }
    // Replaces the place written above, so an entry without a valid time shows a dash and no time.
    if (isTimeValue && !row->IsValid && positionText)
        positionText->SetText("-");
    // Besides unmarking the row, this call starts the loading of its backgrounds.
    SetSelected(false);
}

// IsSelected is stored first because Refresh reads it, both here and later from the load
// callbacks.
void LeaderboardEntryViewController::SetSelected(bool selected) {
    IsSelected = selected;
    if (!selectedSprite)
        LoadBackground(selectedSpriteReference, selectedSprite);
    if (!deselectedSprite)
        LoadBackground(deselectedSpriteReference, deselectedSprite);
    Refresh();
}

// The callback writes through `into` after this method has returned, so it must refer to a member
// of this row, never to a local.
void LeaderboardEntryViewController::LoadBackground(const AssetReferenceSprite& reference, Asset<Sprite>& into) {
    if (!image || !reference)
        return;
    // A fade of zero seconds hides the image at once; the callback fades it in when a sprite
    // arrives.
    image->CrossFadeAlpha(0.0f, 0.0f);
    GetAddressablesHelper().LoadSprite(reference, {this, [this, &into](const AssetReference& loaded) {
                                                       into = loaded.GetAsset<Sprite>();
                                                       if (image)
                                                           image->CrossFadeAlpha(1.0f, ImageFadeSeconds);
                                                       Refresh();
                                                   }});
}

// When the sprite for the current state has not arrived, the image is left as it is, and the load
// callback calls this again.
void LeaderboardEntryViewController::Refresh() {
    if (image) {
        if (const Asset<Sprite>& sprite = IsSelected ? selectedSprite : deselectedSprite)
            image->SetSprite(sprite);
    }
}

} // namespace Orvo::VKZ
