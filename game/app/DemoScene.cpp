/*
 * Builds a self-contained scene that exercises the engine: sprites with actions, drawn shapes,
 * timers, labels and touch. One generated texture serves every light, and both the timer and a tap
 * go through launch(), which adds a light that removes itself when its action ends. The command
 * line passed in is not used.
 */
#include "game/app/DemoScene.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Random.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/text/TTFLabel.h"
#include "game/app/CommandLine.h"

using namespace eng;

namespace {

// A soft round light, made here so the demo needs no asset files.
TexturePtr orbTexture() {
    const int n = 64;
    Image img(n, n);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f - n / 2.0f) / (n / 2.0f), dy = (y + 0.5f - n / 2.0f) / (n / 2.0f);
            float d = std::sqrt(dx * dx + dy * dy);
            // Opacity falls from the centre to the rim: halfway out it is 0.5 to the power 0.7,
            // about 0.62. Outside the circle it must be set to 0 directly, because a negative base
            // with a fractional power gives NaN.
            float a = d >= 1 ? 0 : std::pow(1 - d, 0.7f);
            img.setPixel(x, y, {255, static_cast<uint8_t>(220 - 90 * d), static_cast<uint8_t>(120 + 120 * d),
                                static_cast<uint8_t>(a * 255)});
        }
    }
    return TextureCache::getInstance().addImage("demo/orb", img);
}

SpritePtr orb(const TexturePtr& tex, Vec2 at, Color3B tint, float scale) {
    auto s = Sprite::createWithTexture(tex);
    s->setPosition(at);
    s->setColor(tint);
    s->setScale(scale);
    return s;
}

// Sends up one light that rises 420 pixels while it grows and fades. The three actions share the
// length of 1.2 s, so it is invisible by the time RemoveSelf takes it out of the layer; without
// that last step the lights would pile up.
void launch(Node& layer, const TexturePtr& tex, Vec2 from) {
    auto s = orb(tex, from, {255, 255, 255}, 0.6f);
    s->setAdditive(true);
    s->runAction(Sequence::create(
        Spawn::create(EaseOut::create(MoveBy::create(1.2f, {0, 420}), 2.0f), ScaleTo::create(1.2f, 1.4f),
                      FadeOut::create(1.2f)),
        RemoveSelf::create()));
    layer.addChild(s, 5);
}

}  // namespace

ScenePtr createDemoScene(const CommandLine&) {
    auto scene = Scene::create();
    auto layer = LayerColor::create({18, 24, 52, 255});
    scene->addChild(layer);
    TexturePtr tex = orbTexture();

    // A ring of lights turning around the centre.
    auto ring = Node::create();
    ring->setPosition(360, 760);
    layer->addChild(ring, 1);
    for (int i = 0; i < 12; ++i) {
        // Twelve lights at 30 degrees each close the full circle.
        float a = degToRad(30.0f * static_cast<float>(i));
        // The tints stay within a byte: the last light, i = 11, has red 238 and green 230.
        Color3B tint{static_cast<uint8_t>(150 + 8 * i), static_cast<uint8_t>(120 + 10 * i), 255};
        ring->addChild(orb(tex, {std::cos(a) * 220, std::sin(a) * 220}, tint, 0.8f));
    }
    ring->runAction(RepeatForever::create(RotateBy::create(8.0f, 360.0f)));

    // A pulsing heart of the ring, in front of a star drawn as a mesh.
    auto star = DrawNode::create();
    // Ten corners, 36 degrees apart, alternate between radius 140 and 60, which gives a
    // five-pointed star. Starting at 90 degrees puts the first point straight up.
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        float r = i % 2 ? 60.0f : 140.0f, a = degToRad(90.0f + 36.0f * static_cast<float>(i));
        points.push_back({360 + r * std::cos(a), 760 + r * std::sin(a)});
    }
    star->drawPolygon(points, {255, 200, 80, 255}, 3.0f, {255, 255, 255, 255});
    layer->addChild(star, 2);
    auto heart = orb(tex, {360, 760}, {255, 255, 255}, 1.5f);
    heart->setAdditive(true);
    // Grows from 1.5 to 2.2 and back; ending at the starting scale keeps the repeat free of a
    // jump.
    heart->runAction(RepeatForever::create(
        Sequence::create(EaseInOut::create(ScaleTo::create(0.6f, 2.2f), 2.0f),
                         EaseInOut::create(ScaleTo::create(0.6f, 1.5f), 2.0f))));
    layer->addChild(heart, 3);

    // Ground strip, and a light rising from it on a timer.
    auto ground = DrawNode::create();
    ground->drawSolidRect({0, 0}, {720, 180}, {40, 60, 110, 255});
    ground->drawSegment({0, 180}, {720, 180}, 4.0f, {120, 170, 255, 255});
    layer->addChild(ground, 0);
    // The layer's own timer and listener capture a plain pointer, since a shared one held by the
    // layer's timer would make the layer keep itself alive.
    Node* raw = layer.get();
    layer->schedule([raw, tex](float) { launch(*raw, tex, {static_cast<float>(randomInt(60, 660)), 200}); }, 0.5f,
                    "rise");

    // Labels: a title, a wrapped note and a clock a timer keeps current.
    auto title = TTFLabel::create("Velmora", "fonts/game.ttf", 72);
    title->setPosition(360, 1180);
    title->setTextColor({255, 230, 150, 255});
    layer->addChild(title, 4);
    auto note = TTFLabel::create("Engine demo: sprites on actions, meshes, timers and touch. Tap to launch a light.",
                                 "fonts/game.ttf", 28, TextAlign::Center, 560);
    note->setPosition(360, 1070);
    layer->addChild(note, 4);
    auto clock = TTFLabel::create("0.0 s", "fonts/game.ttf", 32);
    clock->setPosition(360, 90);
    layer->addChild(clock, 4);
    TTFLabel* clockRaw = clock.get();
    // The time lives in a shared float so that it survives between calls and any copy of the
    // lambda adds to the same sum.
    auto elapsed = std::make_shared<float>(0.0f);
    clock->schedule(
        [clockRaw, elapsed](float dt) {
            *elapsed += dt;
            char text[32];
            std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(*elapsed));
            clockRaw->setString(text);
        },
        0.1f, "clock");

    // Tap anywhere to launch a light from there.
    auto touch = TouchListener::create();
    touch->onTouchBegan = [](const Touch&) { return true; };
    // The light starts where the finger is lifted, not where it first touched.
    touch->onTouchEnded = [raw, tex](const Touch& t) { launch(*raw, tex, t.getLocation()); };
    EventDispatcher::getInstance().addTouchListener(touch, layer.get());
    return scene;
}
