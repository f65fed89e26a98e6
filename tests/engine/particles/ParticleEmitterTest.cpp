/*
 * Builds particle configurations from property-list text, drives emitters frame by frame and
 * checks the particles they hold. A test writes just the keys it cares about and leaves the rest
 * to the defaults; the parsed configuration goes to an emitter, which is then updated with a time
 * step and the world position of its origin. The expected numbers follow from rate, life and cap,
 * with some slack where births and frames need not line up exactly. No rendering takes part.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/particles/ParticleEmitter.h"
#include "engine/resources/PropertyList.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

// One frame at 60 a second, so an emission rate of 60 means one birth per frame.
constexpr float kStep = 1.0f / 60.0f;

// Gives null both when the text does not parse and when a value is refused. The path is passed to
// both steps because the refusal test looks for it in the log.
ParticleConfigPtr configFrom(const std::string& body) {
    std::string xml = "<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
    auto plist = parsePropertyList(xml, "particles/test.plist");
    if (!plist) return nullptr;
    auto c = ParticleConfig::fromPropertyList(*plist, "particles/test.plist");
    return c ? std::make_shared<const ParticleConfig>(*c) : nullptr;
}

void run(ParticleEmitter& e, float seconds, Vec2 origin = {}) {
    // Rounded, not cut: a quotient just under 30 would otherwise lose a whole frame.
    int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) e.update(kStep, origin);
}

}  // namespace

TEST(ParticleConfig, ReadsTheFileAndFillsDefaults) {
    auto c = configFrom(
        "<key>maxParticles</key><integer>50</integer><key>life</key><real>0.5</real>"
        "<key>gravityY</key><real>-100</real><key>additive</key><true/>"
        "<key>startColor</key><array><real>1</real><real>0.5</real><real>0</real><real>1</real></array>"
        "<key>positionType</key><string>relative</string><key>spriteFrame</key><string>effect/spark.png</string>");
    // Fatal on failure, since the lines below dereference the configuration.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->maxParticles, 50);
    EXPECT_FLOAT_EQ(c->effectiveEmissionRate(), 100);  // max / life when no rate is given
    EXPECT_FLOAT_EQ(c->gravity.y, -100);
    EXPECT_TRUE(c->additive);
    EXPECT_EQ(c->positionType, ParticlePositionType::Relative);
    EXPECT_FLOAT_EQ(c->endColor.g, 0.5f);  // end colour defaults to the start colour
    EXPECT_FLOAT_EQ(c->duration, -1);
    EXPECT_EQ(c->spriteFrame, "effect/spark.png");
}

TEST(ParticleConfig, BadValuesAreRefusedNamingTheFile) {
    // Several values are picked to slip through a careless narrowing. 4294967306 is 2^32 + 10 and
    // would become a harmless 10 in 32 bits, while 4e88, -1e39 and 1e300 fit a double but lie
    // beyond a float's range of about 3.4e38.
    const char* cases[] = {
        "<key>positionType</key><string>sideways</string>",
        "<key>startColor</key><array><real>1</real></array>",
        "<key>maxParticles</key><integer>-3</integer>",
        "<key>life</key><real>-1</real>",
        "<key>maxParticles</key><integer>4294967306</integer>",
        "<key>emissionRate</key><real>4e88</real>",
        "<key>gravityY</key><real>-1e39</real>",
        "<key>endColor</key><array><real>1</real><real>1e300</real><real>0</real><real>1</real></array>",
    };
    for (const char* body : cases) {
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        testsupport::LogCapture logs;
        EXPECT_FALSE(configFrom(body)) << body;
        EXPECT_TRUE(logs.contains("particles/test.plist")) << body;
    }
    testsupport::LogCapture logs;
    EXPECT_FALSE(ParticleConfig::load("particles/no_such_file.plist"));
    EXPECT_TRUE(logs.contains("particles/no_such_file.plist"));
}

TEST(ParticleEmitter, CountFollowsRateLifeAndTheCap) {
    // At steady state the count is rate times life, as in the last case: 60 x 0.25 = 15. The
    // bounds allow one particle either way, except where the cap fixes the number exactly.
    struct Case { const char* body; float seconds; int low, high; };
    const Case cases[] = {
        // 60 a second living 1 s: about 30 after half a second, 60 at steady state.
        {"<key>emissionRate</key><real>60</real><key>maxParticles</key><integer>500</integer>", 0.5f, 29, 31},
        {"<key>emissionRate</key><real>60</real><key>maxParticles</key><integer>500</integer>", 3.0f, 59, 61},
        // The cap holds however fast the rate.
        {"<key>emissionRate</key><real>1000</real><key>maxParticles</key><integer>40</integer>", 2.0f, 40, 40},
        // A rate so high that one interval is lost in the counter's rounding.
        {"<key>emissionRate</key><real>1e30</real><key>maxParticles</key><integer>100</integer>", 0.1f, 100, 100},
        // Short lives keep the count low.
        {"<key>emissionRate</key><real>60</real><key>life</key><real>0.25</real>", 2.0f, 14, 16},
    };
    for (const Case& c : cases) {
        // A new emitter per case, so each count starts from nothing.
        ParticleEmitter e(configFrom(c.body), 1);
        run(e, c.seconds);
        int n = static_cast<int>(e.particles().size());
        EXPECT_GE(n, c.low) << c.body << " after " << c.seconds;
        EXPECT_LE(n, c.high) << c.body << " after " << c.seconds;
    }
}

TEST(ParticleEmitter, SystemWithADurationStopsAndEmpties) {
    ParticleEmitter e(configFrom("<key>emissionRate</key><real>60</real><key>duration</key><real>0.5</real>"
                                 "<key>life</key><real>0.5</real><key>lifeVariance</key><real>0.2</real>"),
                      7);
    // 27 frames, just short of the 0.5 s duration. The next 6 bring the clock to 0.55 s, past the
    // end of emission.
    run(e, 0.45f);
    EXPECT_TRUE(e.isActive());
    run(e, 0.1f);
    EXPECT_FALSE(e.isActive());
    EXPECT_FALSE(e.isDone());  // the last ones are still alive
    // A particle born at the very end, 0.5 s, with the longest life of 0.5 + 0.2 s is gone by 1.2
    // s. The clock now stands at 1.3 s.
    run(e, 0.75f);
    EXPECT_TRUE(e.isDone());

    // No duration is given, so the default of -1 applies and emission does not stop, even after
    // 1200 frames.
    ParticleEmitter endless(configFrom("<key>emissionRate</key><real>10</real>"), 3);
    run(endless, 20);
    EXPECT_TRUE(endless.isActive());
}

TEST(ParticleEmitter, FreeParticlesStayBehindWhileRelativeOnesFollow) {
    // A cap of one and a life of 10 s keep the same particle at index 0 through both updates, so
    // the two positions can be compared.
    const char* base = "<key>emissionRate</key><real>60</real><key>maxParticles</key><integer>1</integer>"
                       "<key>life</key><real>10</real>";
    for (std::string type : {"free", "relative"}) {
        ParticleEmitter e(configFrom(std::string(base) + "<key>positionType</key><string>" + type + "</string>"), 5);
        Affine at100 = Affine::translation(100, 100);
        // Applying the transform to the zero point gives the emitter's world origin, here (100,
        // 100), where the particle is born.
        e.update(kStep, at100.apply({}));
        ASSERT_EQ(e.particles().size(), 1u);
        EXPECT_NEAR(e.worldPosition(e.particles()[0], at100).x, 100, 1e-3) << type;
        // The owner flies 200 to the right.
        Affine at300 = Affine::translation(300, 100);
        e.update(kStep, at300.apply({}));
        // The new transform is passed for both types. A free particle ignores the owner's move and
        // stays at 100, while a relative one is carried along to 300.
        float x = e.worldPosition(e.particles()[0], at300).x;
        EXPECT_NEAR(x, type == "free" ? 100 : 300, 1e-3) << type;
    }
}

TEST(ParticleEmitter, MotionSizeAndColourChangeOverLife) {
    ParticleEmitter e(configFrom("<key>emissionRate</key><real>60</real><key>maxParticles</key><integer>1</integer>"
                                 "<key>life</key><real>1</real><key>speed</key><real>60</real>"
                                 "<key>angle</key><real>90</real><key>startSize</key><real>40</real>"
                                 "<key>endSize</key><real>0</real>"
                                 "<key>endColor</key><array><real>1</real><real>1</real><real>1</real><real>0</real></array>"),
                      9);
    // Half of the one-second life, so each value should be midway: 60 x 0.5 = 30 px up, size 40 to
    // 0 at 20, alpha 1 to 0 at 0.5. The tolerances cover a birth about one frame late, which
    // shifts the position by 1 px and the size by 0.67.
    run(e, 0.5f);
    ASSERT_EQ(e.particles().size(), 1u);
    // A reference into the emitter's own list, so no further update may come before the checks
    // below.
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.pos.x, 0, 1e-3);
    EXPECT_NEAR(p.pos.y, 30, 1.5);  // straight up at 60 px/s
    EXPECT_NEAR(p.size, 20, 1.5);
    EXPECT_NEAR(p.color.a, 0.5, 0.05);
}

TEST(ParticleEmitter, FastEmitterSpreadsItsBirthsAlongItsPath) {
    // 600 a second is 10 births per frame. Two frames stay far below the cap of 100, and a life of
    // 5 s means none dies meanwhile.
    ParticleEmitter e(configFrom("<key>emissionRate</key><real>600</real><key>maxParticles</key><integer>100</integer>"
                                 "<key>life</key><real>5</real>"),
                      11);
    e.update(kStep, {0, 0});
    // Marks where the second frame's particles begin. This works because new ones are appended and
    // none of the first has died.
    size_t first = e.particles().size();
    e.update(kStep, {100, 0});  // a bullet's trail: 100 px in one frame
    ASSERT_GT(e.particles().size(), first + 5);
    // Starting values far outside the path, so the first particle read replaces both.
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = first; i < e.particles().size(); ++i) {
        lo = std::min(lo, e.particles()[i].origin.x);
        hi = std::max(hi, e.particles()[i].origin.x);
    }
    // Ten births over 100 px lie about 10 px apart, so the earliest is near the start of the path
    // and the latest exactly at its end. Births all placed at the new origin would leave lo at
    // 100.
    EXPECT_LT(lo, 20);
    EXPECT_FLOAT_EQ(hi, 100);
}
