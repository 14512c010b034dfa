#pragma once
// A SQLite file layer over the real one that can refuse what a full disk, a read-only file or folder, a
// permission error or a failing drive refuses, for tests that run as root (where chmod stops nothing).
// While a FaultVfs lives it is the default for every connection opened in the process.
#include <sqlite3.h>

#include <cstring>
#include <string>

namespace fh::test {

class FaultVfs {
public:
    enum class Fault {
        None,
        DiskFull,        ///< every write, truncate and sync fails with SQLITE_FULL
        ReadOnlyFile,    ///< the settings file opens read-only (as the real layer does for a 0444 file)
        ReadOnlyFolder,  ///< no file can be created beside the settings file (-wal, -shm, journals)
        NoPermission,    ///< no file can be opened at all
        IoError,         ///< every read fails with SQLITE_IOERR_READ
    };

    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "fh-fault";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    void Set(Fault f) { fault_ = f; }
    Fault fault() const { return fault_; }

private:
    struct File {
        sqlite3_file base;
        FaultVfs* owner;
        sqlite3_file* real;  // follows this struct in the same allocation
    };

    static FaultVfs* Of(sqlite3_vfs* vfs) { return static_cast<FaultVfs*>(vfs->pAppData); }
    static File* F(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static Fault FaultOf(sqlite3_file* f) { return F(f)->owner->fault_; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        FaultVfs* self = Of(vfs);
        File* f = F(file);
        f->owner = self;
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        file->pMethods = nullptr;
        const Fault fault = self->fault_;
        if (fault == Fault::NoPermission) return SQLITE_CANTOPEN;
        if (fault == Fault::ReadOnlyFolder && (flags & SQLITE_OPEN_CREATE) && !(flags & SQLITE_OPEN_MAIN_DB))
            return SQLITE_CANTOPEN;
        if (fault == Fault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB) && (flags & SQLITE_OPEN_READWRITE))
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        int rc = self->real_->xOpen(self->real_, name, f->real, flags, outFlags);
        if (rc != SQLITE_OK) return rc;
        static const sqlite3_io_methods methods = MakeMethods();
        file->pMethods = &methods;
        return SQLITE_OK;
    }

    static sqlite3_io_methods MakeMethods() {
        sqlite3_io_methods m{};
        m.iVersion = 3;
        m.xClose = [](sqlite3_file* f) {
            int rc = F(f)->real->pMethods ? F(f)->real->pMethods->xClose(F(f)->real) : SQLITE_OK;
            return rc;
        };
        m.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
            if (FaultOf(f) == Fault::IoError) return SQLITE_IOERR_READ;
            return F(f)->real->pMethods->xRead(F(f)->real, buf, n, off);
        };
        m.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
            if (FaultOf(f) == Fault::DiskFull) return SQLITE_FULL;
            return F(f)->real->pMethods->xWrite(F(f)->real, buf, n, off);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            if (FaultOf(f) == Fault::DiskFull) return SQLITE_FULL;
            return F(f)->real->pMethods->xTruncate(F(f)->real, size);
        };
        m.xSync = [](sqlite3_file* f, int flags) {
            if (FaultOf(f) == Fault::DiskFull) return SQLITE_FULL;
            return F(f)->real->pMethods->xSync(F(f)->real, flags);
        };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return F(f)->real->pMethods->xFileSize(F(f)->real, size);
        };
        m.xLock = [](sqlite3_file* f, int l) { return F(f)->real->pMethods->xLock(F(f)->real, l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return F(f)->real->pMethods->xUnlock(F(f)->real, l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return F(f)->real->pMethods->xCheckReservedLock(F(f)->real, out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return F(f)->real->pMethods->xFileControl(F(f)->real, op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return F(f)->real->pMethods->xSectorSize(F(f)->real); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) {
            return F(f)->real->pMethods->xDeviceCharacteristics(F(f)->real);
        };
        m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            if (FaultOf(f) == Fault::DiskFull && extend) return SQLITE_FULL;
            return F(f)->real->pMethods->xShmMap(F(f)->real, page, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return F(f)->real->pMethods->xShmLock(F(f)->real, offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { F(f)->real->pMethods->xShmBarrier(F(f)->real); };
        m.xShmUnmap = [](sqlite3_file* f, int del) { return F(f)->real->pMethods->xShmUnmap(F(f)->real, del); };
        // No memory-mapped reads: every read goes through xRead, where faults are injected.
        m.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
            *out = nullptr;
            return SQLITE_OK;
        };
        m.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        return m;
    }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    Fault fault_ = Fault::None;
};

}  // namespace fh::test
