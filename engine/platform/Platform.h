#pragma once
// The platform seam: a window (or offscreen surface) with its input source
// and its renderer. The director drives the frame loop through this
// interface; engine/platform/ holds the only code that includes SDL.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace eng {

class Renderer;

// Key codes the engine hands to key listeners.
enum class KeyCode : int {
    None = 0,
    Back = 6,  // Escape, and the Android back key
    Digit1 = 1001,
    Space = 1002,
    Enter = 1003,
    // Flight: the arrow keys and W A S D, a game pad's d-pad and left stick.
    Left = 1004,
    Right = 1005,
    Up = 1006,
    Down = 1007,
    Pause = 1008,  // a game pad's start button
    Other = 9999,
};

struct InputEvent {
    enum class Type : uint8_t {
        TouchBegan,
        TouchMoved,
        TouchEnded,
        TouchCancelled,
        KeyPressed,
        KeyReleased,
        Quit,        // the window was closed
        Background,  // minimised or hidden
        Foreground,  // restored
        FocusLost,
        FocusGained,
    };
    Type type = Type::Quit;
    int touchId = 0;     // 0 for the mouse; fingers count from 1
    Vec2 location;       // design space
    KeyCode key = KeyCode::None;
};

class Platform {
public:
    virtual ~Platform() = default;

    virtual bool isHeadless() const = 0;
    virtual Renderer& renderer() = 0;

    // Collects the input that arrived since the last call, in design space.
    virtual void pollEvents(std::vector<InputEvent>& out) = 0;

    // Begins and ends a displayed frame. In a window endFrame presents (and
    // waits for vsync where there is one); headless it does nothing.
    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Monotonic seconds, for pacing only (never for game rules).
    virtual double now() const = 0;
    virtual void sleepSeconds(double s) = 0;

    // Writes the frame drawn since the last beginFrame as a PNG of the design
    // resolution. Returns false (and logs) on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;
};

}  // namespace eng
