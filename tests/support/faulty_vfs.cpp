/*
 * Wraps the system's SQLite VFS so that tests can provoke storage errors without filling a disk or
 * changing file modes. The constructor copies the system VFS, gives the copy its own name and
 * Open, and registers it. Open puts a ShimFile in front of the real file object, and SQLite then
 * reaches the real one through the forwarding functions in kMethods. Write and Truncate ask the
 * disk-full switch on each call, Open asks the read-only one.
 */
#include "faulty_vfs.h"

#include <sqlite3.h>

#include <cstddef>

namespace korvane {
namespace {

// Our file object, with the system VFS's own file object right behind it.
struct ShimFile {
    // Must stay the first member: SQLite only knows a pointer to this part, and Real casts it back
    // to the whole ShimFile.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_shim;

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ShimFile*>(file)->real; }
const sqlite3_io_methods* M(sqlite3_file* file) { return Real(file)->pMethods; }
bool Full() { return FaultyVfs::Instance().DiskFull(); }

int Close(sqlite3_file* f) { return M(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return M(f)->xRead(Real(f), data, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // The refusal comes before the real file is touched, so its content stays as it was.
    return Full() ? SQLITE_FULL : M(f)->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Full() ? SQLITE_FULL : M(f)->xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) { return M(f)->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return M(f)->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return M(f)->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return M(f)->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return M(f)->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return M(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return M(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return M(f)->xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return M(f)->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return M(f)->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { M(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return M(f)->xShmUnmap(Real(f), deleteFlag); }
// No memory-mapped pages: every write goes through Write.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

// The leading 3 is the interface version, which tells SQLite that the shared-memory and fetch
// entries are present.
const sqlite3_io_methods kMethods = {3,        Close,       Read,        Write,      Truncate,    Sync,
                                     FileSize, Lock,        Unlock,      CheckReservedLock,       FileControl,
                                     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap,
                                     Fetch,    Unfetch};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* shim = reinterpret_cast<ShimFile*>(file);
    shim->base.pMethods = nullptr;
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    // Only the main database is downgraded, journals keep their flags. CREATE is dropped too, as
    // SQLite allows it only together with READWRITE.
    if (FaultyVfs::Instance().ReadOnly() && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    const int code = g_real->xOpen(g_real, name, shim->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so it is set only if
    // the real file has methods to forward to.
    if (shim->real->pMethods) shim->base.pMethods = &kMethods;
    return code;
}

}  // namespace

FaultyVfs::FaultyVfs() {
    g_real = sqlite3_vfs_find(nullptr);
    g_shim = *g_real;
    g_shim.pNext = nullptr;
    g_shim.zName = kName;
    // SQLite allocates this many bytes per file, which must hold the shim and the real object
    // behind it.
    g_shim.szOsFile = static_cast<int>(sizeof(ShimFile)) + g_real->szOsFile;
    g_shim.xOpen = Open;
    // The 0 keeps the system VFS as the default; only a store that asks for kName gets this one.
    sqlite3_vfs_register(&g_shim, 0);
}

FaultyVfs& FaultyVfs::Instance() {
    static FaultyVfs vfs;
    return vfs;
}

}  // namespace korvane
