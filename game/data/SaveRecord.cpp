/*
 * Turns the bytes of a save file into a playable record and back into named values. readRecord
 * sorts out empty and blank input first, copies what bytes there are, then has repair bring the
 * fields into range through a Mender that logs each change. The fields() table supplies names and
 * offsets to both the flag pass of repair and to toJson. Integers pass through getInt and setInt,
 * so the layout does not depend on the machine's byte order.
 */
#include "game/data/SaveRecord.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace save {

// A field missing from this table is absent from the JSON, and a flag missing from it is not
// mended. The integer rules are listed separately in repair, so a new integer field needs a line
// there too.
const std::vector<Field>& fields() {
    static const std::vector<Field> kFields = {
        {"diamond", kDiamond, FieldKind::Int, 1},
        {"coin", kCoin, FieldKind::Int, 1},
        {"musicOn", kMusicOn, FieldKind::Flag, 1},
        {"effectOn", kEffectOn, FieldKind::Flag, 1},
        {"princessLv", kPrincessLv, FieldKind::Int, 1},
        {"completeLevel", kCompleteLevel, FieldKind::Int, 1},
        {"maxScore", kMaxScore, FieldKind::Int, 1},
        {"fightPetIds", kFightPetIds, FieldKind::Int, 2},
        {"petIds", kPetIds, FieldKind::Int, 5},
        {"petLv", kPetLv, FieldKind::Int, 5},
        {"levelStarNum", kLevelStarNum, FieldKind::Int, kLevelCount},
        {"princessIds", kPrincessIds, FieldKind::Int, 3},
        {"fightPrincessId", kFightPrincessId, FieldKind::Int, 1},
        {"achieveLv", kAchieveLv, FieldKind::Int, 5},
        {"killNum", kKillNum, FieldKind::Int, 1},
        {"shieldNum", kShieldNum, FieldKind::Int, 1},
        {"skillNum", kSkillNum, FieldKind::Int, 1},
        {"equIds", kEquIds, FieldKind::Int, 5},
        {"equLv", kEquLv, FieldKind::Int, 5},
        {"fightEquId", kFightEquId, FieldKind::Int, 1},
        {"freeLotteryMonth", kFreeLotteryMonth, FieldKind::Int, 1},
        {"freeLotteryDay", kFreeLotteryDay, FieldKind::Int, 1},
        {"isFreeLottery", kIsFreeLottery, FieldKind::Flag, 1},
        {"lotteryCount", kLotteryCount, FieldKind::Int, 1},
        {"hasNewRole", kHasNewRole, FieldKind::Flag, 1},
        {"hasNewPet", kHasNewPet, FieldKind::Flag, 1},
        {"relifeItemNum", kRelifeItemNum, FieldKind::Int, 1},
        {"lastRewardTime", kLastRewardTime, FieldKind::Int, 1},
        {"lastPlayLv", kLastPlayLv, FieldKind::Int, 1},
        {"guideStage", kGuideStage, FieldKind::Int, 1},
        {"guideShieldOver", kGuideShieldOver, FieldKind::Flag, 1},
        {"petFightGuideOver", kPetFightGuideOver, FieldKind::Flag, 1},
        {"fightGuideOver", kFightGuideOver, FieldKind::Flag, 1},
        {"getPetGuideOver", kGetPetGuideOver, FieldKind::Flag, 1},
        {"guideOver", kGuideOver, FieldKind::Flag, 1},
        {"moveRatio", kMoveRatio, FieldKind::Int, 1},
        {"levelRewardGot", kLevelRewardGot, FieldKind::Int, 4},
    };
    return kFields;
}

// Entries are 4 bytes apart: index 2 of petLv starts at 52 + 8 = 60. Neither offset nor index is
// checked, so the caller must stay within the field. Each byte is widened to unsigned before
// shifting, which keeps the top byte out of the sign bit of an int.
std::int32_t SaveRecord::getInt(std::size_t offset, int index) const {
    std::size_t at = offset + static_cast<std::size_t>(index) * 4;
    std::uint32_t v = static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
                      static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
    return static_cast<std::int32_t>(v);
}

// The lowest byte goes first: 1001 is 0x3E9 and is stored as E9 03 00 00.
void SaveRecord::setInt(std::size_t offset, std::int32_t value, int index) {
    std::size_t at = offset + static_cast<std::size_t>(index) * 4;
    auto v = static_cast<std::uint32_t>(value);
    for (int b = 0; b < 4; ++b) bytes[at + static_cast<std::size_t>(b)] = static_cast<std::uint8_t>(v >> (8 * b));
}

// Fields not set here stay zero, which means locked, none or off. Heroine 1001 has to be both
// owned and selected at level 1 or higher, or repair would change a fresh record.
SaveRecord SaveRecord::defaults() {
    SaveRecord r;
    r.setInt(kCoin, 100);
    r.setFlag(kMusicOn, true);
    r.setFlag(kEffectOn, true);
    r.setInt(kPrincessLv, 1);
    r.setInt(kPrincessIds, 1001, 0);
    r.setInt(kFightPrincessId, 1001);
    r.setInt(kShieldNum, 1);
    r.setInt(kMoveRatio, 1);
    return r;
}

bool SaveRecord::isAllZero() const {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

namespace {

// Works directly on the caller's record and note list, so it must not outlive either.
class Mender {
public:
    Mender(SaveRecord& r, std::vector<std::string>& notes) : r_(r), notes_(notes) {}

    void setInt(const char* name, std::size_t offset, int index, int count, std::int32_t to) {
        std::int32_t from = r_.getInt(offset, index);
        // Writing and noting only real changes is what lets an empty note list mean a valid
        // record. A changed array entry reads like "petLv[2] was 15, set to 10".
        if (from == to) return;
        r_.setInt(offset, to, index);
        std::string field = name;
        if (count > 1) field += "[" + std::to_string(index) + "]";
        notes_.push_back(field + " was " + std::to_string(from) + ", set to " + std::to_string(to));
    }
    void clamp(const char* name, std::size_t offset, int count, std::int32_t lo, std::int32_t hi) {
        for (int i = 0; i < count; ++i) setInt(name, offset, i, count, std::clamp(r_.getInt(offset, i), lo, hi));
    }
    void flag(const char* name, std::size_t offset) {
        std::uint8_t b = r_.bytes[offset];
        // getFlag already reads any nonzero byte as on, so setting it to 1 keeps the meaning.
        if (b <= 1) return;
        r_.bytes[offset] = 1;
        notes_.push_back(std::string(name) + " was " + std::to_string(b) + ", set to 1");
    }
    // An owned-id array holds, per slot, 0 or the slot's own id. Any other
    // positive value is read as owned: a damaged file must not take away
    // what the player paid for.
    void ownedIds(const char* name, std::size_t offset, int count, std::int32_t firstId, bool firstAlwaysOwned) {
        for (int i = 0; i < count; ++i) {
            std::int32_t v = r_.getInt(offset, i);
            // No id is negative, so a negative value (erased storage reads
            // as all ones) owns nothing.
            bool owned = v > 0 || (i == 0 && firstAlwaysOwned);
            // A pet slot 2 holding 7 becomes 2003, while one holding -1 becomes 0.
            setInt(name, offset, i, count, owned ? firstId + i : 0);
        }
    }
    // Levels follow ownership: 0 while locked, 1..maxLv once owned.
    void levels(const char* name, std::size_t offset, std::size_t idsOffset, int count, std::int32_t maxLv) {
        for (int i = 0; i < count; ++i) {
            // Any nonzero id counts as owned here, so ownedIds must have run on the id array
            // before this.
            bool owned = r_.getInt(idsOffset, i) != 0;
            std::int32_t v = r_.getInt(offset, i);
            setInt(name, offset, i, count, owned ? std::clamp(v, 1, maxLv) : 0);
        }
    }
    bool owns(std::size_t idsOffset, int count, std::int32_t firstId, std::int32_t id) const {
        // The range test comes first because the id is then used as an index: 2003 with first id
        // 2001 looks at entry 2, while 0 or 9999 never reaches the array.
        return id >= firstId && id < firstId + count && r_.getInt(idsOffset, id - firstId) == id;
    }

private:
    SaveRecord& r_;
    std::vector<std::string>& notes_;
};

}  // namespace

// The order matters: owned ids are mended first, then the levels and selections that depend on
// them. maxScore, the lottery date and lastRewardTime are left alone; the last may rightly be
// negative, as it holds an unsigned time.
std::vector<std::string> SaveRecord::repair() {
    std::vector<std::string> notes;
    Mender m(*this, notes);

    for (const Field& f : fields())
        if (f.kind == FieldKind::Flag) m.flag(f.name, f.offset);

    m.clamp("princessLv", kPrincessLv, 1, 1, kPrincessMaxLv);
    m.clamp("completeLevel", kCompleteLevel, 1, 0, kLevelCount);
    m.clamp("lastPlayLv", kLastPlayLv, 1, 0, kLevelCount);
    m.clamp("levelStarNum", kLevelStarNum, kLevelCount, 0, 3);
    m.clamp("achieveLv", kAchieveLv, 5, 0, kAchieveStages);
    m.clamp("levelRewardGot", kLevelRewardGot, 4, 0, 1);
    // Money and stocks saturate at 0: a negative count would let a player
    // buy on credit and show as a minus sign.
    for (auto [name, offset] : {std::pair{"diamond", kDiamond}, {"coin", kCoin}, {"killNum", kKillNum},
                                {"shieldNum", kShieldNum}, {"skillNum", kSkillNum}, {"lotteryCount", kLotteryCount},
                                {"relifeItemNum", kRelifeItemNum}})
        m.clamp(name, offset, 1, 0, INT32_MAX);
    m.clamp("guideStage", kGuideStage, 1, 0, kGuideStages);
    m.clamp("moveRatio", kMoveRatio, 1, 0, kMoveRatioMax);

    m.ownedIds("princessIds", kPrincessIds, 3, 1001, true);
    // The fallback 1001 is sure to be owned, since the call above forces the first slot.
    if (!m.owns(kPrincessIds, 3, 1001, getInt(kFightPrincessId)))
        m.setInt("fightPrincessId", kFightPrincessId, 0, 1, 1001);

    m.ownedIds("petIds", kPetIds, 5, 2001, false);
    m.levels("petLv", kPetLv, kPetIds, 5, kPetMaxLv);
    // Slot 0 is settled before slot 1 is compared with it, so of a pair 2003, 2003 the first stays
    // and the second becomes 0. Both slots may be 0.
    for (int slot = 0; slot < 2; ++slot) {
        std::int32_t id = getInt(kFightPetIds, slot);
        bool valid = id == 0 || m.owns(kPetIds, 5, 2001, id);
        if (slot == 1 && id != 0 && id == getInt(kFightPetIds, 0)) valid = false;
        if (!valid) m.setInt("fightPetIds", kFightPetIds, slot, 2, 0);
    }

    m.ownedIds("equIds", kEquIds, 5, 8001, false);
    m.levels("equLv", kEquLv, kEquIds, 5, kEquMaxLv);
    std::int32_t equ = getInt(kFightEquId);
    if (equ != 0 && !m.owns(kEquIds, 5, 8001, equ)) m.setInt("fightEquId", kFightEquId, 0, 1, 0);
    return notes;
}

// An empty view also counts as blank, because all_of holds for no elements.
bool isBlank(std::string_view fileBytes) {
    for (char fill : {'\0', '\xff'})
        if (std::all_of(fileBytes.begin(), fileBytes.end(), [fill](char c) { return c == fill; })) return true;
    return false;
}

LoadedRecord readRecord(std::string_view fileBytes) { return readRecord(fileBytes, fileBytes.size()); }

LoadedRecord readRecord(std::string_view fileBytes, std::uint64_t fileSize) {
    LoadedRecord out;
    // This test must precede the blank one, which would accept empty input and then read its first
    // byte for the note. With useDefaults set, the record stays all zeros and the caller has to
    // take SaveRecord::defaults() instead.
    if (fileBytes.empty()) {
        out.notes.push_back(fileSize == 0 ? "is empty; started a new record" : "gave no bytes; started a new record");
        out.useDefaults = true;
        return out;
    }
    if (isBlank(fileBytes)) {
        out.notes.push_back(std::string("holds only ") + (fileBytes[0] == 0 ? "zero" : "0xFF") +
                            " bytes; started a new record");
        out.useDefaults = true;
        return out;
    }
    // The record starts zeroed, so a 300-byte file leaves its last 88 bytes at zero, and repair
    // then lifts fields such as princessLv to their minimum.
    std::copy_n(fileBytes.begin(), std::min(fileBytes.size(), kRecordSize), out.record.bytes.begin());
    // The whole file's size is compared, not the view's length, as the view may hold only the
    // beginning of a long file.
    if (fileSize != kRecordSize) {
        out.damaged = true;
        out.notes.push_back("is " + std::to_string(fileSize) + " bytes, not " + std::to_string(kRecordSize) +
                            (fileSize < kRecordSize ? "; the missing tail reads as zeros"
                                                    : "; only the first 388 are used"));
    }
    for (std::string& note : out.record.repair()) {
        out.damaged = true;
        out.notes.push_back("mended " + note);
    }
    return out;
}

// ordered_json keeps insertion order, so the keys follow the table. Flags come out as true or
// false, and a field with one entry as a plain value.
std::string SaveRecord::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const Field& f : fields()) {
        // The return type is spelled out because the two branches return a bool and an integer.
        // The index is ignored for flags, which all have a count of 1.
        auto value = [&](int i) -> nlohmann::ordered_json {
            if (f.kind == FieldKind::Flag) return getFlag(f.offset);
            return getInt(f.offset, i);
        };
        if (f.count == 1) {
            out[f.name] = value(0);
        } else {
            nlohmann::ordered_json arr = nlohmann::ordered_json::array();
            for (int i = 0; i < f.count; ++i) arr.push_back(value(i));
            out[f.name] = arr;
        }
    }
    return out.dump();
}

}  // namespace save
