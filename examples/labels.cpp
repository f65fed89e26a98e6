// Labels: TrueType text with alignment and wrapping, a character map made on
// the spot, and a bitmap font when the assets hold one.
//   example_labels [--headless] [--frames N] [--screenshot PATH]

#include "ExampleRunner.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/BMFontLabel.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TTFLabel.h"

using namespace eng;

// Ten 16 x 24 cells for '0'..'9': each digit d drawn as d + 1 bars.
static void makeDigitStrip() {
    Image img(160, 24);
    for (int d = 0; d < 10; ++d)
        for (int bar = 0; bar <= d; ++bar)
            for (int y = 2; y < 22; ++y) img.setPixel(d * 16 + 1 + bar, y, {255, 255, 255, 255});
    TextureCache::getInstance().addImage("example/digits.png", img);
}

int main(int argc, char** argv) {
    return example::run(argc, argv, [] {
        auto scene = Scene::create();
        scene->addChild(LayerColor::create({25, 25, 35, 255}));
        const char* font = "fonts/game.ttf";
        auto title = TTFLabel::create("Labels", font, 64);
        title->setPosition(360, 1180);
        scene->addChild(title);
        const char* text = "A long line of TrueType text wraps at the label's maximum width.";
        const TextAlign aligns[] = {TextAlign::Left, TextAlign::Center, TextAlign::Right};
        for (int i = 0; i < 3; ++i) {
            auto l = TTFLabel::create(text, font, 26, aligns[i], 420);
            l->setPosition(360, 1000.0f - 170.0f * static_cast<float>(i));
            l->setTextColor({static_cast<uint8_t>(150 + 50 * i), 220, 255, 255});
            scene->addChild(l);
        }
        makeDigitStrip();
        auto digits = CharMapLabel::create("0123456789", "example/digits.png", 16, 24, '0');
        digits->setExtraKerning(4);
        digits->setScale(2.0f);
        digits->setPosition(360, 420);
        scene->addChild(digits);
        if (FileUtils::getInstance().isFileExist("bmfont/lottery_num.fnt")) {
            auto bm = BMFontLabel::create("1234567890", "bmfont/lottery_num.fnt", TextAlign::Center);
            bm->setPosition(360, 260);
            scene->addChild(bm);
        }
        return scene;
    });
}
