// The test back end for file writes: the real disk, except for the one operation that it is told to fail.
//
//   for (int n = 0;; ++n) {
//       FaultyFileWriter disk(n);
//       ... save, then expect the old data or the new ...
//       if (!disk.HasFailed())
//           break;
//   }
#pragma once

#include "platform/device/FileWriter.h"

#include <atomic>

namespace Platform {

/// Stands in for the disk for as long as it lives.
class FaultyFileWriter final : public FileWriter {
public:
    enum class Fault {
        DiskFull, ///< The one operation fails; a write gets half of its bytes out first.
        PowerCut, ///< The same, and so does every operation after it, clean-up included.
    };

    /// Operations count from 0.
    explicit FaultyFileWriter(int failingOperation, Fault fault = Fault::DiskFull);
    ~FaultyFileWriter() override;

    int OperationCount() const { return m_count; }
    bool HasFailed() const { return m_count > m_failingOperation; }

    std::error_code CreateFolders(const Path& folder) override;
    std::error_code Open(const Path& path, Mode mode, int& file) override;
    std::error_code Write(int file, ByteView bytes) override;
    std::error_code Flush(int file) override;
    std::error_code Close(int file) override;
    std::error_code Rename(const Path& from, const Path& to) override;
    std::error_code FlushFolder(const Path& folder) override;
    std::error_code Remove(const Path& path) override;

private:
    std::error_code NextFault();

    const int m_failingOperation;
    const Fault m_fault;
    std::atomic<int> m_count = 0;
    FileWriter* m_previous;
};

} // namespace Platform
