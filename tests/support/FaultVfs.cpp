/*
 * Puts a thin layer between SQLite and the system's default VFS. Open places the real file object
 * behind a FaultFile and hands SQLite the method table kMethods, whose functions forward to that
 * real file. Opening, reading, writing, truncating, syncing, mapping shared memory and deleting
 * first ask the current rule through Decide, and an error from it is returned in place of the real
 * call. The rule, the failure count and the wrapped VFS are globals, because SQLite calls plain
 * functions that know no FaultVfs object.
 */
#include "FaultVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace Velmora::Testing {

namespace {

FaultVfs::Rule gRule;
int gFailures = 0;
sqlite3_vfs* gReal = nullptr;

// SQLite allocates this as raw memory and knows it by its first member, so base must stay first.
// No constructor or destructor runs on it, which is why the path is a pointer that Open allocates
// and Close deletes.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;
    std::string* path;
};

// With no rule set the call goes through. A nonzero answer is counted here, so a read-only Open
// counts as a failure even when the file then opens.
int Decide(FileOp op, const std::string& path) {
    if (!gRule) {
        return SQLITE_OK;
    }
    // The error_code form of exists reports a failed lookup as false and does not throw into
    // SQLite's C code.
    std::error_code ignored;
    const int code = gRule(FileCall{op, path, !path.empty() && std::filesystem::exists(path, ignored)});
    if (code != SQLITE_OK) {
        ++gFailures;
    }
    return code;
}

FaultFile* Of(sqlite3_file* file) {
    return reinterpret_cast<FaultFile*>(file);
}

sqlite3_file* Real(sqlite3_file* file) {
    return Of(file)->real;
}

// Closing asks no rule. The real file is closed first, and the path is freed whatever code that
// gives, because SQLite does not use the file again.
int Close(sqlite3_file* file) {
    const int code = Real(file)->pMethods->xClose(Real(file));
    delete Of(file)->path;
    return code;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    if (const int fault = Decide(FileOp::Read, *Of(file)->path); fault != SQLITE_OK) {
        return fault;
    }
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    if (const int fault = Decide(FileOp::Write, *Of(file)->path); fault != SQLITE_OK) {
        return fault;
    }
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int fault = Decide(FileOp::Truncate, *Of(file)->path); fault != SQLITE_OK) {
        return fault;
    }
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    if (const int fault = Decide(FileOp::Sync, *Of(file)->path); fault != SQLITE_OK) {
        return fault;
    }
    return Real(file)->pMethods->xSync(Real(file), flags);
}

// Size, locks, file controls and device properties have no FileOp, so they go straight to the real
// file and a rule never sees them.
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}

int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}

int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// SQLite maps shared memory through the handle of the database file. The suffix gives the rule the
// name of the file really concerned: "a.db" is reported as "a.db-shm", and exists is looked up for
// that name.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    if (const int fault = Decide(FileOp::ShmMap, *Of(file)->path + "-shm"); fault != SQLITE_OK) {
        return fault;
    }
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, n, flags);
}

void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

// Version 2: no memory-mapped reads, so every read passes through Read.
const sqlite3_io_methods kMethods = {2,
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

// SQLite calls xClose after a failed open only when pMethods is set. It therefore stays null until
// everything has succeeded, and the failing paths clean up for themselves.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultFile* own = Of(file);
    own->base.pMethods = nullptr;
    // The real file object starts right behind this one, in the extra room that Register asks for
    // through szOsFile.
    own->real = reinterpret_cast<sqlite3_file*>(own + 1);
    const std::string path = name != nullptr ? name : "";
    std::error_code ignored;
    // Looked up before the real open, which may create the file.
    const bool exists = !path.empty() && std::filesystem::exists(path, ignored);
    const int fault = Decide(FileOp::Open, path);
    if (fault == SQLITE_READONLY && exists) {
        // Only the access bits change: READWRITE, CREATE and MAIN_DB (0x106) become READONLY and
        // MAIN_DB (0x101).
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    } else if (fault == SQLITE_READONLY) {
        return SQLITE_CANTOPEN;
    } else if (fault != SQLITE_OK) {
        return fault;
    }
    // The name goes on as the pointer SQLite gave, not as the local copy: the real layer may keep
    // it, and SQLite holds it valid until the file is closed.
    const int code = gReal->xOpen(gReal, name, own->real, flags, outFlags);
    if (code != SQLITE_OK) {
        // A real open that fails can still leave methods set and then needs its close. SQLite will
        // not do it, since it sees only the outer file's null pMethods.
        if (own->real->pMethods != nullptr) {
            own->real->pMethods->xClose(own->real);
        }
        return code;
    }
    own->path = new std::string(path);
    own->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (const int fault = Decide(FileOp::Delete, name); fault != SQLITE_OK) {
        return fault;
    }
    return gReal->xDelete(gReal, name, syncDir);
}

int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return gReal->xAccess(gReal, name, flags, out);
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return gReal->xFullPathname(gReal, name, size, out);
}

int Randomness(sqlite3_vfs*, int size, char* out) {
    return gReal->xRandomness(gReal, size, out);
}

int Sleep(sqlite3_vfs*, int microseconds) {
    return gReal->xSleep(gReal, microseconds);
}

int CurrentTime(sqlite3_vfs*, double* out) {
    return gReal->xCurrentTime(gReal, out);
}

int GetLastError(sqlite3_vfs*, int size, char* out) {
    return gReal->xGetLastError(gReal, size, out);
}

int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return gReal->xCurrentTimeInt64(gReal, out);
}

// Runs its work once per process; later FaultVfs objects find gReal set and reuse the
// registration.
void Register() {
    if (gReal != nullptr) {
        return;
    }
    gReal = sqlite3_vfs_find(nullptr);
    if (gReal == nullptr) {
        throw std::runtime_error("SQLite has no default file layer to wrap");
    }
    // Static because SQLite keeps the pointer after registering.
    static sqlite3_vfs vfs{};
    // Version 2 is the first with xCurrentTimeInt64, and it does not promise the system-call hooks
    // of version 3.
    vfs.iVersion = 2;
    // Room for both objects in one allocation; without the second term the real file would write
    // past its end.
    vfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + gReal->szOsFile;
    vfs.mxPathname = gReal->mxPathname;
    vfs.zName = FaultVfs::kName;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 leaves the system's layer as the default, so only connections that ask for kName meet
    // faults.
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) {
        throw std::runtime_error("cannot register the fault-injecting file layer");
    }
}

}  // namespace

FaultVfs::FaultVfs(Rule rule) {
    Register();
    SetRule(std::move(rule));
}

// The layer stays registered, so files still open on it keep working, with no faults from here on.
FaultVfs::~FaultVfs() {
    gRule = {};
}

// A new rule starts its count at zero, so Failures speaks for the current rule alone.
void FaultVfs::SetRule(Rule rule) {
    gRule = std::move(rule);
    gFailures = 0;
}

int FaultVfs::Failures() const {
    return gFailures;
}

}  // namespace Velmora::Testing
