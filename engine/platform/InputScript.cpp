/*
 * Turns a text script into input events ordered by frame, and plays them back on top of another
 * platform's input. parseInputScript reads line by line, builds touches and keys with the small
 * helpers, and hands the list over only when the whole script is good. ScriptedPlatform walks that
 * list with a cursor that only moves forward, so the list must already be sorted. One pollEvents
 * call is one frame, and a quit passes through a flag that delays it by one call.
 */
#include "engine/platform/InputScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/Log.h"

namespace eng {
namespace {

// Takes digits only, so signs and fractions fail before strtoull sees them. At most twelve digits
// keep the value far from overflowing 64 bits, even after a command adds its own frames.
bool readFrame(const std::string& word, uint64_t& out) {
    if (word.empty() || word.size() > 12) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    out = std::strtoull(word.c_str(), nullptr, 10);
    return out >= 1;
}

// The end pointer must reach the end of the word, so "12px" fails instead of reading as 12. strtod
// also accepts "inf" and "nan", which the finite check turns away.
bool readNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(v) || std::fabs(v) > 1e6) return false;
    out = static_cast<float>(v);
    return true;
}

InputEvent touch(InputEvent::Type t, Vec2 at) {
    InputEvent e;
    e.type = t;
    e.touchId = 1;
    e.location = at;
    return e;
}

InputEvent key(InputEvent::Type t, KeyCode k) {
    InputEvent e;
    e.type = t;
    e.key = k;
    return e;
}

// Shown in the error for an unknown key, so it has to be kept in step with keyNamed.
constexpr const char* kKeyNames = "back, escape, 1, space, enter, left, right, up, down, pause";

bool keyNamed(const std::string& name, KeyCode& out) {
    if (name == "back" || name == "escape") out = KeyCode::Back;
    else if (name == "1" || name == "digit1") out = KeyCode::Digit1;
    else if (name == "space") out = KeyCode::Space;
    else if (name == "enter") out = KeyCode::Enter;
    else if (name == "left") out = KeyCode::Left;
    else if (name == "right") out = KeyCode::Right;
    else if (name == "up") out = KeyCode::Up;
    else if (name == "down") out = KeyCode::Down;
    else if (name == "pause" || name == "start") out = KeyCode::Pause;
    else return false;
    return true;
}

}  // namespace

bool parseInputScript(std::string_view text, const std::string& fileName, std::vector<ScriptedEvent>& out,
                      std::string& error) {
    std::vector<ScriptedEvent> events;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNo = 0;
    // Answers false every time, so a caller can set the error and leave in one return statement.
    auto fail = [&](const std::string& what) {
        error = fileName + ":" + std::to_string(lineNo) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        uint64_t frame = 0;
        if (!readFrame(w[0], frame)) return fail(quoted(w[0]) + " is not a frame number (1 or more)");
        if (w.size() < 2) return fail("a command must follow the frame number");
        const std::string& cmd = w[1];
        // Expects n words plus two, for the frame and the command itself. It has to run before
        // numbers, which indexes w without checking its size.
        auto args = [&](size_t n, const char* usage) {
            if (w.size() != n + 2) {
                fail(std::string("expected ") + usage);
                return false;
            }
            return true;
        };
        std::vector<float> num;
        auto numbers = [&](size_t from, size_t count) {
            for (size_t i = from; i < from + count; ++i) {
                float v = 0;
                if (!readNumber(w[i], v)) {
                    fail(quoted(w[i]) + " is not a number");
                    return false;
                }
                num.push_back(v);
            }
            return true;
        };
        auto add = [&](uint64_t f, InputEvent e) { events.push_back({f, e}); };
        if (cmd == "tap") {
            if (!args(2, "FRAME tap X Y") || !numbers(2, 2)) return false;
            add(frame, touch(InputEvent::Type::TouchBegan, {num[0], num[1]}));
            add(frame + 1, touch(InputEvent::Type::TouchEnded, {num[0], num[1]}));
        } else if (cmd == "drag") {
            if (!args(5, "FRAME drag X1 Y1 X2 Y2 FRAMES") || !numbers(2, 4)) return false;
            uint64_t n = 0;
            // The duration goes through the frame reader, so 0 is refused and the loop never
            // divides by zero; the upper limit bounds the events one line can create.
            if (!readFrame(w[6], n) || n > 100000) return fail(quoted(w[6]) + " is not a number of frames (1 or more)");
            Vec2 a{num[0], num[1]}, b{num[2], num[3]};
            add(frame, touch(InputEvent::Type::TouchBegan, a));
            // Starts at 1 because the touch down already covers the starting point. A drag at
            // frame 10 from (0,0) to (100,0) over 4 frames moves to x = 25, 50, 75 and 100 in
            // frames 11 to 14, and the release follows in frame 14 too.
            for (uint64_t k = 1; k <= n; ++k) {
                float t = static_cast<float>(k) / static_cast<float>(n);
                add(frame + k, touch(InputEvent::Type::TouchMoved, a + (b - a) * t));
            }
            add(frame + n, touch(InputEvent::Type::TouchEnded, b));
        } else if (cmd == "down" || cmd == "move" || cmd == "up") {
            if (!args(2, ("FRAME " + cmd + " X Y").c_str()) || !numbers(2, 2)) return false;
            InputEvent::Type t = cmd == "down"   ? InputEvent::Type::TouchBegan
                                 : cmd == "move" ? InputEvent::Type::TouchMoved
                                                 : InputEvent::Type::TouchEnded;
            add(frame, touch(t, {num[0], num[1]}));
        } else if (cmd == "key") {
            if (!args(1, "FRAME key NAME")) return false;
            KeyCode k = KeyCode::None;
            if (!keyNamed(w[2], k)) return fail("unknown key " + quoted(w[2]) + " (" + kKeyNames + ")");
            add(frame, key(InputEvent::Type::KeyPressed, k));
            add(frame + 1, key(InputEvent::Type::KeyReleased, k));
        } else if (cmd == "keydown" || cmd == "keyup") {
            if (!args(1, ("FRAME " + cmd + " NAME").c_str())) return false;
            KeyCode k = KeyCode::None;
            if (!keyNamed(w[2], k)) return fail("unknown key " + quoted(w[2]) + " (" + kKeyNames + ")");
            add(frame, key(cmd == "keydown" ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased, k));
        } else if (cmd == "quit") {
            if (!args(0, "FRAME quit")) return false;
            InputEvent e;
            e.type = InputEvent::Type::Quit;
            add(frame, e);
        } else {
            return fail("unknown command " + quoted(cmd) + " (tap, drag, down, move, up, key, keydown, keyup, quit)");
        }
    }
    // A tap or drag adds events for later frames than the next line may name, so the list can be
    // out of order here. The sort must be stable: a drag's last move and its release share a
    // frame, and the release has to stay behind.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    out = std::move(events);
    return true;
}

ScriptedPlatform::ScriptedPlatform(Platform& inner, std::vector<ScriptedEvent> events)
    : inner_(inner), events_(std::move(events)) {}

void ScriptedPlatform::pollEvents(std::vector<InputEvent>& out) {
    // Counted before the comparison below, so the first call is frame 1, as in the script.
    ++frame_;
    // A quit seen in frame 20 is reported in frame 21, and quitSent_ keeps it from being reported
    // again.
    if (quitting_ && !quitSent_) {
        // The frame before was drawn; now let the run end.
        InputEvent e;
        e.type = InputEvent::Type::Quit;
        out.push_back(e);
        quitSent_ = true;
    }
    // Both sources go through one list, so a real window close and a scripted quit get the same
    // delay.
    std::vector<InputEvent> fresh;
    inner_.pollEvents(fresh);
    while (next_ < events_.size() && events_[next_].frame <= frame_) fresh.push_back(events_[next_++].event);
    for (const InputEvent& e : fresh) {
        if (e.type == InputEvent::Type::Quit) {
            quitting_ = true;
            continue;
        }
        out.push_back(e);
    }
}

}  // namespace eng
