#include "engine/resources/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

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

bool FileUtils::writeFileAtomically(const std::string& path, const std::string& data) {
    fs::path target(path);
    fs::path tmp = target;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("cannot write ", path, ": ", std::strerror(errno));
        return false;
    }
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("cannot write ", path, ": ", std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        log("cannot write ", path, ": ", std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), target.c_str()) != 0) {
        log("cannot replace ", path, ": ", std::strerror(errno));
        ::unlink(tmp.c_str());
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
