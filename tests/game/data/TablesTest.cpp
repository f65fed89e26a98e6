/*
 * Checks how UserDataManager reads its CSV tables and its string table, and how it reports rows
 * and cells that are absent or unreadable. The fixture writes small assets with deliberate gaps
 * and loads them; a test that needs other content rewrites a file and loads again, since the
 * tables are read at load time. Getters answer with a fallback such as 0 or empty text, and the
 * tests look for the matching log line beside it. The closing suite covers fillNumber, which puts
 * a number into such a text.
 */
#include <climits>
#include <functional>

#include "tests/game/data/DataFixture.h"

namespace {

// Small tables of known numbers, so the getters are checked against values
// that do not move when the game is rebalanced.
class Tables : public DataFixture {
protected:
    // The order matters: the base set-up runs first, the switch to own assets comes before any
    // file is written, and loading comes last so that it finds them all.
    void SetUp() override {
        DataFixture::SetUp();
        useOwnAssets();
        // The rows end in CRLF because the parser reports LF-only files as an error. Id 3005
        // appears twice and 5006 stops after two cells, for the tests of duplicate and short rows.
        writeAsset("data/enemy.csv",
                   "id,model,hp,name,interval,score,drop\r\n"
                   "3001,3001,30,bat,0,10,6000|0000|030|1\r\n"
                   "3005,3005,150,beetle,0,40,6001|6000|010|3\r\n"
                   "3005,3099,1,copy,0,1,0\r\n"
                   "5007,5007,1,turret,2.5,0,0\r\n"
                   "5006,5006\r\n");
        writeAsset("data/item.csv", "id,value\r\n6002,7\r\n6003,12abc\r\n6004,x\r\n6005,-4\r\n");
        // The row with id 0 holds the upgrade price for each heroine level, while the other rows
        // hold attack by level with the purchase price last.
        writeAsset("data/princess.csv",
                   "id,1,2,3,4,5,6,7,8,9,10,price\r\n"
                   "1001,10,11,12,13,14,15,16,17,18,19,999\r\n"
                   "1002,20,21,22,23,24,25,26,27,28,29,400\r\n"
                   "1003,30,31,32,33,34,35,36,37,38,39,800\r\n"
                   "0,100,200,300,400,500,600,700,800,900,999999\r\n");
        writeAsset("data/pet.csv",
                   "id,price,up,attack,grow,interval,range\r\n"
                   "2001,60,100,20,5,1.5,250\r\n"
                   "2002,200,150,1,1\r\n");
        // Boss 4002 has a single drop cell where 4001 has three, so the drop reader meets missing
        // cells.
        writeAsset("data/boss.csv",
                   "id,hp,atk,def,x,combat,uihp,uiatk,uides,speed,d1,d2,d3\r\n"
                   "4001,4000,10,3,x,strong,2,3,4,5,6001|5,0,6003|12\r\n"
                   "4002,6000,15,0,x,c,3,3,2,3,6002|6\r\n");
        writeAsset("data/achievement.csv",
                   "id,s1,s2,s3,s4,s5\r\n0,3,8,16,24,40\r\n1,2,4,6,8,10\r\n2,100,300,500,800,1000\r\n"
                   "3,2,4,6,8,10\r\n4,10,30,60,90,120\r\n");
        writeAsset("data/equment.csv", "id,base,add,price\r\n8001,10,2,50\r\n8002,10,2,60\r\n8004,20,5,70\r\n");
        writeAsset("data/string.xml",
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                   "<key>tip_str_[10]</key><string>Complete level %d to open this chest.</string>\n"
                   "<key>role_des_[1001]</key><string>Aria &amp; the sky</string>\n"
                   "</dict></plist>\n");
        data.loadUserData();
    }
    UserDataManager data;
};

TEST_F(Tables, EnemyRowsAreScannedWhole) {
    EXPECT_EQ(data.getEnemyDataById(3001),
              (std::vector<std::string>{"3001", "30", "bat", "0", "10", "6000|0000|030|1"}));
    // The scan does not stop at the first match. Each row gives six of its seven cells, as one of
    // the two leading id cells is left out, so two rows make 12.
    EXPECT_EQ(data.getEnemyDataById(3005).size(), 12u) << "both rows of 3005";
    EXPECT_TRUE(data.getEnemyDataById(3333).empty());
    EXPECT_TRUE(logged("data/enemy.csv: no row for id 3333"));
    EXPECT_FLOAT_EQ(data.getObstacleAttackInterval(5007), 2.5f);
}

// Every unreadable cell is named by file:line:column, once however often it
// is read, and reads as it always has, so the game plays on.
TEST_F(Tables, UnreadableCellsAreLoggedOnceByPlaceAndReadAsBefore) {
    struct Case {
        std::function<float()> read;
        float value;
        // The exact log line expected; empty means that the read must log nothing.
        std::string line;
    };
    const Case cases[] = {
        {[&] { return data.getObstacleAttackInterval(5006); }, 0.0f,
         "data/enemy.csv:6:5: can't return this value (doesn't exist), the line has 2 values (id 5006); read as 0"},
        {[&] { return static_cast<float>(data.getPetAttackRang(2002)); }, 0.0f,
         "data/pet.csv:3:7: can't return this value (doesn't exist), the line has 5 values (id 2002); read as 0"},
        {[&] { return static_cast<float>(data.getItemDataById(6003)); }, 12.0f,
         "data/item.csv:3:2: \"12abc\" is not a whole number; read as 12"},
        {[&] { return static_cast<float>(data.getItemDataById(6004)); }, 0.0f,
         "data/item.csv:4:2: \"x\" is not a whole number; read as 0"},
        {[&] { return static_cast<float>(data.getBossUIDes(4002)); }, 2.0f, ""},  // a readable cell logs nothing
    };
    for (const Case& c : cases) {
        logLines_.clear();
        // Repeated reads stand for a getter called on every frame: the value must stay the same
        // while the log gains one line at most.
        for (int frame = 0; frame < 3; ++frame) EXPECT_FLOAT_EQ(c.read(), c.value) << c.line;
        if (c.line.empty()) {
            EXPECT_TRUE(logLines_.empty()) << allLog();
        } else {
            EXPECT_EQ(logLines_, std::vector<std::string>{c.line});
        }
    }
}

TEST_F(Tables, NumbersReadAsLeadingIntegers) {
    EXPECT_EQ(data.getItemDataById(6002), 7);
    EXPECT_EQ(data.getItemDataById(6005), -4);
    EXPECT_EQ(data.getItemDataById(6099), 0);
}

TEST_F(Tables, HeroineTableLines) {
    EXPECT_EQ(data.getPrincessPrice(1001), 0) << "line 1 is never searched for a price";
    EXPECT_EQ(data.getPrincessPrice(1002), 400);
    EXPECT_EQ(data.getPrincessPrice(1003), 800);
    // At the starting level 1 the attack comes from the first number after the id. After
    // setPrincessLv(3) it is the third, 12 for heroine 1001, and the upgrade price is the third
    // number of the id 0 row, 300.
    EXPECT_EQ(data.getPrincessAttackById(1002), 20);
    data.setPrincessLv(3);
    EXPECT_EQ(data.getPrincessAttackById(1001), 12);
    EXPECT_EQ(data.getPrincessAttackById(1003), 32);
    EXPECT_EQ(data.getPrincessUpPrice(), 300);
    EXPECT_EQ(data.getPrincessAttackById(1004), 0);
}

TEST_F(Tables, AShortHeroineTableFailsInAnOrderlyWay) {
    writeAsset("data/princess.csv", "id,1,2\r\n1001,10,11\r\n");
    // The tables were already read in SetUp, so the shorter file has no effect until it is loaded
    // again.
    data.loadUserData();
    EXPECT_EQ(data.getPrincessPrice(1003), 0);
    EXPECT_EQ(data.getPrincessUpPrice(), 0);
    EXPECT_TRUE(logged("data/princess.csv: can't return this row (doesn't exist)")) << allLog();
}

TEST_F(Tables, PetAttackGrowsFromItsBase) {
    data.unlockPet(2001);
    EXPECT_EQ(data.getPetAttack(2001), 20);
    data.setPetLv(2001, 10);
    // Growth counts from level 1, which has the plain base, so level 10 adds nine steps: 20 + 9 *
    // 5 = 65.
    EXPECT_EQ(data.getPetAttack(2001), 20 + 9 * 5);
    EXPECT_EQ(data.getPetPrice(2001), 60);
    EXPECT_FLOAT_EQ(data.getPetAttackInterval(2001), 1.5f);
    EXPECT_EQ(data.getPetUpPrice(2002), 150);
    EXPECT_EQ(data.getPetUpPrice(2001), 0) << "the upgrade price is looked for from row 2";
}

TEST_F(Tables, BossValuesAndDrops) {
    EXPECT_EQ(data.getBossHp(4001), 4000);
    EXPECT_EQ(data.getBossAttack(4001), 10);
    EXPECT_EQ(data.getBossDef(4001), 3);
    EXPECT_EQ(data.getBossCombat(4001), "strong");
    EXPECT_EQ(data.getBossUIHP(4001), 2);
    EXPECT_EQ(data.getBossUIAtk(4001), 3);
    EXPECT_EQ(data.getBossUIDes(4001), 4);
    EXPECT_EQ(data.getBossMoveSpeed(4001), 5);
    std::vector<int> items, counts;
    data.getBossDropData(4001, items, counts);
    // A cell such as "6001|5" splits into item and count. The bare "0" still yields an entry of 0
    // and 0, which keeps both lists in step with the three columns.
    EXPECT_EQ(items, (std::vector<int>{6001, 0, 6003}));
    EXPECT_EQ(counts, (std::vector<int>{5, 0, 12}));

    // Emptied so that the single 6002 below can have come from this call alone. The absent second
    // cell ends the list instead of adding zeros.
    items.clear();
    counts.clear();
    data.getBossDropData(4002, items, counts);
    EXPECT_EQ(items, (std::vector<int>{6002}));
    EXPECT_TRUE(logged("data/boss.csv: can't return this value (doesn't exist) (boss 4002)"));
    items.clear();
    data.getBossDropData(4009, items, counts);
    EXPECT_TRUE(items.empty());
}

TEST_F(Tables, EquipmentValue) {
    data.unlockEqu(8001);
    data.unlockEqu(8002);
    EXPECT_NEAR(data.getEqumentNum(8002), 0.12f, 1e-6);
    // Value is (base + add * level) / 100, and 8001 alone is given as a multiplier with 1 added:
    // (10 + 2 * 1) / 100 = 0.12 becomes 1.12. Two upgrades bring 8004 to level 3, so (20 + 5 * 3)
    // / 100 = 0.35.
    EXPECT_NEAR(data.getEqumentNum(8001), 1.12f, 1e-6);
    data.unlockEqu(8004);
    data.upgradeEquLv(8004);
    data.upgradeEquLv(8004);
    EXPECT_NEAR(data.getEqumentNum(8004), 0.35f, 1e-6);
    EXPECT_FLOAT_EQ(data.getEqumentNum(8005), 0.0f);
    EXPECT_EQ(data.getEqumentPrice(8002), 60);
    EXPECT_EQ(data.getEqumentBaseNum(8004), 20);
    EXPECT_EQ(data.getEqumentAddNum(8004), 5);
}

TEST_F(Tables, AchievementRows) {
    // The id stays in front, so the thresholds of the five stages are at indexes 1 to 5.
    EXPECT_EQ(data.getAchieveData(2), (std::array<int, 6>{2, 100, 300, 500, 800, 1000}));
    auto missing = data.getAchieveData(5);
    // No count can exceed INT_MAX, so a threshold of that size keeps an absent row from granting a
    // reward.
    EXPECT_EQ(missing[1], INT_MAX) << "a missing achievement never pays";
    EXPECT_TRUE(logged("data/achievement.csv: can't return this row (doesn't exist) (achievement 5)"));
}

TEST_F(Tables, MissingAndBrokenFilesLeaveTablesEmptyAndAreLogged) {
    std::filesystem::remove(root_ / "assets/data/boss.csv");
    // The empty third line stops the parse, so 6002 before it is kept and 6003 after it is never
    // read.
    writeAsset("data/item.csv", "id,value\r\n6002,7\r\n\r\n6003,9\r\n");
    data.loadUserData();
    EXPECT_EQ(data.getBossHp(4001), 0);
    EXPECT_TRUE(logged("missing file: data/boss.csv"));
    EXPECT_EQ(data.getItemDataById(6002), 7) << "rows before the syntax error stay";
    EXPECT_EQ(data.getItemDataById(6003), 0);
    EXPECT_TRUE(logged("data/item.csv: " + CSVParser::kEmptyLineError));

    writeAsset("data/pet.csv", "id,price\n2001,60\n");
    data.loadUserData();
    EXPECT_TRUE(logged("data/pet.csv: " + CSVParser::kLfOnlyError)) << allLog();
}

TEST_F(Tables, StringTableTexts) {
    // The XML entity is decoded on reading, so "&amp;" in the file arrives as a plain "&".
    EXPECT_EQ(data.getStringTextByKey("role_des_[1001]"), "Aria & the sky");
    EXPECT_EQ(fillNumber(data.getStringTextByKey("tip_str_[10]"), 16), "Complete level 16 to open this chest.");
    EXPECT_EQ(data.getStringTextByKey("no_such_key"), "");
    EXPECT_TRUE(logged("no text for key \"no_such_key\""));
}

TEST_F(Tables, AMalformedStringFileIsLoggedAndReadsEmpty) {
    // The string element is never closed, so parsing fails and even key "a", which stands before
    // the error, has no text.
    writeAsset("data/string.xml", "<plist><dict><key>a</key><string>b</dict>");
    data.loadUserData();
    EXPECT_EQ(data.getStringTextByKey("a"), "");
    EXPECT_TRUE(logged("data/string.xml")) << allLog();
}

struct FillCase {
    std::string text;
    long long n;
    std::string expected;
};
// The quotes make leading or trailing spaces in a text visible when a case fails.
void PrintTo(const FillCase& c, std::ostream* os) { *os << '"' << c.text << "\" with " << c.n; }

class FillNumber : public testing::TestWithParam<FillCase> {};

TEST_P(FillNumber, ReplacesOnlyTheFirstPercentD) {
    EXPECT_EQ(fillNumber(GetParam().text, GetParam().n), GetParam().expected);
}

// The text is not treated as a printf format: "%s", "%n" and "%%" stay as written, and a second
// "%d" is left alone. That is why a translated text with stray percent signs cannot read arguments
// that were never passed.
INSTANTIATE_TEST_SUITE_P(Texts, FillNumber,
                         testing::Values(FillCase{"Level %d", 16, "Level 16"},
                                         FillCase{"no number", 3, "no number"},
                                         FillCase{"%s and %n stay, %d goes", 5, "%s and %n stay, 5 goes"},
                                         FillCase{"%d then %d", 1, "1 then %d"},
                                         FillCase{"+%d%", 7, "+7%"},
                                         FillCase{"%d", -12, "-12"},
                                         FillCase{"100%% %x%d", 2, "100%% %x2"}));

}  // namespace
