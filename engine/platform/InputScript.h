#pragma once
// Timed input for headless runs and demos: a text file of lines
//   FRAME tap X Y                  touch down at FRAME, up at FRAME + 1
//   FRAME drag X1 Y1 X2 Y2 N       down at (X1,Y1) at FRAME, moves each frame,
//                                  up at (X2,Y2) at FRAME + N
//   FRAME down X Y | move X Y | up X Y    single touch steps
//   FRAME key NAME                 pressed at FRAME, released at FRAME + 1;
//                                  NAME: back (= escape), 1, space, enter,
//                                  left, right, up, down, pause (= start)
//   FRAME keydown NAME | keyup NAME   a key held from one line to the other
//   FRAME quit                     as if the window were closed
// Frames count from 1 (the first frame run); positions are design pixels.
// '#' starts a comment. Scripted touches use touch id 1, so they take the
// same way through the engine as a finger.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Platform.h"

namespace eng {

struct ScriptedEvent {
    uint64_t frame = 0;
    InputEvent event;
};

// Parses a script; on the first bad line answers false with
// "FILE:LINE: problem" in `error`. Events come out ordered by frame (lines
// of one frame keep their order).
bool parseInputScript(std::string_view text, const std::string& fileName, std::vector<ScriptedEvent>& out,
                      std::string& error);

// Wraps a platform and adds the scripted events to what it reports, frame by
// frame (one pollEvents call is one frame). A window close is held back for
// one frame so that frame can still be drawn (for a final screenshot).
class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform(Platform& inner, std::vector<ScriptedEvent> events);

    bool isHeadless() const override { return inner_.isHeadless(); }
    Renderer& renderer() override { return inner_.renderer(); }
    void pollEvents(std::vector<InputEvent>& out) override;
    void beginFrame() override { inner_.beginFrame(); }
    void endFrame() override { inner_.endFrame(); }
    double now() const override { return inner_.now(); }
    void sleepSeconds(double s) override { inner_.sleepSeconds(s); }
    bool saveScreenshot(const std::string& path) override { return inner_.saveScreenshot(path); }

    // Frames polled so far (the frame being run).
    uint64_t frame() const { return frame_; }
    // True in the frame after which the run will end (a quit was seen).
    bool isQuitting() const { return quitting_; }

private:
    Platform& inner_;
    std::vector<ScriptedEvent> events_;
    size_t next_ = 0;
    uint64_t frame_ = 0;
    bool quitting_ = false;
    bool quitSent_ = false;
};

}  // namespace eng
