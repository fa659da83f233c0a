// The test back end for the database's file operations, as FaultyFileWriter is for the game's files: the real disk,
// except for the one operation that it is told to fail. Writes, truncations, syncs and deletions of the database's
// files count, in the order the database makes them.
//
//   for (int n = 0;; ++n) {
//       FaultyDatabaseDisk disk(n);
//       ... a call that commits, then expect the old state or the new ...
//       if (!disk.HasFailed())
//           break;
//   }
#pragma once

#include "platform/device/FaultyFileWriter.h"

#include <atomic>

namespace Orvo::Server {

/// Stands in for the disk while it lives, one at a time, for the databases opened after Install().
class FaultyDatabaseDisk {
public:
    using Fault = Platform::FaultyFileWriter::Fault;

    /// Makes the databases opened from now on count their operations. Once is enough; the constructor does it too.
    static void Install();

    /// Operations count from 0.
    explicit FaultyDatabaseDisk(int failingOperation, Fault fault = Fault::DiskFull);
    virtual ~FaultyDatabaseDisk();
    FaultyDatabaseDisk(const FaultyDatabaseDisk&) = delete;
    FaultyDatabaseDisk& operator=(const FaultyDatabaseDisk&) = delete;

    bool HasFailed() const { return m_count > m_failingOperation; }

    /// An SQLite result code: SQLITE_OK, or the failure that the counted operation meets. On the database's thread.
    virtual int NextFault(int failure);

private:
    const int m_failingOperation;
    const Fault m_fault;
    std::atomic<int> m_count = 0;
};

} // namespace Orvo::Server
