/*
 * Runs the game on SDL, in a window or headless on an offscreen surface. createPlatform hands out
 * a platform only once init has a working renderer; that renderer becomes the texture cache's
 * factory until the destructor takes it out again. pollEvents turns SDL's events into InputEvents:
 * keys, pad buttons and the left stick end as key events, mouse and fingers as touches in design
 * coordinates. What is held down or hidden is remembered between events, so that releases match
 * presses and repeated notices are dropped. The last function finds the per-user data folder.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <thread>

#include "engine/core/Log.h"
#include "engine/platform/HostTurn.h"
#include "engine/platform/SdlRenderer.h"
#include "engine/platform/SdlSurface.h"
#include "engine/resources/TextureCache.h"

namespace eng {
namespace {

// Several keys may share one meaning, such as A and the left arrow. A key without an entry is
// still reported, as Other, so the game can react to "any key".
KeyCode mapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_1:
        case SDLK_KP_1: return KeyCode::Digit1;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_LEFT:
        case SDLK_a: return KeyCode::Left;
        case SDLK_RIGHT:
        case SDLK_d: return KeyCode::Right;
        case SDLK_UP:
        case SDLK_w: return KeyCode::Up;
        case SDLK_DOWN:
        case SDLK_s: return KeyCode::Down;
        default: return KeyCode::Other;
    }
}

// A game pad's buttons as the keys they stand for.
KeyCode mapPadButton(int b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyCode::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyCode::Down;
        case SDL_CONTROLLER_BUTTON_A: return KeyCode::Space;
        case SDL_CONTROLLER_BUTTON_START: return KeyCode::Pause;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK: return KeyCode::Back;
        // None makes translate drop the button, unlike an unknown keyboard key, which is sent as
        // Other.
        default: return KeyCode::None;
    }
}

// The left stick counts as pushed past half way and as let go under a
// quarter, so a resting stick that drifts a little sends nothing.
constexpr int kStickPush = 16384;
constexpr int kStickRest = 8192;

// Works in one of two modes: with window_ set, or headless with surface_ set, never both. Much of
// the code tells the modes apart by testing these two pointers rather than headless_.
class SdlPlatform : public Platform {
public:
    // The order matters. The cache must stop using the renderer before it goes, SdlRenderer must
    // release its textures while the SDL renderer still exists, and that one must go before the
    // window or surface it draws into. The tests for null let this also clean up after an init
    // that stopped half way.
    ~SdlPlatform() override {
        TextureCache::getInstance().setFactory(nullptr);
        renderer_.reset();
        if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
        for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
        if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
    }

    // On false the reason has been logged and whatever was already made stays in the members for
    // the destructor.
    bool init(const PlatformOptions& o) {
        headless_ = o.headless;
        design_ = o.designSize;
        if (headless_) {
            // SDL looks at these when its video and audio start, so they have to be set before
            // SDL_InitSubSystem. The 1 replaces a value already in the environment.
            SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
            SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        }
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // We read mouse and touch separately; SDL must not invent one from the other.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // Android's back button then arrives as the key SDLK_AC_BACK, which mapKey turns into
        // Back, instead of leaving the app.
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            log("cannot start SDL video: ", SDL_GetError());
            return false;
        }
        // Game pads only in a window: a headless run is driven by its script.
        if (!headless_) {
            // A failure here is not fatal. padsStarted_ remembers the outcome so that the
            // destructor stops only what was started.
            padsStarted_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
            if (!padsStarted_) log("no game pads (", SDL_GetError(), "); keys and touch still work");
        }
        if (headless_) {
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(design_.width),
                                                      static_cast<int>(design_.height), 32, sdl::kSurfaceFormat);
            if (!surface_) {
                log("cannot make the offscreen surface: ", SDL_GetError());
                return false;
            }
            // The software renderer draws into surface_ but does not own it; the destructor frees
            // the surface separately, afterwards.
            sdlRenderer_ = SDL_CreateSoftwareRenderer(surface_);
        } else {
            int w = o.windowWidth, h = o.windowHeight;
            // If either side is missing both are replaced, so a lone width or height has no
            // effect.
            if (w <= 0 || h <= 0) fitToDisplay(w, h);
            window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
            if (!window_) {
                log("cannot open a window: ", SDL_GetError());
                return false;
            }
            // Two orders of trying follow. When software is chosen it goes first and the
            // accelerated renderer is the fallback; otherwise the accelerated one goes first and
            // software is the fallback.
            const RendererChoice choice = chooseRenderer(o.renderer, readGraphicsFacts());
            if (choice.software) {
                // Else SDL would make the window's surface an OpenGL texture,
                // loading the driver this choice is there to spare. Without
                // vsync the director waits for each step itself.
                SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
                sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
                if (sdlRenderer_)
                    log("drawing with the software renderer: ", choice.why, " (--renderer gpu draws with OpenGL)");
                else
                    log("no software renderer for the window (", SDL_GetError(), "); trying OpenGL");
            }
            if (!sdlRenderer_) {
                Uint32 flags = SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
                sdlRenderer_ = SDL_CreateRenderer(window_, -1, flags);
                if (!sdlRenderer_) log("no accelerated renderer (", SDL_GetError(), "); drawing in software");
            }
            // When software was the first choice it has already failed above, so it is not tried
            // twice.
            if (!sdlRenderer_ && !choice.software) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!sdlRenderer_) {
            log("cannot make a renderer: ", SDL_GetError());
            return false;
        }
        renderer_ = std::make_unique<sdl::SdlRenderer>(sdlRenderer_, design_);
        renderer_->setQuadPath(o.quadDrawing == PlatformOptions::QuadDrawing::Mesh ? sdl::SdlRenderer::QuadPath::Geometry
                                                                                   : sdl::SdlRenderer::QuadPath::CopyEx);
        if (o.pixelQuads) {
            if (surface_) {
                // The target is set before the renderer becomes the cache's factory, because
                // makeTexture creates readable pages only once a target is known.
                renderer_->setPixelTarget([s = surface_] { return s; });
            } else {
                // Only taken up by a software renderer, which draws into the window's surface.
                renderer_->setPixelTarget([w = window_] { return SDL_GetWindowSurface(w); });
            }
        }
        // Comes last, so the cache never sees a renderer from an init that failed.
        TextureCache::getInstance().setFactory(renderer_.get());
        return true;
    }

    bool isHeadless() const override { return headless_; }
    Renderer& renderer() override { return *renderer_; }

    // Appends to `out` without clearing it. One SDL event can give no InputEvent, one, or more: a
    // stick thrown from left to right gives a release and a press.
    void pollEvents(std::vector<InputEvent>& out) override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) translate(e, out);
    }

    // The director clears the frame itself right after this.
    void beginFrame() override { renderer_->resetFrameState(); }

    void endFrame() override {
        if (window_) {
            SDL_RenderPresent(sdlRenderer_);
        } else {
            // Without a window there is nothing to present, but batched drawing commands may still
            // be waiting; flushing puts them into surface_.
            SDL_RenderFlush(sdlRenderer_);
        }
    }

    // Seconds from an arbitrary starting point, so only differences between two calls mean
    // something.
    double now() const override {
        return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void sleepSeconds(double s) override {
        if (s > 0) std::this_thread::sleep_for(std::chrono::duration<double>(s));
    }

    // Saves the design area as a PNG of the design size in both modes. A window's picture is read
    // back and scaled to that size, without the letterbox bars; the offscreen surface has that
    // size already. RGB24 leaves out the alpha channel.
    bool saveScreenshot(const std::string& path) override {
        // Drawing still in SDL's batch would otherwise be absent from surface_.
        SDL_RenderFlush(sdlRenderer_);
        int dw = static_cast<int>(design_.width), dh = static_cast<int>(design_.height);
        SDL_Surface* frame = nullptr;
        if (surface_) {
            frame = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGB24, 0);
        } else {
            SDL_Rect area = renderer_->designAreaOnOutput();
            SDL_Surface* grab = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, sdl::kSurfaceFormat);
            if (grab && SDL_RenderReadPixels(sdlRenderer_, &area, sdl::kSurfaceFormat, grab->pixels, grab->pitch) == 0) {
                SDL_Surface* sized = SDL_CreateRGBSurfaceWithFormat(0, dw, dh, 32, sdl::kSurfaceFormat);
                if (sized) {
                    // A surface with alpha blends by default. With NONE the pixels are copied as
                    // they are, not mixed with the empty surface underneath.
                    SDL_SetSurfaceBlendMode(grab, SDL_BLENDMODE_NONE);
                    SDL_BlitScaled(grab, nullptr, sized, nullptr);
                    frame = SDL_ConvertSurfaceFormat(sized, SDL_PIXELFORMAT_RGB24, 0);
                    SDL_FreeSurface(sized);
                }
            }
            // Reached on failure too, where grab may be null; SDL_FreeSurface accepts that.
            SDL_FreeSurface(grab);
        }
        if (!frame) {
            log("cannot take a screenshot for ", path, ": ", SDL_GetError());
            return false;
        }
        // ec keeps a failure here from throwing; a folder that is still missing shows up as the
        // IMG_SavePNG error.
        std::error_code ec;
        std::filesystem::path parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        int rc = IMG_SavePNG(frame, path.c_str());
        SDL_FreeSurface(frame);
        if (rc != 0) {
            log("cannot write screenshot ", path, ": ", IMG_GetError());
            return false;
        }
        return true;
    }

private:
    // Picks the largest size that keeps the design's shape within 90% of the usable display, but
    // never above the design size. With the 1280 x 800 used when SDL gives no bounds, a 720 x 1280
    // design allows 1.6 across and 0.5625 down, so the window becomes 405 x 720.
    void fitToDisplay(int& w, int& h) {
        SDL_Rect usable{0, 0, 1280, 800};
        SDL_GetDisplayUsableBounds(0, &usable);
        float s = std::min(usable.w * 0.9f / design_.width, usable.h * 0.9f / design_.height);
        s = std::min(s, 1.0f);
        w = std::max(1, static_cast<int>(design_.width * s));
        h = std::max(1, static_cast<int>(design_.height * s));
    }

    // Window points -> output pixels (they differ on HiDPI screens).
    Vec2 windowToDesign(float x, float y) const {
        // The starting values of 1 and the max below keep the division valid when SDL reports
        // nothing or a zero size. Example: a window 400 points wide with 800 output pixels turns x
        // = 100 into pixel 200 before outputToDesign.
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        return renderer_->outputToDesign(x * ow / std::max(1, ww), y * oh / std::max(1, wh));
    }

    // Id 0 stands for the mouse; fingers are numbered from 1, so the two never collide.
    void touch(InputEvent::Type t, int id, Vec2 at, std::vector<InputEvent>& out) {
        InputEvent ev;
        ev.type = t;
        ev.touchId = id;
        ev.location = at;
        out.push_back(ev);
    }

    void simple(InputEvent::Type t, std::vector<InputEvent>& out) {
        InputEvent ev;
        ev.type = t;
        out.push_back(ev);
    }

    // Minimizing can bring several SDL events, such as MINIMIZED and HIDDEN. The flag lets only
    // the first through, so Background and Foreground strictly alternate.
    void enterBackground(std::vector<InputEvent>& out) {
        if (background_) return;
        background_ = true;
        simple(InputEvent::Type::Background, out);
    }

    void enterForeground(std::vector<InputEvent>& out) {
        if (!background_) return;
        background_ = false;
        simple(InputEvent::Type::Foreground, out);
    }

    void translate(const SDL_Event& e, std::vector<InputEvent>& out) {
        switch (e.type) {
            case SDL_QUIT: simple(InputEvent::Type::Quit, out); break;
            case SDL_APP_WILLENTERBACKGROUND: enterBackground(out); break;
            case SDL_APP_DIDENTERFOREGROUND: enterForeground(out); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // Done while still polling, so that touches later in the same batch are mapped
                    // with the new scale and offsets.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: renderer_->updateOutputSize(); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN: enterBackground(out); break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_MAXIMIZED: enterForeground(out); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The button may be let go over another window, and that release might not
                        // arrive here. The touch is therefore cancelled at its last known place; a
                        // later MOUSEBUTTONUP is ignored because mouseDown_ is already false.
                        if (mouseDown_) {
                            mouseDown_ = false;
                            touch(InputEvent::Type::TouchCancelled, 0, lastMouse_, out);
                        }
                        simple(InputEvent::Type::FocusLost, out);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: simple(InputEvent::Type::FocusGained, out); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also makes mouse events out of touches and marks them SDL_TOUCH_MOUSEID.
                // Those are skipped because the finger events already report the same touch.
                // Without a window there is nothing to map the position with.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !window_) break;
                mouseDown_ = true;
                lastMouse_ = windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                touch(InputEvent::Type::TouchBegan, 0, lastMouse_, out);
                break;
            case SDL_MOUSEMOTION:
                // Moves count only while the left button is held; plain hovering sends nothing.
                if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_ || !window_) break;
                lastMouse_ = windowToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                touch(InputEvent::Type::TouchMoved, 0, lastMouse_, out);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_ ||
                    !window_)
                    break;
                mouseDown_ = false;
                lastMouse_ = windowToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                touch(InputEvent::Type::TouchEnded, 0, lastMouse_, out);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: fingerEvent(e.tfinger, out); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // The system's auto-repeat is dropped, so holding a key gives one press and one
                // release.
                if (e.key.repeat) break;
                InputEvent ev;
                ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
                ev.key = mapKey(e.key.keysym.sym);
                out.push_back(ev);
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                // `which` is a device index in the ADDED event but an instance id in the REMOVED
                // one. The pad is therefore stored under its instance id, the one that removal can
                // look up.
                if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
                    pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = pads_.find(e.cdevice.which); it != pads_.end()) {
                    SDL_GameControllerClose(it->second);
                    pads_.erase(it);
                    // A pad unplugged with its stick pushed sends no more axis events. Centring
                    // both axes releases the arrow keys the stick was holding. stickX_ and stickY_
                    // are shared by all pads.
                    stickTo(0, stickX_, KeyCode::Left, KeyCode::Right, out);
                    stickTo(0, stickY_, KeyCode::Up, KeyCode::Down, out);
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (KeyCode k = mapPadButton(e.cbutton.button); k != KeyCode::None)
                    keyEvent(e.type == SDL_CONTROLLERBUTTONDOWN, k, out);
                break;
            case SDL_CONTROLLERAXISMOTION:
                if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                    stickTo(stickSide(e.caxis.value, stickX_), stickX_, KeyCode::Left, KeyCode::Right, out);
                else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                    stickTo(stickSide(e.caxis.value, stickY_), stickY_, KeyCode::Up, KeyCode::Down, out);
                break;
            default: break;
        }
    }

    void keyEvent(bool pressed, KeyCode k, std::vector<InputEvent>& out) {
        InputEvent ev;
        ev.type = pressed ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
        ev.key = k;
        out.push_back(ev);
    }

    // -1, 0 or 1 for an axis value, with the dead zone's two thresholds.
    static int stickSide(int value, int now) {
        if (value <= -kStickPush) return -1;
        if (value >= kStickPush) return 1;
        if (value > -kStickRest && value < kStickRest) return 0;
        return now;
    }

    // Moves one stick axis to `side`, releasing and pressing the keys it stands for.
    void stickTo(int side, int& now, KeyCode negative, KeyCode positive, std::vector<InputEvent>& out) {
        // Axis events arrive for small movements too; nothing is sent until the side really
        // changes. `now` is the caller's stickX_ or stickY_ and is updated here. Going from -1 to
        // 1 releases the negative key first, then presses the positive one, so both are never down
        // together.
        if (side == now) return;
        if (now != 0) keyEvent(false, now < 0 ? negative : positive, out);
        now = side;
        if (now != 0) keyEvent(true, now < 0 ? negative : positive, out);
    }

    void fingerEvent(const SDL_TouchFingerEvent& f, std::vector<InputEvent>& out) {
        // SDL can also present the mouse as a finger; the mouse events already cover that.
        if (f.touchId == SDL_MOUSE_TOUCHID || !window_) return;
        int ow = 1, oh = 1;
        SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
        // SDL gives finger positions as fractions from 0 to 1 of the window, so they are scaled by
        // the output size directly and need no window points. In an output 800 wide, 0.25 is pixel
        // 200.
        Vec2 at = renderer_->outputToDesign(f.x * ow, f.y * oh);
        auto key = std::make_pair(f.touchId, f.fingerId);
        if (f.type == SDL_FINGERDOWN) {
            // Each new finger gets the next small number in place of SDL's own ids. With fingers 1
            // and 2 down, lifting 1 and touching again gives 3; counting restarts at 1 only when
            // all are up, so an id is not reused while another finger is still down.
            int id = nextFinger_++;
            fingers_[key] = id;
            touch(InputEvent::Type::TouchBegan, id, at, out);
            return;
        }
        auto it = fingers_.find(key);
        // A finger whose start was never seen has no id, so its moves and its end are ignored.
        if (it == fingers_.end()) return;
        if (f.type == SDL_FINGERMOTION) {
            touch(InputEvent::Type::TouchMoved, it->second, at, out);
        } else {
            touch(InputEvent::Type::TouchEnded, it->second, at, out);
            fingers_.erase(it);
            if (fingers_.empty()) nextFinger_ = 1;
        }
    }

    bool headless_ = false;
    Size design_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<sdl::SdlRenderer> renderer_;
    bool background_ = false;
    bool mouseDown_ = false;
    // Last mouse position in design coordinates; FOCUS_LOST carries none, so the cancelled touch
    // uses this.
    Vec2 lastMouse_;
    // From SDL's device and finger pair to the id sent to the game. The device is part of the key
    // because finger ids need only be unique within one device.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    int nextFinger_ = 1;
    bool padsStarted_ = false;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    int stickX_ = 0;  // -1 left, 1 right
    int stickY_ = 0;  // -1 up, 1 down (SDL's y grows downward)
};

}  // namespace

std::unique_ptr<Platform> createPlatform(const PlatformOptions& options) {
    auto p = std::make_unique<SdlPlatform>();
    // Dropping p runs the destructor, which frees whatever init had already made.
    if (!p->init(options)) return nullptr;
    return p;
}

// The desktop program has its own thread; the host needs no turns.
void giveHostTurn() {}

// Only builds the name and does not create the folder. With app "game", XDG_DATA_HOME=/data gives
// /data/game/, and HOME=/home/me alone gives /home/me/.local/share/game/.
std::string defaultWritableFolder(const std::string& app) {
    // The XDG base-directory rules: $XDG_DATA_HOME, else ~/.local/share;
    // an empty or relative value counts as unset.
    auto absolute = [](const char* value) { return value != nullptr && value[0] == '/'; };
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); absolute(xdg))
        base = xdg;
    else if (const char* home = std::getenv("HOME"); absolute(home))
        base = std::string(home) + "/.local/share";
    else
        return {};
    // base cannot be empty here, because both branches that reach this line needed a leading
    // slash. The test avoids a doubled slash when the value already ends in one.
    if (base.back() != '/') base += '/';
    return base + app + "/";
}

}  // namespace eng
