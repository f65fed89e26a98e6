// Files asked for on the command line that cannot be written stop the
// program with status 2 and the option named, before the game starts: no
// run whose screenshot, dump or report silently goes missing.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace fs = std::filesystem;

namespace {

TEST(OutputPaths, AnOutputThatCannotBeWrittenStopsTheRunBeforeItStarts) {
    testsupport::ScratchDir dir("outputs");
    const std::string folder = dir.str(), missing = dir.file("no/such/folder"), pipe = dir.file("pipe");
    // A pipe (or a device) is no file to write: the report would delete it,
    // a dump be renamed over it, a screenshot hang on it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        std::string args;
        const char* says;
    };
    const Case cases[] = {
        {"--screenshot " + missing + "/a.png", "--screenshot"},
        {"--screenshot " + folder, "it is a folder"},
        {"--frames 5 --dump-ui " + missing + "/ui.json@3", "--dump-ui"},
        {"--report " + missing + "/r.json", "--report"},
        {"--record " + folder, "--record"},
        {"--report " + pipe, "not a regular file"},
        {"--frames 5 --dump-ui " + pipe + "@3", "not a regular file"},
        {"--input " + folder, "not a file"},
        {"--input " + missing + "/in.txt", "no such file"},
        {"--screenshot " + dir.file("p.png") + "@-3", "a frame of 1 or more"},
    };
    for (const Case& c : cases) {
        const std::string data = dir.file("data");
        testsupport::ProgramResult r = testsupport::velmora("--headless --frames 5 --data-dir " + data + " " + c.args);
        EXPECT_EQ(r.status, 2) << c.args << "\n" << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
        EXPECT_FALSE(fs::exists(fs::path(data) / "userData.dat")) << c.args << ": the game started";
        EXPECT_FALSE(fs::exists(dir.file("p.png@-3")));
        EXPECT_TRUE(fs::is_fifo(pipe)) << c.args;
    }
}

// A disk that fills while the report is written (here a file size limit of
// 400 bytes: the save fits, a fight's report does not; its signal ignored,
// as a full disk sends none) must not end the run as a success with half a
// report behind it.
TEST(OutputPaths, AReportCutShortByAFullDiskFailsTheRun) {
    testsupport::ScratchDir dir("outputs");
    const std::string report = dir.file("r.json");
    testsupport::ProgramResult r =
        testsupport::velmora("--headless --level 1 --autoplay --data-dir " + dir.file("data") + " --report " + report,
                             "trap '' XFSZ; prlimit --fsize=400 --");
    EXPECT_EQ(r.status, 4) << r.out;
    EXPECT_NE(r.out.find("cannot write the report " + report), std::string::npos) << r.out;
}

}  // namespace
