// Timers: a step every frame, timers every N seconds that get the time since
// their last call, a one-shot timer, and pausing a node (its timers and
// actions stop and later go on where they stood).
//   example_timers [--headless] [--frames N] [--screenshot PATH]

#include <cstdio>
#include <memory>

#include "ExampleRunner.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionComposite.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/TTFLabel.h"

using namespace eng;

int main(int argc, char** argv) {
    return example::run(argc, argv, [] {
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({30, 25, 30, 255}));
        const char* font = "fonts/game.ttf";
        auto status = TTFLabel::create("", font, 30, TextAlign::Center, 640);
        status->setPosition(360, 1100);
        scene->addChild(status);

        // A bar that grows on a 0.25 s timer and is paused every other second.
        auto bar = DrawNode::create();
        scene->addChild(bar);
        auto spinner = LayerColor::create({240, 200, 90, 255}, 80, 80);
        spinner->setIgnoreAnchorPointForPosition(false);
        spinner->setAnchorPoint({0.5f, 0.5f});
        spinner->setPosition(360, 500);
        spinner->runAction(RepeatForever::create(RotateBy::create(1.0f, 90.0f)));
        scene->addChild(spinner);

        struct State {
            int frames = 0, ticks = 0;
            float lastElapsed = 0;
            bool once = false;
        };
        auto st = std::make_shared<State>();
        DrawNode* barRaw = bar.get();
        TTFLabel* statusRaw = status.get();
        Node* spinRaw = spinner.get();
        auto refresh = [st, statusRaw] {
            char line[160];
            std::snprintf(line, sizeof line, "frames %d   ticks %d   last gap %.3f s   one-shot %s", st->frames,
                          st->ticks, static_cast<double>(st->lastElapsed), st->once ? "fired" : "waiting");
            statusRaw->setString(line);
        };
        spinner->schedule(
            [st, barRaw, refresh](float elapsed) {
                ++st->ticks;
                st->lastElapsed = elapsed;
                barRaw->drawSolidRect({40.0f + 20.0f * static_cast<float>(st->ticks % 32), 800},
                                      {55.0f + 20.0f * static_cast<float>(st->ticks % 32), 860}, {120, 220, 160, 255});
                refresh();
            },
            0.25f, "tick");
        scene->schedule([st](float) { st->frames++; }, 0.0f, "frame");
        scene->scheduleOnce([st](float) { st->once = true; }, 1.5f, "once");
        scene->schedule([spinRaw](float) { spinRaw->isPaused() ? spinRaw->resume() : spinRaw->pause(); }, 1.0f,
                        "pause");
        return scene;
    });
}
