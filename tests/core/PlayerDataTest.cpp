/*
 * Runs the player data system on real files and checks what a save leaves on disk and what the
 * next start makes of it. The fixture starts the system once, and the tests then change values,
 * save, damage the file or break the disk, and start again. The file is gzip over gzip over a
 * binary stream, with an MD5 digest at the end. A rule shared by many of the tests is that a file
 * which cannot be loaded is reported and not overwritten. The last test covers conflicts with a
 * controller of its own.
 */
#include "support/game/PlayerData.h"
#include "core/NrbfOutline.h"
#include "core/io/IOSystem.h"
#include "core/playerdata/RemoteDataController.h"
#include "core/serialization/SavedClass.h"
#include "platform/device/Application.h"
#include "platform/device/Crypto.h"
#include "platform/device/FaultyFileWriter.h"
#include "platform/device/Files.h"
#include "platform/device/Gzip.h"
#include "platform/fsm/StateMachine.h"

#include <fstream>

namespace Orvo::VKZ {
namespace {

using Codes = Error::Codes;
using SaveDataType = VKZPlayerDataSystem::SaveDataType;

const ObjectId Laps("Laps");

struct PlayerDataTest : RuntimeTest {
    PlayerDataTest() { StartAgain(); }

    /// A new run of the program on the same files.
    void StartAgain() {
        // The restart drops the running objects, so System must be spawned anew before Init can
        // read the files.
        Restart();
        System = SpawnPlayerData(*this);
        RunStep(System->Init());
    }
    /// What stops a start, if anything.
    Codes LoadAgain() {
        // Without Uninit first, the system would still hold the result of the earlier start. The
        // program itself keeps running, unlike in StartAgain.
        RunStep(System->Uninit());
        RunStep(System->Init());
        return System->Inited() ? Codes::None : System->LastInitFailure().value().Error.Code;
    }
    Codes Save(SaveDataType type = SaveDataType::Settings) {
        const auto result = RunStep(System->SaveData(type));
        // Each save made through this helper also checks that success and an error exclude each
        // other.
        EXPECT_EQ(result.Success, !result.Error);
        return result.Error.value_or(Error()).Code;
    }

    // Looks the container up at each call, because a restart or a new load may replace it.
    static Ref<SettingsData> Values() { return PlayerDataSystem::GetContainer<SettingsData>(); }
    static std::filesystem::path File() { return Application::PersistentDataFolder() / "saves/settings.sav"; }
    static Bytes Stored() { return Files::Read(File()).Data; }
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the next line runs. Opening it this way discards the old content.
    static void Store(ByteView bytes) { std::ofstream(File(), std::ios::binary) << AsText(bytes); }
    /// In sound device layers.
    static Bytes Wrapped(ByteView content) {
        // Adds the outer gzip layer and the digest. The caller compresses the content once
        // beforehand when it wants a file with both layers.
        Bytes file = Gzip::Compress(content);
        std::ranges::copy(Crypto::Md5(file), std::back_inserter(file));
        return file;
    }

    Ref<VKZPlayerDataSystem> System;
};

TEST_F(PlayerDataTest, AFirstStartSavesDefaultsWithTheQualityLevel) {
    ASSERT_TRUE(System->Inited());
    EXPECT_TRUE(Files::Exists(File()));
    // Taken before StartAgain, which puts another object in System. The comparison below thus
    // shows that the level came back from the file.
    const ObjectId level = System->FirstInitQualityId;

    StartAgain();
    EXPECT_FALSE(level.IsInvalid());
    EXPECT_EQ(Values()->GetValue(System->QualitySettingVariable), level);
    EXPECT_TRUE(Values()->IsDirty(System->QualitySettingVariable->Id()));
}

TEST_F(PlayerDataTest, TheFileIsALegalStreamInsideGzipTwiceAndADigest) {
    // Fixes the time, which the stream records as m_EpochLastsSerialization.
    const ManualClock clock(DateTime::FromUnixSeconds(1'700'000'000));
    Values()->VariablesValues = {{ObjectId::Restore("A", 1), {true, 2, 0.5f, true}},
                                 {ObjectId::Restore("B", 2), {{}, ObjectId::Restore("C", 3), {}, false}}};
    // Writing to the map directly bypasses SetValue, so the container has to be told. An unchanged
    // container would not be saved.
    Values()->OnChanged();
    ASSERT_EQ(Save(), Codes::None);

    const Bytes file = Stored();
    // The digest takes the last 16 bytes and covers the compressed bytes before it, not the
    // content inside.
    const ByteView outer = ByteView(file).first(file.size() - 16);
    EXPECT_THAT(Crypto::Md5(outer), testing::ElementsAreArray(ByteView(file).last(16)));
    EXPECT_EQ(NrbfOutline::Of(Gzip::Decompress(Gzip::Decompress(outer).value()).value()),
              "Orvo.Velmora.SettingsData{m_EpochLastsSerialization=1700000000 _Version='1.0' "
              "variablesValues=Orvo.Velmora.Serialization.Map{"
              "Keys=[Orvo.Utils.ObjectId{objectName='A' objectId=1} Orvo.Utils.ObjectId{objectName='B' objectId=2}] "
              "Values=[Orvo.Velmora.SettingsData+VariableValue{DefaultValue=true Value=2 PreviousValue=0.5f "
              "IsDirty=true} Orvo.Velmora.SettingsData+VariableValue{DefaultValue=null "
              "Value=Orvo.Utils.ObjectId{objectName='C' objectId=3} PreviousValue=null IsDirty=false}]}}");
}

TEST_F(PlayerDataTest, AChangeThatWasNotAppliedCanBeDiscardedAfterARestart) {
    Values()->SetValue(Laps, 8);
    Values()->Apply();
    // The file must hold both numbers, 9 as the value and 8 as the one to go back to, or Discard
    // would have nothing to restore after the restart.
    Values()->SetValue(Laps, 9);
    ASSERT_EQ(Save(), Codes::None);

    StartAgain();
    EXPECT_EQ(Values()->GetValue<int>(Laps), 9);
    Values()->Discard();
    EXPECT_EQ(Values()->GetValue<int>(Laps), 8);
}

TEST_F(PlayerDataTest, WhicheverOperationFailsTheOldDataOrTheNewRemains) {
    for (const auto fault : {FaultyFileWriter::Fault::DiskFull, FaultyFileWriter::Fault::PowerCut}) {
        int failing = 0;
        // Each round lets a later file operation fail, until a save gets through without meeting
        // the fault. The counter then equals the number of operations that a full save needs.
        for (;; ++failing) {
            SCOPED_TRACE(failing);
            // Read afresh in each round, since a failed save may have left either the old or the
            // new number.
            const int before = Values()->GetValue<int>(Laps);
            Values()->SetValue(Laps, before + 1);

            std::optional<FaultyFileWriter> disk(std::in_place, failing, fault);
            const Codes outcome = Save();
            const bool failed = disk->HasFailed();
            // The faulty disk has to go before the restart, which uses the files again. HasFailed
            // is asked for above, while the writer still exists.
            disk.reset();
            EXPECT_EQ(outcome, failed ? Codes::InvalidArgument : Codes::None);
            // After a failed save the container still counts as changed, so a later save would try
            // again.
            EXPECT_EQ(System->SettingsDataController->IsContainerChanged(), failed);

            StartAgain();
            ASSERT_TRUE(System->Inited());
            // After a failure both numbers are allowed, because the fault may strike once the new
            // data is in place. After a success both choices are the new number.
            EXPECT_THAT(Values()->GetValue<int>(Laps), testing::AnyOf(failed ? before : before + 1, before + 1));
            if (!failed)
                break;
        }
        EXPECT_GE(failing, 5) << "Opening, writing, flushing, closing and renaming must each have failed";
    }
}

TEST_F(PlayerDataTest, EveryTruncationAndEveryFlippedByteIsReportedAndLeftAlone) {
    const Bytes sound = Stored();
    for (size_t at = 0; at < sound.size(); ++at) {
        Bytes flipped = sound;
        // Flips one bit, a different one from byte to byte: at 10 it is bit 2, so the byte is
        // XORed with 4.
        flipped[at] ^= static_cast<uint8_t>(1 << at % 8);
        for (const Bytes& damaged : {Bytes(sound.begin(), sound.begin() + static_cast<ptrdiff_t>(at)), flipped}) {
            Store(damaged);
            ASSERT_EQ(LoadAgain(), Codes::InvalidChecksum) << at;
            // With no data loaded, a save would replace the player's file with defaults. It is
            // refused, and the next line checks that the file is unchanged.
            ASSERT_EQ(Save(), Codes::InvalidData) << at;
            ASSERT_EQ(Stored(), damaged) << at;
        }
    }
    // Putting the sound bytes back is enough to recover, with no restart.
    Store(sound);
    EXPECT_EQ(LoadAgain(), Codes::None);
}

TEST_F(PlayerDataTest, AnUnusableFileWithASoundChecksumIsLeftAloneToo) {
    // Builds the inner gzip layer for a container that claims the given version; Wrapped adds the
    // rest.
    const auto ofVersion = [](std::string version) {
        SettingsData data;
        data._Version = std::move(version);
        return Gzip::Compress(BinarySerializer<SettingsData>().Serialize(&data).value());
    };
    const std::pair<Bytes, Codes> cases[] = {
        {ToBytes("not gzip"), Codes::InvalidRequest}, {Gzip::Compress(AsBytes("not a stream")), Codes::InvalidData},
        {ofVersion("1.1"), Codes::InvalidVersion},    {ofVersion("1.0.0"), Codes::InvalidVersion},
        {ofVersion("1"), Codes::InvalidVersion},      {ofVersion("0.x"), Codes::InvalidVersion},
        {ofVersion("0.10.3.4"), Codes::None},
    };
    for (const auto& [content, expected] : cases) {
        Store(Wrapped(content));
        EXPECT_EQ(LoadAgain(), expected);
        EXPECT_EQ(Stored(), Wrapped(content));
    }
    EXPECT_EQ(TakeErrors("The stream has no header"), 1);
}

TEST_F(PlayerDataTest, AChangeMadeDuringASaveIsWrittenByTheNext) {
    Values()->SetValue(Laps, 8);
    const StepHandle saving =
        StartDetachedStep(StepOf([&]() -> Step<> { co_await System->SaveData(SaveDataType::Settings); }));
    // The change to 9 has to fall inside the save, so the test stops here if the save is already
    // over.
    ASSERT_TRUE(saving.IsRunning());
    Values()->SetValue(Laps, 9);
    // A second save is refused while the first is running, not queued.
    EXPECT_EQ(Save(), Codes::InvalidRequest);
    ASSERT_TRUE(RunUntil([&] { return !saving.IsRunning(); }));

    // The end of the first save must not mark the later change as saved, or this call would write
    // nothing and 9 would be lost.
    EXPECT_EQ(Save(), Codes::None);
    StartAgain();
    EXPECT_EQ(Values()->GetValue<int>(Laps), 9);
}

TEST_F(PlayerDataTest, AnUnchangedContainerIsNotWrittenAgain) {
    // The disk would fail at its first operation, so a save that touched it would show up both as
    // an error and in the count.
    const FaultyFileWriter disk(0);
    EXPECT_EQ(Save(), Codes::None);
    EXPECT_EQ(Save(SaveDataType::None), Codes::InvalidArgument);
    EXPECT_EQ(disk.OperationCount(), 0);
}

TEST_F(PlayerDataTest, ASaveOutlivesItsCaller) {
    Values()->SetValue(Laps, 8);
    // Stopping the handle ends the caller's step at once. The system still reports the save as
    // under way and brings it to its end.
    StartDetachedStep(StepOf([&]() -> Step<> { co_await System->SaveData(SaveDataType::Settings); })).Stop();
    EXPECT_EQ(System->Operation(), PlayerDataSystem::OperationType::Save);
    ASSERT_TRUE(RunUntil([&] { return System->Operation() == PlayerDataSystem::OperationType::None; }));
    EXPECT_EQ(System->OperationEndEvent->Operation, PlayerDataSystem::OperationType::Save);

    StartAgain();
    EXPECT_EQ(Values()->GetValue<int>(Laps), 8);
}

TEST_F(PlayerDataTest, AControllerThatDiesWithoutAnAnswerFailsTheOperation) {
    // With the IO system gone, no answer to the load can arrive. The operation must end with an
    // error and return to None, or later operations would stay blocked.
    IOSystem::Instance()->Owner().DestroyNow();
    EXPECT_EQ(LoadAgain(), Codes::InvalidRequest);
    EXPECT_EQ(TakeErrors("IOSystem"), 1);
    EXPECT_EQ(System->Operation(), PlayerDataSystem::OperationType::None);
}

TEST_F(PlayerDataTest, TheBootGraphLearnsWhichFileIsDamagedAndMayTryAgain) {
    WriteFile("graph.yaml", R"(
        variables: {Failure: text}
        start: IO
        states:
          IO:
            actions: [IOSystemInitFSMAction: {successAction: Next}]
            on: {Next: Load}
          Load:
            actions: [InitPlayerDataSystemFSMAction: {SuccessEvent: Next, FailEvent: Fail, FailureText: $Failure}]
            on: {Next: Save, Fail: Failed}
          Save:
            actions: [VKZSavePlayerDataFSMAction: {SuccessEvent: Next}]
            on: {Next: Done}
          Failed:
            on: {Retry: Load}
          Done: {}
    )");
    // Read before the restart, while the file is still the one from the fixture. The graph starts
    // the systems itself from here on, so System is not used again.
    const Bytes sound = Stored();
    Store(AsBytes("damaged"));
    Restart();
    Spawn("base: systems/io");
    Spawn(DevicePlayerData);

    const auto machine = Spawn<StateMachine>("StateMachine: {Graph: graph}");
    ASSERT_TRUE(RunUntil([&] { return machine->ActiveState() == "Failed"; }));
    EXPECT_EQ(*machine->FindVariable<std::string>("Failure"), "settings.sav: Invalid checksum (code InvalidChecksum)");

    Store(sound);
    // Retry leads back to Load, which must now succeed after its earlier failure. Save follows,
    // and then Done.
    machine->SendEvent("Retry");
    EXPECT_TRUE(RunUntil([&] { return machine->ActiveState() == "Done"; }));
}

struct Diary : DataContainer {
    int Page = 0;
};
SAVED_CLASS(Diary, "Diary", DataContainer) {
    SAVED(Page);
}

// Settles a conflict by itself when no container is held, by taking the remote one. With a
// container in hand it returns false, and the conflict waits for ResolveConflict.
class DiaryController final : public RemoteDataController<Diary> {
    bool AutoResolveConflict(const std::shared_ptr<Diary>& remote, std::shared_ptr<Diary>& picked) override {
        picked = remote;
        return !Container();
    }
};
REFLECT(DiaryController, RemoteDataController<Diary>) {}

TEST_F(PlayerDataTest, AConflictKeepsTheHeldContainerUntilItIsResolved) {
    const auto diary = Spawn<DiaryController>(R"(
        DiaryController: {FileName: diary, Storage: ., LoadFailedEvent: {}, SaveSucceededEvent: {}}
        LocalDataStorage: {}
    )");
    diary->InitData();
    // Saves page 0, so that the page 7 set below differs from what the storage holds.
    ASSERT_TRUE(RunStep(System->SaveDataControllerData(diary)).Success);

    for (const bool pickRemote : {false, true}) {
        diary->Container()->Page = 7;
        EXPECT_EQ(RunStep(System->LoadDataControllerData(diary)).Error.value().Code, Codes::DataConflict);
        EXPECT_EQ(diary->Container()->Page, 7);
        diary->ResolveConflict(pickRemote);
        // Picking the remote container brings back page 0 from the file; otherwise the held 7
        // stays.
        EXPECT_EQ(diary->Container()->Page, pickRemote ? 0 : 7);
        EXPECT_FALSE(diary->RemoteContainer);
    }
}

} // namespace
} // namespace Orvo::VKZ
