/*
 * Checks the JSON that printSave produces, first by calling it in the test process and then by
 * running the built velmora program. Each test parses the printed text and compares chosen fields,
 * either with the defaults or with bytes placed at known offsets of a 388-byte record. The file
 * size is checked as well, because printing from an empty folder still leaves a full record
 * behind.
 */
#include <nlohmann/json.hpp>
#include <cstdio>
#include <sstream>

#include "game/data/SavePrint.h"
#include "tests/game/data/DataFixture.h"

namespace {

class PrintSave : public DataFixture {};

TEST_F(PrintSave, AnEmptyFolderPrintsTheDefaultsAndLeavesTheFile) {
    std::ostringstream out;
    ASSERT_EQ(printSave(out), 0);
    EXPECT_EQ(std::filesystem::file_size(savePath()), 388u);
    auto json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["coin"], 100);
    EXPECT_EQ(json["diamond"], 0);
    EXPECT_EQ(json["musicOn"], true);
    EXPECT_EQ(json["princessIds"], nlohmann::json::array({1001, 0, 0}));
    EXPECT_EQ(json["fightPrincessId"], 1001);
    EXPECT_EQ(json["levelStarNum"].size(), 40u);
    EXPECT_EQ(json["levelRewardGot"], nlohmann::json::array({0, 0, 0, 0}));
    EXPECT_EQ(json["moveRatio"], 1);
    EXPECT_EQ(json["shieldNum"], 1);
    EXPECT_EQ(json.size(), 37u) << "every named field of the record";
}

TEST_F(PrintSave, PrintsWhatTheFileHolds) {
    std::string b(388, '\0');
    putInt(b, 0, 42);
    putInt(b, 12, 3);
    // Heroine 1001 has to be owned at 232 as well as chosen at 244, since loading replaces a
    // chosen heroine who is not owned.
    putInt(b, 232, 1001);
    putInt(b, 244, 1001);
    putInt(b, 72 + 4 * 2, 2);
    putInt(b, 348, 1700000000);
    writeFile(savePath(), b);
    std::ostringstream out;
    printSave(out);
    auto json = nlohmann::json::parse(out.str());
    EXPECT_EQ(json["diamond"], 42);
    EXPECT_EQ(json["princessLv"], 3);
    EXPECT_EQ(json["levelStarNum"][2], 2);
    EXPECT_EQ(json["lastRewardTime"], 1700000000);
    // Byte 8 was left zero while the default is true, so false proves that the value came from the
    // file.
    EXPECT_EQ(json["musicOn"], false);
}

TEST_F(PrintSave, TheProgramPrintsOneJsonObjectAndExits) {
    // Standard error is discarded and popen captures standard output, so log lines cannot hide or
    // break the JSON.
    const std::string command = std::string(VELMORA_BINARY_DIR) + "/velmora --print-save --data-dir " +
                                saveDir().string() + " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    // The pipe is read to its end before pclose, which waits for the program; zero means a normal
    // exit with status 0.
    ASSERT_EQ(::pclose(pipe), 0) << out;
    auto json = nlohmann::json::parse(out);  // the whole output is the one object
    EXPECT_EQ(json["coin"], 100);
    EXPECT_EQ(json["petIds"], nlohmann::json::array({0, 0, 0, 0, 0}));
    EXPECT_EQ(std::filesystem::file_size(savePath()), 388u);
}

}  // namespace
