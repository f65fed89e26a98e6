// The window backend on SDL's dummy video driver: SDL events pushed into
// the queue come out as the engine's input in design space, and a scaled,
// letterboxed window still gives 720 x 1280 screenshots.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "support/ScratchDir.h"

namespace eng {
namespace {

using T = InputEvent::Type;

// Each test gets a fresh fixture and opens its own window through open(), which must run before
// poll() or any use of platform_. The static builders make raw SDL events, push() queues them, and
// poll() runs the backend's translation over everything queued so far and returns the result in
// order.
class WindowBackend : public ::testing::Test {
protected:
    void open(int w, int h) {
        // Set before the platform is created, because SDL picks its video driver when video
        // starts; the 1 overrides a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        PlatformOptions o;
        o.windowWidth = w;
        o.windowHeight = h;
        platform_ = createPlatform(o);
        ASSERT_TRUE(platform_);
        ASSERT_FALSE(platform_->isHeadless());
        // Without this drain, events from opening the window would come ahead of the pushed ones
        // and upset the exact sequences the tests compare.
        std::vector<InputEvent> drain;
        platform_->pollEvents(drain);  // whatever opening the window queued
    }
    std::vector<InputEvent> poll() {
        std::vector<InputEvent> out;
        platform_->pollEvents(out);
        return out;
    }
    static void push(SDL_Event e) { SDL_PushEvent(&e); }
    // SDL_Event is a union and its motion and button parts are laid out differently, so only the
    // part matching the type is filled. Positions are window pixels with y growing downward; a
    // which of SDL_TOUCH_MOUSEID marks an event SDL made from a finger.
    static SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        return e;
    }
    // Unlike the mouse, x and y here are fractions of the window from 0 to 1. A touch of
    // SDL_MOUSE_TOUCHID marks a finger event that SDL made from the mouse.
    static SDL_Event finger(Uint32 type, SDL_TouchID touch, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.type = type;
        e.tfinger.touchId = touch;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // A repeat other than zero marks a key that is being held down, not pressed anew.
    static SDL_Event key(SDL_Keycode k, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
    std::unique_ptr<Platform> platform_;
};

// At 1000 x 1280 the scale is 1 and the borders are (1000 - 720) / 2 = 140, so the first press at
// window (500, 640) lands on design (360, 640). The finger's (0.5, 0.25) is window (500, 320),
// which is design (360, 1280 - 320 = 960). Nine events go in and three are dropped: both of SDL's
// copies and the motion with no button held.
TEST_F(WindowBackend, MouseAndFingersBecomeTouchesInDesignSpaceOnce) {
    open(1000, 1280);  // wider than the design: 140 px borders left and right
    push(mouse(SDL_MOUSEBUTTONDOWN, 140 + 360, 1280 - 640));
    push(mouse(SDL_MOUSEMOTION, 140 + 400, 1280 - 700));
    push(mouse(SDL_MOUSEBUTTONDOWN, 500, 500, SDL_TOUCH_MOUSEID));  // SDL's copy of a finger: not a second touch
    push(mouse(SDL_MOUSEBUTTONUP, 140 + 400, 1280 - 700));
    push(mouse(SDL_MOUSEMOTION, 10, 10));  // no button held: not a touch
    push(finger(SDL_FINGERDOWN, 7, 42, 0.5f, 0.25f));
    push(finger(SDL_FINGERMOTION, 7, 42, 0.5f, 0.5f));
    push(finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 1, 0.1f, 0.1f));  // SDL's copy of the mouse
    push(finger(SDL_FINGERUP, 7, 42, 0.5f, 0.5f));
    auto ev = poll();
    struct Want {
        T type;
        int id;
        Vec2 at;
    };
    // The mouse is touch 0, and the finger SDL calls 42 comes out as touch 1.
    const Want want[] = {{T::TouchBegan, 0, {360, 640}}, {T::TouchMoved, 0, {400, 700}},
                         {T::TouchEnded, 0, {400, 700}}, {T::TouchBegan, 1, {360, 960}},
                         {T::TouchMoved, 1, {360, 640}}, {T::TouchEnded, 1, {360, 640}}};
    // Must stop the test on a mismatch, since the loop below indexes want by the size of ev.
    ASSERT_EQ(ev.size(), std::size(want));
    for (size_t i = 0; i < ev.size(); ++i) {
        EXPECT_EQ(ev[i].type, want[i].type) << i;
        EXPECT_EQ(ev[i].touchId, want[i].id) << i;
        EXPECT_NEAR(ev[i].location.x, want[i].at.x, 0.5) << i;
        EXPECT_NEAR(ev[i].location.y, want[i].at.y, 0.5) << i;
    }
}

// Background and foreground are reported on a change of state only: minimized then hidden gives
// one Background, and two restores give one Foreground. Thirteen events go in; the key repeat, the
// hide and the second restore vanish, and the cancelled touch is added, which makes eleven.
TEST_F(WindowBackend, KeysAndWindowStates) {
    open(360, 640);
    push(key(SDLK_ESCAPE));
    push(key(SDLK_ESCAPE, 1));  // auto-repeat is not a new press
    push(key(SDLK_AC_BACK));
    push(key(SDLK_1));
    push(key(SDLK_q));
    push(window(SDL_WINDOWEVENT_MINIMIZED));
    push(window(SDL_WINDOWEVENT_HIDDEN));  // already in the background
    push(window(SDL_WINDOWEVENT_RESTORED));
    push(window(SDL_WINDOWEVENT_RESTORED));
    // Left pressed on purpose: no button-up follows, so losing focus has to end the touch. The
    // TouchCancelled must come before FocusLost.
    push(mouse(SDL_MOUSEBUTTONDOWN, 100, 100));
    push(window(SDL_WINDOWEVENT_FOCUS_LOST));  // a held touch is cancelled
    push(window(SDL_WINDOWEVENT_FOCUS_GAINED));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    auto ev = poll();
    std::vector<T> types;
    std::vector<KeyCode> keys;
    for (const auto& e : ev) {
        types.push_back(e.type);
        if (e.type == T::KeyPressed) keys.push_back(e.key);
    }
    EXPECT_EQ(types, (std::vector<T>{T::KeyPressed, T::KeyPressed, T::KeyPressed, T::KeyPressed, T::Background,
                                     T::Foreground, T::TouchBegan, T::TouchCancelled, T::FocusLost, T::FocusGained,
                                     T::Quit}));
    EXPECT_EQ(keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Back, KeyCode::Digit1, KeyCode::Other}));
}

// Flight keys and a game pad's buttons and left stick arrive as the same key
// codes; the stick presses past half way and lets go under a quarter.
TEST_F(WindowBackend, FlightKeysAndGamePadBecomeKeyCodes) {
    open(360, 640);
    // Two keys per direction, none released, and still eight presses are expected: the arrow and
    // the letter are each reported even though they share a key code.
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_a, SDLK_RIGHT, SDLK_d, SDLK_UP, SDLK_w, SDLK_DOWN, SDLK_s}) push(key(k));
    auto button = [](Uint8 b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = b;
        return e;
    };
    auto axis = [](Uint8 a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = a;
        e.caxis.value = v;
        return e;
    };
    push(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    push(button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false));
    push(button(SDL_CONTROLLER_BUTTON_A, true));
    push(button(SDL_CONTROLLER_BUTTON_START, true));
    push(button(SDL_CONTROLLER_BUTTON_B, true));
    push(button(SDL_CONTROLLER_BUTTON_BACK, true));
    push(button(SDL_CONTROLLER_BUTTON_Y, true));  // no meaning: nothing sent
    // Stick values run from -32768 to 32767, so half way is about 16384 and a quarter about 8192.
    // 12000 is past a quarter but short of half, so it presses nothing; 10000 two lines on is
    // lower, yet keeps right held because it has not dropped under a quarter.
    push(axis(SDL_CONTROLLER_AXIS_LEFTX, 12000));   // inside the dead zone
    push(axis(SDL_CONTROLLER_AXIS_LEFTX, 20000));   // right pressed
    push(axis(SDL_CONTROLLER_AXIS_LEFTX, 10000));   // still held
    // One motion across the centre has to give two events, the release of right before the press
    // of left, or both directions would be held at once.
    push(axis(SDL_CONTROLLER_AXIS_LEFTX, -20000));  // right up, left down
    push(axis(SDL_CONTROLLER_AXIS_LEFTX, 0));       // left up
    push(axis(SDL_CONTROLLER_AXIS_LEFTY, 30000));   // down (SDL's y grows downward)
    push(axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000));  // the right stick flies nothing
    std::vector<std::pair<bool, KeyCode>> got;
    for (const auto& e : poll()) got.emplace_back(e.type == T::KeyPressed, e.key);
    using K = KeyCode;
    // The first eight entries are the keyboard, the next six the pad's buttons (B and Back both
    // mean Back), and the last five the left stick.
    const std::vector<std::pair<bool, KeyCode>> want = {
        {true, K::Left},  {true, K::Left},   {true, K::Right}, {true, K::Right}, {true, K::Up},
        {true, K::Up},    {true, K::Down},   {true, K::Down},  {true, K::Left},  {false, K::Left},
        {true, K::Space}, {true, K::Pause},  {true, K::Back},  {true, K::Back},  {true, K::Right},
        {false, K::Right}, {true, K::Left},  {false, K::Left}, {true, K::Down},
    };
    EXPECT_EQ(got, want);
}

// The window is half the design's size, so a plain copy of its pixels would be 360 x 640; the
// picture must still be 720 x 1280 with the quad at its design position.
TEST_F(WindowBackend, ScaledWindowScreenshotsAreDesignSized) {
    open(360, 640);  // half size
    testsupport::ScratchDir dir("window");
    TexturePtr white = TextureCache::getInstance().addImage("white", Image(8, 8, {255, 255, 255, 255}));
    ASSERT_TRUE(white);
    platform_->beginFrame();
    Renderer& r = platform_->renderer();
    r.clear({0, 0, 0, 255});
    // The 8 x 8 page is stretched over design (100, 100) to (300, 300).
    r.drawQuad(*white, Rect(0, 0, 8, 8), Affine::translation(100, 100), {200, 200}, {255, 255, 255, 255},
               BlendMode::Alpha, false);
    // Taken after drawing and before endFrame(), while the frame is still open.
    ASSERT_TRUE(platform_->saveScreenshot(dir.file("shot.png")));
    platform_->endFrame();
    auto img = readImageFile(dir.file("shot.png"));
    ASSERT_TRUE(img);
    EXPECT_EQ(img->width, 720);
    EXPECT_EQ(img->height, 1280);
    // Image rows count from the top while design y counts from the bottom, so y 200 is row 1080.
    // Column 200 is inside the quad, and column 400 is past its right edge at 300.
    EXPECT_EQ(img->pixel(200, 1280 - 200).r, 255);
    EXPECT_EQ(img->pixel(400, 1280 - 200).r, 0);
    // The cache is a singleton that outlives the test, so both the local reference and the cache's
    // own are dropped while platform_ still exists.
    white.reset();
    TextureCache::getInstance().removeAllTextures();
}

}  // namespace
}  // namespace eng
