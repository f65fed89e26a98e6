/*
 * Pins down the 388-byte save record: its offsets, its defaults, which accessors write it to disk
 * and how damaged content is mended on load. Tests put bytes in the save file, let UserDataManager
 * load them, then compare getters, the record in memory, the file on disk, the ".bad" copy and the
 * log. Memory and disk are checked separately because many setters change the record without
 * saving it. Two parameterized suites cover the accessors and the single-field repairs, and both
 * build on the SaveFile fixture.
 */
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <random>

#include "game/data/SaveRecord.h"
#include "tests/game/data/DataFixture.h"

namespace fs = std::filesystem;

namespace {

// Loading is a separate call and not part of the set-up, so a test can first write a damaged or
// unusual file and then load it.
class SaveFile : public DataFixture {
protected:
    UserDataManager data;
    // A fresh start writes its defaults; the tests then change the file.
    void load() { data.loadUserData(); }
};

// The bytes a first start writes, spelled out by offset.
std::string firstStartBytes() {
    // Every byte not set here must be zero. Integers take four bytes and flags take one, which is
    // why the two sound flags sit side by side at 8 and 9. Heroine 1001 appears twice, as owned in
    // the first heroine slot (232) and as the chosen one (244).
    std::string b(388, '\0');
    putInt(b, 4, 100);   // coins
    b[8] = 1;            // music
    b[9] = 1;            // effects
    putInt(b, 12, 1);    // heroine level
    putInt(b, 232, 1001);
    putInt(b, 244, 1001);
    putInt(b, 272, 1);   // one shield
    putInt(b, 368, 1);   // movement setting
    return b;
}

TEST_F(SaveFile, FirstStartWritesTheDefaults) {
    load();
    EXPECT_EQ(saveBytes(), firstStartBytes());
    EXPECT_EQ(data.getCoin(), 100);
    EXPECT_EQ(data.getDiamond(), 0);
    EXPECT_FALSE(data.isPrincessLocked(1001));
    EXPECT_TRUE(data.isPrincessLocked(1002));
    EXPECT_EQ(data.getFightPrincessId(), 1001);
    EXPECT_EQ(data.getShieldNum(), 1);
    EXPECT_TRUE(data.isMusicOn() && data.isEffectOn());
    EXPECT_EQ(data.getMoveRatio(), 1);
    // Despite its name, the getter answers the first equipment that is still locked, so a fresh
    // record gives 8001.
    EXPECT_EQ(data.getFirstUnlockEquId(), 8001);
    // A missing file is an ordinary first start: no copy is kept and nothing is logged.
    EXPECT_FALSE(fs::exists(savePath().string() + ".bad"));
    EXPECT_EQ(allLog(), "");
}

TEST_F(SaveFile, SpendingIsLostOnRestartUnlessSaved) {
    load();
    // setDiamond adds its argument to the balance. Here 0 + 50 is saved and 50 - 30 = 20 exists in
    // memory alone, so reloading brings back 50; the second round saves the 20 before it reloads.
    data.setDiamond(50);
    data.saveUserData();
    data.setDiamond(-30);
    EXPECT_EQ(data.getDiamond(), 20);
    data.loadUserData();
    EXPECT_EQ(data.getDiamond(), 50);
    data.setDiamond(-30);
    data.saveUserData();
    data.loadUserData();
    EXPECT_EQ(data.getDiamond(), 20);
}

TEST_F(SaveFile, UnlockPetWritesItsSlots) {
    load();
    data.unlockPet(2003);
    data.saveUserData();
    std::string b = saveBytes();
    // Slots follow id order from 2001, so 2003 has index 2: its id is stored at 32 + 8 = 40 and
    // its level, starting at 1, at 52 + 8 = 60. Unlocking also raises the flag byte at 341.
    EXPECT_EQ(intAt(b, 32 + 2 * 4), 2003);
    EXPECT_EQ(intAt(b, 52 + 2 * 4), 1);
    EXPECT_EQ(b[341], 1);
    EXPECT_EQ(data.getPetNum(), 1);
    EXPECT_EQ(data.getPetMaxLv(), 1);
    EXPECT_TRUE(data.isPetLocked(2002));
}

TEST_F(SaveFile, FirstLockedEquipmentInIdOrder) {
    load();
    EXPECT_EQ(data.getFirstUnlockEquId(), 8001);
    EXPECT_FALSE(data.hasEqu());
    data.unlockEqu(8001);
    data.unlockEqu(8002);
    EXPECT_EQ(data.getFirstUnlockEquId(), 8003);
    EXPECT_EQ(data.getEquLv(8002), 1);
    data.unlockEqu(8003);
    data.unlockEqu(8004);
    data.unlockEqu(8005);
    // With all five pieces owned there is no locked id left to answer, and -1 says so.
    EXPECT_EQ(data.getFirstUnlockEquId(), -1);
    EXPECT_TRUE(data.hasEqu());
}

TEST_F(SaveFile, PetOnFightAnswersTheFirstSlotHoldingIt) {
    load();
    data.setFightPetId(2002, 0);
    data.setFightPetId(2002, 1);
    // The answer is a slot index and not a yes or no: 0 means found in the first slot, and -1
    // means on neither. Callers must compare with -1, because 0 would read as false.
    EXPECT_EQ(data.isPetOnFight(2002), 0);
    data.setFightPetId(2004, 0);
    EXPECT_EQ(data.isPetOnFight(2002), 1);
    EXPECT_EQ(data.isPetOnFight(2005), -1);
}

TEST_F(SaveFile, ChestRewardPaysOnceAndSavesAtOnce) {
    load();
    // Opening chest 2 adds 300 diamonds to the starting 0, sets its flag at 372 + 8 = 380 and
    // saves without a further call. That flag makes the second call pay nothing, so the balance
    // stays at 300.
    data.getLevelReward(2);
    EXPECT_EQ(data.getDiamond(), 300);
    EXPECT_TRUE(data.isLevelRewardBeGet(2));
    EXPECT_FALSE(data.isLevelRewardBeGet(1));
    std::string b = saveBytes();
    EXPECT_EQ(intAt(b, 0), 300);
    EXPECT_EQ(intAt(b, 372 + 2 * 4), 1);
    data.getLevelReward(2);
    EXPECT_EQ(data.getDiamond(), 300);
}

TEST_F(SaveFile, AchievementStageRisesByOneWhateverItHolds) {
    load();
    // The argument picks the achievement and is not a stage to store. Each call adds one, so two
    // calls take achievement 3 from stage 0 to 2.
    data.setAchieveLv(3);
    data.setAchieveLv(3);
    EXPECT_EQ(data.getAchieveLv(3), 2);
    EXPECT_EQ(data.getAchieveLv(2), 0);
}

TEST_F(SaveFile, IdsOutsideTheRecordNeverWriteOutsideIt) {
    load();
    // The record in memory is compared, not the file, because some of these setters do not save
    // and a stray write would go unseen on disk.
    std::string before(reinterpret_cast<const char*>(data.record().bytes.data()), 388);
    // Each call goes just past a valid range: pets end at 2005, equipment starts at 8001, levels
    // end at 40, the fight slots are 0 and 1, achievements run from 0 to 4 and chests from 0 to 3.
    data.unlockPet(2006);
    data.unlockEqu(8000);
    data.setLevelStarNum(41, 3);
    data.setFightPetId(2001, 2);
    data.setAchieveLv(5);
    data.getLevelReward(4);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.record().bytes.data()), 388), before);
    EXPECT_TRUE(data.isPetLocked(2006));
    // Level numbers start at 1, so 0 is outside the record and reads as no stars.
    EXPECT_EQ(data.getLevelStarNum(0), 0);
    EXPECT_TRUE(logged("2006"));
}

struct SaveCase {
    // Becomes part of the GoogleTest test name, so it must be unique and hold just letters, digits
    // and underscores.
    const char* name;
    // Must alter the default record. A setter that saved the value already there would leave the
    // file bytes equal and look as if it had not saved.
    std::function<void(UserDataManager&)> change;
    bool savesAtOnce;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SaveCase; without it a failure would print raw bytes.
void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class AccessorSaving : public SaveFile, public testing::WithParamInterface<SaveCase> {};

// Saving is detected from the file alone: load() has written the defaults, so any difference after
// the change means that the accessor itself wrote the record.
TEST_P(AccessorSaving, SavesAtOnceOnlyWhereItShould) {
    load();
    std::string before = saveBytes();
    GetParam().change(data);
    EXPECT_EQ(saveBytes() != before, GetParam().savesAtOnce);
}

// Rows marked false change memory and leave the write to a later saveUserData, as
// SpendingIsLostOnRestartUnlessSaved shows for diamonds. Moving an accessor from one group to the
// other changes what a player loses when the game stops before the next save.
INSTANTIATE_TEST_SUITE_P(
    Accessors, AccessorSaving,
    testing::Values(
        SaveCase{"setMusicOn", [](UserDataManager& d) { d.setMusicOn(false); }, true},
        SaveCase{"setEffectOn", [](UserDataManager& d) { d.setEffectOn(false); }, true},
        SaveCase{"setFightRoleId", [](UserDataManager& d) { d.setFightRoleId(1002); }, true},
        SaveCase{"setFightPetId", [](UserDataManager& d) { d.setFightPetId(2001, 1); }, true},
        SaveCase{"setLevelStarNum", [](UserDataManager& d) { d.setLevelStarNum(40, 2); }, true},
        SaveCase{"setShieldNum", [](UserDataManager& d) { d.setShieldNum(2); }, true},
        SaveCase{"setSkillNum", [](UserDataManager& d) { d.setSkillNum(1); }, true},
        SaveCase{"setFightEquId", [](UserDataManager& d) { d.setFightEquId(8001); }, true},
        SaveCase{"setHasNewRole", [](UserDataManager& d) { d.setHasNewRole(true); }, true},
        SaveCase{"setHasNewPet", [](UserDataManager& d) { d.setHasNewPet(true); }, true},
        SaveCase{"setLastPlayLv", [](UserDataManager& d) { d.setLastPlayLv(7); }, true},
        SaveCase{"setGuideStage", [](UserDataManager& d) { d.setGuideStage(2); }, true},
        SaveCase{"setGuideShieldOver", [](UserDataManager& d) { d.setGuideShieldOver(); }, true},
        SaveCase{"setPetFightGuideOver", [](UserDataManager& d) { d.setPetFightGuideOver(); }, true},
        SaveCase{"setGuideOver", [](UserDataManager& d) { d.setGuideOver(); }, true},
        SaveCase{"setMoveRatio", [](UserDataManager& d) { d.setMoveRatio(0); }, true},
        SaveCase{"getLevelReward", [](UserDataManager& d) { d.getLevelReward(0); }, true},
        SaveCase{"setDiamond", [](UserDataManager& d) { d.setDiamond(5); }, false},
        SaveCase{"setCoin", [](UserDataManager& d) { d.setCoin(5); }, false},
        SaveCase{"setCompleteLevel", [](UserDataManager& d) { d.setCompleteLevel(3); }, false},
        SaveCase{"setPrincessLv", [](UserDataManager& d) { d.setPrincessLv(2); }, false},
        SaveCase{"unlockPrincess", [](UserDataManager& d) { d.unlockPrincess(1003); }, false},
        SaveCase{"unlockPet", [](UserDataManager& d) { d.unlockPet(2001); }, false},
        SaveCase{"unlockEqu", [](UserDataManager& d) { d.unlockEqu(8001); }, false},
        SaveCase{"setAchieveLv", [](UserDataManager& d) { d.setAchieveLv(0); }, false},
        SaveCase{"addKillNum", [](UserDataManager& d) { d.addKillNum(3); }, false},
        SaveCase{"addRelifeItemNum", [](UserDataManager& d) { d.addRelifeItemNum(1); }, false},
        SaveCase{"setIsFreeLottery", [](UserDataManager& d) { d.setIsFreeLottery(true); }, false},
        SaveCase{"addLotteryCount", [](UserDataManager& d) { d.addLotteryCount(); }, false},
        SaveCase{"setRewardTime", [](UserDataManager& d) { d.setRewardTime(1234); }, false},
        SaveCase{"setFightGuideOver", [](UserDataManager& d) { d.setFightGuideOver(); }, false},
        SaveCase{"setGetPetGuideOver", [](UserDataManager& d) { d.setGetPetGuideOver(); }, false}),
    [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// ---- Damaged and unusual files.

TEST_F(SaveFile, AnAllZeroFileStartsAfreshButIsKept) {
    // The size is right, but a zeroed record has no heroine, so it is replaced by the defaults at
    // once. The old bytes go to ".bad" first.
    writeFile(savePath(), std::string(388, '\0'));
    load();
    EXPECT_EQ(saveBytes(), firstStartBytes());
    EXPECT_EQ(readFile(savePath().string() + ".bad"), std::string(388, '\0'));
}

TEST_F(SaveFile, ATruncatedFileKeepsWhatItHoldsAndACopy) {
    std::string full = firstStartBytes();
    putInt(full, 0, 77);       // diamonds
    putInt(full, 16, 5);       // completed level
    // The cut keeps offsets 0 to 99, so the diamonds at 0 and the completed level at 16 survive,
    // while the heroine fields at 232 and 244 are lost.
    std::string cut = full.substr(0, 100);
    writeFile(savePath(), cut);
    load();
    EXPECT_EQ(data.getDiamond(), 77);
    EXPECT_EQ(data.getCompleteLevel(), 5);
    // The lost tail held the heroine: she is given back rather than left unowned.
    EXPECT_EQ(data.getFightPrincessId(), 1001);
    EXPECT_FALSE(data.isPrincessLocked(1001));
    EXPECT_TRUE(logged("100 bytes"));
    EXPECT_EQ(readFile(savePath().string() + ".bad"), cut);
    EXPECT_EQ(saveBytes(), cut) << "the player's file is only replaced by the next save";
    // Loading mended the record in memory; this save is what brings the file back to its full 388
    // bytes.
    ASSERT_TRUE(data.saveUserData());
    EXPECT_EQ(saveBytes().size(), 388u);
}

TEST_F(SaveFile, AnOversizedFileUsesItsFirst388BytesAndKeepsACopy) {
    std::string big = firstStartBytes();
    putInt(big, 4, 4321);
    // 388 + 112 = 500 bytes, the size the log must name. The copy has to hold the extra tail too,
    // since the record has no room for it.
    big += std::string(112, 'x');
    writeFile(savePath(), big);
    load();
    EXPECT_EQ(data.getCoin(), 4321);
    EXPECT_TRUE(logged("500 bytes"));
    EXPECT_EQ(readFile(savePath().string() + ".bad"), big);
}

TEST_F(SaveFile, GarbageIsMendedIntoAPlayableRecord) {
    // The fixed seed gives the same junk on each run, so a failure can be repeated.
    std::mt19937 rng(7);
    std::string junk(388, '\0');
    for (char& c : junk) c = static_cast<char>(rng() & 0xff);
    writeFile(savePath(), junk);
    load();
    // Random bytes have no predictable repair, so the checks below test the rules of a playable
    // record instead of exact values: the hero is owned, levels and stars are in range, and a
    // fighting pet is owned.
    const int hero = data.getFightPrincessId();
    EXPECT_TRUE(hero >= 1001 && hero <= 1003 && !data.isPrincessLocked(hero));
    EXPECT_TRUE(data.getPrincessLv() >= 1 && data.getPrincessLv() <= 10);
    for (int slot = 0; slot < 2; ++slot) {
        int pet = data.getFightPetId(slot);
        EXPECT_TRUE(pet == 0 || !data.isPetLocked(pet)) << pet;
    }
    // Both slots may be empty, but the same pet may not fill both.
    EXPECT_TRUE(data.getFightPetId(1) == 0 || data.getFightPetId(1) != data.getFightPetId(0));
    for (int lv = 1; lv <= save::kLevelCount; ++lv) EXPECT_TRUE(data.getLevelStarNum(lv) >= 0 && data.getLevelStarNum(lv) <= 3);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(data.getAchieveLv(i) >= 0 && data.getAchieveLv(i) <= 5);
    EXPECT_TRUE(data.getCompleteLevel() >= 0 && data.getCompleteLevel() <= save::kLevelCount);
    EXPECT_TRUE(logged("mended"));
    EXPECT_EQ(readFile(savePath().string() + ".bad"), junk);
    // Money is kept as read, saturated at zero.
    EXPECT_EQ(data.getDiamond(), std::max(0, intAt(junk, 0)));
    EXPECT_GE(data.getCoin(), 0);
}

TEST_F(SaveFile, AnUnreadableFileIsMovedAsideNotOverwritten) {
    fs::create_directories(savePath());  // a folder where the file should be cannot be read as one
    // A file inside the folder shows that the folder was moved with its content and not deleted
    // and made anew.
    fs::path marker = savePath() / "kept";
    writeFile(marker, "x");
    load();
    EXPECT_EQ(data.getCoin(), 100);
    EXPECT_TRUE(fs::exists(fs::path(savePath().string() + ".bad") / "kept"));
    EXPECT_EQ(saveBytes(), firstStartBytes());
    EXPECT_TRUE(logged("cannot read"));
}

TEST_F(SaveFile, AFailedSaveKeepsTheOldFileAndIsRetried) {
    load();
    const std::string before = saveBytes();
    // The folder refuses new files for a while.
    eng::FileUtils::setWriteFaultHook([](eng::FileUtils::WriteStep step, const std::string&, size_t) {
        // An errno value makes that step fail and 0 lets it pass, so the save stops at opening the
        // file, before any byte is written.
        return eng::FileUtils::WriteFault{step == eng::FileUtils::WriteStep::Open ? EACCES : 0};
    });
    // Earlier lines are dropped so that the count below covers the failed save alone.
    logLines_.clear();
    data.setCoin(900);
    EXPECT_FALSE(data.saveUserData());
    EXPECT_EQ(saveBytes(), before);
    // setCoin adds to the starting 100, and the failed save does not roll that back: 100 + 900
    // stays in memory.
    EXPECT_EQ(data.getCoin(), 1000);
    EXPECT_EQ(logLines_.size(), 1u) << allLog();
    data.setMusicOn(false);  // a saving accessor fails quietly too and the game runs on
    EXPECT_EQ(saveBytes(), before);
    // The hook is static and stays in force until it is cleared, so leaving it set would make
    // later saves fail as well.
    eng::FileUtils::setWriteFaultHook(nullptr);
    ASSERT_TRUE(data.saveUserData());
    EXPECT_EQ(intAt(saveBytes(), 4), 1000);
    // The music change whose own save failed is still in memory, so the next successful save
    // carries it along with the coins.
    EXPECT_EQ(saveBytes()[8], 0);
}

// ---- Field repairs, one damaged field at a time.

struct RepairCase {
    const char* name;
    // Spoils the prepared record before it is written to disk. The repair need not be where the
    // damage was: pet_twice_on_fight writes 24 and 28, and 28 alone is cleared.
    std::function<void(std::string&)> damage;
    std::size_t offset;
    int expected;
    // Flags are single bytes, and writing an expected flag with putInt would overwrite the three
    // bytes after it.
    bool oneByte = false;
};
void PrintTo(const RepairCase& c, std::ostream* os) { *os << c.name; }

class SaveRepair : public SaveFile, public testing::WithParamInterface<RepairCase> {};

TEST_P(SaveRepair, MendsOnlyTheDamagedField) {
    std::string b = firstStartBytes();
    // An owned pet and an owned piece of equipment give the level and fight-slot cases something
    // valid to damage; on a fresh record nearly all of those slots would be locked.
    putInt(b, 32, 2001);  // pet 2001 owned at level 4
    putInt(b, 52, 4);
    putInt(b, 280 + 8, 8003);  // equipment 8003 owned at level 2
    putInt(b, 300 + 8, 2);
    putInt(b, 20, -5);  // odd but harmless: stays
    GetParam().damage(b);
    // Copied after the damage, then changed at one offset. Comparing all 388 bytes therefore also
    // catches a repair that touches a neighbouring field.
    std::string expected = b;
    if (GetParam().oneByte)
        expected[GetParam().offset] = static_cast<char>(GetParam().expected);
    else
        putInt(expected, GetParam().offset, GetParam().expected);
    writeFile(savePath(), b);
    load();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.record().bytes.data()), 388), expected);
    EXPECT_TRUE(logged("mended"));
}

// Numbers out of range go to the nearest bound, such as pet level 12 to 10, equipment level 40 to
// 12 and stars -1 to 0. References to something not owned are cleared to 0, except the chosen
// heroine, who falls back to 1001 because the game needs one. A wrong id in an owned pet slot
// becomes the id of that slot, so 999 at 32 turns into 2001.
INSTANTIATE_TEST_SUITE_P(
    Fields, SaveRepair,
    testing::Values(
        RepairCase{"locked_heroine_chosen", [](std::string& b) { putInt(b, 244, 1003); }, 244, 1001},
        RepairCase{"unknown_heroine_chosen", [](std::string& b) { putInt(b, 244, 77); }, 244, 1001},
        RepairCase{"heroine_level_zero", [](std::string& b) { putInt(b, 12, 0); }, 12, 1},
        RepairCase{"heroine_level_high", [](std::string& b) { putInt(b, 12, 11); }, 12, 10},
        RepairCase{"locked_pet_on_fight", [](std::string& b) { putInt(b, 24, 2002); }, 24, 0},
        RepairCase{"pet_twice_on_fight", [](std::string& b) { putInt(b, 24, 2001); putInt(b, 28, 2001); }, 28, 0},
        RepairCase{"unknown_pet_on_fight", [](std::string& b) { putInt(b, 28, 3001); }, 28, 0},
        RepairCase{"pet_level_high", [](std::string& b) { putInt(b, 52, 12); }, 52, 10},
        RepairCase{"locked_pet_with_level", [](std::string& b) { putInt(b, 56, 3); }, 56, 0},
        RepairCase{"pet_slot_wrong_id", [](std::string& b) { putInt(b, 32, 999); }, 32, 2001},
        RepairCase{"locked_equipment_worn", [](std::string& b) { putInt(b, 320, 8001); }, 320, 0},
        RepairCase{"equipment_level_high", [](std::string& b) { putInt(b, 308, 40); }, 308, 12},
        RepairCase{"stars_high", [](std::string& b) { putInt(b, 72 + 4 * 9, 7); }, 72 + 4 * 9, 3},
        RepairCase{"stars_negative", [](std::string& b) { putInt(b, 72, -1); }, 72, 0},
        RepairCase{"completed_level_high", [](std::string& b) { putInt(b, 16, 99); }, 16, 40},
        RepairCase{"last_played_negative", [](std::string& b) { putInt(b, 352, -3); }, 352, 0},
        RepairCase{"achievement_stage_high", [](std::string& b) { putInt(b, 248 + 8, 9); }, 248 + 8, 5},
        RepairCase{"chest_flag_odd", [](std::string& b) { putInt(b, 376, 5); }, 376, 1},
        RepairCase{"flag_byte_odd", [](std::string& b) { b[365] = 7; }, 365, 1, true},
        RepairCase{"diamonds_negative", [](std::string& b) { putInt(b, 0, -5); }, 0, 0},
        RepairCase{"coins_negative", [](std::string& b) { putInt(b, 4, -1); }, 4, 0},
        RepairCase{"shields_negative", [](std::string& b) { putInt(b, 272, -3); }, 272, 0},
        RepairCase{"revive_items_negative", [](std::string& b) { putInt(b, 344, -2); }, 344, 0},
        RepairCase{"tutorial_stage_high", [](std::string& b) { putInt(b, 356, 6); }, 356, 5},
        RepairCase{"tutorial_stage_negative", [](std::string& b) { putInt(b, 356, -1); }, 356, 0},
        RepairCase{"movement_setting_high", [](std::string& b) { putInt(b, 368, 3); }, 368, 2},
        RepairCase{"movement_setting_negative", [](std::string& b) { putInt(b, 368, -1); }, 368, 0},
        RepairCase{"heroine_slot_negative", [](std::string& b) { putInt(b, 236, -1); }, 236, 0},
        RepairCase{"pet_slot_negative", [](std::string& b) { putInt(b, 36, -1); }, 36, 0}),
    [](const testing::TestParamInfo<RepairCase>& info) { return std::string(info.param.name); });

// The counterpart of the repairs: valid values at the edges must pass untouched, without a log
// line or a copy. Pet 2005 uses the last slot (32 + 16) at the top level 10, and level 40 has
// three stars at 72 + 156 = 228, the last integer before the heroine slots at 232.
TEST_F(SaveFile, AWellFormedRecordIsReadByteForByte) {
    std::string b = firstStartBytes();
    putInt(b, 0, 1234);
    putInt(b, 32 + 16, 2005);
    putInt(b, 52 + 16, 10);
    putInt(b, 24, 2005);
    putInt(b, 236, 1002);
    putInt(b, 244, 1002);
    putInt(b, 72 + 4 * 39, 3);
    putInt(b, 348, 1700000000);
    b[365] = 1;
    writeFile(savePath(), b);
    load();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.record().bytes.data()), 388), b);
    EXPECT_EQ(allLog(), "");
    EXPECT_FALSE(fs::exists(savePath().string() + ".bad"));
}

}  // namespace
