/*
 * Finds, reads and saves files for the engine. Lookups pass a name through the installed mapper
 * and try the asset root, then the search paths; the readers by name build on that lookup, while
 * the static functions take paths as they are. Saving goes through a temporary file that is
 * renamed over the target, with a hook that can make each step fail. The folder lock keeps a
 * second process out of the same folder.
 */
#include "engine/resources/FileUtils.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

// The starting root is relative, so it depends on the working directory until setAssetRoot() is
// called.
FileUtils::FileUtils() : assetRoot_("assets") {}

void FileUtils::setAssetRoot(const std::string& dir) { assetRoot_ = dir; }

void FileUtils::addSearchPath(const std::string& dir) { searchPaths_.push_back(dir); }

void FileUtils::clearSearchPaths() { searchPaths_.clear(); }

// Nothing is cached: a new root, search path or mapper counts from the next call. An empty result
// means no regular file was found; a folder of that name does not count.
std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::string mapped = mapper_ ? mapper_(name) : name;
    std::error_code ec;
    // An absolute path is mapped too, but it is checked in its own place and never looked for in
    // the folders.
    if (fs::path(mapped).is_absolute()) return fs::is_regular_file(mapped, ec) ? mapped : std::string{};
    auto tryDir = [&](const std::string& dir) -> std::string {
        fs::path p = fs::path(dir) / mapped;
        return fs::is_regular_file(p, ec) ? p.string() : std::string{};
    };
    // The asset root wins over the search paths, and those are tried in the order they were added.
    if (std::string p = tryDir(assetRoot_); !p.empty()) return p;
    for (const std::string& dir : searchPaths_)
        if (std::string p = tryDir(dir); !p.empty()) return p;
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        // The lookup returns no path on a miss, so the name is mapped again for the message.
        std::string mapped = mapper_ ? mapper_(name) : name;
        logOnce("missing file: " + name + " (looked for " + (fs::path(assetRoot_) / mapped).string() + ")");
        return std::nullopt;
    }
    auto data = readFile(path);
    if (!data) logOnce("unreadable file: " + name + " (" + path + ")");
    return data;
}

// A missing or unreadable file gives the same empty string as an empty one; callers that must tell
// them apart use getDataFromFile().
std::string FileUtils::getStringFromFile(const std::string& name) const {
    return getDataFromFile(name).value_or(std::string{});
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir;
    // With the slash in place a file name can be appended directly: "save" becomes "save/". An
    // empty path stays empty rather than turning into the root folder "/".
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
    std::error_code ec;
    fs::create_directories(writablePath_, ec);
    if (ec) log("cannot create writable folder ", writablePath_, ": ", ec.message());
}

std::optional<std::string> FileUtils::readFile(const std::string& path) {
    // Plain reads into a string of the file's size: a stream copied
    // through its buffer goes a character at a time, which in the browser
    // build made reading the content the biggest cost of a start.
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string out;
    struct stat st {};
    // The size is just a first guess. If it is unknown or zero, the string stays empty and the
    // chunk loop below reads everything.
    if (::fstat(::fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        out.resize(static_cast<size_t>(st.st_size));
    // Cuts the string to what really arrived, so a file that shrank leaves no zero bytes at the
    // end.
    out.resize(std::fread(out.data(), 1, out.size(), f));
    char chunk[16 * 1024];
    while (size_t n = std::fread(chunk, 1, sizeof chunk, f)) out.append(chunk, n);  // grown, or no size known
    // Asked before fclose, after which the stream may not be touched. A read error discards the
    // part already read.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return out;
}

// Returns at most maxBytes from the start, while fileSize reports the whole size: for a 5000-byte
// file and a limit of 16 the answer is 16 bytes and 5000. On failure before the size is known,
// fileSize is left as it was.
std::optional<std::string> FileUtils::readFileHead(const std::string& path, size_t maxBytes, uint64_t& fileSize) {
    // Non-blocking, so a pipe put in the file's place cannot hang the start.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    // Checked on the open descriptor, not the path, so the file tested is the one that gets read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    fileSize = static_cast<uint64_t>(st.st_size);
    std::string out(std::min<uint64_t>(maxBytes, fileSize), '\0');
    size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        // A signal interrupted the read before any byte came; the same read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;  // shrank while being read
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // Drops the zero filling beyond the bytes read.
    out.resize(got);
    return out;
}

namespace {

// Temporary files of a writer of "x" are "x.tmp-PID-N".
std::string temporaryPrefix(const fs::path& target) { return target.filename().string() + ".tmp"; }

// Kept inside a function so that the hook exists whenever it is first used, whatever the order of
// static initialisation.
FileUtils::WriteFaultHook& writeFaultHook() {
    static FileUtils::WriteFaultHook hook;
    return hook;
}

// Without a hook the answer is a default WriteFault.
FileUtils::WriteFault faultAt(FileUtils::WriteStep step, const std::string& path, size_t bytesSoFar) {
    const FileUtils::WriteFaultHook& hook = writeFaultHook();
    return hook ? hook(step, path, bytesSoFar) : FileUtils::WriteFault{};
}

// A step the fault hook failed, as if the system call had: sets errno.
bool failed(FileUtils::WriteStep step, const std::string& path) {
    FileUtils::WriteFault f = faultAt(step, path, 0);
    if (f.error == 0) return false;
    errno = f.error;
    return true;
}

}  // namespace

// An empty function takes the hook out again.
void FileUtils::setWriteFaultHook(WriteFaultHook hook) { writeFaultHook() = std::move(hook); }

// Order matters: write the temporary, sync it, close it, rename it, then sync the folder. Until
// the rename the old file stays untouched, so a failure at any earlier step costs only the new
// data.
bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    fs::path target(path);
    fs::path tmp;
    int fd = -1;
    if (!failed(WriteStep::Open, path)) {
        // A name of this process's own, made exclusively: a stale file or
        // folder, another writer's file or a planted link under that name
        // makes the next name be tried, never written through.
        static unsigned counter = 0;
        for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
            // The temporary sits beside the target because rename cannot cross file systems. For
            // "save.dat" in process 812 the first name is "save.dat.tmp-812-0".
            tmp = target;
            tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
            fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            // Only a taken name is worth another attempt; for other errors, such as a missing
            // folder, the next name would fail as well.
            if (fd < 0 && errno != EEXIST) break;
        }
    }
    if (fd < 0) {
        log("cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    auto giveUp = [&](const char* what) {
        // Saved first, since close and unlink may overwrite errno before it is logged.
        int error = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        log(what, path, ": ", std::strerror(error));
        return false;
    };
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        size_t chunk = left;
        // Asked again before every write with the bytes already written. A fault with an error and
        // 40 allowed out of 100 bytes lets up to 40 through; the next round then asks with the new
        // count.
        WriteFault f = faultAt(WriteStep::Write, path, data.size() - left);
        if (f.error != 0 && f.allowed == 0) {
            errno = f.error;
            return giveUp("cannot write ");
        }
        if (f.error != 0) chunk = std::min(chunk, f.allowed);
        ssize_t n = ::write(fd, p, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return giveUp("cannot write ");
        }
        if (n == 0) {  // a device that takes nothing more is full
            errno = ENOSPC;
            return giveUp("cannot write ");
        }
        // A write may take fewer bytes than offered, so the loop goes on from where it stopped.
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The data must be on disk before the rename; otherwise a power cut could leave the new name
    // on a file with missing content.
    if (failed(WriteStep::Sync, path) || ::fsync(fd) != 0) return giveUp("cannot write ");
    // The real close runs before the hook is asked, so a simulated failure leaks no descriptor.
    // From here on giveUp no longer fits, because it would close the descriptor a second time.
    int closeError = ::close(fd) == 0 ? 0 : errno;
    if (failed(WriteStep::Close, path)) closeError = errno;
    if (closeError != 0) {
        int error = closeError;
        ::unlink(tmp.c_str());
        log("cannot write ", path, ": ", std::strerror(error));
        return false;
    }
    if (failed(WriteStep::Rename, path) || ::rename(tmp.c_str(), target.c_str()) != 0) {
        int error = errno;
        ::unlink(tmp.c_str());
        log("cannot replace ", path, ": ", std::strerror(error));
        return false;
    }
    // Make the rename itself durable.
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    // Failing to open or sync the folder is not reported: the target already holds the new data.
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

// The prefix carries no process number, so leftovers of earlier runs match, but so does the
// temporary of a save in progress. Call it while no one is writing this target.
int FileUtils::removeStaleTemporaries(const std::string& path) {
    fs::path target(path);
    fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string prefix = temporaryPrefix(target);
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be read, or an error on the way, ends the scan with the count so far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // Kept apart from ec, so one entry whose type cannot be read does not end the loop.
        std::error_code typeError;
        // is_regular_file follows links, hence the separate test that leaves links alone.
        if (!it->is_regular_file(typeError) || it->is_symlink(typeError)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            log("removed ", it->path().string(), ", left behind by an interrupted save");
        }
    }
    return removed;
}

// Tries "x", then "x.1" up to "x.99", and answers an empty string when none is free. The name is
// not reserved, since nothing is created.
std::string FileUtils::unusedName(const std::string& base) {
    for (int i = 0; i < 100; ++i) {
        std::string name = i == 0 ? base : base + "." + std::to_string(i);
        struct stat st {};
        // lstat does not follow links, so a dangling link still counts as taken. Errors other than
        // ENOENT do not prove the name free, and the next is tried.
        if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) return name;
    }
    return {};
}

FileUtils::FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

// The lock belongs to the open descriptor, not to the file's existence: a lock file left on disk
// blocks nobody, and the system releases the lock when its process ends.
FileUtils::LockResult FileUtils::lockFolder(const std::string& dir, const std::string& lockName) {
    LockResult result;
    const std::string path = (fs::path(dir) / lockName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    // flock works on a read-only descriptor too; just the process note below cannot be written
    // then.
    if (fd < 0) fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);  // a read-only folder
    if (fd < 0) {
        result.error = "cannot open " + path + ": " + std::strerror(errno);
        return result;
    }
    // LOCK_NB makes a held lock an immediate answer instead of a wait.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EWOULDBLOCK) {
            result.heldElsewhere = true;
            char text[32] = {};
            // One byte is held back so the text stays zero-terminated for strtol: "812\n" gives
            // 812, and text without a number gives 0.
            ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
            if (n > 0) result.holderPid = std::strtol(text, nullptr, 10);
            if (result.holderPid < 0) result.holderPid = 0;
            result.error = path + " is locked by another process";
        } else {
            result.error = "cannot lock " + path + ": " + std::strerror(error);
        }
        ::close(fd);
        return result;
    }
    // Ours now: say who holds it.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // The lock holds without the note; only a second game's message is poorer.
    bool noted = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    (void)noted;
    // The descriptor now belongs to the FolderLock; the caller must keep that object for as long
    // as the folder should stay locked.
    result.lock = std::make_unique<FolderLock>(fd);
    return result;
}

}  // namespace eng
