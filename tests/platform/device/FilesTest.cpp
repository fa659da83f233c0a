/*
 * Runs file operations and preferences in a temporary folder, with a writer that fails at a chosen
 * operation to imitate a full disk or a power cut. The fault loops raise that operation's number
 * until nothing fails, so every step of a write gets its turn. StartProgram configures the
 * application anew on the same folder, which makes the preferences come from disk again. A
 * FaultyFileWriter acts while it lives, so its scope has to end before the next ordinary write.
 */
#include "platform/device/Files.h"
#include "platform/device/Application.h"
#include "platform/device/Clock.h"
#include "platform/device/FaultyFileWriter.h"
#include "platform/device/Preferences.h"
#include "platform/device/TemporaryFolder.h"
#include "support/RuntimeTest.h"

namespace Platform {
namespace {

class FilesTest : public RuntimeTest {
protected:
    FilesTest() { StartProgram(); }
    // Runs before the members are destroyed, so the application lets go of the folder first.
    ~FilesTest() override { Application::Configure({}); }

    void StartProgram() { Application::Configure({.DataFolder = Folder.Path()}); }
    std::string Content() const { return std::string(AsText(Files::Read(File).Data)); }

    TemporaryFolder Folder;
    // Uses Folder, which must therefore be declared above it. The "saves" folder does not exist at
    // first, so the first write has to create it.
    Files::Path File = Folder.Path() / "saves/profile";
};

TEST_F(FilesTest, WhicheverOperationFailsTheFileIsOldOrNewAndTheFailureIsReported) {
    // The full disk comes first because its check counts the folder's entries, and a power cut can
    // leave a temporary behind.
    for (const auto fault : {FaultyFileWriter::Fault::DiskFull, FaultyFileWriter::Fault::PowerCut}) {
        bool failed = true;
        for (int operation = 0; failed; ++operation) {
            // Being longer, the old text would show its tail behind the new one if the file were
            // overwritten in place.
            ASSERT_TRUE(Files::Replace(File, AsBytes("the old, longer text")));
            const FaultyFileWriter disk(operation, fault);
            const Files::Result result = Files::Replace(File, AsBytes("new text"));
            failed = disk.HasFailed();

            EXPECT_EQ(!result, failed);
            // A failure may come after the new text is in place, so either text is right then.
            // After success both matchers ask for the new one.
            EXPECT_THAT(Content(), testing::AnyOf(failed ? "the old, longer text" : "new text", "new text"));
            if (fault == FaultyFileWriter::Fault::DiskFull)
                EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File.parent_path()), {}), 1);
        }
    }
}

TEST_F(FilesTest, ReadsRangesAndReportsWhatItCannot) {
    EXPECT_THAT(Files::Read(File).Error, testing::HasSubstr("saves/profile"));
    ASSERT_TRUE(Files::Append(File, AsBytes("0123")) && Files::Append(File, AsBytes("456")));
    EXPECT_EQ(AsText(Files::Read(File, 2).Data), "23456");
    EXPECT_EQ(AsText(Files::Read(File, 2, 3).Data), "234");
    EXPECT_FALSE(Files::Read(File, 8));
    // 2 + SIZE_MAX wraps round to 1, so a range check on that sum would let this read pass.
    EXPECT_FALSE(Files::Read(File, 2, SIZE_MAX));
    EXPECT_FALSE(Files::Read(Folder.Path()));
    EXPECT_FALSE(Files::Exists(Folder.Path()));
}

TEST_F(FilesTest, AsynchronousOperationsKeepTheirOrderAndAnswerOnTheMainThread) {
    std::string seen;
    for (const char* text : {"a", "b", "c"}) {
        // Each read is queued behind its own write and ahead of the next, so any overtaking would
        // change the string "abc".
        Files::ReplaceAsync(File, ToBytes(text), {});
        Files::ReadAsync(File, [&, main = std::this_thread::get_id()](const Files::ReadResult& result) {
            EXPECT_EQ(std::this_thread::get_id(), main);
            seen += AsText(result.Data);
        });
    }
    EXPECT_EQ(seen, "");
    RunFrames();
    EXPECT_EQ(seen, "abc");

    Files::ReplaceAsync(File, ToBytes("written while quitting"), {});
    Restart();
    EXPECT_EQ(Content(), "written while quitting");
}

TEST_F(FilesTest, SavedPreferencesAndTheDeviceIdOutlastARestart) {
    const std::string id = Application::DeviceId();
    Preferences::SetInt("a:key\n", -5);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetString("", "two\nlines");
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("unsaved", 1);
    ASSERT_TRUE(Files::Append(Folder.Path() / "preferences", AsBytes("rubbish\n")));

    StartProgram();
    EXPECT_EQ(Application::DeviceId(), id);
    EXPECT_EQ(Preferences::GetInt("a:key\n"), -5);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    // The name holds a float, so reading it as an int gives the default.
    EXPECT_EQ(Preferences::GetInt("volume", 9), 9);
    EXPECT_EQ(Preferences::GetString(""), "two\nlines");
    EXPECT_FALSE(Preferences::HasKey("unsaved"));
    EXPECT_EQ(TakeErrors("preferences:4: skipped a damaged preference"), 1);

    Application::Configure({});
    EXPECT_NE(Application::DeviceId(), id);
}

TEST_F(FilesTest, PreferencesAreWrittenOnlyWhenChangedAndNeverOverWhatCouldNotBeRead) {
    const Files::Path file = Folder.Path() / "preferences";
    Preferences::SetInt("volume", 3);
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(Files::Append(file, AsBytes("kept for a person to mend\n")));
    StartProgram();
    Preferences::SetInt("volume", 3);
    {
        // This disk fails at its first operation, so Save can succeed only by not writing.
        const FaultyFileWriter disk(0);
        EXPECT_TRUE(Preferences::Save());
        EXPECT_EQ(disk.OperationCount(), 0) << "Nothing changed";
    }
    Preferences::SetInt("laps", 2);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_THAT(std::string(AsText(Files::Read(file).Data)), testing::HasSubstr("kept for a person to mend\n"));
    StartProgram();
    EXPECT_EQ(Preferences::GetInt("volume") + Preferences::GetInt("laps"), 5);
    EXPECT_EQ(TakeErrors("skipped a damaged preference"), 2);

    std::filesystem::remove(file);
    // Puts a folder where the preferences file was, so that reading it fails altogether.
    ASSERT_TRUE(Files::Replace(file / "unreadable", AsBytes("x")));
    StartProgram();
    Preferences::SetInt("laps", 1);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(TakeErrors("could not be read whole"), 1);
    EXPECT_EQ(TakeErrors("preferences"), 1) << "The read's own error";
    EXPECT_TRUE(Files::Exists(file / "unreadable"));
}

TEST_F(FilesTest, WhicheverWriteOfThePreferencesFailsTheyAreOldOrNewAndTheFailureIsReported) {
    for (const auto fault : {FaultyFileWriter::Fault::DiskFull, FaultyFileWriter::Fault::PowerCut}) {
        for (int operation = 0, failed = 1; failed; ++operation) {
            SCOPED_TRACE(operation);
            const int before = Preferences::GetInt("volume");
            // A new value each round makes Save write. With an unchanged one there would be no
            // operation to fail, and the loop would end at once.
            Preferences::SetInt("volume", before + 1);
            std::optional<FaultyFileWriter> disk(std::in_place, operation, fault);
            const bool saved = Preferences::Save();
            failed = disk->HasFailed();
            disk.reset();
            EXPECT_EQ(saved, !failed);
            EXPECT_EQ(TakeErrors("Cannot write"), failed ? 1 : 0);

            StartProgram();
            EXPECT_THAT(Preferences::GetInt("volume"), testing::AnyOf(failed ? before : before + 1, before + 1));
        }
    }
}

TEST_F(FilesTest, TemporariesThatAnInterruptedReplacementLeftAreRemovedAtTheStart) {
    ASSERT_TRUE(Files::Replace(File, AsBytes("old")));
    for (int operation : {3, 4}) {
        const FaultyFileWriter disk(operation, FaultyFileWriter::Fault::PowerCut);
        EXPECT_FALSE(Files::Replace(File, AsBytes("new")));
    }
    ASSERT_TRUE(Files::Replace(Folder.Path() / "notes.tmp", AsBytes("not ours")));
    ASSERT_TRUE(Files::Replace(Folder.Path() / "a.b.tmp", AsBytes("not ours")));
    // After both cuts "saves" holds the old file and one temporary. The two files above lie in the
    // data folder and merely end in .tmp, so they must stay.
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(File.parent_path()), {}), 2);

    EXPECT_EQ(Files::RemoveStaleTemporaries(Folder.Path()), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File.parent_path()), {}), 1);
    EXPECT_EQ(Content(), "old");
    EXPECT_TRUE(Files::Exists(Folder.Path() / "notes.tmp") && Files::Exists(Folder.Path() / "a.b.tmp"));
}

TEST(Clock, AManualOneStandsInWhileItLives) {
    {
        // 23:00 UTC plus two hours is 01:00 on the next day, which here also changes the month and
        // the year.
        const ManualClock clock(DateTime(1999, 12, 31, 23, 0, 0), TimeSpan::FromHours(2));
        EXPECT_EQ(Clock::LocalNow(), DateTime(2000, 1, 1, 1, 0, 0));
        EXPECT_EQ(Clock::ToUtc(Clock::LocalNow()), clock.Utc);
    }
    EXPECT_GT(Clock::UtcNow().Year(), 2020);
}

} // namespace
} // namespace Platform
