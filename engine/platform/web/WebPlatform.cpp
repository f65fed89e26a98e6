// The browser backend: a WebGL canvas filling the page, input gathered by
// the page's script (web/pre.js) and handed over once a frame, the frame
// loop giving the browser its turn at each displayed frame.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/web/WebImage.h"
#include "engine/platform/web/WebRenderer.h"
#include "engine/render/Image.h"
#include "engine/resources/LateContent.h"
#include "engine/resources/TextureCache.h"

// Input the page collected since the last call: four floats per event
// (kind, pointer id or key, x, y in CSS pixels of the canvas).
EM_JS(int, velmora_take_events, (float* out, int max), {
    var q = Module.velmora ? Module.velmora.events : [];
    var n = Math.min(max, q.length);
    for (var i = 0; i < n; ++i) {
        var e = q[i];
        HEAPF32[(out >> 2) + i * 4] = e[0];
        HEAPF32[(out >> 2) + i * 4 + 1] = e[1];
        HEAPF32[(out >> 2) + i * 4 + 2] = e[2];
        HEAPF32[(out >> 2) + i * 4 + 3] = e[3];
    }
    q.splice(0, n);
    return n;
});

// The canvas's size in CSS pixels and the device pixel ratio.
EM_JS(void, velmora_canvas_metrics, (double* out), {
    var c = Module.canvas;
    var r = c.getBoundingClientRect();
    HEAPF64[out >> 3] = r.width;
    HEAPF64[(out >> 3) + 1] = r.height;
    HEAPF64[(out >> 3) + 2] = window.devicePixelRatio || 1;
});

// Gives the browser its turn: to the next displayed frame, or a short
// while when the page is hidden (hidden pages get no frames).
EM_ASYNC_JS(void, velmora_wait_frame, (), {
    Module.velmora.frames++;
    await new Promise(function(resolve) {
        var done = false;
        var finish = function() {
            if (!done) { done = true; resolve(); }
        };
        if (!document.hidden) requestAnimationFrame(finish);
        setTimeout(finish, document.hidden ? 100 : 250);
    });
});

EM_JS(void, velmora_page_ready, (), {
    if (Module.velmora && Module.velmora.onRunning) Module.velmora.onRunning();
});

// The game has ended (its quit dialog): the page shows its closing card.
// Told here, as the platform closes, because with asyncify `main`
// returning never reaches the runtime's exit hook.
EM_JS(void, velmora_page_closed, (), {
    if (Module.velmora && Module.velmora.onClosed) Module.velmora.onClosed();
});

// How the second package (the content behind the home screen) is coming:
// 1 arrived, 0 on its way (the share fetched in *progress, 0 while
// unknown), -1 failing for now (the reason into why; the page keeps trying).
EM_JS(int, velmora_content_state, (double* progress, char* why, int max), {
    var c = Module.velmora.content;
    HEAPF64[progress >> 3] = c.progress || 0;
    if (c.arrived) return 1;
    if (c.error) { stringToUTF8(String(c.error), why, max); return -1; }
    return 0;
});

namespace eng {
namespace {

// Kinds of the page's events (web/pre.js).
enum PageEvent : int {
    kPointerDown = 1,
    kPointerMove = 2,
    kPointerUp = 3,
    kPointerCancel = 4,
    kKeyDown = 5,
    kKeyUp = 6,
    kHidden = 7,
    kVisible = 8,
    kBlur = 9,
    kFocus = 10,
};

KeyCode keyFromPage(int k) {
    switch (k) {
        case 6: return KeyCode::Back;
        case 1001: return KeyCode::Digit1;
        case 1002: return KeyCode::Space;
        case 1003: return KeyCode::Enter;
        case 1004: return KeyCode::Left;
        case 1005: return KeyCode::Right;
        case 1006: return KeyCode::Up;
        case 1007: return KeyCode::Down;
        default: return KeyCode::Other;
    }
}

// The drawing buffer is kept at most this many times the design size: a
// phone's 3x screen gains nothing visible over it, and pays in fill rate.
constexpr double kMaxBufferScale = 1.5;

class WebPlatform : public Platform {
public:
    ~WebPlatform() override {
        TextureCache::getInstance().setFactory(nullptr);
        renderer_.reset();
        if (context_) emscripten_webgl_destroy_context(context_);
        velmora_page_closed();
    }

    bool init(const PlatformOptions& o) {
        design_ = o.designSize;
        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.alpha = false;
        attrs.depth = false;
        attrs.stencil = false;
        attrs.antialias = false;
        attrs.premultipliedAlpha = false;
        attrs.preserveDrawingBuffer = false;
        attrs.majorVersion = 1;
        // The renderer uses WebGL 1 as it is: turning on every extension
        // the browser has (the default) asks it for each, a long wait at start.
        attrs.enableExtensionsByDefault = false;
        context_ = emscripten_webgl_create_context("#canvas", &attrs);
        if (context_ <= 0) {
            log("cannot get WebGL from the page's canvas (error ", static_cast<int>(context_), ")");
            context_ = 0;
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        renderer_ = std::make_unique<web::WebRenderer>(design_);
        if (!renderer_->init()) return false;
        fitCanvas();
        TextureCache::getInstance().setFactory(renderer_.get());
        if (!lateContentArrived()) LateContent::get().expect();
        velmora_page_ready();
        return true;
    }

    bool isHeadless() const override { return false; }
    Renderer& renderer() override { return *renderer_; }

    void pollEvents(std::vector<InputEvent>& out) override {
        if (!LateContent::get().arrived()) lateContentArrived();
        float buf[4 * 64];
        for (;;) {
            int n = velmora_take_events(buf, 64);
            for (int i = 0; i < n; ++i) translate(buf + i * 4, out);
            if (n < 64) break;
        }
    }

    void beginFrame() override {
        fitCanvas();
        renderer_->beginFrame();
    }

    void endFrame() override {
        renderer_->flush();
        velmora_wait_frame();
        web::noteBrowserTurn();
    }

    double now() const override { return emscripten_get_now() / 1000.0; }

    void sleepSeconds(double s) override {
        if (s > 0) emscripten_sleep(static_cast<unsigned>(std::ceil(s * 1000.0)));
    }

    bool saveScreenshot(const std::string& path) override {
        Image frame;
        frame.width = static_cast<int>(design_.width);
        frame.height = static_cast<int>(design_.height);
        if (!renderer_->readDesignFrame(frame.rgba)) {
            log("cannot take a screenshot for ", path, ": the canvas cannot be read");
            return false;
        }
        return writePng(frame, path);
    }

private:
    // Tells LateContent how the page's second package is coming; true once it is in.
    static bool lateContentArrived() {
        double progress = 0;
        char why[256] = {};
        int state = velmora_content_state(&progress, why, sizeof why);
        LateContent& late = LateContent::get();
        if (state > 0) {
            late.markArrived();
            return true;
        }
        late.setProgress(static_cast<float>(progress));
        if (state < 0) late.markFailed(why);
        return false;
    }

    void fitCanvas() {
        double m[3] = {0, 0, 1};
        velmora_canvas_metrics(m);
        cssW_ = std::max(1.0, m[0]);
        cssH_ = std::max(1.0, m[1]);
        double ratio = std::max(0.5, m[2]);
        double fit = std::min(cssW_ / design_.width, cssH_ / design_.height) * ratio;
        if (fit > kMaxBufferScale) ratio *= kMaxBufferScale / fit;
        int w = std::max(1, static_cast<int>(std::lround(cssW_ * ratio)));
        int h = std::max(1, static_cast<int>(std::lround(cssH_ * ratio)));
        if (w == renderer_->outputWidth() && h == renderer_->outputHeight()) return;
        emscripten_set_canvas_element_size("#canvas", w, h);
        renderer_->setOutputSize(w, h);
    }

    Vec2 toDesign(float cssX, float cssY) const {
        return renderer_->outputToDesign(static_cast<float>(cssX * renderer_->outputWidth() / cssW_),
                                         static_cast<float>(cssY * renderer_->outputHeight() / cssH_));
    }

    static void simple(InputEvent::Type t, std::vector<InputEvent>& out) {
        InputEvent ev;
        ev.type = t;
        out.push_back(ev);
    }

    void touch(InputEvent::Type t, int id, Vec2 at, std::vector<InputEvent>& out) {
        InputEvent ev;
        ev.type = t;
        ev.touchId = id;
        ev.location = at;
        out.push_back(ev);
        last_ = at;
    }

    void translate(const float* e, std::vector<InputEvent>& out) {
        auto kind = static_cast<int>(e[0]);
        auto id = static_cast<int>(e[1]);
        switch (kind) {
            case kPointerDown:
            case kPointerMove:
            case kPointerUp:
            case kPointerCancel: pointer(kind, id, toDesign(e[2], e[3]), out); break;
            case kKeyDown:
            case kKeyUp: {
                InputEvent ev;
                ev.type = kind == kKeyDown ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
                ev.key = keyFromPage(id);
                out.push_back(ev);
                break;
            }
            case kHidden:
                if (!background_) {
                    background_ = true;
                    cancelAll(out);
                    simple(InputEvent::Type::Background, out);
                }
                break;
            case kVisible:
                if (background_) {
                    background_ = false;
                    simple(InputEvent::Type::Foreground, out);
                }
                break;
            case kBlur:
                cancelAll(out);
                simple(InputEvent::Type::FocusLost, out);
                break;
            case kFocus: simple(InputEvent::Type::FocusGained, out); break;
            default: break;
        }
    }

    // The page numbers the mouse -1 and each finger from 0 up; the engine
    // wants 0 for the mouse and fingers counting from 1.
    void pointer(int kind, int pageId, Vec2 at, std::vector<InputEvent>& out) {
        if (kind == kPointerDown) {
            if (pointers_.count(pageId)) return;
            int id = pageId < 0 ? 0 : nextFinger_++;
            pointers_[pageId] = id;
            touch(InputEvent::Type::TouchBegan, id, at, out);
            return;
        }
        auto it = pointers_.find(pageId);
        if (it == pointers_.end()) return;
        int id = it->second;
        if (kind == kPointerMove) {
            touch(InputEvent::Type::TouchMoved, id, at, out);
            return;
        }
        touch(kind == kPointerUp ? InputEvent::Type::TouchEnded : InputEvent::Type::TouchCancelled, id, at, out);
        pointers_.erase(it);
        resetFingersIfIdle();
    }

    void cancelAll(std::vector<InputEvent>& out) {
        for (auto& [pageId, id] : pointers_) touch(InputEvent::Type::TouchCancelled, id, last_, out);
        pointers_.clear();
        resetFingersIfIdle();
    }

    void resetFingersIfIdle() {
        bool finger = std::any_of(pointers_.begin(), pointers_.end(), [](const auto& p) { return p.first >= 0; });
        if (!finger) nextFinger_ = 1;
    }

    Size design_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<web::WebRenderer> renderer_;
    double cssW_ = 1, cssH_ = 1;
    bool background_ = false;
    std::map<int, int> pointers_;  // page pointer id -> engine touch id
    int nextFinger_ = 1;
    Vec2 last_;
};

}  // namespace

std::unique_ptr<Platform> createPlatform(const PlatformOptions& options) {
    auto p = std::make_unique<WebPlatform>();
    if (!p->init(options)) return nullptr;
    return p;
}

// The page mounts the browser's persistent storage here (web/pre.js).
std::string defaultWritableFolder(const std::string&) { return "/save/"; }

}  // namespace eng
