// A skeleton figure: a five-bone tail that waves, fires an event on every
// beat and, after three waves, jumps once before waving again.
//   example_skeleton             in a window (close it to quit)
//   example_skeleton --headless [--frames N] [--screenshot out.png]

#include <cstdio>
#include <cstring>
#include <string>

#include "ExampleRunner.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

// One page with a rounded bar picture, drawn in code so the example needs no files.
void makePage() {
    eng::Image img(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            // Offsets from the centre, scaled by half the width and half the height, so both run
            // from about -1 to 1.
            float dx = (x - 31.5f) / 32.0f, dy = (y - 15.5f) / 16.0f;
            // Fourth powers give a shape between an ellipse and a rectangle: the middle of the
            // left edge sums to about 0.94 and is drawn, the corner to about 1.82 and is left out.
            // Red rises along the bar from 120 to 120 + 63 * 2 = 246, which still fits a byte.
            if (dx * dx * dx * dx + dy * dy * dy * dy < 1.0f)
                img.setPixel(x, y, {static_cast<uint8_t>(120 + x * 2), 180, 255, 255});
        }
    eng::TextureCache::getInstance().addImage("spine/example.png", img);
}

// The page file must carry the name makePage registers. Its one region, the whole picture, is what
// the skeleton's attachments call "bar".
const char* kAtlas = R"({"pages": [{"file": "spine/example.png", "regions": {"bar": {"rect": [0, 0, 64, 32]}}}]})";

// The first bone's -90 turns the chain downwards, and each further bone sits 56 along its parent.
// Bars are shifted by 28, half of that, to lie centred between joints; being 64 long they overlap
// by 8. The wave bends neighbouring bones in opposite directions and ends on the angles it began
// with, so it loops without a jerk. The jump moves only the root, which carries the whole chain up
// 120 and back.
const char* kSkeleton = R"({
  "bones": [ {"name": "root"}, {"name": "b1", "parent": "root", "rotation": -90},
             {"name": "b2", "parent": "b1", "x": 56}, {"name": "b3", "parent": "b2", "x": 56},
             {"name": "b4", "parent": "b3", "x": 56}, {"name": "b5", "parent": "b4", "x": 56} ],
  "slots": [ {"name": "s1", "bone": "b1", "attachment": "bar"}, {"name": "s2", "bone": "b2", "attachment": "bar"},
             {"name": "s3", "bone": "b3", "attachment": "bar"}, {"name": "s4", "bone": "b4", "attachment": "bar"},
             {"name": "s5", "bone": "b5", "attachment": "bar", "color": "ffc080ff"} ],
  "skins": { "default": { "s1": {"bar": {"x": 28}}, "s2": {"bar": {"x": 28}}, "s3": {"bar": {"x": 28}},
                          "s4": {"bar": {"x": 28}}, "s5": {"bar": {"x": 28}} } },
  "events": { "beat": {"int": 1} },
  "animations": {
    "wave": {
      "bones": {
        "b2": {"rotate": [{"time": 0, "angle": 25}, {"time": 0.5, "angle": -25}, {"time": 1, "angle": 25}]},
        "b3": {"rotate": [{"time": 0, "angle": -25}, {"time": 0.5, "angle": 25}, {"time": 1, "angle": -25}]},
        "b4": {"rotate": [{"time": 0, "angle": 25}, {"time": 0.5, "angle": -25}, {"time": 1, "angle": 25}]}
      },
      "events": [ {"time": 0, "name": "beat", "int": 1}, {"time": 0.5, "name": "beat", "int": 2} ]
    },
    "jump": {
      "bones": { "root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": 120},
                                        {"time": 0.6, "x": 0, "y": 0}]} },
      "events": [ {"time": 0.3, "name": "beat", "int": 99} ]
    }
  }
})";

}  // namespace

int main(int argc, char** argv) {
    // Both counters outlive the run because the listeners refer to them and the last line prints
    // them.
    int waves = 0, beats = 0;
    const int status = example::run(argc, argv, 240, [&](const example::Args&) -> eng::ScenePtr {
        // Comes before parsing so that the page picture is in the cache under the name the atlas
        // gives.
        makePage();
        auto data =
            eng::SkeletonData::parse(kSkeleton, eng::Atlas::parse(kAtlas, "spine/example.atlas"), "spine/example.json");
        // Null makes run return 1, and main then prints no counts.
        if (!data) return nullptr;
        auto scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({30, 30, 50, 255}));
        auto figure = eng::SkeletonAnimation::createWithData(data);
        figure->setPosition(360, 900);
        figure->setAnimation(0, "wave", true);
        // The listeners are stored in the figure itself, so they hold a raw pointer; a shared one
        // would make the figure own itself and never be freed.
        eng::SkeletonAnimation* tail = figure.get();
        // Counts events of both animations: 1 and 2 come from the wave, 99 from the top of the
        // jump.
        figure->setEventListener([&beats, tail](std::string_view anim, std::string_view event, int value) {
            ++beats;
            eng::log("event ", event, " = ", value, " in ", anim, " (tip at y ", tail->getBonePosition("b5").y, ")");
        });
        figure->setCompleteListener([&waves, tail](std::string_view anim, int) {
            // The name is tested first, so the end of a jump does not count as a wave. The jump
            // starts when waves reaches 3, 6, 9 and so on.
            if (anim == "wave" && ++waves % 3 == 0) {
                // Replaces the looping wave at once. The next wave must be queued after this call,
                // so that it follows the jump instead of being replaced by it.
                tail->setAnimation(0, "jump", false);
                tail->addAnimation(0, "wave", true);
            }
        });
        scene->addChild(figure);
        // A second figure from the same data, in grey and at a third of the speed.
        auto slow = eng::SkeletonAnimation::createWithData(data);
        slow->setPosition(360, 420);
        slow->setScale(0.7f);
        slow->setGrey(true);
        slow->setTimeScale(0.3f);
        // At 0.3 of the speed the one-second wave takes about 3.3 s. This figure has no listeners,
        // so the printed counts come from the first one alone.
        slow->setAnimation(0, "wave", true);
        scene->addChild(slow);
        return scene;
    });
    if (status != 0) return status;
    std::printf("%d waves, %d events\n", waves, beats);
    return 0;
}
