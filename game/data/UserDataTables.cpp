// The configuration-table getters of UserDataManager. Content can be wrong;
// the game must not stop over it: every lookup catches the reader's
// out-of-range error, logs it with the file and the id, and answers the
// "missing" value.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "engine/core/Log.h"
#include "game/data/UserDataManager.h"

namespace {

// These names only label log messages. The files are opened by loadTables(), which spells the same
// paths itself, so a renamed file must be changed in both places.
constexpr const char* kEnemyFile = "data/enemy.csv";
constexpr const char* kItemFile = "data/item.csv";
constexpr const char* kPrincessFile = "data/princess.csv";
constexpr const char* kPetFile = "data/pet.csv";
constexpr const char* kBossFile = "data/boss.csv";
constexpr const char* kAchievementFile = "data/achievement.csv";
constexpr const char* kEquipmentFile = "data/equment.csv";

// Leading-integer reading: optional spaces and sign, then digits; anything
// else reads as 0, and numbers too large for an int stop at its limits.
int toInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        v = v * 10 + (text[i] - '0');
        if (v > std::numeric_limits<int>::max()) {
            // Tested after each digit, so the 64-bit v cannot overflow however long the number is.
            // A negative number may go one further, as the lowest int lies one beyond the highest:
            // "-3000000000" reads as -2147483648.
            v = static_cast<long long>(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
            break;
        }
    }
    return static_cast<int>(negative ? -v : v);
}

// Leading-decimal reading, independent of the process locale.
float toFloat(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // std::from_chars() accepts neither leading spaces nor a plus sign, so both are stepped over
    // here, while a minus is left for it to read.
    if (i < text.size() && text[i] == '+') ++i;
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    (void)ptr;
    // Text after the number is ignored, so "1.5s" gives 1.5. A number outside the range of float
    // counts as a failure and reads as 0.
    return ec == std::errc() ? v : 0.0f;
}

void logFailure(const char* file, const char* what, int id, const CSVParser::Error& e) {
    eng::logOnce(std::string(file) + ": " + e.what() + " (" + what + " " + std::to_string(id) + ")");
}

// "file:line:column" of a cell, counted from 1 as an editor shows them.
std::string place(const char* file, std::size_t row, std::size_t column) {
    // Row 4, column 2 of the boss table shows as "data/boss.csv:5:3".
    return std::string(file) + ":" + std::to_string(row + 1) + ":" + std::to_string(column + 1);
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // The view still points into the caller's text and must not outlive it.
    return text;
}

bool isWholeNumber(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    // Stricter than toInt(): "12a" reads as 12 there but fails here, which is how intCell() knows
    // what to log. An empty cell or a lone sign fails as well.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isDecimal(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The number must reach the end of the trimmed text: "0.5" passes, while "0.5x" stops early
    // and fails.
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// Content mistakes are logged once per cell, however often the cell is
// read (some are read every frame), and the value reads as it always has.
void logUnreadable(const char* file, std::size_t row, std::size_t column, const std::string& text,
                   const char* kind, const std::string& readAs) {
    eng::logOnce(place(file, row, column) + ": " + eng::quoted(text) + " is not " + kind + "; read as " + readAs);
}

// The text of a cell; nullptr, logged with its place, when the row is too
// short to have it. A row past the end throws the reader's error.
const std::string* cellText(const CSVParser::Csv& table, const char* file, std::size_t row, std::size_t column,
                            const char* what, int id) {
    const CSVParser::Row& r = table[row];
    if (column < r.size()) return &r.values[column];
    eng::logOnce(place(file, row, column) + ": " + CSVParser::kNoSuchValue + ", the line has " +
                 std::to_string(r.size()) + " values (" + what + " " + std::to_string(id) + "); read as 0");
    return nullptr;
}

int intCell(const CSVParser::Csv& table, const char* file, std::size_t row, std::size_t column, const char* what,
            int id) {
    // May throw when the row does not exist. Rows from findRow() do exist, so intAt() and
    // floatAt() need no try; callers that pass fixed line numbers must catch the error.
    const std::string* text = cellText(table, file, row, column, what, id);
    if (!text) return 0;
    int v = toInt(*text);
    if (!isWholeNumber(*text)) logUnreadable(file, row, column, *text, "a whole number", std::to_string(v));
    return v;
}

float floatCell(const CSVParser::Csv& table, const char* file, std::size_t row, std::size_t column,
                const char* what, int id) {
    const std::string* text = cellText(table, file, row, column, what, id);
    if (!text) return 0.0f;
    float v = toFloat(*text);
    if (!isDecimal(*text)) logUnreadable(file, row, column, *text, "a number", std::to_string(v));
    return v;
}

// The index of the first data row from `firstRow` (up to `lastRow`,
// inclusive, when given) whose column 0 reads as id; 0 (logged once) when
// none, since row 0 is the header.
std::size_t findRow(const CSVParser::Csv& table, const char* file, int id, std::size_t firstRow = 1,
                    std::size_t lastRow = std::numeric_limits<std::size_t>::max()) {
    // firstRow must be at least 1: a match in row 0 could not be told from the 0 that means none.
    for (std::size_t r = firstRow; r < table.rowCount() && r <= lastRow; ++r) {
        const CSVParser::Row& row = table.rows[r];
        // An empty line has no column 0 to read.
        if (row.size() == 0) continue;
        int rowId = toInt(row.values[0]);
        if (!isWholeNumber(row.values[0]))
            logUnreadable(file, r, 0, row.values[0], "a whole number", std::to_string(rowId));
        // The first match wins, so a later row with the same id is not seen here, while
        // getEnemyDataById() joins them all.
        if (rowId == id) return r;
    }
    eng::logOnce(std::string(file) + ": no row for id " + std::to_string(id));
    return 0;
}

int intAt(const CSVParser::Csv& table, const char* file, int id, std::size_t column, std::size_t firstRow = 1) {
    std::size_t row = findRow(table, file, id, firstRow);
    // Stops at 0, so the header is not read as data.
    return row == 0 ? 0 : intCell(table, file, row, column, "id", id);
}

float floatAt(const CSVParser::Csv& table, const char* file, int id, std::size_t column) {
    std::size_t row = findRow(table, file, id);
    return row == 0 ? 0.0f : floatCell(table, file, row, column, "id", id);
}

}  // namespace

std::vector<std::string> UserDataManager::getEnemyDataById(int id) const {
    std::vector<std::string> out;
    // Kept apart from out.empty(): a row that holds nothing but the id adds no values, yet it is
    // not missing.
    bool found = false;
    for (std::size_t r = 1; r < enemyTable_.rowCount(); ++r) {
        const CSVParser::Row& row = enemyTable_.rows[r];
        if (row.size() == 0 || toInt(row.values[0]) != id) continue;
        found = true;
        // An id may stand on several lines, so the loop runs to the end and joins their values in
        // file order without the id: "7,a,b" and "7,c,d" give a, b, c, d.
        out.insert(out.end(), row.values.begin() + 1, row.values.end());
    }
    if (!found) eng::logOnce(std::string(kEnemyFile) + ": no row for id " + std::to_string(id));
    return out;
}

// Column 4 of the row is index 3 in the list from getEnemyDataById(), which leaves out the id.
float UserDataManager::getObstacleAttackInterval(int id) const { return floatAt(enemyTable_, kEnemyFile, id, 4); }

int UserDataManager::getItemDataById(int id) const { return intAt(itemTable_, kItemFile, id, 1); }

// The heroine table has a fixed shape: lines 1..3 the heroines, line 4 the
// upgrade prices.
int UserDataManager::getPrincessAttackById(int id) const { return getPrincessAttackById(id, getPrincessLv()); }

int UserDataManager::getPrincessAttackById(int id, int level) const {
    try {
        // The level is used as the column, so level 3 reads column 3. It must be 1 or more to
        // reach an attack value, because column 0 holds the id.
        for (std::size_t line = 1; line <= 3; ++line) {
            if (intCell(princessTable_, kPrincessFile, line, 0, "heroine", id) == id)
                return intCell(princessTable_, kPrincessFile, line, static_cast<std::size_t>(std::max(level, 0)),
                               "heroine", id);
        }
    } catch (const CSVParser::Error& e) {
        logFailure(kPrincessFile, "heroine", id, e);
        return 0;
    }
    // Reached when all three lines exist and none has the id; a table with too few lines ends in
    // the catch above.
    eng::logOnce(std::string(kPrincessFile) + ": no row for id " + std::to_string(id));
    return 0;
}

int UserDataManager::getPrincessPrice(int id) const {
    try {
        for (std::size_t line = 2; line <= 3; ++line) {
            if (intCell(princessTable_, kPrincessFile, line, 0, "heroine", id) == id)
                return intCell(princessTable_, kPrincessFile, line, 11, "heroine", id);
        }
    } catch (const CSVParser::Error& e) {
        logFailure(kPrincessFile, "heroine", id, e);
    }
    return 0;
}

int UserDataManager::getPrincessUpPrice() const { return getPrincessUpPrice(getPrincessLv()); }

int UserDataManager::getPrincessUpPrice(int level) const {
    try {
        // The level picks the column and also takes the place of the id in the log text. A
        // negative one is raised to 0, since the cast would turn it into a huge column.
        return intCell(princessTable_, kPrincessFile, 4, static_cast<std::size_t>(std::max(level, 0)),
                       "upgrade price at level", level);
    } catch (const CSVParser::Error& e) {
        logFailure(kPrincessFile, "upgrade price at level", level, e);
        return 0;
    }
}

int UserDataManager::getPetPrice(int id) const { return intAt(petTable_, kPetFile, id, 1); }
// The last argument starts the search at row 2, so a pet listed in row 1 is not found and answers
// 0.
int UserDataManager::getPetUpPrice(int id) const { return intAt(petTable_, kPetFile, id, 2, 2); }
int UserDataManager::getPetBaseAttack(int id) const { return intAt(petTable_, kPetFile, id, 3); }
int UserDataManager::getPetAttackGrow(int id) const { return intAt(petTable_, kPetFile, id, 4); }
// Level 1 has the base value alone: base 20 and growth 5 at level 4 give 20 + 5 * 3 = 35. The pet
// should be unlocked, as level 0 would take one growth step off the base.
int UserDataManager::getPetAttack(int id) const {
    return getPetBaseAttack(id) + getPetAttackGrow(id) * (getPetLv(id) - 1);
}
float UserDataManager::getPetAttackInterval(int id) const { return floatAt(petTable_, kPetFile, id, 5); }
int UserDataManager::getPetAttackRang(int id) const { return intAt(petTable_, kPetFile, id, 6); }

int UserDataManager::getBossHp(int id) const { return intAt(bossTable_, kBossFile, id, 1); }
int UserDataManager::getBossAttack(int id) const { return intAt(bossTable_, kBossFile, id, 2); }
int UserDataManager::getBossDef(int id) const { return intAt(bossTable_, kBossFile, id, 3); }
int UserDataManager::getBossMoveSpeed(int id) const { return intAt(bossTable_, kBossFile, id, 9); }
std::string UserDataManager::getBossCombat(int id) const {
    std::size_t row = findRow(bossTable_, kBossFile, id);
    if (row == 0) return {};
    // The row is known to exist, so what can throw here is a row with fewer than six values.
    try {
        return bossTable_[row][5];
    } catch (const CSVParser::Error& e) {
        logFailure(kBossFile, "boss", id, e);
        return {};
    }
}
int UserDataManager::getBossUIHP(int id) const { return intAt(bossTable_, kBossFile, id, 6); }
int UserDataManager::getBossUIAtk(int id) const { return intAt(bossTable_, kBossFile, id, 7); }
int UserDataManager::getBossUIDes(int id) const { return intAt(bossTable_, kBossFile, id, 8); }

void UserDataManager::getBossDropData(int id, std::vector<int>& items, std::vector<int>& counts) const {
    // Appends to both lists without clearing them, so callers pass empty ones. An unknown id
    // leaves them as they were and logs nothing.
    for (std::size_t r = 1; r < bossTable_.rowCount(); ++r) {
        const CSVParser::Row& row = bossTable_.rows[r];
        if (row.size() == 0 || toInt(row.values[0]) != id) continue;
        try {
            for (std::size_t column = 10; column <= 12; ++column) {
                const std::string& text = row[column];
                // A drop is a four-character item id, a bar and a count: "3001|2" gives item 3001
                // twice. Any other text adds a pair of zeros, so the position in the lists still
                // tells the column.
                if (text.size() > 4 && text[4] == '|') {
                    items.push_back(toInt(text.substr(0, 4)));
                    counts.push_back(toInt(text.substr(5)));
                } else {
                    items.push_back(0);
                    counts.push_back(0);
                }
            }
        } catch (const CSVParser::Error& e) {
            // The error comes from row[column], before either list has grown, so both keep the
            // same length and the pairs already read stay.
            logFailure(kBossFile, "boss", id, e);
        }
    }
}

std::array<int, 6> UserDataManager::getAchieveData(int i) const {
    try {
        std::array<int, 6> out{};
        std::size_t line = static_cast<std::size_t>(i) + 1;
        // A short line has no targets at all.
        if (cellText(achievementTable_, kAchievementFile, line, out.size() - 1, "achievement", i)) {
            // The last column was found above, so the ones before it exist too.
            for (std::size_t c = 0; c < out.size(); ++c)
                out[c] = intCell(achievementTable_, kAchievementFile, line, c, "achievement", i);
            return out;
        }
    } catch (const CSVParser::Error& e) {
        logFailure(kAchievementFile, "achievement", i, e);
    }
    // Without its targets an achievement must never pay out.
    constexpr int kUnreachable = std::numeric_limits<int>::max();
    // A short line and a missing one both end here; i stands in for the id in column 0.
    return {i, kUnreachable, kUnreachable, kUnreachable, kUnreachable, kUnreachable};
}

int UserDataManager::getEqumentBaseNum(int id) const { return intAt(equipmentTable_, kEquipmentFile, id, 1); }
int UserDataManager::getEqumentAddNum(int id) const { return intAt(equipmentTable_, kEquipmentFile, id, 2); }
int UserDataManager::getEqumentPrice(int id) const { return intAt(equipmentTable_, kEquipmentFile, id, 3); }

float UserDataManager::getEqumentNum(int id) const {
    std::size_t row = findRow(equipmentTable_, kEquipmentFile, id);
    if (row == 0) return 0.0f;
    // Asks for the rightmost cell needed first, so a short row answers 0 instead of a value worked
    // out from half its numbers.
    if (!cellText(equipmentTable_, kEquipmentFile, row, 2, "equipment", id)) return 0.0f;
    int base = intCell(equipmentTable_, kEquipmentFile, row, 1, "equipment", id);
    int add = intCell(equipmentTable_, kEquipmentFile, row, 2, "equipment", id);
    // The table counts in hundredths, and the cast before the division keeps the fraction. Base 10
    // and step 5 at level 2 give 20 / 100 = 0.2: equipment 8002 and 8004 answer 0.2, the others
    // 1.2.
    float v = static_cast<float>(base + add * getEquLv(id)) / 100.0f;
    return (id == 8002 || id == 8004) ? v : 1.0f + v;
}

// The texts come in with loadUserData(); on a manager that has not loaded yet, each key counts as
// missing.
std::string UserDataManager::getStringTextByKey(const std::string& key) const { return strings_.text(key); }
