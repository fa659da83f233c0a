/*
 * Collects log lines in memory and appends them to a text file at intervals and on destruction.
 * Log, OnFrame and OnDestroy all go through EnsureOpen, so the file is prepared by whichever needs
 * it first.
 */
#include "core/logging/FileLogAdapter.h"

#include "platform/device/Application.h"
#include "platform/device/Clock.h"
#include "platform/device/Files.h"

namespace Orvo::Utils {
namespace {

bool Report(const Files::Result& result) {
    if (!result)
        Log::Error("{0}", result.Error);
    return static_cast<bool>(result);
}

} // namespace

REFLECT(FileLogAdapter, BaseLogAdapter) {
    FIELD(FolderPath);
    FIELD(LogFileName);
    FIELD(FileFlushIntervalMilliSec);
    FIELD(AppendText);
}

void FileLogAdapter::OnStart() {
    if (IsSwitchedOff())
        SetEnabled(false);
    else
        EnsureOpen();
}

void FileLogAdapter::OnFrame() {
    // The interval is in milliseconds and the clock in seconds: 500 means half a second.
    if (Time::PreciseRealNow() >= m_lastFlush + FileFlushIntervalMilliSec / 1000.0)
        Flush();
}

void FileLogAdapter::OnDestroy() {
    Flush();
}

void FileLogAdapter::Log(LogSeverity severity, ObjectId, std::string_view message) {
    if (EnsureOpen())
        m_pendingLines += Format("[{0}] [{1}] : {2}\n", Clock::LocalNow().ToString("yyyy-MM-dd hh:mm:ss"),
                                 EnumName(severity), message);
}

bool FileLogAdapter::EnsureOpen() {
    // Once chosen, the path is kept, so a run that passes midnight stays in the file of the day it
    // began.
    if (!m_file.empty() || IsSwitchedOff())
        return !m_file.empty();

    const std::filesystem::path file =
        Application::ProgramFolder() / FolderPath / (LogFileName + Clock::LocalNow().ToString("yyyy-MM-dd") + ".txt");
    // Writing nothing creates the file or, without AppendText, empties it, and shows whether it
    // can be written before the path is kept.
    if (!Report(AppendText ? Files::Append(file, {}) : Files::Replace(file, {})))
        return false;
    m_file = file;
    m_lastFlush = Time::PreciseRealNow();
    return true;
}

void FileLogAdapter::Flush() {
    if (EnsureOpen() && !m_pendingLines.empty())
        Report(Files::Append(m_file, AsBytes(std::exchange(m_pendingLines, {}))));
    // Reset even when nothing was written, so the next attempt waits a full interval.
    m_lastFlush = Time::PreciseRealNow();
}

} // namespace Orvo::Utils
