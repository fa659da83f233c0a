/*
 * Drives the storage aspect against a running test backend and checks uploads, downloads,
 * existence queries and title data. An aspect call is queued and answers later through a callback,
 * so the fixture wraps it in helpers that run frames until the answer arrives and then hand back
 * the filled result object. Tests that need the unwrapped error or the whole listing skip the
 * queue and run a step of the storage module directly. Several tests stop and restart the server
 * or move the clock, and they sign in again before using the restarted server.
 */
#include "online/SignedInBackend.h"

#include "online/backend/BackendStorageModule.h"
#include "online/backend/StorageAspect.h"
#include "platform/net/BackendFiles.h"

#include <fstream>

namespace Orvo::Velmora {
namespace {

using namespace std::chrono_literals;
using Download = StorageAspect::DownloadAspectOperationResult;
using Exists = StorageAspect::FileExistAspectOperationResult;
using TitleData = StorageAspect::DownloadTitleDataAspectOperationResult;

// Contains zero bytes and a byte of 0xff, so a transfer that stopped at a zero or treated the data
// as text would fail the comparison.
const Bytes Save = {0x1f, 0x8b, 0x00, 0x7f, 0xff, 0x00, 0x42};

class CloudSaveTest : public SignedInBackend {
public:
    explicit CloudSaveTest(bool signIn = true) : SignedInBackend(signIn) {}

    // Fetched anew on each use, so no test holds on to the aspect between calls.
    Ref<StorageAspect> Cloud() { return Online->GetAspect<StorageAspect>(); }
    std::shared_ptr<BackendStorageModule> Module() { return Service->GetModule<BackendStorageModule>(); }

    /// Queues the operation, and runs frames until it has called back.
    template<class Result, class... Args>
    std::shared_ptr<Result> Run(void (StorageAspect::*operation)(Args..., std::shared_ptr<Result>,
                                                                 StorageAspect::Callback<Result>),
                                Args... args) {
        // Shared with the queued operation, which fills it in a later frame; the caller reads it
        // once the callback has come.
        const auto result = std::make_shared<Result>();
        int calls = 0;
        ((*Cloud()).*operation)(std::move(args)..., result, [&](const Result& given) {
            // Compares addresses: the callback has to receive the very object that was passed in,
            // not a copy.
            EXPECT_EQ(&given, result.get());
            ++calls;
        });
        EXPECT_TRUE(RunUntil([&] { return calls > 0; }));
        // Two more frames give a repeated callback the chance to show up before the count is
        // checked.
        RunFrames(2);
        EXPECT_EQ(calls, 1);
        return result;
    }
    std::shared_ptr<AspectOperationResult> Upload(std::string name, Bytes data) {
        // The listed types form part of the member pointer's type, so they have to match the
        // operation's leading parameters exactly.
        return Run<AspectOperationResult, std::string, Bytes>(&StorageAspect::Upload, std::move(name), std::move(data));
    }
    std::shared_ptr<Download> Fetch(std::string name) {
        return Run<Download, std::string>(&StorageAspect::Download, std::move(name));
    }
    std::shared_ptr<Exists> Exist(std::string name) {
        return Run<Exists, std::string>(&StorageAspect::Exist, std::move(name));
    }
    /// Starts an upload on the backend and leaves it pending, as a game stopped after the first step would.
    void LeavePending(const std::string& name) {
        // Talks to the backend directly and stops after the initiate call: no bytes are sent and
        // nothing is finalised, so the backend goes on treating the file as having an upload in
        // progress.
        bool done = false;
        const std::shared_ptr<BackendPlayerProfile> profile = Service->BackendPlayerProfile();
        Backend().InitiateFileUploads(
            {.Entity = {profile->EntityId, profile->EntityType}, .FileNames = {name}},
            [&](const Platform::FileUploadResult&) { done = true; }, [](const auto&) { ADD_FAILURE(); });
        // Waits here because the success handler writes to a local variable of this method.
        EXPECT_TRUE(RunUntil([&] { return done; }));
    }

    // The aspect wraps the storage module's error inside its own, so the telling code sits one
    // level down. A result with no error, or with no inner one, gives NONE instead of a null
    // access.
    static ServiceErrorCodes InnerCode(const AspectOperationResult& result) {
        return result.Error && result.Error->InnerError ? result.Error->InnerError->Code : ServiceErrorCodes::NONE;
    }
    // Same path as InnerCode, with an empty string when there is no inner error.
    static std::string InnerReason(const AspectOperationResult& result) {
        return result.Error && result.Error->InnerError ? result.Error->InnerError->Reason : std::string();
    }
};

TEST_F(CloudSaveTest, AnUploadedFileComesBackByteForByteAndExistsFromThenOn) {
    // Success tells whether the question was answered and Exist what the answer was, so a file
    // that is not there gives true and then false.
    EXPECT_TRUE(Exist("profile.sav")->Success);
    EXPECT_FALSE(Exist("profile.sav")->Exist);

    EXPECT_TRUE(Upload("profile.sav", Save)->Success);
    const auto exists = Exist("profile.sav");
    EXPECT_TRUE(exists->Success && exists->Exist);
    const auto read = Fetch("profile.sav");
    ASSERT_TRUE(read->Success) << read->ToString();
    EXPECT_EQ(read->Data, Save);

    // A second upload under the same name replaces the content.
    EXPECT_TRUE(Upload("profile.sav", ToBytes("second"))->Success);
    EXPECT_EQ(Fetch("profile.sav")->Data, ToBytes("second"));

    // Unlike Exist, a download of an absent file is a failure.
    const auto missing = Fetch("championships.sav");
    EXPECT_FALSE(missing->Success);
    EXPECT_EQ(InnerCode(*missing), ServiceErrorCodes::STORAGE_DOWNLOAD_FAILED);
    EXPECT_EQ(InnerReason(*missing), "Unable to get file meta for championships.sav");
    // The outer error has no text of its own, which leaves the gap after "Error:"; the whole
    // explanation comes from the inner error.
    EXPECT_EQ(missing->Error->ToString(),
              " Error: ,  InnerError: \nCode: STORAGE_DOWNLOAD_FAILED, Reason: Unable to get file meta for "
              "championships.sav");
}

TEST_F(CloudSaveTest, OperationsRunOneAfterAnotherInCallOrderAndAFailureStopsNone) {
    std::vector<std::string> order;
    // Makes a callback that appends its label to the shared list, with " failed" added on failure.
    // The label is copied because the callback runs after note has returned.
    const auto note = [&](std::string what) {
        return [&order, what](const AspectOperationResult& result) {
            order.push_back(what + (result.Success ? "" : " failed"));
        };
    };
    const auto upload = std::make_shared<AspectOperationResult>();
    const auto missing = std::make_shared<Download>();
    const auto read = std::make_shared<Download>();
    const auto exists = std::make_shared<Exists>();
    Cloud()->Upload("a.sav", Save, upload, note("upload"));
    Cloud()->Download("b.sav", missing, note("download b"));
    Cloud()->Download("a.sav", read, [&](const Download& result) {
        note("download a")(result);
        // One queued from a callback waits behind those already queued.
        Cloud()->Exist("a.sav", exists, note("exist"));
    });
    Cloud()->Upload("c.sav", ToBytes("c"), std::make_shared<AspectOperationResult>(), note("upload c"));
    // Queueing calls nothing back synchronously, even for the first operation.
    EXPECT_TRUE(order.empty());
    ASSERT_TRUE(RunUntil([&] { return order.size() == 5; }));
    // The exist call was queued while "download a" reported, when "upload c" was already waiting,
    // so it comes fifth. The failed download of b.sav holds up nothing behind it.
    EXPECT_THAT(order, testing::ElementsAre("upload", "download b failed", "download a", "upload c", "exist"));
    EXPECT_EQ(read->Data, Save);
    EXPECT_TRUE(exists->Exist);
    // By the time the last callback has been seen, the coroutine that works through the queue has
    // ended and left no task behind.
    EXPECT_FALSE(Cloud()->TasksExecutionCoroutine.IsRunning());
    EXPECT_TRUE(Cloud()->Tasks.empty());
    // The queue starts again for the next.
    EXPECT_TRUE(Exist("c.sav")->Exist);
}

TEST_F(CloudSaveTest, AnUploadLeftPendingIsAbortedSoThatTheNextOneGoesThrough) {
    EXPECT_TRUE(Upload("profile.sav", ToBytes("old"))->Success);
    LeavePending("profile.sav");

    const auto initiate = std::make_shared<BackendStorageModule::FetchUploadURLOperationResult>();
    // Run on the module itself, so the error is read directly from the result and not from an
    // inner error as with the aspect.
    RunStep(Module()->FetchUploadURL("profile.sav", initiate));
    ASSERT_TRUE(initiate->UploadError);
    EXPECT_TRUE(initiate->UploadError->IsEntityFileOperationPending);
    EXPECT_EQ(initiate->Error->Code, ServiceErrorCodes::STORAGE_UPLOAD_FAILED);
    EXPECT_THAT(initiate->Error->Reason, testing::HasSubstr("(1350)"));

    // The first upload after the abandoned one still fails, but it clears the pending state, so
    // the same call succeeds the second time.
    const auto refused = Upload("profile.sav", ToBytes("new"));
    EXPECT_FALSE(refused->Success);
    EXPECT_EQ(InnerCode(*refused), ServiceErrorCodes::STORAGE_UPLOAD_FAILED);
    EXPECT_THAT(InnerReason(*refused), testing::HasSubstr("(1350)"));
    // Neither the abandoned upload nor the refused one touched the stored content.
    EXPECT_EQ(Fetch("profile.sav")->Data, ToBytes("old"));
    EXPECT_TRUE(Upload("profile.sav", ToBytes("new"))->Success);
    EXPECT_EQ(Fetch("profile.sav")->Data, ToBytes("new"));
    // A pending upload is no sign of a stale login, so it must not ask for a new one.
    EXPECT_FALSE(Service->RequireLoginRefresh());
}

TEST_F(CloudSaveTest, AServerThatStopsMidUploadKeepsTheOldCopy) {
    EXPECT_TRUE(Upload("profile.sav", ToBytes("old"))->Success);
    const auto upload = std::make_shared<AspectOperationResult>();
    bool called = false;
    Cloud()->Upload("profile.sav", ToBytes("new"), upload, [&](const AspectOperationResult&) { called = true; });
    // The address is out; the server goes before the bytes arrive.
    RunFrames(1);
    StopServer();
    ASSERT_TRUE(RunUntil([&] { return called; }, 60.0));
    EXPECT_FALSE(upload->Success);

    StartServer();
    EXPECT_TRUE(SignIn());
    // The stored file outlives the restart, and the upload that never finished has not replaced
    // it.
    EXPECT_EQ(Fetch("profile.sav")->Data, ToBytes("old"));
    // The interrupted upload is still pending, and takes one more upload to clear.
    EXPECT_THAT(InnerReason(*Upload("profile.sav", ToBytes("new"))), testing::HasSubstr("(1350)"));
    EXPECT_TRUE(Upload("profile.sav", ToBytes("new"))->Success);
    EXPECT_EQ(Fetch("profile.sav")->Data, ToBytes("new"));
}

TEST_F(CloudSaveTest, DownloadingEveryFileGivesAllOrNoneAndKeepsTheGrantOutOfTheLog) {
    const auto all = std::make_shared<BackendStorageModule::DownloadAllFilesOperationResult>();
    // An account without files is a success with an empty list, not an error.
    RunStep(Module()->DownloadAllFiles(all));
    EXPECT_TRUE(all->Success);
    EXPECT_TRUE(all->Files.empty());

    EXPECT_TRUE(Upload("a.sav", ToBytes("a"))->Success);
    EXPECT_TRUE(Upload("b.sav", Save)->Success);
    RunStep(Module()->DownloadAllFiles(all));
    ASSERT_EQ(all->Files.size(), 2u);
    EXPECT_EQ(all->Files[0].Name, "a.sav");
    EXPECT_EQ(all->Files[1].Data, Save);

    // The addresses of the listing expire before the bytes are fetched.
    const auto late = std::make_shared<BackendStorageModule::DownloadAllFilesOperationResult>();
    // Filled beforehand with two files, so the empty list expected below proves that a failure
    // clears what the result held.
    late->Files = all->Files;
    ClockStepMinutes = 11;
    RunStep(Module()->DownloadAllFiles(late));
    EXPECT_FALSE(late->Success);
    EXPECT_TRUE(late->Files.empty());
    EXPECT_EQ(late->Error->Code, ServiceErrorCodes::STORAGE_DOWNLOAD_FAILED);
    // Two files were listed, yet just one warning is expected, for the first of them.
    const std::vector<std::string> warnings = Logged(Log::Level::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The pattern ends right after the file name, so an address logged with its query part would
    // not match.
    EXPECT_THAT(warnings[0],
                testing::ContainsRegex("Unable to download a.sav at http://127.0.0.1:[0-9]+/files/[A-Z0-9]+/"
                                       "a.sav$"));
    TakeWarnings("Unable to download");
}

TEST_F(CloudSaveTest, TitleDataIsReadOnceUntilTheAspectStops) {
    // Starts from the rules already in place and changes the title data alone, so the other
    // settings stay as they were.
    nlohmann::json rules = nlohmann::json::parse(std::ifstream(Rules.Path() / "backend.json"));
    rules["TitleData"] = {{"Season", "2"}, {"Tracks", {{"Count", 8}}}};
    StopServer();
    WriteRules("backend", rules);
    StartServer();
    EXPECT_TRUE(SignIn());

    const auto read = Run<TitleData>(&StorageAspect::DownloadTitleData);
    ASSERT_TRUE(read->Success) << read->ToString();
    // Title data values are strings: the nested object arrives as its compact JSON text,
    // {"Count":8}.
    EXPECT_EQ(read->Data, (std::map<std::string, std::string>{{"Season", "2"}, {"Tracks", R"({"Count":8})"}}));
    StopServer();
    // The server is down, so equal data can only come from what the aspect kept of the first read.
    EXPECT_EQ(Run<TitleData>(&StorageAspect::DownloadTitleData)->Data, read->Data);

    // Uninit drops the kept copy, so the next read has to reach the stopped server and fails.
    RunStep(Cloud()->Uninit());
    const auto unreachable = Run<TitleData>(&StorageAspect::DownloadTitleData);
    EXPECT_FALSE(unreachable->Success);
    EXPECT_EQ(InnerCode(*unreachable), ServiceErrorCodes::STORAGE_DOWNLOAD_TITLE_DATA_FAILED);
}

// The same fixture and helpers without the sign-in, for the paths that find no player profile.
class SignedOutCloudTest : public CloudSaveTest {
public:
    SignedOutCloudTest() : CloudSaveTest(false) {}
};

TEST_F(SignedOutCloudTest, EveryOperationFailsAtOnceAsNotLoggedIn) {
    EXPECT_EQ(InnerCode(*Upload("a.sav", Save)), ServiceErrorCodes::STORAGE_UPLOAD_FAILED);
    EXPECT_EQ(InnerCode(*Fetch("a.sav")), ServiceErrorCodes::STORAGE_DOWNLOAD_FAILED);
    const auto exists = Exist("a.sav");
    // Not being signed in is a failed query, distinct from the successful "does not exist" answer.
    EXPECT_FALSE(exists->Success || exists->Exist);
    EXPECT_EQ(InnerReason(*exists), "Not Logged In");
    EXPECT_EQ(InnerCode(*Run<TitleData>(&StorageAspect::DownloadTitleData)),
              ServiceErrorCodes::STORAGE_DOWNLOAD_TITLE_DATA_FAILED);
    // One warning for each of the four operations above.
    EXPECT_EQ(TakeWarnings("BackendStorageModule:: Player profile is null!"), 4);
    // Just two of the four operations log this line as well.
    EXPECT_EQ(TakeInfos("StorageAspect:: Unable to Load, error: Not Logged In"), 2);
}

} // namespace
} // namespace Orvo::Velmora
