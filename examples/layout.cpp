// A screen from a layout file: a panel with a loading bar that fills, a
// page view turned by two arrow buttons, and a list that scrolls. Headless,
// a few scripted taps and a drag show the widgets answering.
//   example_layout             in a window (close it to quit)
//   example_layout --headless [--frames N] [--screenshot out.png]

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "ExampleRunner.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"

namespace {

// Builds its scene in a lambda handed to example::run: pictures go into the texture cache under
// the names the layout text uses, the text becomes a node tree, and the widgets are fetched from
// it by tag and given listeners. The tree hangs under the scene, and main holds the scene pointer
// plus raw pointers to three widgets, so their end state can still be read after run has reset the
// director. On a nonzero status main returns before touching those pointers. In a headless run a
// frame hook feeds touch events to the event dispatcher, which brings them to the same widget
// listeners.
void makePicture(const std::string& name, int w, int h, eng::Color4B c) {
    eng::Image img(w, h, c);
    for (int x = 0; x < w; ++x) img.setPixel(x, 0, {255, 255, 255, 255}), img.setPixel(x, h - 1, {0, 0, 0, 255});
    eng::TextureCache::getInstance().addImage(name, img);
}

// The tags 100 to 104 and the widget types must match the require calls in main. The page view
// spans x 110 to 610, centred on 360 in the 720-wide root, and its middle height, 700 + 380 / 2 =
// 890, is where both arrows sit. The list starts empty, as its rows are added in code.
const char* kLayout = R"({ "root": { "type": "Layout", "name": "root", "size": [720, 1280],
  "backgroundColor": "202838", "children": [
    { "type": "LoadingBar", "tag": 100, "name": "progress", "position": [360, 1180], "percent": 0,
      "picture": {"file": "example/bar.png"} },
    { "type": "PageView", "tag": 101, "name": "pages", "position": [110, 700], "size": [500, 380], "children": [
        { "type": "Layout", "backgroundColor": "803040" }, { "type": "Layout", "backgroundColor": "308040" },
        { "type": "Layout", "backgroundColor": "304080" } ] },
    { "type": "Button", "tag": 102, "name": "left", "position": [60, 890], "normal": {"file": "example/arrow.png"} },
    { "type": "Button", "tag": 103, "name": "right", "position": [660, 890], "normal": {"file": "example/arrow.png"},
      "rotation": 180 },
    { "type": "ListView", "tag": 104, "name": "list", "position": [160, 80], "size": [400, 520], "itemsMargin": 10 }
] } })";

}  // namespace

int main(int argc, char** argv) {
    eng::ScenePtr scene;  // kept past the run, to tell where the widgets ended
    eng::ui::LoadingBar* bar = nullptr;
    eng::ui::PageView* pages = nullptr;
    eng::ui::ListView* list = nullptr;
    float percent = 0;
    // The 200 headless frames must reach past frame 90, the last step of the script below. The
    // return type is spelt out because the lambda returns both nullptr and a ScenePtr.
    const int status = example::run(argc, argv, 200, [&](const example::Args& args) -> eng::ScenePtr {
        // These names are the ones the layout text refers to, so the pictures are registered
        // before that text is read. The row picture is as wide as the list, 400.
        makePicture("example/bar.png", 600, 24, {90, 200, 120, 255});
        makePicture("example/arrow.png", 80, 120, {230, 180, 60, 255});
        makePicture("example/row.png", 400, 90, {70, 80, 110, 255});

        eng::ui::LayoutRef ui(eng::ui::LayoutReader::createNodeFromText(kLayout, "ui/example.json"), "ui/example.json");
        bar = &ui.require<eng::ui::LoadingBar>(100);
        pages = &ui.require<eng::ui::PageView>(101);
        auto& left = ui.require<eng::ui::Button>(102);
        auto& right = ui.require<eng::ui::Button>(103);
        list = &ui.require<eng::ui::ListView>(104);
        // Checked once after all five lookups and before a widget is used. Null makes run return
        // 1, so main leaves before it prints from these pointers.
        if (!ui.ok()) return nullptr;

        using eng::ui::TouchEventType;
        // The guard keeps the index from going below 0: it is unsigned, so 0 - 1 would wrap to a
        // huge page number.
        left.addTouchEventListener([pages = pages](eng::ui::Widget*, TouchEventType t) {
            if (t == TouchEventType::Ended && pages->getCurrentPageIndex() > 0)
                pages->scrollToPage(pages->getCurrentPageIndex() - 1);
        });
        right.addTouchEventListener([pages = pages](eng::ui::Widget*, TouchEventType t) {
            if (t == TouchEventType::Ended) pages->scrollToPage(pages->getCurrentPageIndex() + 1);
        });
        pages->addEventListener([pages = pages](eng::ui::Widget*, int type) {
            if (type == 0) eng::log("page turned to ", pages->getCurrentPageIndex());
        });
        // Ten rows of 90 with nine gaps of 10 need 990, more than the list's 520, so there is
        // something to scroll. Each listener copies i and so keeps its own row number.
        for (int i = 0; i < 10; ++i) {
            auto row = eng::ui::Button::create("example/row.png");
            row->addTouchEventListener([i](eng::ui::Widget*, TouchEventType t) {
                if (t == TouchEventType::Ended) eng::log("row ", i, " tapped");
            });
            list->pushBackCustomItem(row);
        }

        scene = eng::Scene::create();
        scene->addChild(ui.root());
        // Fills 40 points a second, so the bar is full after 2.5 s and the clamp then holds it at
        // 100. The callback refers to bar and percent, which live in main because the builder has
        // returned before the first step.
        scene->schedule([&](float dt) { bar->setPercent(percent = std::min(100.0f, percent + dt * 40)); }, 0, "fill");

        if (args.platform.headless) {
            // The player's part: tap the right arrow, tap a row, drag the list, tap again.
            auto send = [target = scene.get()](eng::InputEvent::Type type, float x, float y) {
                eng::InputEvent e;
                e.type = type;
                e.location = {x, y};
                eng::EventDispatcher::getInstance().dispatch(e, target);
            };
            // The director runs a copy of the hook each frame: keep the count outside it.
            auto frame = std::make_shared<int>(0);
            eng::Director::getInstance().addFrameHook([send, frame] {
                using T = eng::InputEvent::Type;
                // Counted up before use, so the first call is frame 1.
                int f = ++*frame;
                // Began and Ended at one point in the same frame make a tap.
                if (f == 10) send(T::TouchBegan, 660, 890), send(T::TouchEnded, 660, 890);
                if (f == 40) send(T::TouchBegan, 360, 555), send(T::TouchEnded, 360, 555);
                // Starts at y 200 and climbs 15 a frame: frame 61 is at 215 and frame 80 at 500, a
                // drag of 300 in all.
                if (f >= 60 && f <= 80) send(f == 60 ? T::TouchBegan : T::TouchMoved, 360, 200.0f + static_cast<float>(f - 60) * 15);
                // Released at the height of the last move, so letting go adds no jump.
                if (f == 81) send(T::TouchEnded, 360, 500);
                // The same point as at frame 40, but after the drag another row may lie under it.
                if (f == 90) send(T::TouchBegan, 360, 555), send(T::TouchEnded, 360, 555);
            });
        }
        return scene;
    });
    if (status != 0) return status;
    std::printf("page %zu, bar at %.0f %%, list scrolled to %.0f\n", pages->getCurrentPageIndex(), bar->getPercent(),
                list->getScrollY());
    return 0;
}
