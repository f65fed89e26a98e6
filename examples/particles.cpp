// Particle systems: a fountain whose trail stays in the world while its
// emitter circles, an aura that rides on its moving owner, and bursts that
// remove themselves when done.
//   example_particles             in a window (close it to quit)
//   example_particles --headless [--frames N] [--screenshot out.png]

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "ExampleRunner.h"
#include "engine/director/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

// A soft round dot, drawn in code so the example needs no files.
void makeDot() {
    // An even size has no middle pixel, so the centre used below lies between pixels 15 and 16.
    eng::Image img(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // Distance from the centre as a share of the radius: about 0.04 at (15, 15) and 1.37
            // at the corner (0, 0).
            float d = std::hypot(x - 15.5f, y - 15.5f) / 16.0f;
            // Opacity falls with the square of the distance left to the rim: 232 at (15, 15), 71
            // at (23, 15). The test on d is needed because the square grows again past the rim and
            // would give the corner an opacity of 34.
            if (d < 1) img.setPixel(x, y, {255, 255, 255, static_cast<uint8_t>(255 * (1 - d) * (1 - d))});
        }
    // The name must equal the texture key that config writes into each property list.
    eng::TextureCache::getInstance().addImage("particles/dot.png", img);
}

// Wraps the keys in a property list, adds the shared texture and parses the result. Null comes
// back when the text does not parse or gives no configuration. `keys` must hold whole key and
// value pairs, since it is pasted in as it stands. Each call parses afresh and returns its own
// configuration.
eng::ParticleConfigPtr config(const std::string& keys) {
    auto plist = eng::parsePropertyList("<plist><dict><key>texture</key><string>particles/dot.png</string>" + keys +
                                            "</dict></plist>",
                                        "particles/example.plist");
    auto c = plist ? eng::ParticleConfig::fromPropertyList(*plist, "particles/example.plist") : std::nullopt;
    return c ? std::make_shared<const eng::ParticleConfig>(*c) : nullptr;
}

// 150 particles a second living 1.6 s make about 240 at a time, and even at 1.9 s only 285, so the
// limit of 300 leaves room. A particle shot straight up at 320 against a gravity of -400 is back
// at its starting height after 2 * 320 / 400 = 1.6 s, just as its mean life ends.
const char* kFountain =
    "<key>maxParticles</key><integer>300</integer><key>emissionRate</key><real>150</real>"
    "<key>life</key><real>1.6</real><key>lifeVariance</key><real>0.3</real>"
    "<key>angle</key><real>90</real><key>angleVariance</key><real>15</real>"
    "<key>speed</key><real>320</real><key>speedVariance</key><real>60</real><key>gravityY</key><real>-400</real>"
    "<key>startSize</key><real>28</real><key>endSize</key><real>6</real>"
    "<key>startColor</key><array><real>0.3</real><real>0.7</real><real>1</real><real>1</real></array>"
    "<key>endColor</key><array><real>0.1</real><real>0.2</real><real>1</real><real>0</real></array>"
    "<key>additive</key><true/><key>positionType</key><string>free</string>";

// An angle variance of 180 to either side covers the full circle, so the base angle can be left
// out. The position type is what ties the particles to the moving owner, where the fountain's are
// left behind.
const char* kAura =
    "<key>maxParticles</key><integer>120</integer><key>life</key><real>0.8</real>"
    "<key>angleVariance</key><real>180</real><key>speed</key><real>40</real><key>tangentialAccel</key><real>120</real>"
    "<key>positionVarianceX</key><real>30</real><key>positionVarianceY</key><real>30</real>"
    "<key>startSize</key><real>20</real><key>endSize</key><real>0</real>"
    "<key>startColor</key><array><real>1</real><real>0.8</real><real>0.2</real><real>1</real></array>"
    "<key>endColor</key><array><real>1</real><real>0.3</real><real>0</real><real>0</real></array>"
    "<key>additive</key><true/><key>positionType</key><string>relative</string>";

// 800 a second for 0.1 s gives 80 particles, exactly the limit. The last ones are born at about
// 0.1 s and live 0.7 s, so a burst is spent after roughly 0.8 s.
const char* kBurst =
    "<key>maxParticles</key><integer>80</integer><key>emissionRate</key><real>800</real>"
    "<key>duration</key><real>0.1</real><key>life</key><real>0.7</real><key>angleVariance</key><real>180</real>"
    "<key>speed</key><real>260</real><key>speedVariance</key><real>80</real>"
    "<key>startSize</key><real>24</real><key>endSize</key><real>2</real>"
    "<key>startColor</key><array><real>1</real><real>1</real><real>1</real><real>1</real></array>"
    "<key>endColor</key><array><real>1</real><real>0.4</real><real>0.6</real><real>0</real></array>"
    "<key>additive</key><true/>";

}  // namespace

int main(int argc, char** argv) {
    // These four live in main because the scheduled callbacks refer to them long after the builder
    // has returned, and the closing line prints from three of them.
    eng::ScenePtr scene;
    std::shared_ptr<eng::ParticleSystem> fountain;
    float t = 0;
    int bursts = 0;
    const int status = example::run(argc, argv, 180, [&](const example::Args&) {
        makeDot();
        scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({10, 10, 25, 255}));
        fountain = eng::ParticleSystem::createWithConfig(config(kFountain));
        scene->addChild(fountain);
        // A bare node that draws nothing itself; moving it carries the aura, its child.
        auto owner = eng::Node::create();
        owner->addChild(eng::ParticleSystem::createWithConfig(config(kAura)));
        scene->addChild(owner);

        // The owner is captured as a raw pointer: the local shared pointer ends with the builder,
        // while the scene keeps the node alive for as long as this callback runs.
        scene->schedule([&, owner = owner.get()](float dt) {
            t += dt;
            // An ellipse around (360, 300), x from 160 to 560 and y from 220 to 380, with one
            // round in about 6.3 s.
            fountain->setPosition(360 + 200 * std::cos(t), 300 + 80 * std::sin(t));
            // Swings between x 110 and 610; the factor 0.7 stretches one swing to about 9 s, so it
            // drifts out of step with the fountain.
            owner->setPosition(360 + 250 * std::sin(t * 0.7f), 900);
        }, 0, "move");
        scene->schedule([&](float) {
            auto burst = eng::ParticleSystem::createWithConfig(config(kBurst));
            // The remainders keep the bursts on screen: number 0 goes to (120, 600), 1 to (290,
            // 680), 2 to (460, 760), and 3 to (150, 600), since 510 % 480 is 30.
            burst->setPosition(static_cast<float>(120 + (bursts * 170) % 480), static_cast<float>(600 + (bursts % 3) * 80));
            scene->addChild(burst);
            ++bursts;
        }, 0.5f, "burst");
        return scene;
    });
    // On failure the builder may not have run, and scene and fountain would still be null.
    if (status != 0) return status;
    // Bursts leave by themselves: only the background, fountain, owner and the latest bursts remain.
    std::printf("%d bursts, %zu nodes left in the scene, fountain holds %zu particles\n", bursts,
                scene->getChildrenCount(), fountain->getParticleCount());
    return 0;
}
