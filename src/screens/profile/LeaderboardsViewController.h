// The leaderboards: one of experience and one of lap times for each circuit, a page each of a paged control. A page
// loads ten entries the first time it is shown, around the player or from the top as its buttons ask, and marks the
// player's own entry. One that failed shows why, and tries again when it is next shown.
#pragma once

#include "platform/ui/drawing/Image.h"
#include "platform/ui/text/Label.h"
#include "ui/views/lists/ListViewController.h"

namespace Platform::UI {
class PagedScroll;
}

namespace Orvo::Velmora {
class Leaderboard;
}

namespace Orvo::VKZ {

class LeaderboardPageViewController final : public ListViewController {
public:
    void Setup(std::string inLeaderboardId) { leaderboardId = std::move(inLeaderboardId); }
    void OnTopLeaderboardRequest();
    void OnAroundPlayerLeaderboardRequest();
    bool LeaderboardLoaded() const { return m_loaded; }

    Ref<SceneObject> spinner;
    Ref<UI::Label> errorText;
    std::string leaderboardId;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    void Request(bool aroundPlayer);
    Step<> Load(bool aroundPlayer);

    StepHandle currentRoutine;
    std::shared_ptr<Velmora::Leaderboard> m_leaderboard; ///< The rows' source, kept while they show it.
    bool m_loaded = false;
};

class LeaderboardsViewController final : public ViewContainerController {
public:
    void OnNextPageButtonPressed();
    void OnPreviousPageButtonPressed();

    Ref<UI::PagedScroll> scrollSnap;
    Ref<LeaderboardPageViewController> xpLeaderboardPage;
    std::string xpLeaderboardId;
    Asset<Template> lapTimeLeaderboardPagePrefab;
    Ref<SceneObject> pagesRoot;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    void OnDifferentPageSelected();
};

/// One player's line of a leaderboard; the player's own is marked.
class LeaderboardEntryViewController final : public BaseListItemViewController {
public:
    void Setup(Asset<IModel> model, int index) override;
    void SetClickDelegate(OnGenericListItemClicked) override {}
    void SetSelected(bool selected) override;
    void SetInteractable(bool) override {}
    Asset<IModel> GetData() const override { return entry; }

    Ref<UI::Label> positionText;
    Ref<UI::Label> displayNameText;
    Ref<UI::Label> valueText;
    bool isTimeValue = false;
    std::string valueFormat; ///< A duration's pattern for lap times, a number's otherwise.
    Ref<UI::Image> image;
    AssetReferenceSprite selectedSpriteReference;
    AssetReferenceSprite deselectedSpriteReference;
    Asset<IModel> entry;

private:
    void LoadBackground(const AssetReferenceSprite& reference, Asset<Sprite>& into);
    void Refresh();

    Asset<Sprite> selectedSprite;
    Asset<Sprite> deselectedSprite;
};

} // namespace Orvo::VKZ
