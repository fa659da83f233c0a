// The choice between the two championships: each button shows the round that is next and the share of the season
// already raced. A championship whose roster is not on the device says so on its button, and offers its download
// first.
#pragma once

#include "core/events/GameEvent.h"
#include "db/ChampionshipRecords.h"
#include "db/RiderRecords.h"
#include "platform/ui/drawing/Image.h"
#include "screens/common/FocusKeepingViewController.h"
#include "ui/localization/LocalizedText.h"
#include "ui/views/ViewController.h"

namespace Orvo::VKZ {

class ChampionshipTypeButton final : public Component {
public:
    void OnWake() override { AddressablesHelper = std::make_unique<Velmora::AddressablesHelper>(); }
    void OnDestroy() override;

    void Setup(const Asset<VKZDBChampionshipWeekendsTable>& weekends,
               const Asset<VKZDBChampionshipWeekend>& currentWeekend);
    /// Shows whether the content of the key is still to be downloaded, or on its way, until it has all arrived.
    void ShowContentOf(ObjectId key);
    void OnDependenciesResolved();

    Ref<UI::Label> roundIndexText;
    ObjectId roundIndexPatternLocId; ///< With the round's number as {0}.
    Ref<BaseLocalizedLabel> roundNameText;
    Ref<UI::Image> countryFlagImage;
    Ref<UI::Label> percentageText;
    Ref<SceneObject> downloadRoot;    ///< Up while the content is missing and not being fetched.
    Ref<SceneObject> downloadingRoot; ///< Up while it is being fetched.
    std::unique_ptr<Velmora::AddressablesHelper> AddressablesHelper;

private:
    void StopListening();

    ObjectId m_contentKey;
};

/// Opens on the championship chosen last, as after the offer of its download, rather than on the first.
class ChampionshipSelectionViewController final : public FocusKeepingViewController {
public:
    void OnLastButtonPressed() { Choose(lastRoster, lastWeekends); }
    void OnLiveButtonPressed() { Choose(liveRoster, liveWeekends); }
    void GoToDownloadRoster(const Asset<VKZDBRoster>& roster);
    void GoToChampionship(const Asset<VKZDBRoster>& roster, const Asset<VKZDBChampionshipWeekendsTable>& weekends);

    Ref<ChampionshipTypeButton> lastButton;
    Asset<VKZDBChampionshipWeekendsTable> lastWeekends;
    Asset<VKZDBRoster> lastRoster;
    Ref<ChampionshipTypeButton> liveButton;
    Asset<VKZDBChampionshipWeekendsTable> liveWeekends;
    Asset<VKZDBRoster> liveRoster;
    Asset<GameEvent> goForwardUIEvent;
    Asset<GameEvent> goToContentDownloadEvent;

protected:
    void OnInit() override;

private:
    void Choose(const Asset<VKZDBRoster>& roster, const Asset<VKZDBChampionshipWeekendsTable>& weekends);
};

/// The weekend whose step is next, or with none yet the table's first. None after the last step of the season.
Asset<VKZDBChampionshipWeekend> NextWeekend(const VKZDBChampionshipWeekendsTable& weekends, ObjectId lastWeekendId,
                                            ObjectId lastStepId);

} // namespace Orvo::VKZ
