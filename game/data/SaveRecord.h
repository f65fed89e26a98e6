#pragma once
// The player's progress as the 388 bytes of "userData.dat": 32-bit
// little-endian integers and one-byte flags at fixed offsets, no header.
// The byte layout is the file format; never reorder or resize a field.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace save {

inline constexpr std::size_t kRecordSize = 388;

// Field offsets in bytes.
inline constexpr std::size_t kDiamond = 0;
inline constexpr std::size_t kCoin = 4;
inline constexpr std::size_t kMusicOn = 8;
inline constexpr std::size_t kEffectOn = 9;
inline constexpr std::size_t kPrincessLv = 12;
inline constexpr std::size_t kCompleteLevel = 16;
inline constexpr std::size_t kMaxScore = 20;
inline constexpr std::size_t kFightPetIds = 24;     // 2 entries
inline constexpr std::size_t kPetIds = 32;          // 5 entries
inline constexpr std::size_t kPetLv = 52;           // 5 entries
inline constexpr std::size_t kLevelStarNum = 72;    // 40 entries
inline constexpr std::size_t kPrincessIds = 232;    // 3 entries
inline constexpr std::size_t kFightPrincessId = 244;
inline constexpr std::size_t kAchieveLv = 248;      // 5 entries
inline constexpr std::size_t kKillNum = 268;
inline constexpr std::size_t kShieldNum = 272;
inline constexpr std::size_t kSkillNum = 276;
inline constexpr std::size_t kEquIds = 280;         // 5 entries
inline constexpr std::size_t kEquLv = 300;          // 5 entries
inline constexpr std::size_t kFightEquId = 320;
inline constexpr std::size_t kFreeLotteryMonth = 324;
inline constexpr std::size_t kFreeLotteryDay = 328;
inline constexpr std::size_t kIsFreeLottery = 332;
inline constexpr std::size_t kLotteryCount = 336;
inline constexpr std::size_t kHasNewRole = 340;
inline constexpr std::size_t kHasNewPet = 341;
inline constexpr std::size_t kRelifeItemNum = 344;
inline constexpr std::size_t kLastRewardTime = 348;
inline constexpr std::size_t kLastPlayLv = 352;
inline constexpr std::size_t kGuideStage = 356;
inline constexpr std::size_t kGuideShieldOver = 360;
inline constexpr std::size_t kPetFightGuideOver = 361;
inline constexpr std::size_t kFightGuideOver = 362;
inline constexpr std::size_t kGetPetGuideOver = 363;
inline constexpr std::size_t kReservedFlag = 364;
inline constexpr std::size_t kGuideOver = 365;
inline constexpr std::size_t kMoveRatio = 368;
inline constexpr std::size_t kLevelRewardGot = 372;  // 4 entries

inline constexpr int kLevelCount = 40;
inline constexpr int kPrincessMaxLv = 10;
inline constexpr int kPetMaxLv = 10;
inline constexpr int kEquMaxLv = 12;
inline constexpr int kAchieveStages = 5;
inline constexpr int kGuideStages = 5;   // guideStage runs 0..5
inline constexpr int kMoveRatioMax = 2;  // the three movement settings 0..2

enum class FieldKind { Int, Flag };

// One named field of the record; arrays have count > 1.
struct Field {
    const char* name;
    std::size_t offset;
    FieldKind kind;
    int count;
};

// Every field in file order (padding and the reserved flag left out).
const std::vector<Field>& fields();

class SaveRecord {
public:
    std::array<std::uint8_t, kRecordSize> bytes{};

    std::int32_t getInt(std::size_t offset, int index = 0) const;
    void setInt(std::size_t offset, std::int32_t value, int index = 0);
    bool getFlag(std::size_t offset) const { return bytes[offset] != 0; }
    void setFlag(std::size_t offset, bool on) { bytes[offset] = on ? 1 : 0; }

    // The record of a first start.
    static SaveRecord defaults();
    bool isAllZero() const;

    // The one rule of a valid record, which loading mends to and the monkey
    // checks: ids in their ranges and owned, levels, stars, stages and the
    // movement setting in range, money and stocks not negative, flags 0 or
    // 1. Mends each field that breaks it to the nearest valid value and
    // returns one line per mended field; every other byte is left as it was.
    // A record it returns nothing for is valid.
    std::vector<std::string> repair();

    // Every field as one JSON object, arrays as arrays.
    std::string toJson() const;
};

// What the bytes of a save file give: the record to play on, whether the
// defaults must be used instead (an empty or all-zero file), and whether the
// file was damaged (wrong size or mended fields) and so worth keeping a copy
// of. `notes` are the log lines, without the file name. An empty or blank
// file gives the defaults.
struct LoadedRecord {
    SaveRecord record;
    bool useDefaults = false;
    bool damaged = false;
    std::vector<std::string> notes;
};
// `fileBytes` are the file's first bytes (at most one more than a record
// needs) and `fileSize` its whole size.
LoadedRecord readRecord(std::string_view fileBytes, std::uint64_t fileSize);
LoadedRecord readRecord(std::string_view fileBytes);
// Erased or never-written storage: nothing but zero bytes or nothing but
// 0xFF bytes. Such a file holds no record.
bool isBlank(std::string_view fileBytes);

}  // namespace save
