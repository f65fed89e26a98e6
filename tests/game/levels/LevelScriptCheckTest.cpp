// The checker must catch each kind of slip a hand edit can make, and name the
// line it is on; a clean script must pass untouched.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LevelScriptCheck.h"

using levelcheck::checkScript;

namespace {

// A plain level-1 script: 13 waves of three sprout bats, 3 s to 63 s.
std::vector<std::string> baseLines() {
    std::vector<std::string> lines = {"time,8,40|60|80,slot3,slot4,slot5,hpAdd,speed,drop2,scrollChange"};
    for (int t = 3; t <= 63; t += 5) lines.push_back(std::to_string(t) + ".0,0,3001,3001,3001,0,0,0,0,0");
    return lines;
}

std::string join(const std::vector<std::string>& lines) {
    std::string text;
    // Each line ends in CRLF, the last one too. A carriage return left on the final column would
    // make readInt refuse the scroll change, so the clean cases also prove that the parser strips
    // it.
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

levelcheck::Report check(int level, const std::string& text) {
    CSVParser::Csv csv;
    csv.parseText(text);
    return checkScript(level, csv);
}

// One edit to the base script and the problem expected from it. The name becomes part of the gtest
// test name, so it must be unique within its suite and hold only letters, digits and underscores.
struct FaultCase {
    const char* name;
    int level;
    int replaceLine;  // 1-based line to replace (text may hold several lines); 0 appends
    std::string text;
    int expectLine;  // 0: a problem of the whole file; -1: no problem at all
    std::string expectText;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of FaultCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ScriptFault : public testing::TestWithParam<FaultCase> {};

// One problem that matches both line and text is enough; others are tolerated, because a slip
// often causes several. TimeWithUnit, for instance, leaves the time at 0 and so also earns the
// message about not coming after the row before.
TEST_P(ScriptFault, IsReportedOnItsLine) {
    const FaultCase& c = GetParam();
    std::vector<std::string> lines = baseLines();
    if (c.replaceLine == 0) lines.push_back(c.text);
    else lines[c.replaceLine - 1] = c.text;
    const auto report = check(c.level, join(lines));
    if (c.expectLine < 0) {
        // front() needs a non-empty list. gtest evaluates the streamed text only when the
        // expectation fails, which is exactly when there is a problem to show.
        EXPECT_TRUE(report.problems.empty()) << levelcheck::describe("case", report.problems.front());
        return;
    }
    bool found = false;
    std::string all;
    for (const auto& p : report.problems) {
        all += levelcheck::describe("case", p) + "\n";
        if (p.line == c.expectLine && p.text.find(c.expectText) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << "expected line " << c.expectLine << " '" << c.expectText << "', got:\n" << all;
}

// HeartOffTheLeftEdge puts 8007 at x 220, and 220 - 239 = -19. ShiftedWallOfBlocks stands at 150,
// 290, 430 and 570 and covers centres 50.5 to 669.5, more than her whole reach.
// HalfBarrierMayCrackleOn has posts at 80 and 360; 360 + 50 = 410 stays short of 650, so its 0.5 s
// pause is accepted.
INSTANTIATE_TEST_SUITE_P(
    Rows, ScriptFault,
    testing::Values(
        FaultCase{"ShortRow", 1, 3, "8.0,0,3001,0,0,0,0,0,0", 3, "columns"},
        FaultCase{"TimeGoesBack", 1, 4, "5.0,0,3001,0,0,0,0,0,0,0", 4, "does not come after"},
        FaultCase{"TimeWithUnit", 1, 3, "8s,0,3001,0,0,0,0,0,0,0", 3, "not a number of seconds"},
        FaultCase{"IdWithTrailingText", 1, 3, "8.0,0,3001x,0,0,0,0,0,0,0", 3, "is not a type id"},
        FaultCase{"LaunchedOnlyKind", 1, 3, "8.0,0,3013,0,0,0,0,0,0,0", 3, "makes nothing"},
        FaultCase{"PickupTheScriptCannotPlace", 1, 3, "8.0,0,6005,0,0,0,0,0,0,0", 3, "makes nothing"},
        FaultCase{"ShiftOutsideFirstSlot", 1, 3, "8.0,0,0,-1,3001,0,0,0,0,0", 3, "-1 only shifts"},
        FaultCase{"HeartOffTheLeftEdge", 1, 3, "8.0,0,8007,0,0,0,0,0,0,0", 3, "spills off"},
        FaultCase{"RingShiftedStillFits", 1, 0, "70.0,-1,0,8004,3001,0,0,0,0,0", -1, ""},
        FaultCase{"LonePost", 1, 3, "8.0,5006,0,0,0,0,4,1.5,0,0", 3, "single lightning post"},
        FaultCase{"PostsWithEnemies", 1, 3, "8.0,5006,0,3001,0,5006,4,1.5,0,0", 3, "shares hpAdd"},
        FaultCase{"PostsWithoutCrackle", 1, 3, "8.0,5006,0,0,0,5006,0,0,0,0", 3, "crackle count"},
        FaultCase{"WallOfBlocks", 1, 3, "8.0,5001,5002,5003,5004,5005,0,0,0,0", 3, "no gap"},
        FaultCase{"ShiftedWallOfBlocks", 1, 3, "8.0,-1,5001,5001,5007,5001,0,0,0,0", 3, "no gap"},
        FaultCase{"GateWithOneHole", 1, 3, "8.0,5001,0,5003,5004,5005,0,0,0,0", -1, ""},
        FaultCase{"BarrierWithoutAPause", 1, 3, "8.0,5006,0,0,0,5006,4,0.5,0,0", 3, "pause of at least"},
        FaultCase{"HalfBarrierMayCrackleOn", 1, 3, "8.0,5006,0,5006,0,0,4,0.5,0,0", -1, ""},
        FaultCase{"BladeInCompany", 1, 3, "8.0,0,3001,5101,0,0,0,60,0,0", 3, "row to itself"},
        FaultCase{"BladeStandingStill", 1, 3, "8.0,0,0,5101,0,0,0,0,0,0", 3, "turning speed"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// SharedWithTheShift has only enemies beside the -1, which shows that the shift alone spoils the
// drop. NoEnemyToCarryIt leaves all slots empty, since any other filling without enemies would be
// reported as unable to carry the prize instead.
INSTANTIATE_TEST_SUITE_P(
    Drops, ScriptFault,
    testing::Values(
        FaultCase{"TwoDigitChance", 1, 3, "8.0,0,3001,0,0,0,0,0,6001|50|1,0", 3, "neither 0 nor"},
        FaultCase{"ChanceThatNeverDrops", 1, 3, "8.0,0,3001,0,0,0,0,0,6001|001|1,0", 3, "to ever drop"},
        FaultCase{"NoSuchItem", 1, 3, "8.0,0,3001,0,0,0,0,0,7001|100|1,0", 3, "is no item"},
        FaultCase{"SharedWithABlock", 1, 3, "8.0,5001,3001,0,0,0,0,0,6001|100|1,0", 3, "cannot carry it"},
        FaultCase{"SharedWithTheShift", 1, 3, "8.0,-1,3001,3001,0,0,0,0,6001|100|1,0", 3, "id -1"},
        FaultCase{"NoEnemyToCarryIt", 1, 3, "8.0,0,0,0,0,0,0,0,6001|100|1,0", 3, "never handed out"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// ThreeStarsOutOfReach trades three enemies for ten bees: the total goes from 39 to 46, three
// stars then need 36.8 kills, and 36 can be scored. ScrollChangesOverlap adds 5 and takes it back,
// so the speed ends right and just the timing is wrong. BossLevelWithoutBoss does bring a boss,
// but 4001 where level 16 expects 4002.
INSTANTIATE_TEST_SUITE_P(
    Level, ScriptFault,
    testing::Values(
        FaultCase{"StarsMisshapen", 1, 1, "time,8,40|60,a,b,c,d,e,f,g", 1, "star ratios"},
        FaultCase{"StarsFalling", 1, 1, "time,8,80|60|90,a,b,c,d,e,f,g", 1, "must rise"},
        FaultCase{"ScrollSpeedMissing", 1, 1, "time,fast,40|60|80,a,b,c,d,e,f,g", 1, "scroll speed"},
        FaultCase{"BossOnAPlainLevel", 1, 0, "70.0,0,0,4001,0,0,0,0,0,0", 15, "not this level's boss"},
        FaultCase{"BossBeforeTheEnd", 8, 3, "8.0,0,0,4001,0,0,0,0,0,0", 3, "middle slot of the last row"},
        FaultCase{"BossLevelWithoutBoss", 16, 0, "70.0,0,0,4001,0,0,0,0,0,0", 15, "boss 4002"},
        FaultCase{"NoLittleBoss", 3, 0, "70.0,0,3001,0,0,0,0,0,0,0", 0, "have a little boss"},
        FaultCase{"LittleBossWithCompany", 3, 3, "8.0,0,3001,3101,0,0,0,0,0,0", 3, "comes alone"},
        FaultCase{"LittleBossTooEarly", 1, 3, "8.0,0,0,3101,0,0,0,0,0,0", 0, "no little boss"},
        FaultCase{"ScrollLeftFast", 1, 3, "8.0,0,3001,0,0,0,0,0,0,3", 0, "back to the header"},
        FaultCase{"ScrollChangesOverlap", 1, 3,
                  "8.0,0,3001,0,0,0,0,0,0,5\r\n8.2,0,3001,0,0,0,0,0,0,-5", 4, "before the previous"},
        FaultCase{"RocketIntoARush", 1, 3,
                  "8.0,0,3001,0,0,0,0,0,6005|100|1,0\r\n10.0,0,3001,0,0,0,0,0,0,2\r\n11.0,0,3001,0,0,0,0,0,0,-2",
                  3, "rocket"},
        FaultCase{"RocketIntoALittleBoss", 3, 3,
                  "8.0,0,3001,0,0,0,0,0,6005|100|1,0\r\n10.0,0,0,3101,0,0,0,0,0,0", 3, "little boss of line 4"},
        FaultCase{"TutorialTooLong", 0, 0, "70.0,0,0,4001,0,0,0,0,0,0", 0, "outside 20..60"},
        FaultCase{"ThreeStarsOutOfReach", 1, 3,
                  "8.0,3004,3004,3004,3004,3004,0,0,0,0\r\n9.0,3004,3004,3004,3004,3004,0,0,0,0", 1,
                  "three stars need"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(ScriptCheck, PassesACleanScriptAndItsBossLevelTwin) {
    EXPECT_TRUE(check(1, join(baseLines())).problems.empty());
    auto lines = baseLines();
    lines[2] = "8.0,0,0,3101,0,0,0,0,6003|100|1,0";
    lines.push_back("70.0,0,0,4001,0,0,0,0,0,0");
    const auto report = check(8, join(lines));
    EXPECT_TRUE(report.problems.empty()) << levelcheck::describe("case", report.problems.front());
}

// The reader's error can be expected at index 0 because run reports it before anything else. A
// default Csv gives exactly one problem, as run returns at once, and describe leaves out the line
// number because the problem concerns the whole file.
TEST(ScriptCheck, StopsAtAReaderErrorAndAMissingFile) {
    auto broken = check(1, "time,8,40|60|80\r\n\r\n3.0,0,3001,0,0,0,0,0,0,0\r\n");
    ASSERT_FALSE(broken.problems.empty());
    EXPECT_EQ(broken.problems[0].line, 0);
    EXPECT_NE(broken.problems[0].text.find("CSV reader"), std::string::npos);

    auto missing = checkScript(1, CSVParser::Csv());
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_EQ(levelcheck::describe("levelData_1.csv", missing.problems[0]),
              "levelData_1.csv: the script is missing or empty");
}

// This script breaks several rules, a little boss in company among them, but its row is still
// stored and can be counted. The kills add up as 0 + 0 + 2 + 1 + 1, the last one for the little
// boss.
TEST(ScriptCheck, CountsKillsTheWayTheStarsDo) {
    auto report = check(9, "time,8,40|60|80\r\n"
                           "3.0,3004,3019,3008,3001,3101,0,0,0,0\r\n");
    EXPECT_EQ(report.script.totalEnemyNum(), 5);
    EXPECT_EQ(report.script.reachableKills(), 4);  // bee and stone score nothing, the splitter twice
}

}  // namespace
