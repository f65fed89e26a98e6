// The shipped tables and texts: complete, well formed and loaded without a
// single logged complaint.

#include <cctype>
#include <numeric>
#include <set>

#include "game/data/UserDataManager.h"
#include "tests/game/data/DataFixture.h"

namespace {

// Digits in groups of the given lengths (0 = one or more) joined by '|'.
bool barredNumbers(const std::string& text, std::vector<std::size_t> groups) {
    // Walks the text once. With groups {4, 0}, "3001|12" reads four digits, steps over the bar,
    // reads "12" and ends at the end of the text. "301|12" fails on the first group's length.
    std::size_t at = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Every group after the first needs a bar before it, and the check of the length comes
        // first so the text is not read past its end.
        if (g > 0 && (at >= text.size() || text[at++] != '|')) return false;
        std::size_t start = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        std::size_t length = at - start;
        if (groups[g] == 0 ? length == 0 : length != groups[g]) return false;
    }
    // Anything left over fails, such as a closing bar or a letter after the last digits.
    return at == text.size();
}

class Content : public DataFixture {
protected:
    // A table that does not load fails the test here but is still returned, so callers that index
    // rows check the row count or loop up to it.
    static CSVParser::Csv table(const std::string& name) {
        CSVParser::Csv csv("data/" + name);
        EXPECT_TRUE(csv.errorText.empty()) << name << ": " << csv.errorText;
        return csv;
    }
    // Row 0 is the heading and is skipped. A set folds repeated ids together, so a duplicate row
    // does not show here. An id that is not a number makes stoi throw, which fails the test.
    static std::set<int> ids(const CSVParser::Csv& csv) {
        std::set<int> out;
        for (std::size_t r = 1; r < csv.rowCount(); ++r) out.insert(std::stoi(csv[r][0]));
        return out;
    }
    // Both ends are included: range(6000, 6013) holds 14 ids.
    static std::set<int> range(int from, int to) {
        std::set<int> out;
        for (int i = from; i <= to; ++i) out.insert(i);
        return out;
    }
    static int count(const std::string& text, const std::string& needle) {
        int n = 0;
        for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
        return n;
    }
};

TEST_F(Content, EveryTableLoadsWithoutAComplaint) {
    UserDataManager data;
    data.loadUserData();
    EXPECT_EQ(allLog(), "");
}

TEST_F(Content, TablesUseCrLfLineEnds) {
    for (const char* name : {"enemy.csv", "item.csv", "princess.csv", "pet.csv", "boss.csv", "achievement.csv",
                             "equment.csv", "lottery.csv"}) {
        std::string bytes = readFile(std::string(VELMORA_SOURCE_DIR) + "/assets/data/" + name);
        ASSERT_FALSE(bytes.empty()) << name;
        // Every line feed needs a carriage return right before it. The i > 0 part also fails a
        // file that begins with a line feed.
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i] == '\n') {
                ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << " byte " << i;
            }
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
    }
}

TEST_F(Content, EnemyTableHoldsEveryKindWithWellShapedDrops) {
    CSVParser::Csv csv = table("enemy.csv");
    // The three ranges give 19, 8 and 7 ids, 34 in all. With the heading the table must then have
    // 35 rows, which is what catches an id listed twice.
    std::set<int> expected = range(3001, 3019);
    expected.merge(range(3101, 3108));
    expected.merge(range(5001, 5007));
    EXPECT_EQ(ids(csv), expected);
    EXPECT_EQ(csv.rowCount(), expected.size() + 1) << "one row per id";
    for (std::size_t r = 1; r < csv.rowCount(); ++r) {
        const auto& row = csv[r];
        ASSERT_EQ(row.size(), 7u) << row[0];
        const std::string& text = row[6];
        // Only text with a bar after its first four characters is checked as a drop, for example
        // "6001|0000|050|2". It holds an item, another item or 0, a three-digit number and a
        // number of any length. Other text in this column is let through.
        if (text.size() > 4 && text[4] == '|') {
            EXPECT_TRUE(barredNumbers(text, {4, 4, 3, 0})) << row[0] << ": " << text;
            int item = std::stoi(text.substr(0, 4));
            int alt = std::stoi(text.substr(5, 4));
            EXPECT_TRUE(item >= 6000 && item <= 6013) << row[0];
            EXPECT_TRUE(alt == 0 || (alt >= 6000 && alt <= 6013)) << row[0];
        }
        // The ids from 5001 to 5007 may have zero in this column, all the others need more.
        if (std::stoi(row[0]) < 5000) {
            EXPECT_GT(std::stoi(row[2]), 0) << row[0];
        }
    }
}

TEST_F(Content, ItemPetEquipmentAndBossTablesAreComplete) {
    EXPECT_EQ(ids(table("item.csv")), range(6000, 6013));
    CSVParser::Csv pets = table("pet.csv");
    EXPECT_EQ(ids(pets), range(2001, 2005));
    for (std::size_t r = 1; r < pets.rowCount(); ++r) EXPECT_EQ(pets[r].size(), 7u);
    CSVParser::Csv equ = table("equment.csv");
    EXPECT_EQ(ids(equ), range(8001, 8005));
    for (std::size_t r = 1; r < equ.rowCount(); ++r) EXPECT_EQ(equ[r].size(), 4u);

    CSVParser::Csv bosses = table("boss.csv");
    EXPECT_EQ(ids(bosses), range(4001, 4005));
    for (std::size_t r = 1; r < bosses.rowCount(); ++r) {
        ASSERT_EQ(bosses[r].size(), 13u);
        // The last three columns each hold a four-digit number, a bar and a number of any length.
        for (std::size_t c = 10; c <= 12; ++c) EXPECT_TRUE(barredNumbers(bosses[r][c], {4, 0})) << bosses[r][c];
    }
}

TEST_F(Content, HeroineTableHasFiveLinesAndRisingDamage) {
    CSVParser::Csv csv = table("princess.csv");
    ASSERT_EQ(csv.rowCount(), 5u);
    for (std::size_t line = 1; line <= 3; ++line) {
        ASSERT_EQ(csv[line].size(), 12u);
        EXPECT_EQ(std::stoi(csv[line][0]), 1000 + static_cast<int>(line));
        for (std::size_t lv = 2; lv <= 10; ++lv) EXPECT_GT(std::stoi(csv[line][lv]), std::stoi(csv[line][lv - 1]));
    }
    ASSERT_GE(csv[4].size(), 11u);
    for (std::size_t lv = 1; lv <= 9; ++lv) EXPECT_GT(std::stoi(csv[4][lv]), 0);
}

TEST_F(Content, AchievementTargetsRise) {
    CSVParser::Csv csv = table("achievement.csv");
    ASSERT_EQ(csv.rowCount(), 6u);
    for (std::size_t i = 1; i <= 5; ++i) {
        ASSERT_EQ(csv[i].size(), 6u);
        // The ids start at 0 while the rows start at 1 after the heading, so row 1 holds id 0 and
        // row 5 holds id 4.
        EXPECT_EQ(std::stoi(csv[i][0]), static_cast<int>(i) - 1);
        for (std::size_t s = 2; s <= 5; ++s) EXPECT_GT(std::stoi(csv[i][s]), std::stoi(csv[i][s - 1]));
    }
}

TEST_F(Content, LotteryHasEightSegmentsWeighingOneHundred) {
    CSVParser::Csv csv = table("lottery.csv");
    ASSERT_EQ(csv.rowCount(), 9u);
    const std::set<int> valid = {6000, 6001, 6002, 6003, 6004, 6008, 6010, 8001, 8002, 8003, 8004, 8005};
    int total = 0;
    for (std::size_t k = 1; k <= 8; ++k) {
        ASSERT_EQ(csv[k].size(), 4u);
        EXPECT_TRUE(valid.count(std::stoi(csv[k][1]))) << "segment " << k;
        EXPECT_GT(std::stoi(csv[k][2]), 0);
        // Column 3 is the weight. The eight weights must add up to exactly 100, so raising one
        // means lowering another.
        total += std::stoi(csv[k][3]);
    }
    EXPECT_EQ(total, 100);
    // A fixed place, not just a fixed set: moving the rows about breaks this even when the weights
    // still fit.
    int fifth = std::stoi(csv[5][1]);
    EXPECT_TRUE(fifth >= 8001 && fifth <= 8005) << "segment 5 is the equipment segment";
}

TEST_F(Content, StringTableHoldsEveryKeyWithItsNumberSlot) {
    UserDataManager data;
    data.loadUserData();
    // key -> number of "%d" the game fills in.
    std::vector<std::pair<std::string, int>> keys;
    // Tips 6 and 10 are left out because they take a number and are added below with one slot
    // each.
    for (int i : {1, 2, 3, 4, 5, 8, 9}) keys.emplace_back("tip_str_[" + std::to_string(i) + "]", 0);
    keys.emplace_back("tip_str_[6]", 1);
    keys.emplace_back("tip_str_[10]", 1);
    for (int i = 0; i <= 8; ++i) keys.emplace_back("guide_str_[" + std::to_string(i) + "]", 0);
    for (int id = 1001; id <= 1003; ++id) keys.emplace_back("role_des_[" + std::to_string(id) + "]", 0);
    for (int id = 2001; id <= 2005; ++id) keys.emplace_back("pet_des_[" + std::to_string(id) + "]", 0);
    // Each item text is needed under two keys, its short index and its full id: item 3 is both
    // "item_des_[3]" and "item_des_[6003]".
    for (int i = 0; i <= 13; ++i) {
        keys.emplace_back("item_des_[" + std::to_string(i) + "]", 1);
        keys.emplace_back("item_des_[" + std::to_string(6000 + i) + "]", 1);
    }
    for (int id = 8001; id <= 8005; ++id) {
        keys.emplace_back("equ_des_[" + std::to_string(id) + "]_1", 1);
        keys.emplace_back("equ_des_[" + std::to_string(id) + "]_2", 1);
    }
    for (int i = 0; i <= 4; ++i) keys.emplace_back("achieve_des_[" + std::to_string(i) + "]", 1);
    for (const auto& [key, slots] : keys) {
        std::string text = data.getStringTextByKey(key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_EQ(count(text, "%d"), slots) << key << ": " << text;
        // Besides "%d" only plain percent signs ("+5%"), nothing that reads as a format.
        for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
            // A percent sign at the very end counts as followed by a space, so "+5%" passes. A
            // doubled sign or one before a letter other than d fails.
            char next = at + 1 < text.size() ? text[at + 1] : ' ';
            // The cast matters for text beyond ASCII, since isalpha must not be given a negative
            // char.
            bool plain = next != '%' && !std::isalpha(static_cast<unsigned char>(next));
            EXPECT_TRUE(next == 'd' || plain) << key << ": " << text;
            if (next == 'd') ++at;
        }
    }
    EXPECT_EQ(allLog(), "");
}

}  // namespace
