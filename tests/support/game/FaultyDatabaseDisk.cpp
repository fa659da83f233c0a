/*
 * Registers an SQLite VFS that passes file operations on to the default one and can make a chosen
 * write, truncation, sync or deletion fail. SQLite opens a file through Open, which pairs it with
 * a real file in a CountedFile; later calls reach that real file through RealOf. The counted
 * operations first ask Counted, which gets a result code from the living FaultyDatabaseDisk, and a
 * code other than SQLITE_OK is returned to SQLite as the outcome. Once installed the VFS stays
 * registered, and without a living disk it injects no faults.
 */
#include "support/game/FaultyDatabaseDisk.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace Orvo::Server {
namespace {

// The disk that decides on faults, or null while none lives. It is not owned: the object enters
// itself in its constructor and leaves in its destructor.
std::atomic<FaultyDatabaseDisk*> g_disk = nullptr;

/// A file of the real file system, behind the counting methods.
struct CountedFile {
    // Has to stay the first member: SQLite knows the file only as a sqlite3_file*, and RealOf
    // casts that pointer back to the whole struct.
    sqlite3_file Base;
    sqlite3_file* Real;
};

sqlite3_file* RealOf(sqlite3_file* file) {
    return reinterpret_cast<CountedFile*>(file)->Real;
}

sqlite3_vfs* Real() {
    // A null name finds the default VFS. The first call must come before CountedVfs is registered
    // as the default, or the lookup would find CountedVfs itself and its calls would recurse
    // without end. Install() sees to that order, and the static keeps the answer.
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

// Takes the code that the calling operation would fail with, so that SQLite sees an error that
// suits it. Each call uses up one operation number while a disk lives, so an operation must call
// this exactly once.
int Counted(int failure) {
    FaultyDatabaseDisk* const disk = g_disk;
    return disk ? disk->NextFault(failure) : SQLITE_OK;
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = RealOf(file);
    const int status = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    // Frees what Open allocated. The CountedFile itself is SQLite's memory and is left alone.
    sqlite3_free(real);
    return status;
}

int Read(sqlite3_file* file, void* bytes, int count, sqlite3_int64 offset) {
    return RealOf(file)->pMethods->xRead(RealOf(file), bytes, count, offset);
}

int Write(sqlite3_file* file, const void* bytes, int count, sqlite3_int64 offset) {
    // A failing write of 4096 bytes puts 2048 on the real disk and still reports the fault, which
    // leaves a torn page for the database to recover from. The result of the half write does not
    // matter, as the fault is returned either way.
    if (const int fault = Counted(SQLITE_FULL)) {
        // As a full disk does, half of the bytes get out first.
        RealOf(file)->pMethods->xWrite(RealOf(file), bytes, count / 2, offset);
        return fault;
    }
    return RealOf(file)->pMethods->xWrite(RealOf(file), bytes, count, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    // Unlike a failing write, a failing truncation leaves the real file untouched.
    if (const int fault = Counted(SQLITE_IOERR_TRUNCATE))
        return fault;
    return RealOf(file)->pMethods->xTruncate(RealOf(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    // The real sync is skipped when it is to fail, but bytes written earlier stay in the real
    // file.
    if (const int fault = Counted(SQLITE_IOERR_FSYNC))
        return fault;
    return RealOf(file)->pMethods->xSync(RealOf(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return RealOf(file)->pMethods->xFileSize(RealOf(file), size);
}

int Lock(sqlite3_file* file, int level) {
    return RealOf(file)->pMethods->xLock(RealOf(file), level);
}

int Unlock(sqlite3_file* file, int level) {
    return RealOf(file)->pMethods->xUnlock(RealOf(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* locked) {
    return RealOf(file)->pMethods->xCheckReservedLock(RealOf(file), locked);
}

int FileControl(sqlite3_file* file, int operation, void* argument) {
    return RealOf(file)->pMethods->xFileControl(RealOf(file), operation, argument);
}

int SectorSize(sqlite3_file* file) {
    return RealOf(file)->pMethods->xSectorSize(RealOf(file));
}

int DeviceCharacteristics(sqlite3_file* file) {
    return RealOf(file)->pMethods->xDeviceCharacteristics(RealOf(file));
}

// The shared-memory calls serve the write-ahead log's index and are not counted, so they do not
// shift the numbers of the operations that can fail.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    return RealOf(file)->pMethods->xShmMap(RealOf(file), region, size, extend, memory);
}

int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return RealOf(file)->pMethods->xShmLock(RealOf(file), offset, count, flags);
}

void ShmBarrier(sqlite3_file* file) {
    RealOf(file)->pMethods->xShmBarrier(RealOf(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return RealOf(file)->pMethods->xShmUnmap(RealOf(file), deleteFlag);
}

// Version 2: the write-ahead log's shared memory, without the memory-mapped reads of version 3.
const sqlite3_io_methods CountedMethods = {2,
                                           Close,
                                           Read,
                                           Write,
                                           Truncate,
                                           Sync,
                                           FileSize,
                                           Lock,
                                           Unlock,
                                           CheckReservedLock,
                                           FileControl,
                                           SectorSize,
                                           DeviceCharacteristics,
                                           ShmMap,
                                           ShmLock,
                                           ShmBarrier,
                                           ShmUnmap,
                                           nullptr,
                                           nullptr};

// Opening is not counted, even where it creates the file. The real file's structure is allocated
// separately, because its size is known only at run time from the real VFS.
int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* counted = reinterpret_cast<CountedFile*>(file);
    // SQLite calls xClose after a failed open if the methods are set. They stay null until the
    // open has succeeded, so that on failure the cleanup below is the only one and nothing is
    // freed twice.
    counted->Base.pMethods = nullptr;
    counted->Real = static_cast<sqlite3_file*>(sqlite3_malloc(Real()->szOsFile));
    if (!counted->Real)
        return SQLITE_NOMEM;
    const int status = Real()->xOpen(Real(), name, counted->Real, flags, outFlags);
    if (status != SQLITE_OK) {
        // The same rule from the caller's side: a real file that has its methods set must be
        // closed even though its open failed.
        if (counted->Real->pMethods)
            counted->Real->pMethods->xClose(counted->Real);
        sqlite3_free(counted->Real);
        return status;
    }
    counted->Base.pMethods = &CountedMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncFolder) {
    // With a rollback journal in SQLite's delete mode, removing the journal is the moment of
    // commit, so a fault here tests that very step.
    if (const int fault = Counted(SQLITE_IOERR_DELETE))
        return fault;
    return Real()->xDelete(Real(), name, syncFolder);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* result) {
    return Real()->xAccess(Real(), name, flags, result);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return Real()->xFullPathname(Real(), name, size, out);
}

void* DlOpen(sqlite3_vfs*, const char* name) {
    return Real()->xDlOpen(Real(), name);
}

void DlError(sqlite3_vfs*, int size, char* message) {
    Real()->xDlError(Real(), size, message);
}

void (*DlSym(sqlite3_vfs*, void* library, const char* symbol))() {
    return Real()->xDlSym(Real(), library, symbol);
}

void DlClose(sqlite3_vfs*, void* library) {
    Real()->xDlClose(Real(), library);
}

int Randomness(sqlite3_vfs*, int size, char* out) {
    return Real()->xRandomness(Real(), size, out);
}

int Sleep(sqlite3_vfs*, int microseconds) {
    return Real()->xSleep(Real(), microseconds);
}

int CurrentTime(sqlite3_vfs*, double* day) {
    return Real()->xCurrentTime(Real(), day);
}

int LastError(sqlite3_vfs*, int size, char* message) {
    // This method may be absent from a VFS, hence the test; 0 then says that there is no system
    // error code.
    return Real()->xGetLastError ? Real()->xGetLastError(Real(), size, message) : 0;
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* milliseconds) {
    return Real()->xCurrentTimeInt64(Real(), milliseconds);
}

// Not const, as SQLite links registered VFSs through the structure and Install() sets the path
// length in it. The second field makes SQLite allocate a whole CountedFile for each file. Version
// 2 ends with CurrentTimeInt64, so the null system-call entries after it are not used.
sqlite3_vfs CountedVfs = {2,
                          sizeof(CountedFile),
                          512,
                          nullptr,
                          "faulty-disk",
                          nullptr,
                          Open,
                          Delete,
                          Access,
                          FullPathname,
                          DlOpen,
                          DlError,
                          DlSym,
                          DlClose,
                          Randomness,
                          Sleep,
                          CurrentTime,
                          LastError,
                          CurrentTimeInt64,
                          nullptr,
                          nullptr,
                          nullptr};

} // namespace

void FaultyDatabaseDisk::Install() {
    // The static runs the registration once, even if threads race to it. A failure is remembered,
    // so later calls throw as well.
    static const bool installed = [] {
        // Besides copying the limit on path lengths, this makes the first call of Real(), while
        // the real VFS is still the default.
        CountedVfs.mxPathname = Real()->mxPathname;
        // The 1 makes this VFS the default, so databases that name no VFS go through it.
        // Connections opened earlier keep the one they have.
        return sqlite3_vfs_register(&CountedVfs, 1) == SQLITE_OK;
    }();
    if (!installed)
        throw std::runtime_error("The counting disk could not be installed");
}

FaultyDatabaseDisk::FaultyDatabaseDisk(int failingOperation, Fault fault)
    : m_failingOperation(failingOperation), m_fault(fault) {
    Install();
    // Throwing here leaves the first disk in place, since the destructor of an object whose
    // constructor threw does not run.
    if (g_disk)
        throw std::logic_error("One faulty database disk at a time");
    g_disk = this;
}

FaultyDatabaseDisk::~FaultyDatabaseDisk() {
    g_disk = nullptr;
}

int FaultyDatabaseDisk::NextFault(int failure) {
    // With 2 as the failing operation, 0 and 1 succeed and 2 fails. After a power cut 3 and later
    // fail too, all with SQLITE_IOERR whatever the operation; with another fault 3 succeeds again.
    // The count goes on in both cases, and HasFailed() turns true once it has reached 3.
    const int operation = m_count++;
    if (m_fault == Fault::PowerCut && operation >= m_failingOperation)
        return SQLITE_IOERR;
    return operation == m_failingOperation ? failure : SQLITE_OK;
}

} // namespace Orvo::Server
