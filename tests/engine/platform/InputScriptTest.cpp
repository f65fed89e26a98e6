/*
 * Checks the small text language that plays back touches and keys: a script is parsed into events
 * with frame numbers, and ScriptedPlatform feeds them into the event stream of the platform it
 * wraps. The parser tests compare the full event list in order, since events of one frame are
 * delivered in the order they are listed. Error tests look for the file, line and offending token
 * in the message. The last test stands a queue in for the real platform, one batch for each poll,
 * and follows both sources frame by frame.
 */
#include "engine/platform/InputScript.h"

#include <gtest/gtest.h>

#include <deque>

namespace eng {
namespace {

using T = InputEvent::Type;

// The parts of an event these tests compare, in one flat row so that expected lists can be written
// as tables.
struct Seen {
    uint64_t frame;
    T type;
    Vec2 at;
    KeyCode key;
};

// For scripts that must parse. A failure is reported with the parser's message and the test goes
// on with whatever was read, so callers check the size before they index.
std::vector<ScriptedEvent> parse(const std::string& text) {
    std::vector<ScriptedEvent> out;
    std::string error;
    EXPECT_TRUE(parseInputScript(text, "in.txt", out, error)) << error;
    return out;
}

TEST(InputScript, CommandsBecomeTimedTouchesAndKeys) {
    // The lines are not in frame order: the tap at 120 comes first in the text and last in the
    // result.
    auto ev = parse(
        "# a comment line\n"
        "\n"
        "120 tap 360 110   # trailing comment\n"
        "5 drag 0 0 30 60 3\n"
        "7 key back\n"
        "8 key 1\n"
        "9 down 1.5 2 \n9 move 3 4\n10 up 3 4\n"
        "11 quit\n");
    std::vector<Seen> got;
    for (const auto& e : ev) got.push_back({e.frame, e.event.type, e.event.location, e.event.key});
    // Events are ordered by frame, and within a frame by script line. The drag of 3 frames starts
    // at 5 and moves by thirds, (10,20), (20,40), (30,60), at 6, 7 and 8, ending in the same frame
    // as its last move. At frame 8 its events precede those of the later key lines. A tap or a key
    // press lasts one frame, so back goes down at 7 and up at 8.
    const std::vector<Seen> want = {
        {5, T::TouchBegan, {0, 0}, KeyCode::None},    {6, T::TouchMoved, {10, 20}, KeyCode::None},
        {7, T::TouchMoved, {20, 40}, KeyCode::None},  {7, T::KeyPressed, {}, KeyCode::Back},
        {8, T::TouchMoved, {30, 60}, KeyCode::None},  {8, T::TouchEnded, {30, 60}, KeyCode::None},
        {8, T::KeyReleased, {}, KeyCode::Back},       {8, T::KeyPressed, {}, KeyCode::Digit1},
        {9, T::KeyReleased, {}, KeyCode::Digit1},     {9, T::TouchBegan, {1.5f, 2}, KeyCode::None},
        {9, T::TouchMoved, {3, 4}, KeyCode::None},    {10, T::TouchEnded, {3, 4}, KeyCode::None},
        {11, T::Quit, {}, KeyCode::None},             {120, T::TouchBegan, {360, 110}, KeyCode::None},
        {121, T::TouchEnded, {360, 110}, KeyCode::None},
    };
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].frame, want[i].frame) << i;
        EXPECT_EQ(got[i].type, want[i].type) << i;
        EXPECT_NEAR(got[i].at.x, want[i].at.x, 1e-4) << i;
        EXPECT_NEAR(got[i].at.y, want[i].at.y, 1e-4) << i;
        EXPECT_EQ(got[i].key, want[i].key) << i;
    }
    for (const auto& e : ev) {
        // Relies on the touch types coming first in the enum, up to TouchCancelled. A type added
        // among them would be checked as a touch too.
        if (e.event.type <= T::TouchCancelled) {
            EXPECT_EQ(e.event.touchId, 1);
        }
    }
}

TEST(InputScript, HeldKeysGoDownAndUpOnTheirOwnLines) {
    // A held key is not released by other keys: up stays down from 3 to 50 while right is pressed
    // and released at 41 and 42. Down and up in one frame keep the order of their lines.
    auto ev = parse(
        "3 keydown left\n"
        "3 keydown up\n"
        "40 keyup left\n"
        "41 key right\n"
        "50 keyup up\n"
        "60 keydown down\n60 keyup down\n"
        "70 key pause\n");
    std::vector<Seen> got;
    for (const auto& e : ev) got.push_back({e.frame, e.event.type, e.event.location, e.event.key});
    const std::vector<Seen> want = {
        {3, T::KeyPressed, {}, KeyCode::Left},   {3, T::KeyPressed, {}, KeyCode::Up},
        {40, T::KeyReleased, {}, KeyCode::Left}, {41, T::KeyPressed, {}, KeyCode::Right},
        {42, T::KeyReleased, {}, KeyCode::Right}, {50, T::KeyReleased, {}, KeyCode::Up},
        {60, T::KeyPressed, {}, KeyCode::Down},  {60, T::KeyReleased, {}, KeyCode::Down},
        {70, T::KeyPressed, {}, KeyCode::Pause}, {71, T::KeyReleased, {}, KeyCode::Pause},
    };
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].frame, want[i].frame) << i;
        EXPECT_EQ(got[i].type, want[i].type) << i;
        EXPECT_EQ(got[i].key, want[i].key) << i;
    }
}

TEST(InputScript, MalformedLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"10 tap 1 2\nten tap 1 2\n", "in.txt:2: \"ten\" is not a frame number"},
        {"0 tap 1 2\n", "in.txt:1: \"0\" is not a frame number"},
        {"-3 tap 1 2\n", "in.txt:1: \"-3\""},
        {"5\n", "in.txt:1: a command must follow"},
        {"5 tap 1\n", "in.txt:1: expected FRAME tap X Y"},
        {"5 tap 1 2 3\n", "in.txt:1: expected FRAME tap X Y"},
        {"5 tap 1 y\n", "in.txt:1: \"y\" is not a number"},
        {"5 tap 1 nan\n", "\"nan\" is not a number"},
        {"5 drag 1 2 3 4\n", "expected FRAME drag X1 Y1 X2 Y2 FRAMES"},
        {"5 drag 1 2 3 4 0\n", "\"0\" is not a number of frames"},
        {"5 drag 1 2 3 4 2.5\n", "\"2.5\" is not a number of frames"},
        {"# ok\n\n5 key shift\n", "in.txt:3: unknown key \"shift\""},
        {"5 jump 1 2\n", "in.txt:1: unknown command \"jump\""},
        {"5 quit now\n", "expected FRAME quit"},
        {"5 keydown\n", "in.txt:1: expected FRAME keydown NAME"},
        {"5 keyup left right\n", "in.txt:1: expected FRAME keyup NAME"},
        {"5 keydown jump\n", "in.txt:1: unknown key \"jump\" (back, escape"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptedEvent> out;
        std::string error;
        EXPECT_FALSE(parseInputScript(c.text, "in.txt", out, error)) << c.text;
        // The expected text may stand anywhere in the message, so a case can name just the part it
        // is about.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
}

// A huge token is quoted only in part: the message stays short whatever the file holds.
TEST(InputScript, AHugeTokenIsQuotedInPart) {
    // One oversized token in each place that gets quoted: the frame number, a coordinate and the
    // command.
    for (const std::string& text : {std::string(5'000'000, '7') + " tap 1 2\n", "5 tap 1 " + std::string(5'000'000, 'y') + "\n",
                                    "5 " + std::string(5'000'000, 'j') + "\n"}) {
        std::vector<ScriptedEvent> out;
        std::string error;
        EXPECT_FALSE(parseInputScript(text, "in.txt", out, error));
        EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
        // The message ends its quote with the token's full length. 5,000,000 ends in 00, which is
        // all that is matched.
        EXPECT_NE(error.find("00 bytes)"), std::string::npos) << error.substr(0, 300);
    }
}

// Hands out one prepared batch of events for each poll and nothing once they run out. The renderer
// aborts, as no test here may draw through it.
class QueuePlatform : public Platform {
public:
    bool isHeadless() const override { return true; }
    Renderer& renderer() override { std::abort(); }
    void pollEvents(std::vector<InputEvent>& out) override {
        if (!frames.empty()) {
            for (auto& e : frames.front()) out.push_back(e);
            frames.pop_front();
        }
    }
    void beginFrame() override {}
    void endFrame() override {}
    double now() const override { return 0; }
    void sleepSeconds(double) override {}
    bool saveScreenshot(const std::string&) override { return true; }
    std::deque<std::vector<InputEvent>> frames;
};

TEST(InputScript, ScriptedPlatformMergesByFrameAndHoldsAQuitForOneFrame) {
    QueuePlatform inner;
    InputEvent quit;
    quit.type = T::Quit;
    InputEvent key;
    key.type = T::KeyPressed;
    key.key = KeyCode::Space;
    // The first batch belongs to frame 1, so the key arrives at frame 2, together with the
    // scripted touch, and the quit at frame 3.
    inner.frames = {{}, {key}, {quit}, {}, {}};
    ScriptedPlatform p(inner, parse("2 tap 5 5\n"));
    std::vector<std::vector<T>> seen;
    std::vector<bool> quitting;
    for (int f = 0; f < 5; ++f) {
        std::vector<InputEvent> out;
        p.pollEvents(out);
        seen.emplace_back();
        for (auto& e : out) seen.back().push_back(e.type);
        quitting.push_back(p.isQuitting());
    }
    EXPECT_EQ(p.frame(), 5u);
    // In a shared frame the wrapped platform's events come before the script's. The quit read at
    // frame 3 is held back: that poll delivers only the end of the tap, and the quit follows alone
    // at frame 4.
    const std::vector<std::vector<T>> want = {{}, {T::KeyPressed, T::TouchBegan}, {T::TouchEnded}, {T::Quit}, {}};
    EXPECT_EQ(seen, want);
    // The flag is up from the poll that read the quit, one frame before the event itself comes
    // out, and it stays up.
    EXPECT_EQ(quitting, (std::vector<bool>{false, false, true, true, true}));
}

}  // namespace
}  // namespace eng
