#include "engine/resources/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace eng {

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : assetRoot_("assets") {}

void FileUtils::setAssetRoot(const std::string& dir) { assetRoot_ = dir; }

void FileUtils::addSearchPath(const std::string& dir) { searchPaths_.push_back(dir); }

void FileUtils::clearSearchPaths() { searchPaths_.clear(); }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    std::string mapped = mapper_ ? mapper_(name) : name;
    std::error_code ec;
    if (fs::path(mapped).is_absolute()) return fs::is_regular_file(mapped, ec) ? mapped : std::string{};
    auto tryDir = [&](const std::string& dir) -> std::string {
        fs::path p = fs::path(dir) / mapped;
        return fs::is_regular_file(p, ec) ? p.string() : std::string{};
    };
    if (std::string p = tryDir(assetRoot_); !p.empty()) return p;
    for (const std::string& dir : searchPaths_)
        if (std::string p = tryDir(dir); !p.empty()) return p;
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::getDataFromFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        std::string mapped = mapper_ ? mapper_(name) : name;
        logOnce("missing file: " + name + " (looked for " + (fs::path(assetRoot_) / mapped).string() + ")");
        return std::nullopt;
    }
    auto data = readFile(path);
    if (!data) logOnce("unreadable file: " + name + " (" + path + ")");
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    return getDataFromFile(name).value_or(std::string{});
}

void FileUtils::setWritablePath(const std::string& dir) {
    writablePath_ = dir;
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
    std::error_code ec;
    fs::create_directories(writablePath_, ec);
    if (ec) log("cannot create writable folder ", writablePath_, ": ", ec.message());
}

std::optional<std::string> FileUtils::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

namespace {

FileUtils::WriteFaultHook& writeFaultHook() {
    static FileUtils::WriteFaultHook hook;
    return hook;
}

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

void FileUtils::setWriteFaultHook(WriteFaultHook hook) { writeFaultHook() = std::move(hook); }

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    fs::path target(path);
    fs::path tmp = target;
    tmp += ".tmp";
    int fd = failed(WriteStep::Open, path) ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    auto giveUp = [&](const char* what) {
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
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (failed(WriteStep::Sync, path) || ::fsync(fd) != 0) return giveUp("cannot write ");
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
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace eng
