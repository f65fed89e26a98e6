/*
 * Checks the CSV parser's handling of quotes, separators and line ends, its error texts, and the
 * ownership of a table's header. The table-driven cases feed raw bytes to parseText and compare
 * the resulting rows and errorText together, since rows finished before an error stay readable.
 * The later tests cover what a single parse cannot show: bounds-checked access, parsing twice with
 * one object, copying and moving, and reading from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/data/CSVParser.h"
#include "support/ScratchDir.h"

using CSVParser::Csv;
using Rows = std::vector<std::vector<std::string>>;

namespace {

// Strips each row to its values, so that a whole table compares with a nested list in one
// EXPECT_EQ.
Rows rowsOf(const Csv& csv) {
    Rows out;
    for (const auto& row : csv.rows) out.push_back(row.values);
    return out;
}

// Both rows and error are checked in each case: a failing input still states which rows must
// survive it.
struct ParseCase {
    const char* name;
    std::string bytes;
    Rows rows;
    std::string error;
};
// gtest finds this by argument-dependent lookup and prints the name in place of the struct's
// contents.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class CsvParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CsvParse, GivesRowsAndError) {
    const ParseCase& c = GetParam();
    Csv csv;
    csv.parseText(c.bytes);
    EXPECT_EQ(rowsOf(csv), c.rows);
    EXPECT_EQ(csv.errorText, c.error);
}

// Being a std::string, it lets + join it with literals; two literals alone cannot be added.
const std::string kQ = "\"";

// Only CR LF ends a row. In lf_only_swallows_lines the LFs therefore become part of the values,
// giving one row of three: "a", "b\n1" and "2\n". A CR as the very last byte drops its row without
// an error, while a CR followed by another character is one. In quoted_with_escapes the bytes
// "x,""y""" give x,"y" because a doubled quote inside quotes stands for one.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParse,
    testing::Values(
        ParseCase{"two_rows", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}, ""},
        ParseCase{"empty_middle_value", "a,,b\r\n", {{"a", "", "b"}}, ""},
        ParseCase{"trailing_comma", "a,b,\r\n", {{"a", "b", ""}}, ""},
        ParseCase{"leading_comma", ",a\r\n", {{"", "a"}}, ""},
        ParseCase{"trailing_comma_at_end_of_file", "a,", {{"a", ""}}, ""},
        ParseCase{"quoted_with_escapes", kQ + "x," + kQ + kQ + "y" + kQ + kQ + kQ + "\r\n",
                  {{"x,\"y\""}}, ""},
        ParseCase{"quoted_keeps_cr_lf", kQ + "a\r\nb" + kQ + ",c\r\n", {{"a\r\nb", "c"}}, ""},
        ParseCase{"quoted_after_separator", "a," + kQ + "b" + kQ + "\r\n", {{"a", "b"}}, ""},
        ParseCase{"spaces_kept", " a , b \r\n", {{" a ", " b "}}, ""},
        ParseCase{"lf_only_swallows_lines", "a,b\n1,2\n", {{"a", "b\n1", "2\n"}}, CSVParser::kLfOnlyError},
        ParseCase{"no_final_line_end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}, ""},
        ParseCase{"final_cr_without_lf_drops_row", "a\r\nb\r", {{"a"}}, ""},
        ParseCase{"empty_file", "", {}, ""},
        ParseCase{"empty_line_stops", "a\r\n\r\nb\r\n", {{"a"}}, CSVParser::kEmptyLineError},
        ParseCase{"file_starting_with_lf", "\na\r\n", {}, CSVParser::kEmptyLineError},
        ParseCase{"bad_escape", "a\r\n" + kQ + "x" + kQ + "y\r\n", {{"a"}}, CSVParser::kBadEscapeError},
        ParseCase{"bare_cr", "a\r\nb\rc\r\n", {{"a"}}, CSVParser::kBareCrError},
        ParseCase{"unclosed_quote", "a\r\n" + kQ + "bc", {{"a"}}, CSVParser::kUnclosedQuoteError},
        ParseCase{"utf8_bytes_untouched", "名,\xff\r\n", {{"名", "\xff"}}, ""}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

// Compares whole texts, spacing included: kEmptyLineError has no space after its colon, the other
// three do.
TEST(CsvParser, ErrorTextsAreTheToolsWording) {
    EXPECT_EQ(CSVParser::kEmptyLineError, "\u8bed\u6cd5\u9519\u8bef\uff1a\u6709\u7a7a\u884c");
    EXPECT_EQ(CSVParser::kBadEscapeError,
              "\u8bed\u6cd5\u9519\u8bef\uff1a \u8f6c\u4e49\u5b57\u7b26 \" "
              "\u4e0d\u80fd\u5b8c\u6210\u8f6c\u4e49 \u6216 "
              "\u5f15\u53f7\u5b57\u6bb5\u7ed3\u5c3e\u5f15\u53f7\u6ca1\u6709\u7d27\u8d34\u5b57\u6bb5\u5206\u9694\u7b26");
    EXPECT_EQ(CSVParser::kBareCrError,
              "\u8bed\u6cd5\u9519\u8bef\uff1a \u884c\u5206\u9694\u7528\u4e86\u56de\u8f66 \\r\u3002"
              "\u4f46\u672a\u4f7f\u7528\u56de\u8f66\u6362\u884c \\r\\n ");
    EXPECT_EQ(CSVParser::kUnclosedQuoteError, "\u8bed\u6cd5\u9519\u8bef\uff1a \u5f15\u53f7\u5b57\u6bb5\u672a\u95ed\u5408");
}

// The header is also kept as row 0, so data starts at csv[1], and two lines make csv[2] the first
// index out of range.
TEST(CsvParser, HeaderIsRowZeroAndAccessOutOfRangeThrowsFixedTexts) {
    Csv csv;
    csv.parseText("a,b\r\n1,2\r\n");
    EXPECT_EQ(csv.header, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(csv[1][1], "2");
    EXPECT_EQ(csv[1].header, &csv.header);
    try {
        (void)csv[2];
        // Reached only if the access did not throw; FAIL records the failure and leaves the test.
        FAIL() << "row 2 exists";
    } catch (const CSVParser::Error& e) {
        EXPECT_STREQ(e.what(), "can't return this row (doesn't exist)");
    }
    try {
        (void)csv[1][2];
        FAIL() << "value 2 exists";
    } catch (const CSVParser::Error& e) {
        EXPECT_STREQ(e.what(), "can't return this value (doesn't exist)");
    }
}

TEST(CsvParser, ReparseClearsOldRowsAndError) {
    Csv csv;
    // Leaves both a row and an error behind, so the second parse has something of each to clear.
    csv.parseText("a\r\n\r\n");
    ASSERT_FALSE(csv.errorText.empty());
    csv.parseText("x\r\n");
    EXPECT_EQ(rowsOf(csv), (Rows{{"x"}}));
    EXPECT_TRUE(csv.errorText.empty());
}

// Rows point at the header of the table that owns them, so copying or moving a table has to
// redirect those pointers to the new owner.
TEST(CsvParser, CopiesPointAtTheirOwnHeader) {
    Csv copy;
    {
        Csv original;
        original.parseText("h1,h2\r\n1,2\r\n");
        copy = original;
        Csv moved(std::move(original));
        EXPECT_EQ(moved[1].header, &moved.header);
    }
    // The original is gone by now; a pointer still aimed at its header would dangle here.
    EXPECT_EQ(copy[1].header, &copy.header);
    EXPECT_EQ((*copy[1].header)[1], "h2");
    Csv constructed(copy);
    EXPECT_EQ(constructed[0].header, &constructed.header);
}

TEST(CsvParser, ParseReadsAFileAndAMissingFileLeavesTheTableEmpty) {
    namespace fs = std::filesystem;
    testsupport::ScratchDir scratch("csv");
    const fs::path dir = scratch.path();
    fs::path file = dir / "table.csv";
    {
        // Binary mode keeps the CR LF pairs as written on any platform, and the block closes the
        // stream before the parser opens the file.
        std::ofstream out(file, std::ios::binary);
        out << "id,hp\r\n3001,20\r\n";
    }
    Csv csv(file.string());
    ASSERT_EQ(csv.rowCount(), 2u);
    EXPECT_EQ(csv[1][1], "20");

    std::vector<std::string> lines;
    // The sink refers to the local list of lines, so the old one must be put back before that list
    // goes out of scope.
    auto old = eng::setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // Parsing into the table that already holds two rows shows that a missing file empties it. The
    // failure goes to the log, not to errorText.
    csv.Parse((dir / "no_such_table.csv").string());
    eng::setLogSink(old);
    EXPECT_TRUE(csv.empty());
    EXPECT_TRUE(csv.errorText.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("no_such_table.csv"), std::string::npos);
    fs::remove_all(dir);
}

}  // namespace
