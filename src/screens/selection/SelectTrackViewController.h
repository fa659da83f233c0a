// The choice of a circuit: one page a circuit of the database's track table, which must be the pages' data source,
// since the first snap takes a circuit's place in that table as its page. Circuits carry no lock: only their content
// gates Continue, as on the rider choice.
#pragma once

#include "core/events/PayloadEvents.h"
#include "db/VKZTrackRecords.h"
#include "ui/views/lists/ListViewController.h"

namespace Orvo::VKZ {

class PagedScrollController;
class TrackInfoWidget;
class VKZMainPlayerState;

class SelectTrackViewController final : public ViewContainerController {
public:
    void DelayedSnapToPage();
    void OnTrackFocused(Asset<VKZDBTrack> track);
    void OnTrackFocused(BaseListItemViewController& page);
    void OnDependenciesResolved();

    /// A confirm on the circuit's page: on, or its download while its content is missing.
    void OnPageChosen();
    void OnContinueButtonPressed();
    void OnDownloadButtonPressed();
    void OnFastestLapsButtonPressed();
    void OnNextPageButtonPressed();
    void OnPreviousPageButtonPressed();

    Ref<PagedScrollController> scrollSnapController;
    Asset<UIEvent> goForwardUiEvent;
    Asset<UIEvent> goToLeaderboardsUiEvent;
    Asset<UIEvent> goToContentDownloadUiEvent;
    Ref<SceneObject> continueButtonRoot;
    Ref<SceneObject> downloadButtonRoot;
    Ref<SceneObject> downloadingLabelRoot;

protected:
    void OnInit() override;
    void OnUnInit() override;

private:
    void StopListening();

    Ref<VKZMainPlayerState> playerState;
};

class TrackPageItemViewController final : public BaseListItemViewController {
public:
    void Setup(Asset<IModel> model, int index) override;
    void SetClickDelegate(OnGenericListItemClicked) override {}
    void SetSelected(bool selected) override { IsSelected = selected; }
    void SetInteractable(bool) override {}
    Asset<IModel> GetData() const override { return track; }

    Ref<TrackInfoWidget> trackInfoWidget;
    Asset<VKZDBTrack> track;
};

} // namespace Orvo::VKZ
