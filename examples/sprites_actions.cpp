// Sprites on actions: moves, turns, fades, eases, sequences and repeats.
//   example_sprites_actions [--headless] [--frames N] [--screenshot PATH]

#include <cmath>

#include "ExampleRunner.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"

using namespace eng;

// Draws one white arrow in code and shows it as six sprites sharing that texture; white lets each
// sprite's colour come through as given. Four sprites go through the local helper `add`, which
// places, tints and starts them on an endless action, while the last two stand still and are set
// up by hand. Each endless action finishes in the state its next round expects, with moves
// cancelling out and scale, opacity and visibility restored, so nothing drifts however long it
// runs.
static TexturePtr arrow() {
    Image img(48, 48);
    // Row 0 is the tip with the single pixel x = 24, and each second row widens it by one pixel a
    // side. Row 47 has 47 / 2 = 23, so it spans x 1 to 47.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 48; ++x)
            if (std::abs(x - 24) <= y / 2) img.setPixel(x, y, {255, 255, 255, 255});  // points up
    return TextureCache::getInstance().addImage("example/arrow", img);
}

int main(int argc, char** argv) {
    // This form of run hands the builder no arguments and gives a headless run 120 frames.
    return example::run(argc, argv, [] {
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({30, 30, 40, 255}));
        TexturePtr tex = arrow();
        // Capturing by reference is fine here because the helper is called only while the builder
        // runs. Once it returns, the scene's child list keeps the sprite alive.
        auto add = [&](float x, float y, Color3B c, ActionPtr action) {
            auto s = Sprite::createWithTexture(tex);
            s->setPosition(x, y);
            s->setColor(c);
            s->runAction(std::move(action));
            scene->addChild(s);
        };
        // Back and forth with eased moves.
        add(120, 1100, {255, 120, 120},
            RepeatForever::create(Sequence::create(EaseInOut::create(MoveBy::create(1.0f, {480, 0}), 2.0f),
                                                   EaseInOut::create(MoveBy::create(1.0f, {-480, 0}), 2.0f))));
        // Turning clockwise.
        add(360, 900, {120, 255, 120}, RepeatForever::create(RotateBy::create(2.0f, 360.0f)));
        // Pulsing and fading together.
        add(360, 700, {120, 160, 255},
            RepeatForever::create(Sequence::create(Spawn::create(ScaleTo::create(0.5f, 2.0f), FadeTo::create(0.5f, 80)),
                                                   Spawn::create(ScaleTo::create(0.5f, 1.0f), FadeTo::create(0.5f, 255)))));
        // Three hops, then it hides and shows again.
        add(200, 400, {255, 220, 100},
            RepeatForever::create(Sequence::create(Repeat::create(Sequence::create(EaseOut::create(MoveBy::create(0.3f, {0, 120}), 2.0f),
                                                                                   EaseIn::create(MoveBy::create(0.3f, {0, -120}), 2.0f)),
                                                                  3),
                                                   Hide::create(), DelayTime::create(0.4f), Show::create())));
        // Grey-scale look and additive blending.
        auto grey = Sprite::createWithTexture(tex);
        grey->setPosition(520, 400);
        grey->setColor({255, 80, 80});
        grey->setGrey(true);
        grey->setScale(2.0f);
        scene->addChild(grey);
        auto glow = Sprite::createWithTexture(tex);
        // Only (40, 20) away from the grey arrow, and both are 96 wide at double scale, so they
        // overlap. Being added later, this one is drawn on top and its blue adds to the grey
        // beneath.
        glow->setPosition(560, 420);
        glow->setAdditive(true);
        glow->setScale(2.0f);
        glow->setColor({80, 80, 255});
        scene->addChild(glow);
        return scene;
    });
}
