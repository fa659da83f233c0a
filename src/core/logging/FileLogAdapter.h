// Writes the log to a text file that is named after the day on which it is opened. Lines wait in memory between
// flushes, so the last ones are lost if the process dies.
#pragma once

#include "core/logging/LogAdapters.h"

#include <filesystem>

namespace Orvo::Utils {

class FileLogAdapter final : public BaseLogAdapter {
public:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    /// While the file cannot be opened, each line tries again, reports the failure and is dropped.
    void Log(LogSeverity severity, ObjectId context, std::string_view message) override;

    // Leaving either of these two empty switches the adapter off.
    std::string FolderPath;  ///< Relative to the program's folder.
    std::string LogFileName; ///< The date and ".txt" follow it.
    uint32_t FileFlushIntervalMilliSec = 0;
    bool AppendText = false; ///< Otherwise each start empties the day's file.

private:
    bool IsSwitchedOff() const { return FolderPath.empty() || LogFileName.empty(); }
    bool EnsureOpen();
    void Flush();

    std::filesystem::path m_file; ///< Empty until it has been opened.
    std::string m_pendingLines;
    double m_lastFlush = 0.0;
};

} // namespace Orvo::Utils
