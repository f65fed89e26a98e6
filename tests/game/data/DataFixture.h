/*
 * SetUp redirects the process-wide FileUtils and log sink to the running test, and TearDown undoes
 * the redirection of the sink and the asset root before deleting the folder. In between, tests run
 * the game's code and inspect its effects from outside, as raw save bytes and captured log lines.
 * Because that state is shared, tests using the fixture cannot run in parallel threads of one
 * process.
 */
#pragma once
// A private writable folder (and optionally a private asset root) per test,
// with the log captured, so save-file and table tests never meet each other.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "game/data/UserDataManager.h"

// A derived fixture that overrides SetUp or TearDown has to call the version here as well.
class DataFixture : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterised tests have slashes in their names, as in Device/EachFault, which would
        // otherwise turn into nested folders.
        for (char& c : name)
            if (c == '/') c = '_';
        root_ = std::filesystem::temp_directory_path() /
                ("velmora_data_" + std::to_string(::getpid()) + "_" + name);
        // Process ids are reused, so an earlier run that died may have left a folder of the same
        // name.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(saveDir());
        eng::FileUtils::getInstance().setWritablePath(saveDir().string());
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        oldSink_ = eng::setLogSink([this](std::string_view line) { logLines_.emplace_back(line); });
    }
    void TearDown() override {
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        eng::setLogSink(oldSink_);
        eng::FileUtils::getInstance().setAssetRoot(VELMORA_ASSET_DIR);
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path saveDir() const { return root_ / "save"; }
    std::filesystem::path savePath() const { return saveDir() / "userData.dat"; }

    // Points the asset root at a folder of this test's own tables.
    void useOwnAssets() { eng::FileUtils::getInstance().setAssetRoot((root_ / "assets").string()); }
    // Only writes the file; the game's code sees it once useOwnAssets has moved the asset root.
    void writeAsset(const std::string& name, const std::string& bytes) {
        writeFile(root_ / "assets" / name, bytes);
    }

    static void writeFile(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A missing or unreadable file comes back as an empty string, the same as an empty file.
    static std::string readFile(const std::filesystem::path& path) {
        return eng::FileUtils::readFile(path.string()).value_or(std::string{});
    }
    std::string saveBytes() const { return readFile(savePath()); }

    bool logged(std::string_view needle) const {
        for (const auto& l : logLines_)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    std::string allLog() const {
        std::string out;
        for (const auto& l : logLines_) out += l + "\n";
        return out;
    }

    std::filesystem::path root_;
    std::vector<std::string> logLines_;
    eng::LogSink oldSink_;
};

// Little-endian 32-bit integer at a byte offset of a byte string.
inline int intAt(const std::string& bytes, std::size_t offset) {
    // Going through unsigned char stops a byte such as 0xff from sign-extending over the higher
    // bytes. Bytes 2C 01 00 00 give 0x2C + 0x100 = 300; at() throws if fewer than four bytes
    // remain.
    auto b = [&](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes.at(offset + i))); };
    return static_cast<int>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
}
inline void putInt(std::string& bytes, std::size_t offset, int value) {
    // Unsigned shifts make negative values well defined: -1 is written as four 0xff bytes. The
    // string is overwritten in place and never grows.
    auto v = static_cast<unsigned>(value);
    for (std::size_t i = 0; i < 4; ++i) bytes.at(offset + i) = static_cast<char>((v >> (8 * i)) & 0xff);
}
