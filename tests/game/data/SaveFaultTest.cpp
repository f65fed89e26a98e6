// Saves that meet a hostile device: a read-only folder, a full disk, a
// failing flush or rename, and a process killed mid-save. Whatever happens,
// the file on disk is a whole record (the old one or the new one) and the
// game starts on it.
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "game/data/SaveRecord.h"
#include "tests/game/data/DataFixture.h"

namespace fs = std::filesystem;
using eng::FileUtils;

namespace {

constexpr int kSkip = 77;

class SaveFaults : public DataFixture {
protected:
    void TearDown() override {
        FileUtils::setWriteFaultHook(nullptr);
        std::error_code ec;
        fs::permissions(saveDir(), fs::perms::owner_all, ec);
        DataFixture::TearDown();
    }
    // A saved game with 100 coins on disk, and 500 more in memory only.
    void savedGameWithUnsavedCoins() {
        data.loadUserData();
        ASSERT_EQ(saveBytes().size(), save::kRecordSize);
        before = saveBytes();
        data.setCoin(500);
    }
    bool tmpLeftBehind() const { return fs::exists(savePath().string() + ".tmp"); }

    UserDataManager data;
    std::string before;
};

struct Fault {
    const char* name;
    FileUtils::WriteStep step;
    int error;
    size_t allowed;  // Write: bytes that fit before the device is full
};

class EachFault : public SaveFaults, public testing::WithParamInterface<Fault> {};

TEST_P(EachFault, KeepsTheOldFileAndTheRecordInMemory) {
    savedGameWithUnsavedCoins();
    const Fault f = GetParam();
    FileUtils::setWriteFaultHook([&](FileUtils::WriteStep step, const std::string&, size_t soFar) {
        if (step != f.step) return FileUtils::WriteFault{};
        return FileUtils::WriteFault{f.error, f.allowed > soFar ? f.allowed - soFar : 0};
    });
    EXPECT_FALSE(data.saveUserData());
    EXPECT_EQ(saveBytes(), before);
    EXPECT_FALSE(tmpLeftBehind());
    EXPECT_EQ(data.getCoin(), 600);
    EXPECT_TRUE(logged("userData.dat")) << allLog();
    EXPECT_TRUE(logged(std::strerror(f.error))) << allLog();

    // Once the device recovers, the next save writes what memory holds.
    FileUtils::setWriteFaultHook(nullptr);
    EXPECT_TRUE(data.saveUserData());
    UserDataManager restarted;
    restarted.loadUserData();
    EXPECT_EQ(restarted.getCoin(), 600);
}

INSTANTIATE_TEST_SUITE_P(
    Device, EachFault,
    testing::Values(Fault{"ReadOnlyFolder", FileUtils::WriteStep::Open, EROFS, 0},
                    Fault{"NoPermission", FileUtils::WriteStep::Open, EACCES, 0},
                    Fault{"DiskFullAtOnce", FileUtils::WriteStep::Write, ENOSPC, 0},
                    Fault{"DiskFullMidRecord", FileUtils::WriteStep::Write, ENOSPC, 100},
                    Fault{"FlushFails", FileUtils::WriteStep::Sync, EIO, 0},
                    Fault{"CloseFails", FileUtils::WriteStep::Close, EDQUOT, 0},
                    Fault{"RenameFails", FileUtils::WriteStep::Rename, EXDEV, 0}),
    [](const testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST_F(SaveFaults, FirstStartOnAFullDiskPlaysOnTheDefaults) {
    FileUtils::setWriteFaultHook([](FileUtils::WriteStep step, const std::string&, size_t) {
        return step == FileUtils::WriteStep::Write ? FileUtils::WriteFault{ENOSPC, 0} : FileUtils::WriteFault{};
    });
    data.loadUserData();
    EXPECT_FALSE(fs::exists(savePath()));
    EXPECT_FALSE(tmpLeftBehind());
    EXPECT_EQ(data.getCoin(), 100);
    EXPECT_EQ(data.getFightPrincessId(), 1001);
}

TEST_F(SaveFaults, ARealReadOnlyFolderKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    savedGameWithUnsavedCoins();
    fs::permissions(saveDir(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(data.saveUserData());
    fs::permissions(saveDir(), fs::perms::owner_all);
    EXPECT_EQ(saveBytes(), before);
    EXPECT_TRUE(logged("userData.dat"));
}

// A child process saves as fast as it can, each save one more coin, and is
// killed at a random moment once its saving has begun (a save takes a few
// milliseconds with its flushes, so most kills land inside one). The file
// left behind must be one of the records it saved, whole, and the game must
// start on it without calling it damaged.
TEST_F(SaveFaults, KilledMidSaveLeavesAWholeRecord) {
    data.loadUserData();
    const std::string first = saveBytes();
    ASSERT_EQ(first.size(), save::kRecordSize);
    std::mt19937 pick(20261223);
    int lastCoins = data.getCoin();
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            UserDataManager saver;
            saver.loadUserData();
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            for (bool told = false; std::chrono::steady_clock::now() < end;) {
                saver.setCoin(1);
                saver.saveUserData();
                if (!told) told = ::write(ready[1], "s", 1) == 1;
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1) << "the saving process never saved";
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 5000)(pick)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        std::string bytes = saveBytes();
        ASSERT_EQ(bytes.size(), save::kRecordSize);
        save::LoadedRecord loaded = save::readRecord(bytes);
        EXPECT_FALSE(loaded.damaged);
        EXPECT_FALSE(loaded.useDefaults);
        int coins = intAt(bytes, 4);
        EXPECT_GT(coins, lastCoins) << "the first save is on disk before the kill";
        std::string expected = first;
        putInt(expected, 4, coins);
        EXPECT_EQ(bytes, expected) << "only the coins may differ from the first record";
        lastCoins = coins;

        UserDataManager restarted;
        restarted.loadUserData();
        EXPECT_EQ(restarted.getCoin(), coins);
        EXPECT_FALSE(fs::exists(savePath().string() + UserDataManager::kBadCopySuffix));
    }
}

// The same faults on a real device: a small private disk that fills up and
// is then made read-only. Mounting needs a private mount namespace (root, or
// a user namespace); where the system allows neither, the test is skipped
// and the injected faults above stand in.
int onRealDevice(const fs::path& dir) {
    if (::unshare(CLONE_NEWNS) != 0) {
        const std::string uid = std::to_string(::getuid()), gid = std::to_string(::getgid());
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return kSkip;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    // Keep the disk to this process: nothing mounted here reaches the system.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return kSkip;
    if (::mount("velmora-test", dir.c_str(), "tmpfs", 0, "size=16k") != 0) return kSkip;

    UserDataManager data;
    data.loadUserData();
    const std::string first = eng::FileUtils::readFile((dir / "userData.dat").string()).value_or("");
    if (first.size() != save::kRecordSize) return 10;
    {
        std::ofstream filler(dir / "filler", std::ios::binary);
        const std::string block(512, 'x');
        for (int i = 0; i < 1000 && filler; ++i) filler << block << std::flush;
    }
    data.setCoin(500);
    if (data.saveUserData()) return 11;  // the disk is full
    if (eng::FileUtils::readFile((dir / "userData.dat").string()).value_or("") != first) return 12;
    if (fs::exists(dir / "userData.dat.tmp")) return 13;

    fs::remove(dir / "filler");
    if (!data.saveUserData()) return 14;
    if (::mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) return kSkip;
    data.setCoin(1);
    if (data.saveUserData()) return 15;  // the disk is read-only

    UserDataManager restarted;
    restarted.loadUserData();
    return restarted.getCoin() == 600 ? 0 : 16;
}

TEST_F(SaveFaults, ARealFullThenReadOnlyDiskKeepsTheLastGoodRecord) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(onRealDevice(saveDir()));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the saving process died";
    if (WEXITSTATUS(status) == kSkip) GTEST_SKIP() << "no private mounts here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "step " << WEXITSTATUS(status) << " failed (see onRealDevice)";
}

}  // namespace
