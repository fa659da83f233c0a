/*
 * Runs the state machine actions with which a menu offers, measures and starts a download, and the
 * check for an expansion file, on the content that ContentTest publishes. Each action runs in a
 * small machine, and its outcome is read from the state that machine has reached. The download
 * actions share the player's selection, so the order of the questions in the first test matters:
 * each one depends on what the former left selected.
 */
#include "content/ContentTest.h"
#include "content/labels/DownloadSelection.h"
#include "core/gamemode/PlayerController.h"
#include "core/gamemode/PlayerState.h"
#include "core/travel/SceneSystem.h"
#include "platform/device/ExpansionFile.h"

namespace Orvo::VKZ {
namespace {

struct ShoppingPlayerState final : PlayerState, DownloadSelection {};
REFLECT(ShoppingPlayerState, PlayerState) {}

struct StoreDownloader final : ExpansionFileDownloader {
    void Configure(const std::string&) override {}
    std::string Folder() const override { return Storage; }
    std::string MainFilePath() const override { return File; }
    // Fetching only counts the call; the file appears when the test sets File, which lets it hold
    // the check in its waiting state.
    void Fetch() override { ++Fetches; }

    std::string Storage;
    std::string File;
    int Fetches = 0;
};

class ContentActions : public ContentTest {
public:
    Ref<ShoppingPlayerState> AddPlayer() {
        const Ref<SceneSystem> scenes = Spawn<SceneSystem>("TravelSystem: {}\nSceneSystem: {}");
        const Ref<SceneObject> player = Spawn("active: false\nPlayerController: {}\nShoppingPlayerState: {}");
        scenes->PlayerControllers = {player->GetComponent<PlayerController>()};
        const Ref<ShoppingPlayerState> state = player->GetComponent<ShoppingPlayerState>();
        scenes->PlayerControllers[0]->PlayerState = state;
        state->IsHuman = state->IsLocal = true;
        return state;
    }
    // The action must be written to send T or F, as only these lead out of the start state here.
    std::string Ask(std::string_view action) {
        const Ref<SceneObject> machine = RunActions(action, "T: Yes, F: No");
        RunFrames(2);
        return StateOf(machine);
    }
};

TEST_F(ContentActions, AMenuOffersMeasuresAndStartsADownload) {
    // 3 GiB is 3221225472 bytes, more than an int32 holds. The catalogue is published again before
    // Boot so that the system reads the changed size.
    Catalog.Bundles[1].Request.Size = 3ull << 30;
    PublishCatalog();
    Boot();
    const Ref<ShoppingPlayerState> player = AddPlayer();
    const char* offer = "HasMissingDependenciesFsmAction: {DependencyKey: A, TrueEvent: T, FalseEvent: F, "
                        "RequestDownloadIfTrue: true, FalseIfCurrentlyDownloading: true}";
    const char* measure = "CalculateAddressablesDownloadSizeFSMAction: {OnSuccess: T, OnFailure: F}";
    const char* anySelected = "AnyContentToDownloadFsmAction: {TrueEvent: T, FalseEvent: F}";

    player->SelectedDownloadKey = ObjectId("AB");
    EXPECT_EQ(Ask(measure), "Yes");
    // The size is capped: 3221225472 cut to 32 bits would come out as -1073741824.
    EXPECT_EQ(player->SelectedDownloadSize, INT32_MAX);

    // Besides answering, the offer selects its own key A in place of AB, which is why the next
    // measure gives the size of the first bundle alone.
    EXPECT_EQ(Ask(offer), "Yes");
    EXPECT_EQ(Ask(anySelected), "Yes");
    EXPECT_EQ(Ask(measure), "Yes");
    EXPECT_EQ(player->SelectedDownloadSize, Catalog.Bundles[0].Request.Size);

    RunActions("EnqueueContentDownloadFsmAction: {}");
    // The answer is No whether the download is still running or has already finished, so the test
    // does not depend on its speed.
    EXPECT_EQ(Ask(offer), "No");
    EXPECT_EQ(Ask(anySelected), "No");
    EXPECT_TRUE(Await([&] { return BatchesSucceeded == 1; }));

    RunStep(System->Uninit());
    EXPECT_EQ(Ask(measure), "No");
}

TEST_F(ContentActions, TheExpansionFileCheckAlwaysFindsItsWayOut) {
    const char* check = "ObbDownloadFSMAction: {Settings: settings/expansion_file}";
    EXPECT_EQ(StateOf(RunActions(check)), "Yes");
    EXPECT_EQ(TakeErrors("Obb Downloader not available"), 1);

    StoreDownloader& store = Runtime::Install<ExpansionFileDownloader, StoreDownloader>();
    EXPECT_EQ(StateOf(RunActions(check)), "Yes");
    EXPECT_EQ(TakeErrors("External storage is not available!"), 1);

    store.Storage = "card";
    const Ref<SceneObject> waiting = RunActions(check);
    // With storage present but no file yet, the machine stays in the action until the file's path
    // is known.
    EXPECT_EQ(StateOf(waiting), "Start");
    store.File = "card/main";
    RunFrames(2);
    EXPECT_EQ(StateOf(waiting), "Yes");
    EXPECT_EQ(StateOf(RunActions(check)), "Yes");
    // The two runs without storage fetched nothing, and the last found the file already there, so
    // only the waiting run counts.
    EXPECT_EQ(store.Fetches, 1);
}

} // namespace
} // namespace Orvo::VKZ
