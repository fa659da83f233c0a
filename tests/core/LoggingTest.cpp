/*
 * Checks which messages reach the log and when the file adapter writes them. The file test holds
 * the clock still, so that the file's name and the time stamps can be compared as plain text.
 */
#include "core/logging/FileLogAdapter.h"
#include "platform/device/Application.h"
#include "platform/device/Clock.h"
#include "platform/device/Files.h"
#include "support/RuntimeTest.h"

namespace Orvo::Utils {
namespace {

using LoggingTest = RuntimeTest;

TEST_F(LoggingTest, OnlyActiveContextsAreHeardAndTheOthersCostNothing) {
    Spawn("base: systems/logging");
    LogManager::Log(LogSeverity::WARNING, LogManager::UI_LOGCTX, "View {0} of {1:F1}", "Pause", 2.0f);
    EXPECT_EQ(TakeWarnings("View Pause of 2.0"), 1);

    // An unchanged count shows that the text was not even formatted: the line is too long to fit a
    // string without allocating. The severity does not matter, as an error in an inactive context
    // is dropped too.
    const size_t allocations = AllocationCount();
    LogManager::TuningLog("A line that is too long to be a small string: {0}", 1);
    LogManager::Log(LogSeverity::ERROR, LogManager::DEBUG_PERF_LOGCTX, "An error that nobody listens to: {0}", 1);
    EXPECT_EQ(AllocationCount(), allocations);

    LogManager::Instance()->SetEnabled(false);
    LogManager::Log(LogSeverity::ERROR, LogManager::UI_LOGCTX, "Unheard");
}

TEST_F(LoggingTest, TheFileGetsItsLinesAtEachFlushAndAtTheEnd) {
    const ManualClock clock(DateTime(2024, 5, 17, 15, 4, 5));
    const std::filesystem::path folder = Application::PersistentDataFolder() / "logs";
    const auto start = [&](bool append) {
        const Ref<SceneObject> log = Spawn(fmt::format(R"(
            LogManager: {{ActiveLogContexts: [TUNING_LOGCTX], CurrentLogAdapters: [.]}}
            FileLogAdapter: {{FolderPath: "{}", LogFileName: log_, FileFlushIntervalMilliSec: 500, AppendText: {}}}
        )",
                                                       folder.string(), append));
        RunFrames();
        return log;
    };
    const auto text = [&] { return std::string(AsText(Files::Read(folder / "log_2024-05-17.txt").Data)); };
    // Hours are written on a twelve-hour clock, so 15:04:05 appears as 03:04:05.
    const std::string first = "[2024-05-17 03:04:05] [WARNING] : Slippery\n";
    const std::string second = "[2024-05-17 03:04:05] [LOG] : Tuning: 7\n";

    Ref<SceneObject> log = start(true);
    LogManager::Log(LogSeverity::WARNING, LogManager::TUNING_LOGCTX, "Slippery");
    // The interval is 500 ms: after 0.4 s the line is still held back, and after 0.6 s it is in
    // the file.
    RunSeconds(0.4);
    EXPECT_EQ(text(), "");
    RunSeconds(0.2);
    EXPECT_EQ(text(), first);
    log->DestroyNow();

    log = start(true);
    LogManager::TuningLog("{0}", 7);
    // No time passes after the message, so it is the destruction that must write the line.
    // AppendText keeps the earlier one before it.
    log->DestroyNow();
    EXPECT_EQ(text(), first + second);

    // Without AppendText the old content is gone as soon as the adapter starts, before anything is
    // logged.
    start(false);
    EXPECT_EQ(text(), "");
}

} // namespace
} // namespace Orvo::Utils
