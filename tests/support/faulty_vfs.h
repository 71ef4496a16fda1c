#pragma once

namespace korvane {

// A SQLite VFS over the system's one that can make the disk look full or the store file
// look read-only, whoever runs the test (root ignores file modes). Open a store through
// it with PreferenceStore::Options{FaultyVfs::kName}.
class FaultyVfs {
public:
    static constexpr const char* kName = "korvane-faulty";

    // Registers the VFS on first use; every switch starts off.
    static FaultyVfs& Instance();

    // Every write to any file fails as on a full disk.
    void SetDiskFull(bool on) { diskFull_ = on; }
    // Store files open read-only, and one that does not exist cannot be made.
    void SetReadOnly(bool on) { readOnly_ = on; }
    void Reset() { diskFull_ = readOnly_ = false; }

    bool DiskFull() const { return diskFull_; }
    bool ReadOnly() const { return readOnly_; }

    // Clears the switches when a test ends, even a failed one.
    class Scope {
    public:
        Scope() { Instance().Reset(); }
        ~Scope() { Instance().Reset(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        FaultyVfs* operator->() const { return &Instance(); }
    };

private:
    FaultyVfs();
    bool diskFull_ = false;
    bool readOnly_ = false;
};

}  // namespace korvane
