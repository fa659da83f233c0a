/*
 * Checks that the career survives restarts of the game, whichever of the cloud and the device
 * holds its newest copy. The tests start the shipped player data against the fixture's server,
 * change the selected driver as the visible mark of a save, stop the server or make file writes
 * fail, and start the game again to see which driver comes back. The cloud's bytes are read
 * through the storage aspect, apart from the storage under test. A last test uses that storage
 * alone, to check that an interrupted call is still answered.
 */
#include "online/SignedInBackend.h"

#include "career/championship/ChampionshipDataController.h"
#include "career/profile/DriverProfileDataController.h"
#include "core/io/IOSystem.h"
#include "game/VKZPlayerDataSystem.h"
#include "online/backend/StorageAspect.h"
#include "online/storage/OnlineDataStorage.h"
#include "platform/device/FaultyFileWriter.h"
#include "platform/device/Gzip.h"

namespace Orvo::Velmora {
namespace {

using VKZ::ChampionshipDataController;
using VKZ::DriverProfile;
using VKZ::DriverProfileDataController;

class PlayerDataCloudTest : public SignedInBackend {
public:
    /// The shipped player data, as the boot starts it after the login.
    Ref<VKZ::VKZPlayerDataSystem> StartPlayerData() {
        // A test may have spawned the IO system already, and a second start within one run must
        // not add another.
        if (!IOSystem::Instance())
            Spawn<IOSystem>("base: systems/io")->Init(nullptr, nullptr);
        // Returned even when Init failed, so callers check Inited() before they use the
        // controllers.
        const Ref<VKZ::VKZPlayerDataSystem> data = Spawn<VKZ::VKZPlayerDataSystem>("base: systems/player_data");
        RunStep(data->Init());
        return data;
    }
    /// The bytes of the player's cloud file, none when there is none.
    std::optional<Bytes> CloudFile(const std::string& name) {
        // Asks the aspect directly, so neither the device's copy nor its mark can colour the
        // answer. Every failed download comes back as nullopt, an unreachable server's too, so an
        // empty result means "no such file" only while the server runs.
        const auto read = std::make_shared<StorageAspect::DownloadAspectOperationResult>();
        bool done = false;
        Online->GetAspect<StorageAspect>()->Download(name, read, [&](const auto&) { done = true; });
        EXPECT_TRUE(RunUntil([&] { return done; }));
        return read->Success ? read->Data : std::nullopt;
    }
    // Looked up anew at each call: after a restart the controller is another object, and a kept
    // reference would show the old career.
    static Ref<DriverProfile> Profile() { return DriverProfileDataController::Get()->Container().As<DriverProfile>(); }
    /// The next start of the game: it signs in again and starts the player data, which must come up.
    void StartAgain(Ref<VKZ::VKZPlayerDataSystem>& data) {
        // The server keeps running across the restart, so the cloud's files are those the last run
        // left. The assertions here only leave this function, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        RestartGame();
        ASSERT_TRUE(SignIn());
        data = StartPlayerData();
        ASSERT_TRUE(data->Inited()) << data->LastInitFailure()->ToString();
    }
};

TEST_F(PlayerDataCloudTest, TheCareersContainersRoundTripThroughTheCloudAndAnUnreachableOneStopsTheStart) {
    // Stopped after the fixture has signed in, so it is the download of the career that fails and
    // not the login.
    StopServer();
    Ref<VKZ::VKZPlayerDataSystem> data = StartPlayerData();
    ASSERT_FALSE(data->Inited());
    // Not taken for a cloud without the file, which a default would then replace.
    EXPECT_EQ(data->LastInitFailure()->Error.Code, Error::Codes::InvalidRequest);
    EXPECT_THAT(data->LastInitFailure()->Error.Description, testing::HasSubstr("STORAGE_DOWNLOAD_FAILED"));
    TakeErrors("");
    StartServer();
    // The failed start must not have uploaded anything, or the next Init would load that file
    // instead of creating the first one.
    EXPECT_FALSE(CloudFile("profile.sav"));
    TakeInfos("");

    // Init runs again on the same object: a failed start can be repeated without spawning the
    // player data anew.
    RunStep(data->Init());
    ASSERT_TRUE(data->Inited()) << data->LastInitFailure()->ToString();
    const auto profile = data->DriverProfileDataController.As<DriverProfileDataController>();
    const auto championship = data->ChampionshipDataController.As<ChampionshipDataController>();
    ASSERT_TRUE(profile->Storage.As<OnlineDataStorage>());
    ASSERT_TRUE(championship->Storage.As<OnlineDataStorage>());
    EXPECT_FALSE(data->SettingsDataController->Storage.As<OnlineDataStorage>()) << "the settings are the device's";
    for (const std::string& name : {profile->FileName, championship->FileName}) {
        // One layer of gzip, and none of the device's.
        const std::optional<Bytes> stored = CloudFile(name);
        ASSERT_TRUE(stored) << name;
        EXPECT_TRUE(Gzip::Decompress(*stored)) << name;
    }

    profile->Container().As<DriverProfile>()->SetSelectedDriverId(ObjectId("Rider.Kessler"));
    EXPECT_TRUE(RunStep(data->SaveDataControllerData(data->DriverProfileDataController)).Success);
    const std::optional<Bytes> saved = CloudFile(profile->FileName);

    // The next start of the game signs in again and loads what the cloud holds.
    ASSERT_NO_FATAL_FAILURE(StartAgain(data));
    EXPECT_EQ(Profile()->SelectedDriverId(), ObjectId("Rider.Kessler"));
    // Compares whole files, so a start that wrote its own version back would show even if the
    // selected driver were the same.
    EXPECT_EQ(CloudFile("profile.sav"), saved) << "loaded, not replaced by a default";
    TakeInfos("");
}

TEST_F(PlayerDataCloudTest, ASaveThatTheBackendDidNotTakeIsKeptOnTheDeviceServesTheNextStartAndReachesTheCloud) {
    Ref<VKZ::VKZPlayerDataSystem> data = StartPlayerData();
    ASSERT_TRUE(data->Inited()) << data->LastInitFailure()->ToString();
    // The first start has already put a default profile in the cloud. These bytes are the old
    // state that the later upload must replace.
    const std::optional<Bytes> before = CloudFile("profile.sav");
    ASSERT_TRUE(before);

    StopServer();
    Profile()->SetSelectedDriverId(ObjectId("Rider.Kessler"));
    EXPECT_FALSE(RunStep(data->SaveDataControllerData(data->DriverProfileDataController)).Success)
        << "reported as the backend answered";
    TakeErrors("");
    TakeWarnings("");

    // The game quits; at the next start the device's copy is the newest there is, and goes to the cloud.
    StartServer();
    ASSERT_NO_FATAL_FAILURE(StartAgain(data));
    EXPECT_EQ(Profile()->SelectedDriverId(), ObjectId("Rider.Kessler"));
    // The start does not wait for the upload of the device's newer copy, so the frames give it
    // time to finish before the cloud is read.
    RunFrames(10);
    const std::optional<Bytes> synced = CloudFile("profile.sav");
    EXPECT_NE(synced, before) << "the cloud still holds the old profile";

    // In step again, the cloud's copy serves the start after.
    ASSERT_NO_FATAL_FAILURE(StartAgain(data));
    EXPECT_EQ(Profile()->SelectedDriverId(), ObjectId("Rider.Kessler"));
    EXPECT_EQ(CloudFile("profile.sav"), synced);
    TakeInfos("");
}

TEST_F(PlayerDataCloudTest, ACareerSavedOnTheDeviceBeforeItHadACloudFileIsLoadedAndUploaded) {
    if (!IOSystem::Instance())
        Spawn<IOSystem>("base: systems/io")->Init(nullptr, nullptr);
    // As a version of the game that kept the career on the device saved it.
    Ref<VKZ::VKZPlayerDataSystem> data = Spawn<VKZ::VKZPlayerDataSystem>(R"(
        base: systems/player_data
        children:
          DriverProfile: {DriverProfileDataController: {Storage: LocalStorage}}
          Championship: {ChampionshipDataController: {Storage: LocalStorage}}
    )");
    // Both career controllers are switched to LocalStorage above, so this run leaves files on the
    // device and none in the cloud. The restart below spawns the shipped setup, which has to find
    // them there.
    RunStep(data->Init());
    ASSERT_TRUE(data->Inited());
    Profile()->SetSelectedDriverId(ObjectId("Rider.Kessler"));
    ASSERT_TRUE(RunStep(data->SaveDataControllerData(data->DriverProfileDataController)).Success);
    EXPECT_FALSE(CloudFile("profile.sav"));

    ASSERT_NO_FATAL_FAILURE(StartAgain(data));
    EXPECT_EQ(Profile()->SelectedDriverId(), ObjectId("Rider.Kessler")) << "replaced by a default";
    RunFrames(10);
    EXPECT_TRUE(CloudFile("profile.sav"));
    TakeInfos("");
}

// A save writes the device's copy and its mark, and the backend may take it or not. Whichever of those writes fails,
// the next start loads the save when it was reported done, and the old career or the new one when it was not.
TEST_F(PlayerDataCloudTest, WhicheverWriteOfTheDeviceCopyFailsTheNextStartLoadsTheSaveIfItWasReportedDone) {
    // Numbers the saves across all rounds, so each round writes a driver id never used before and
    // a career left from an earlier round cannot pass for the new one.
    int saves = 0;
    Ref<VKZ::VKZPlayerDataSystem> data = StartPlayerData();
    for (const bool backendAnswers : {true, false}) {
        for (const auto fault : {FaultyFileWriter::Fault::DiskFull, FaultyFileWriter::Fault::PowerCut}) {
            // Moves the fault one file operation further each round and stops after the first
            // round in which it did not strike. If a save took three operations, rounds 0, 1 and 2
            // would fail and round 3 would run through and end the loop. `failed` starts at 1 only
            // to enter it.
            for (int operation = 0, failed = 1; failed; ++operation) {
                SCOPED_TRACE(fmt::format("backend {}, fault {}, operation {}", backendAnswers, int(fault), operation));
                ASSERT_TRUE(data->Inited()) << data->LastInitFailure()->ToString();
                const ObjectId before = Profile()->SelectedDriverId();
                const ObjectId after(fmt::format("Rider.Saved{}", ++saves));
                Profile()->SetSelectedDriverId(after);
                if (!backendAnswers)
                    StopServer();
                // Lives just for the save: the restart below writes files too, and those must
                // succeed.
                std::optional<FaultyFileWriter> disk(std::in_place, operation, fault);
                const bool done = RunStep(data->SaveDataControllerData(data->DriverProfileDataController)).Success;
                // Read before the reset, which destroys the writer and its answer with it.
                failed = disk->HasFailed();
                disk.reset();
                // The result follows the backend alone; a failed write on the device must not turn
                // a save that the cloud took into a failure.
                EXPECT_EQ(done, backendAnswers);
                TakeErrors("");
                TakeWarnings("");

                if (!backendAnswers)
                    StartServer();
                ASSERT_NO_FATAL_FAILURE(StartAgain(data));
                RunFrames(10); // a copy ahead of the cloud goes up
                // A save that was reported done is in the cloud, and one without a fault is whole
                // on the device, so both must load. With the backend away and a write broken,
                // either career is right, but not a third one or a default.
                if (done || !failed)
                    EXPECT_EQ(Profile()->SelectedDriverId(), after);
                else
                    EXPECT_THAT(Profile()->SelectedDriverId(), testing::AnyOf(before, after));
                TakeInfos("");
            }
        }
    }
}

TEST_F(PlayerDataCloudTest, AStorageThatGoesMidOperationFailsItsCallerOnceRatherThanLeavingHimWaiting) {
    // Destroyed and Deactivated strike after the call has begun; AskedWhileInactive makes the call
    // on a storage that is already inactive.
    enum class End { Destroyed, Deactivated, AskedWhileInactive };
    using Calls = std::vector<MaybeError>;
    // One entry for each call that reports through a callback. All record their error in `calls`,
    // and its size tells how often the caller was answered.
    const std::function<void(OnlineDataStorage&, Calls&)> operations[] = {
        [](OnlineDataStorage& storage, Calls& calls) {
            storage.Read("profile.sav", [&calls](Ref<DataStorage>, std::optional<Bytes> data, MaybeError error) {
                EXPECT_FALSE(data);
                calls.push_back(std::move(error));
            });
        },
        [](OnlineDataStorage& storage, Calls& calls) {
            storage.Write("profile.sav", Bytes{1, 2, 3},
                          [&calls](Ref<DataStorage>, MaybeError error) { calls.push_back(std::move(error)); });
        },
        [](OnlineDataStorage& storage, Calls& calls) {
            storage.Exist("profile.sav", [&calls](Ref<DataStorage>, bool exist, MaybeError error) {
                EXPECT_FALSE(exist);
                calls.push_back(std::move(error));
            });
        },
    };
    for (const End end : {End::Destroyed, End::Deactivated, End::AskedWhileInactive}) {
        for (size_t operation = 0; operation < std::size(operations); ++operation) {
            const Ref<OnlineDataStorage> storage = Spawn<OnlineDataStorage>("{OnlineDataStorage: {}}");
            Calls calls;
            if (end == End::AskedWhileInactive)
                storage->Owner().SetActive(false);
            operations[operation](*storage, calls);
            if (end == End::Destroyed)
                storage->Owner().DestroyNow();
            else if (end == End::Deactivated)
                storage->Owner().SetActive(false);
            // Leaves time for a late second answer, which the count below would catch.
            RunFrames(20);
            // Fatal, because the next lines index the first call.
            ASSERT_EQ(calls.size(), 1u) << static_cast<int>(end) << " " << operation;
            ASSERT_TRUE(calls[0]) << static_cast<int>(end) << " " << operation;
            EXPECT_EQ(calls[0]->Code, Error::Codes::InvalidRequest);
            EXPECT_THAT(calls[0]->Description, testing::HasSubstr("profile.sav"));
            // The reference tests false once its object is destroyed, so only the deactivated
            // storages are left to remove. They go while `calls`, which the callbacks refer to,
            // still exists.
            if (storage)
                storage->Owner().DestroyNow();
        }
    }
    TakeWarnings("cannot start a step");
    TakeInfos("");
}

} // namespace
} // namespace Orvo::Velmora
