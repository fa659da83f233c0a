/*
 * Takes the download of bundles from start to end: a test boots the content system against the
 * fixture's server, asks for the labels behind a key and runs frames in real time until a batch
 * counter moves. The failure tests share one path, which checks what a failed batch leaves,
 * removes the cause and retries. Other tests restart the runtime, so that whatever the second boot
 * finds must come from the device. Errors that a test provokes are taken from the log by their
 * text, and the count is part of the expectation.
 */
#include "content/ContentTest.h"
#include "content/labels/AddressablesSystemDownloader.h"
#include "platform/assets/Addressables.h"
#include "platform/assets/delivery/ResourceManager.h"
#include "platform/device/FaultyFileWriter.h"
#include "platform/device/Files.h"
#include "platform/net/HttpClient.h"

namespace Orvo::VKZ {
namespace {

using testing::IsEmpty, testing::SizeIs, testing::Values, testing::WithParamInterface;

class Downloads : public ContentTest {
public:
    int Running() const {
        return System->m_Downloader.As<AddressablesSystemDownloader>()->CountTasks(DownloadTask::Statuses::DOWNLOAD);
    }
    Ref<SceneObject> Instantiate(const char* key) {
        const InstanceHandle instance = AssetReference(key).Instantiate();
        EXPECT_TRUE(Await([&] { return instance.IsDone(); }));
        return instance.Result();
    }
    // Resolves A, expects one failed batch, then calls mend and expects the retry to succeed. The
    // counters are compared with exactly 1, so call it once in a test and before any other batch
    // has ended. A failing ASSERT leaves this helper and not the test that called it.
    void ExpectFailureThenRetry(const char* reason, const std::function<void()>& mend) {
        System->ResolveMissingDependencies(A);
        ASSERT_TRUE(Await([&] { return BatchesFailed == 1; }));
        EXPECT_EQ(TakeErrors(reason), 1);
        EXPECT_EQ(LabelsFailed, 1);
        // After a failure the key counts as resolving and as missing at once: the batch stays open
        // until the retry.
        EXPECT_TRUE(System->AnyErrors() && System->IsResolving(A) && System->HasMissingDependencies(A));
        EXPECT_THAT(FilesIn("Content/bundles"), IsEmpty());

        // The cause has to be gone before the retry starts, or the second attempt would meet it
        // again.
        mend();
        System->RetryFailedDependencyResolution();
        ASSERT_TRUE(Await([&] { return BatchesSucceeded == 1; }));
        EXPECT_FALSE(System->IsResolvingAny() || System->HasMissingDependencies(A));
    }

    const ObjectId A{"A"};
    const ObjectId AB{"AB"};
};

TEST_F(Downloads, AnUpdateFindsLabelsThatDownloadThreeAtATimeAndOutlastTheServer) {
    Boot(true);
    ASSERT_TRUE(System->InitResult().IsSuccess());
    EXPECT_TRUE(System->HasMissingDependencies(AB));
    // AB needs the bundles of a and b, so twice the first bundle's size is right only while both
    // are equally long.
    EXPECT_EQ(RunStep(System->CalculateMissingDependencySize(AB)).BytesSize, 2 * Catalog.Bundles[0].Request.Size);

    std::vector<float> progress;
    int mostRunning = 0;
    int resolved = 0;
    // The running tasks are sampled at each progress report, so the highest sample shows how many
    // downloads overlapped.
    System->DependenciesGlobalResolutionProgress->Register(&Listener, [&](ProgressEvent& event) {
        progress.push_back(event.Completion);
        mostRunning = std::max(mostRunning, Running());
    });
    // A call that comes while files are still missing adds 100 instead of 1. A total of 1
    // therefore proves one call, made after the files had arrived; two good calls would give 2.
    System->RegisterOnDependenciesResolved(
        AB, {&Listener, [&] { resolved += System->HasMissingDependencies(AB) ? 100 : 1; }});
    // Without a key all five labels are wanted, which is more than may run together, so the limit
    // of three can show.
    System->ResolveMissingDependencies();
    ASSERT_TRUE(Await([&] { return BatchesSucceeded == 1; }));
    EXPECT_EQ(mostRunning, 3);
    EXPECT_EQ(resolved, 1);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_LT(progress.front(), 0.5f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);

    // With the server gone, the second boot must live on what the device kept. The update is not
    // required this time, so its failure is logged while the start-up still succeeds.
    Host.reset();
    Restart();
    Boot();
    EXPECT_EQ(TakeErrors("Error resolving downloads.hash"), 1);
    EXPECT_TRUE(System->InitResult().IsSuccess());
    EXPECT_EQ(RunStep(System->CalculateGlobalMissingDependencySize()).BytesSize, 0);
    // Label e belongs to neither A nor AB, so this also shows that the call without a key fetched
    // the rest.
    EXPECT_EQ(Instantiate("downloads/e/prop")->Name(), "Prop e");
}

struct FaultCase {
    ContentTest::Fault Fault;
    const char* Reason;
};

class FaultyDownloads : public Downloads, public WithParamInterface<FaultCase> {};

// The stall case cuts the limit to one second, because Await gives up after ten. The old limit
// returns together with the sound server, so the retry runs under normal conditions.
TEST_P(FaultyDownloads, FailLeaveNothingBehindAndSucceedOnRetry) {
    Boot();
    const float patience = Http().StallSeconds;
    Http().StallSeconds = GetParam().Fault == Fault::Stall ? 1.0f : patience;
    ServerFault = GetParam().Fault;
    ExpectFailureThenRetry(GetParam().Reason, [&] {
        ServerFault = Fault::None;
        Http().StallSeconds = patience;
    });
}

// Pairs what the server does with the text that must then appear in exactly one logged error.
INSTANTIATE_TEST_SUITE_P(Server, FaultyDownloads,
                         Values(FaultCase{ContentTest::Fault::Drop, "partial file"},
                                FaultCase{ContentTest::Fault::Status, "HTTP status 503"},
                                FaultCase{ContentTest::Fault::Stall, "stalled"},
                                FaultCase{ContentTest::Fault::Corrupt, "wrong checksum"}));

TEST_F(Downloads, AFullDiskFailsTheDownload) {
    Boot();
    // Operations count from 0: 0 makes the folder, 1 opens the file and 2 writes to it.
    constexpr int TheWrite = 2; // After making the folder and opening the file.
    // Held in an optional so that the mend step can end the fault by destroying the writer.
    std::optional<FaultyFileWriter> disk(TheWrite);
    ExpectFailureThenRetry("No space", [&] { disk.reset(); });
}

TEST_F(Downloads, ABundleIsRefusedBeforeTheLogin) {
    Boot();
    System->SetBackendParams("", "");
    // The retry succeeds with parameters set after the failure, so they must be taken afresh for
    // the new attempt and not kept from the first.
    ExpectFailureThenRetry("Error resolving a.zip", [&] { System->SetBackendParams(Token, "device"); });
}

TEST_F(Downloads, StoppingAbortsEvenTheLastRunningTasks) {
    Boot();
    Instantiate("downloads/b/prop"); // So that b ends at once, in a pass that starts nothing.
    ServerFault = Fault::Stall;
    System->ResolveMissingDependencies(AB);
    // IsResolvingAny is already false here although the download of a still runs, so it does not
    // tell that a batch has ended. The stop has to work in just this state.
    ASSERT_TRUE(RunUntil([&] { return !System->IsResolvingAny(); }));
    ASSERT_EQ(Running(), 1);

    int reports = 0;
    System->DependenciesGlobalResolutionProgress->Register(&Listener, [&] { ++reports; });
    System->StopResolveMissingDependencies();
    RunFrames(5);
    // None of the counts can be negative, so a sum of 0 means no progress, no success and no
    // failure was reported after the stop.
    EXPECT_EQ(reports + BatchesSucceeded + BatchesFailed, 0);
    EXPECT_FALSE(System->IsResolving(A));
}

TEST_F(Downloads, ARequiredUpdateThatDoesNotMatchItsHashFailsTheStartUp) {
    // The wrong hash has to be on the server before the boot, since the update runs during
    // start-up.
    Publish("downloads.hash", "0123");
    Boot(true);
    EXPECT_EQ(TakeErrors("does not match its hash"), 1);
    // Results are kept for each stage: the failed update does not stop the later stage from
    // succeeding, and no part of the refused catalog stays on the device.
    EXPECT_FALSE(System->InitResult().GetStageResult(InitializationStage::UPDATE_CATALOG).Succedeed);
    EXPECT_TRUE(System->InitResult().GetStageResult(InitializationStage::CALCULATE_DEPENDENCIES).Succedeed);
    EXPECT_THAT(FilesIn("Content"), IsEmpty());
}

TEST_F(Downloads, DamagedFilesOnTheDeviceAreReportedAndFetchedAgain) {
    Boot();
    ASSERT_TRUE(Instantiate("downloads/a/prop"));
    ASSERT_THAT(FilesIn("Content"), SizeIs(2));
    // The new content has the old length, so a comparison of sizes would not notice the damage;
    // the content itself has to be checked.
    for (const auto& file : FilesIn("Content"))
        ASSERT_TRUE(Files::Replace(file, Bytes(file_size(file), 'x')));

    Restart();
    Boot();
    EXPECT_EQ(TakeErrors("The catalog is damaged"), 1);
    EXPECT_TRUE(Instantiate("downloads/a/prop"));
    EXPECT_EQ(TakeErrors("wrong checksum"), 1);

    System->ClearCaches();
    EXPECT_THAT(FilesIn("Content/bundles"), IsEmpty());
}

TEST_F(Downloads, ABundleStaysLoadedUntilItsInstancesScenesAndAssetsHaveGone) {
    Boot();
    // An instance, a scene and a bare asset each hold a different bundle, so the count falls by
    // one as each goes. The first two need frames to go, while releasing the asset counts at once.
    const Ref<SceneObject> prop = Instantiate("downloads/a/prop");
    const SceneHandle scene = Addressables::LoadScene("downloads/b/scene", SceneLoadMode::Additive);
    const auto asset = Addressables::LoadAsset<Template>("downloads/c/prop");
    ASSERT_TRUE(Await([&] { return scene.IsDone() && asset.IsDone(); }));
    EXPECT_EQ(Addressables::LoadedBundleCount(), 3);

    prop->Destroy();
    RunFrames(2);
    EXPECT_EQ(Addressables::LoadedBundleCount(), 2);
    Addressables::UnloadScene(scene);
    RunFrames(3);
    EXPECT_EQ(Addressables::LoadedBundleCount(), 1);
    asset.Release();
    EXPECT_EQ(Addressables::LoadedBundleCount(), 0);
}

TEST_F(Downloads, ASecondBootKeepsOneOfEachProviderAndMistakesAreLogged) {
    Boot();
    const auto providers = Resources().Providers;
    // Runs the boot's action a second time; the provider list must come out equal, without a
    // second copy of any.
    RunActions("PreinitializeAddressablesFsmAction: {AddressablesSettings: settings/addressables}");
    EXPECT_EQ(Resources().Providers, providers);

    RunStep(System->Init());
    EXPECT_EQ(TakeErrors("AddressablesSystem reinit, abort"), 1);
    // An unknown key is answered with false, as if nothing were missing, and only the logged error
    // tells the two apart.
    EXPECT_FALSE(System->HasMissingDependencies(ObjectId("Nothing")));
    EXPECT_EQ(TakeErrors("Dependency missing for key"), 1);
}

} // namespace
} // namespace Orvo::VKZ
