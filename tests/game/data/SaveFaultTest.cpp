// Saves that meet a hostile device: a read-only folder, a full disk, a
// failing flush or rename, a process killed mid-save, a second game on the
// same folder and stale or planted entries beside the file. Whatever
// happens, the file on disk is a whole record (the old one or the new one)
// and the game starts on it.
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
#include <functional>
#include <random>
#include <thread>
#include <vector>

#include "game/data/SaveRecord.h"
#include "tests/support/RunProgram.h"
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
    // Any temporary file of the writer still in the folder.
    bool tmpLeftBehind() const { return !temporaries().empty(); }
    std::vector<std::string> temporaries() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(saveDir()))
            if (e.path().filename().string().starts_with("userData.dat.tmp")) out.push_back(e.path().filename());
        return out;
    }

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

// ---- One game per folder.

// A second game on a folder another holds stops before it reads or writes
// anything, and says whose the folder is; a holder that dies frees it.
TEST_F(SaveFaults, ASecondGameOnTheFolderStopsAndNamesTheFirst) {
    const std::string dir = saveDir().string();
    FileUtils::LockResult first = FileUtils::lockFolder(dir, UserDataManager::kLockFileName);
    ASSERT_TRUE(first.lock) << first.error;
    FileUtils::LockResult again = FileUtils::lockFolder(dir, UserDataManager::kLockFileName);
    EXPECT_FALSE(again.lock);
    EXPECT_TRUE(again.heldElsewhere);
    EXPECT_EQ(again.holderPid, ::getpid());

    testsupport::ProgramResult second = testsupport::velmora("--headless --frames 5 --data-dir " + dir);
    EXPECT_EQ(second.status, 2) << second.out;
    EXPECT_NE(second.out.find(dir), std::string::npos) << second.out;
    EXPECT_NE(second.out.find("process " + std::to_string(::getpid())), std::string::npos) << second.out;
    EXPECT_FALSE(fs::exists(savePath())) << "the second game wrote nothing";
    first.lock.reset();

    // A holder killed outright leaves the folder free.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        FileUtils::LockResult mine = FileUtils::lockFolder(dir, UserDataManager::kLockFileName);
        if (::write(ready[1], mine.lock ? "y" : "n", 1) != 1) ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    EXPECT_EQ(c, 'y');
    EXPECT_TRUE(FileUtils::lockFolder(dir, UserDataManager::kLockFileName).heldElsewhere);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    testsupport::ProgramResult later = testsupport::velmora("--headless --frames 5 --data-dir " + dir);
    EXPECT_EQ(later.status, 0) << later.out;
    EXPECT_EQ(saveBytes().size(), save::kRecordSize);
}

// Each save writes a file of a new name, made for it alone: a link planted
// under the next name, a folder or another writer's file there are passed
// over, never written through or overwritten.
TEST_F(SaveFaults, EachSaveWritesAFreshTemporaryFileOfItsOwn) {
    data.loadUserData();
    std::vector<std::string> written;
    FileUtils::setWriteFaultHook([&](FileUtils::WriteStep step, const std::string&, size_t) {
        if (step == FileUtils::WriteStep::Write)
            for (const std::string& name : temporaries())
                if (fs::is_regular_file(fs::symlink_status(saveDir() / name)) && fs::file_size(saveDir() / name) == 0)
                    written.push_back(name);
        return FileUtils::WriteFault{};
    });
    ASSERT_TRUE(data.saveUserData());
    ASSERT_EQ(written.size(), 1u);
    const std::string prefix = "userData.dat.tmp-" + std::to_string(::getpid()) + "-";
    ASSERT_TRUE(written[0].starts_with(prefix)) << written[0];
    const int n = std::stoi(written[0].substr(prefix.size()));
    auto next = [&](int k) { return saveDir() / (prefix + std::to_string(n + k)); };

    const fs::path victim = root_ / "victim";
    writeFile(victim, "not the game's");
    fs::create_symlink(victim, next(1));
    fs::create_directories(next(2) / "inside");
    writeFile(next(3), "another writer's");
    fs::create_directories(saveDir() / "userData.dat.tmp");  // an old game's name for it

    data.setCoin(5);
    ASSERT_TRUE(data.saveUserData()) << allLog();
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(written[1], next(4).filename().string());
    EXPECT_EQ(intAt(saveBytes(), save::kCoin), 105);
    EXPECT_EQ(readFile(victim), "not the game's");
    EXPECT_TRUE(fs::is_symlink(next(1)));
    EXPECT_TRUE(fs::exists(next(2) / "inside"));
    EXPECT_EQ(readFile(next(3)), "another writer's");
}

// ---- Entries in the way, stale or damaged files at start.

struct StaleCase {
    const char* name;
    std::function<void(const fs::path& dir)> arrange;
    const char* keptAs;    // where the damaged file ends up ("" none)
    int coins;             // what the game starts with
    const char* logLine;   // a line that must be logged
};
void PrintTo(const StaleCase& c, std::ostream* os) { *os << c.name; }

class StaleEntries : public SaveFaults, public testing::WithParamInterface<StaleCase> {};

void plant(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string recordWithCoins(int coins) {
    std::string b(reinterpret_cast<const char*>(save::SaveRecord::defaults().bytes.data()), save::kRecordSize);
    putInt(b, save::kCoin, coins);
    return b;
}

TEST_P(StaleEntries, NeitherBlockSavingNorLoseTheFile) {
    const StaleCase& c = GetParam();
    c.arrange(saveDir());
    const std::uintmax_t damagedSize = fs::is_regular_file(savePath()) ? fs::file_size(savePath()) : 0;
    const std::string damaged = damagedSize <= save::kRecordSize ? saveBytes() : "";
    data.loadUserData();
    EXPECT_EQ(data.getCoin(), c.coins);
    EXPECT_TRUE(logged(c.logLine)) << allLog();
    if (*c.keptAs) {
        const fs::path kept = saveDir() / c.keptAs;
        ASSERT_TRUE(fs::exists(kept)) << allLog();
        if (fs::is_regular_file(kept)) {
            EXPECT_EQ(fs::file_size(kept), damagedSize);
            if (damagedSize <= save::kRecordSize) {
                EXPECT_EQ(readFile(kept), damaged);
            }
        }
    }
    // Saving works, and what was saved is what the next start finds.
    data.setCoin(7);
    ASSERT_TRUE(data.saveUserData()) << allLog();
    EXPECT_FALSE(tmpLeftBehind());
    UserDataManager restarted;
    restarted.loadUserData();
    EXPECT_EQ(restarted.getCoin(), c.coins + 7);
    if (*c.keptAs && fs::is_regular_file(saveDir() / c.keptAs)) {
        EXPECT_EQ(fs::file_size(saveDir() / c.keptAs), damagedSize) << "the next save left the kept file alone";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folder, StaleEntries,
    testing::Values(
        StaleCase{"TemporariesOfAKilledGame",
                  [](const fs::path& d) {
                      plant(d / "userData.dat", recordWithCoins(300));
                      plant(d / "userData.dat.tmp", recordWithCoins(1));
                      plant(d / "userData.dat.tmp-4242-7", "cut");
                  },
                  "", 300, "interrupted save"},
        StaleCase{"ABadFolderInTheWay",
                  [](const fs::path& d) {
                      plant(d / "userData.dat", recordWithCoins(300).substr(0, 200));
                      fs::create_directories(d / "userData.dat.bad" / "kept");
                  },
                  "userData.dat.bad.1", 300, "userData.dat.bad is in the way; using"},
        StaleCase{"AnEmptyFile", [](const fs::path& d) { plant(d / "userData.dat", ""); }, "userData.dat.bad",
                  100, "is empty"},
        StaleCase{"ErasedStorage",
                  [](const fs::path& d) { plant(d / "userData.dat", std::string(save::kRecordSize, '\xff')); },
                  "userData.dat.bad", 100, "0xFF"},
        StaleCase{"AFolderInTheFilesPlaceAndTwoBadNamesTaken",
                  [](const fs::path& d) {
                      fs::create_directories(d / "userData.dat" / "kept");
                      plant(d / "userData.dat.bad", "older damage");
                      fs::create_directories(d / "userData.dat.bad.1");
                  },
                  "userData.dat.bad.2", 100, "cannot read"},
        // Three gigabytes (sparse, so the test costs no disk): only the
        // record's bytes are read and the file is kept aside as it is.
        StaleCase{"AHugeFile",
                  [](const fs::path& d) {
                      plant(d / "userData.dat", recordWithCoins(4321));
                      fs::resize_file(d / "userData.dat", 3'000'000'000ull);
                  },
                  "userData.dat.bad", 4321, "3000000000 bytes"}),
    [](const testing::TestParamInfo<StaleCase>& info) { return std::string(info.param.name); });

TEST_F(SaveFaults, StaleTemporariesGoButOtherEntriesStay) {
    writeFile(saveDir() / "userData.dat.tmp-1-1", "cut");
    fs::create_symlink(root_ / "elsewhere", saveDir() / "userData.dat.tmp-2-2");
    fs::create_directories(saveDir() / "userData.dat.tmp");
    writeFile(saveDir() / "notes.txt", "mine");
    data.loadUserData();
    EXPECT_FALSE(fs::exists(saveDir() / "userData.dat.tmp-1-1"));
    EXPECT_TRUE(fs::is_symlink(saveDir() / "userData.dat.tmp-2-2"));
    EXPECT_TRUE(fs::is_directory(saveDir() / "userData.dat.tmp"));
    EXPECT_EQ(readFile(saveDir() / "notes.txt"), "mine");
}

// The program reads the save once at start: one note per damage, one copy.
TEST_F(SaveFaults, TheProgramLoadsTheSaveOnce) {
    writeFile(savePath(), recordWithCoins(250).substr(0, 300));
    testsupport::ProgramResult run = testsupport::velmora("--headless --frames 5 --data-dir " + saveDir().string());
    EXPECT_EQ(run.status, 0) << run.out;
    size_t notes = 0;
    for (size_t at = run.out.find("300 bytes"); at != std::string::npos; at = run.out.find("300 bytes", at + 1)) ++notes;
    EXPECT_EQ(notes, 1u) << run.out;
    EXPECT_TRUE(fs::exists(savePath().string() + ".bad"));
    EXPECT_FALSE(fs::exists(savePath().string() + ".bad.1")) << run.out;
}

// ---- Where the save goes.

// The per-user folder follows the XDG rules; with no usable home the game
// asks for --data-dir instead of falling back to a folder others share, and
// it refuses a folder other users may write in.
TEST_F(SaveFaults, TheSaveFolderFollowsTheXdgRulesAndMustBeTheUsers) {
    const std::string home = (root_ / "home").string(), xdg = (root_ / "xdg").string();
    fs::create_directories(home);
    struct Case {
        const char* name;
        std::string env;
        std::string args;
        int status;
        std::string saveAt;  // where the save must appear ("" none)
        const char* says;
    };
    const std::string run = "--headless --frames 3 ";
    const std::string world = (root_ / "shared").string();
    fs::create_directories(world);
    fs::permissions(world, fs::perms::all);
    const Case cases[] = {
        {"no home", "env -u HOME -u XDG_DATA_HOME", run, 2, "", "--data-dir"},
        {"relative home", "env -u XDG_DATA_HOME HOME=relative", run, 2, "", "--data-dir"},
        {"empty XDG_DATA_HOME", "env XDG_DATA_HOME= HOME=" + home, run, 0, home + "/.local/share/velmora", ""},
        {"relative XDG_DATA_HOME", "env XDG_DATA_HOME=rel HOME=" + home, run, 0, home + "/.local/share/velmora", ""},
        {"XDG_DATA_HOME", "env XDG_DATA_HOME=" + xdg + " HOME=" + home, run, 0, xdg + "/velmora", ""},
        {"a folder others may write in", "", run + "--data-dir " + world, 2, "", "other users may write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ProgramResult r = testsupport::velmora(c.args, c.env);
        EXPECT_EQ(r.status, c.status) << r.out;
        if (*c.says) {
            EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
        }
        if (!c.saveAt.empty()) {
            EXPECT_EQ(readFile(fs::path(c.saveAt) / "userData.dat").size(), save::kRecordSize);
        }
    }
    EXPECT_FALSE(fs::exists(fs::path(world) / "userData.dat"));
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
