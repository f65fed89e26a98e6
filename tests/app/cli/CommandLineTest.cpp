/*
 * Checks how the command line is parsed: what each option stores, what holds when none is given,
 * which values are refused and with what message. The parser is called directly with argument
 * lists, so the game is not started. The last tests hold the help text and the README against the
 * option table, so an option added to the table also has to be documented in both.
 */
#include "game/app/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

// For argument lists that must parse. EXPECT does not stop the test, so a refused list shows its
// error and the checks that follow still run.
CommandLine parsed(const std::vector<std::string>& args) {
    CommandLineResult r = parseCommandLine(args);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.options;
}

TEST(CommandLine, ReadsEveryOption) {
    CommandLine o = parsed({"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/d", "--assets", "a",
                            "--screenshot", "end.png", "--screenshot", "shots/f@30", "--screenshot", "x@y.png",
                            "--input", "in.txt", "--level", "3", "--loadout", "1002,2001,2003,8001", "--autoplay",
                            "--autoplay-skill", "casual", "--report", "r.json", "--dump-ui", "ui.json@90", "--host", "sandbox",
                            "--print-save", "--reduced-motion", "--renderer", "software"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.renderer, "software");
    EXPECT_EQ(o.frames, 600u);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetsDir, "a");
    ASSERT_EQ(o.screenshots.size(), 3u);
    EXPECT_EQ(o.screenshots[0].path, "end.png");
    // Frame 0 stands for a path given without a frame. It cannot be confused with a real request,
    // since "a.png@0" is refused in the test below.
    EXPECT_EQ(o.screenshots[0].frame, 0u);
    EXPECT_EQ(o.screenshots[1].path, "shots/f");
    EXPECT_EQ(o.screenshots[1].frame, 30u);
    EXPECT_EQ(o.screenshots[2].path, "x@y.png");  // "@" followed by no frame number is part of the name
    EXPECT_EQ(o.screenshots[2].frame, 0u);
    EXPECT_EQ(o.inputFile, "in.txt");
    EXPECT_EQ(o.level, 3);
    EXPECT_EQ(o.loadout, "1002,2001,2003,8001");
    EXPECT_TRUE(o.autoplay);
    EXPECT_EQ(o.autoplaySkill, "casual");
    EXPECT_EQ(o.reportPath, "r.json");
    ASSERT_EQ(o.dumpUi.size(), 1u);
    EXPECT_EQ(o.dumpUi[0].frame, 90u);
    EXPECT_EQ(o.host, "sandbox");
    EXPECT_TRUE(o.printSave);
    EXPECT_TRUE(o.reducedMotion);

    CommandLine d = parsed({});
    EXPECT_FALSE(d.reducedMotion);
    EXPECT_FALSE(d.headless);
    // Zero means that no frame count was given; a typed "--frames 0" is refused.
    EXPECT_EQ(d.frames, 0u);
    EXPECT_FALSE(d.seed);
    EXPECT_EQ(d.host, "none");
    EXPECT_EQ(d.autoplaySkill, "expert");
    EXPECT_EQ(d.renderer, "auto");

    // --resolve takes several names and stops at the next option: "--headless" is read as an
    // option, not as a third asset.
    CommandLine r = parsed({"--resolve", "a.csb", "b.png", "--headless"});
    EXPECT_EQ(r.resolve, (std::vector<std::string>{"a.csb", "b.png"}));
    EXPECT_TRUE(r.headless);
}

TEST(CommandLine, BadValuesAreRefusedWithTheOptionNamed) {
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // Each row gives the arguments and a part of the expected message. Among the edges: an option
    // is not taken as another's value ("--frames --headless"), a number must be whole to its last
    // character ("12x"), and 41 is just past the highest level, 40.
    const Case cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "--headless"}, "--frames needs a value"},
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "-5"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--seed", "abc"}, "--seed needs a whole number"},
        {{"--level", "41"}, "--level needs a level number 0..40"},
        {{"--screenshot", "a.png@0"}, "--screenshot needs PATH or PATH@FRAME"},
        {{"--screenshot", "@5"}, "--screenshot needs PATH"},
        {{"--host", "cloud"}, "--host is none or sandbox"},
        {{"--autoplay-skill", "pro"}, "--autoplay-skill is novice, casual or expert"},
        {{"--renderer", "opengl"}, "--renderer is auto, software or gpu"},
        {{"--resolve"}, "--resolve needs at least one asset name"},
        {{"--data-dir", ""}, "--data-dir needs a folder name"},
        {{"--fast"}, "unknown option \"--fast\""},
        {{"stray"}, "unknown option \"stray\""},
        {{"--headless", "--dump-ui", "ui.json"}, "needs --frames"},
    };
    for (const Case& c : cases) {
        CommandLineResult r = parseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        // Looks for the text anywhere in the message, so the parser may say more around it.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
}

TEST(CommandLine, HelpDocumentsEveryOptionAndTheInputSyntax) {
    std::string help = commandLineHelp();
    // Besides the options this covers the input script's words (tap, drag, key back) and its "#"
    // comment sign.
    for (const char* word : {"--headless", "--frames", "--seed", "--data-dir", "--assets", "--screenshot", "PATH@F",
                             "--input", "--resolve", "--help", "--level", "--loadout", "--autoplay", "--autoplay-skill", "--report",
                             "--dump-ui", "--host", "--print-save", "tap", "drag", "key back", "#"})
        EXPECT_NE(help.find(word), std::string::npos) << word;
}

}  // namespace

// The option table is what the parser knows; --help and the README's table
// must list each of its options, and the README no option it lacks.
TEST(CommandLine, HelpAndReadmeListTheOptionTable) {
    // Reads the README from the source folder, whose path is set at build time, so the test does
    // not depend on the working directory. An unreadable file ends the test here.
    std::ifstream in(std::string(VELMORA_SOURCE_DIR) + "/README.md");
    ASSERT_TRUE(in) << "README.md";
    std::stringstream text;
    text << in.rdbuf();
    const std::string readme = text.str();
    const std::string help = commandLineHelp();
    std::set<std::string> names;
    for (const CommandLineOption& row : commandLineOptions()) {
        names.insert(row.name);
        // The space after the name matters: without it "--autoplay" would be satisfied by the line
        // for "--autoplay-skill".
        EXPECT_NE(help.find("\n  " + row.name + " "), std::string::npos) << row.name << " in --help";
        EXPECT_NE(readme.find("| `" + row.name), std::string::npos) << row.name << " in README.md";
    }
    // The other direction: walks the README's table rows that begin with an option and looks each
    // one up in the table's names. Searching on from at + 1 moves past the row just read.
    for (size_t at = readme.find("\n| `--"); at != std::string::npos; at = readme.find("\n| `--", at + 1)) {
        // Skips the newline, bar, space and backtick, so the name starts at its first dash. It
        // ends at the next space or backtick: a row beginning "| `--frames N`" gives "--frames".
        size_t from = at + 4;
        std::string name = readme.substr(from, readme.find_first_of(" `", from) - from);
        EXPECT_TRUE(names.count(name)) << name << " is in README.md but not an option";
    }
}
