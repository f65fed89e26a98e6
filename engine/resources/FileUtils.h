#pragma once
// File access for the engine and the game: asset names are looked up under
// the asset root (and any extra search paths); the writable folder holds the
// player's files. A missing asset is logged once with its name and path.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    // The asset root; relative asset names are searched below it first.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return assetRoot_; }
    void addSearchPath(const std::string& dir);
    void clearSearchPaths();

    // Maps a name the game uses to the name of the file that holds it (for
    // example a layout name to its layout file). Installed by the resolver.
    using NameMapper = std::function<std::string(const std::string&)>;
    void setNameMapper(NameMapper mapper) { mapper_ = std::move(mapper); }

    // Full path of an asset, or "" when no search path holds it.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole-file reads of an asset; std::nullopt (logged once) when missing.
    std::optional<std::string> getDataFromFile(const std::string& name) const;
    // Same, answering "" when missing.
    std::string getStringFromFile(const std::string& name) const;

    // The player's writable folder, always ending in '/'. Created on demand.
    void setWritablePath(const std::string& dir);
    const std::string& getWritablePath() const { return writablePath_; }

    // Plain file reads and writes by full path (no logging of misses).
    static std::optional<std::string> readFile(const std::string& path);
    // At most `maxBytes` of a regular file, with the file's whole size in
    // `fileSize`; std::nullopt when it cannot be opened or is no regular file.
    static std::optional<std::string> readFileHead(const std::string& path, size_t maxBytes, uint64_t& fileSize);
    // Writes through a temporary file of a name no one else uses (created
    // exclusively beside `path`, never through a symbolic link), flushed and
    // renamed over `path`, so the old file survives any failure and two
    // writers never share a temporary file. Returns false (and logs) on error.
    static bool writeFileAtomically(const std::string& path, const std::string& data);
    // Removes the temporary files a killed writer of `path` left behind
    // (regular files only); answers how many went.
    static int removeStaleTemporaries(const std::string& path);
    // The first of `base`, `base.1`, `base.2`, ... that names nothing yet
    // ("" when the first hundred are all taken).
    static std::string unusedName(const std::string& base);

    // An advisory lock on a lock file in a folder, held as long as the
    // object lives (and released by the system when the process ends,
    // however it ends). The holder's process id is written in the file so
    // another process can say who holds it.
    class FolderLock {
    public:
        explicit FolderLock(int fd) : fd_(fd) {}
        ~FolderLock();
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;

    private:
        int fd_;
    };
    struct LockResult {
        std::unique_ptr<FolderLock> lock;  // null when not taken
        bool heldElsewhere = false;         // another process holds it
        long holderPid = 0;                 // that process, 0 when unknown
        std::string error;                  // why it was not taken
    };
    static LockResult lockFolder(const std::string& dir, const std::string& lockName);

    // Faults the atomic writer can meet on a device (a read-only folder, a
    // full disk, a failing flush or rename). A hook sees each step before it
    // runs and answers 0 to let it run or an errno to fail it as the system
    // would; a write step may also be cut short to `allowed` bytes, the way
    // a disk that fills mid-write behaves. Tests install one; an empty hook
    // (the default) leaves every step to the system.
    enum class WriteStep { Open, Write, Sync, Close, Rename };
    struct WriteFault {
        int error = 0;             // 0: the step runs
        size_t allowed = SIZE_MAX;  // Write only: bytes that still fit before `error`
    };
    using WriteFaultHook = std::function<WriteFault(WriteStep step, const std::string& path, size_t bytesSoFar)>;
    static void setWriteFaultHook(WriteFaultHook hook);

private:
    FileUtils();
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
    NameMapper mapper_;
};

}  // namespace eng
