// The configuration-table getters of UserDataManager. Content can be wrong;
// the game must not stop over it: every lookup catches the reader's
// out-of-range error, logs it with the file and the id, and answers the
// "missing" value.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "engine/core/Log.h"
#include "game/data/UserDataManager.h"

namespace {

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
    if (i < text.size() && text[i] == '+') ++i;
    float v = 0.0f;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + text.size(), v);
    (void)ptr;
    return ec == std::errc() ? v : 0.0f;
}

void logFailure(const char* file, const char* what, int id, const CSVParser::Error& e) {
    eng::logOnce(std::string(file) + ": " + e.what() + " (" + what + " " + std::to_string(id) + ")");
}

// The first data row from `firstRow` (up to `lastRow`, inclusive, when given)
// whose column 0 reads as id; nullptr (logged once) when none.
const CSVParser::Row* findRow(const CSVParser::Csv& table, const char* file, int id, std::size_t firstRow = 1,
                              std::size_t lastRow = std::numeric_limits<std::size_t>::max()) {
    for (std::size_t r = firstRow; r < table.rowCount() && r <= lastRow; ++r) {
        const CSVParser::Row& row = table.rows[r];
        if (row.size() > 0 && toInt(row.values[0]) == id) return &row;
    }
    eng::logOnce(std::string(file) + ": no row for id " + std::to_string(id));
    return nullptr;
}

int intAt(const CSVParser::Csv& table, const char* file, int id, std::size_t column, std::size_t firstRow = 1) {
    const CSVParser::Row* row = findRow(table, file, id, firstRow);
    if (!row) return 0;
    try {
        return toInt((*row)[column]);
    } catch (const CSVParser::Error& e) {
        logFailure(file, "id", id, e);
        return 0;
    }
}

float floatAt(const CSVParser::Csv& table, const char* file, int id, std::size_t column) {
    const CSVParser::Row* row = findRow(table, file, id);
    if (!row) return 0.0f;
    try {
        return toFloat((*row)[column]);
    } catch (const CSVParser::Error& e) {
        logFailure(file, "id", id, e);
        return 0.0f;
    }
}

}  // namespace

std::vector<std::string> UserDataManager::getEnemyDataById(int id) const {
    std::vector<std::string> out;
    bool found = false;
    for (std::size_t r = 1; r < enemyTable_.rowCount(); ++r) {
        const CSVParser::Row& row = enemyTable_.rows[r];
        if (row.size() == 0 || toInt(row.values[0]) != id) continue;
        found = true;
        out.insert(out.end(), row.values.begin() + 1, row.values.end());
    }
    if (!found) eng::logOnce(std::string(kEnemyFile) + ": no row for id " + std::to_string(id));
    return out;
}

float UserDataManager::getObstacleAttackInterval(int id) const { return floatAt(enemyTable_, kEnemyFile, id, 4); }

int UserDataManager::getItemDataById(int id) const { return intAt(itemTable_, kItemFile, id, 1); }

// The heroine table has a fixed shape: lines 1..3 the heroines, line 4 the
// upgrade prices.
int UserDataManager::getPrincessAttackById(int id) const {
    int level = getPrincessLv();
    try {
        for (std::size_t line = 1; line <= 3; ++line) {
            const CSVParser::Row& row = princessTable_[line];
            if (toInt(row[0]) == id) return toInt(row[static_cast<std::size_t>(std::max(level, 0))]);
        }
    } catch (const CSVParser::Error& e) {
        logFailure(kPrincessFile, "heroine", id, e);
        return 0;
    }
    eng::logOnce(std::string(kPrincessFile) + ": no row for id " + std::to_string(id));
    return 0;
}

int UserDataManager::getPrincessPrice(int id) const {
    try {
        for (std::size_t line = 2; line <= 3; ++line) {
            const CSVParser::Row& row = princessTable_[line];
            if (toInt(row[0]) == id) return toInt(row[11]);
        }
    } catch (const CSVParser::Error& e) {
        logFailure(kPrincessFile, "heroine", id, e);
    }
    return 0;
}

int UserDataManager::getPrincessUpPrice() const {
    int level = getPrincessLv();
    try {
        return toInt(princessTable_[4][static_cast<std::size_t>(std::max(level, 0))]);
    } catch (const CSVParser::Error& e) {
        logFailure(kPrincessFile, "upgrade price at level", level, e);
        return 0;
    }
}

int UserDataManager::getPetPrice(int id) const { return intAt(petTable_, kPetFile, id, 1); }
int UserDataManager::getPetUpPrice(int id) const { return intAt(petTable_, kPetFile, id, 2, 2); }
int UserDataManager::getPetBaseAttack(int id) const { return intAt(petTable_, kPetFile, id, 3); }
int UserDataManager::getPetAttackGrow(int id) const { return intAt(petTable_, kPetFile, id, 4); }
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
    const CSVParser::Row* row = findRow(bossTable_, kBossFile, id);
    if (!row) return {};
    try {
        return (*row)[5];
    } catch (const CSVParser::Error& e) {
        logFailure(kBossFile, "boss", id, e);
        return {};
    }
}
int UserDataManager::getBossUIHP(int id) const { return intAt(bossTable_, kBossFile, id, 6); }
int UserDataManager::getBossUIAtk(int id) const { return intAt(bossTable_, kBossFile, id, 7); }
int UserDataManager::getBossUIDes(int id) const { return intAt(bossTable_, kBossFile, id, 8); }

void UserDataManager::getBossDropData(int id, std::vector<int>& items, std::vector<int>& counts) const {
    for (std::size_t r = 1; r < bossTable_.rowCount(); ++r) {
        const CSVParser::Row& row = bossTable_.rows[r];
        if (row.size() == 0 || toInt(row.values[0]) != id) continue;
        try {
            for (std::size_t column = 10; column <= 12; ++column) {
                const std::string& text = row[column];
                if (text.size() > 4 && text[4] == '|') {
                    items.push_back(toInt(text.substr(0, 4)));
                    counts.push_back(toInt(text.substr(5)));
                } else {
                    items.push_back(0);
                    counts.push_back(0);
                }
            }
        } catch (const CSVParser::Error& e) {
            logFailure(kBossFile, "boss", id, e);
        }
    }
}

std::array<int, 6> UserDataManager::getAchieveData(int i) const {
    try {
        const CSVParser::Row& row = achievementTable_[static_cast<std::size_t>(i) + 1];
        std::array<int, 6> out{};
        for (std::size_t c = 0; c < out.size(); ++c) out[c] = toInt(row[c]);
        return out;
    } catch (const CSVParser::Error& e) {
        logFailure(kAchievementFile, "achievement", i, e);
    }
    // Without its targets an achievement must never pay out.
    constexpr int kUnreachable = std::numeric_limits<int>::max();
    return {i, kUnreachable, kUnreachable, kUnreachable, kUnreachable, kUnreachable};
}

int UserDataManager::getEqumentBaseNum(int id) const { return intAt(equipmentTable_, kEquipmentFile, id, 1); }
int UserDataManager::getEqumentAddNum(int id) const { return intAt(equipmentTable_, kEquipmentFile, id, 2); }
int UserDataManager::getEqumentPrice(int id) const { return intAt(equipmentTable_, kEquipmentFile, id, 3); }

float UserDataManager::getEqumentNum(int id) const {
    const CSVParser::Row* row = findRow(equipmentTable_, kEquipmentFile, id);
    if (!row) return 0.0f;
    try {
        float v = static_cast<float>(toInt((*row)[1]) + toInt((*row)[2]) * getEquLv(id)) / 100.0f;
        return (id == 8002 || id == 8004) ? v : 1.0f + v;
    } catch (const CSVParser::Error& e) {
        logFailure(kEquipmentFile, "equipment", id, e);
        return 0.0f;
    }
}

std::string UserDataManager::getStringTextByKey(const std::string& key) const { return strings_.text(key); }
