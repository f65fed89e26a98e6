/*
 * Builds particle systems from short inline property lists, hangs them in a scene, steps frames
 * and checks the outcome: when a system leaves its parent, where its particles are drawn, and
 * whether they reach the renderer as a mesh or as a quad. A system has to be in the scene before
 * frames are stepped, because it is the stepping that emits particles, ages them and removes
 * finished systems. Tests that look at drawing then visit the scene with a fake renderer and read
 * the recorded meshes and quads. The texture cache is a singleton, so a picture added by a test
 * outlives its scene until it is removed by name.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Image.h"
#include "engine/resources/PropertyList.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextureCache.h"
#include "support/EngineFixture.h"
#include "support/FakePlatform.h"
#include "support/LogCapture.h"

using namespace eng;

namespace {

// The body goes inside the dict as it is, so it must be well-formed key and value pairs: both
// parse results are dereferenced without a test. Keys left out take the defaults of
// ParticleConfig.
ParticleConfigPtr config(const std::string& body) {
    auto plist = parsePropertyList("<plist><dict>" + body + "</dict></plist>", "particles/node.plist");
    return std::make_shared<const ParticleConfig>(*ParticleConfig::fromPropertyList(*plist, "particles/node.plist"));
}

using ParticleNode = testsupport::EngineFixture;

// Centre of the first particle's quad, as drawn.
Vec2 firstParticleCentre(Node& n) {
    testsupport::FakeRenderer r;
    n.visit(r);
    // With no mesh, or one of fewer than four vertices, the result is (-1, -1), which lies far
    // from every position the callers expect, so their checks fail instead of reading past the
    // end.
    if (r.meshes.empty() || r.meshes[0].vertices.size() < 4) return {-1, -1};
    const auto& v = r.meshes[0].vertices;
    // Corners 0 and 2 are opposite each other, so their midpoint is the centre whatever the size
    // or turn of the particle.
    return (v[0].pos + v[2].pos) * 0.5f;
}

}  // namespace

TEST_F(ParticleNode, SystemWithADurationRemovesItselfWhenDone) {
    auto burst = ParticleSystem::createWithConfig(config(
        "<key>emissionRate</key><real>100</real><key>duration</key><real>0.2</real><key>life</key><real>0.3</real>"));
    auto endless = ParticleSystem::createWithConfig(config("<key>emissionRate</key><real>100</real>"));
    scene->addChild(burst);
    scene->addChild(endless);
    // 20 frames are a third of a second at 60 frames a second. Emission ran for 0.2 s at 100 a
    // second, about 20 particles, and only those born in the first 0.03 s have outlived their 0.3
    // s, so more than 10 remain.
    frames(20);
    EXPECT_GT(burst->getParticleCount(), 10u);
    EXPECT_EQ(burst->getParent(), scene.get());
    frames(25);  // 0.75 s: emission stopped at 0.2 s, the last died by 0.5 s
    EXPECT_EQ(burst->getParent(), nullptr);
    EXPECT_EQ(endless->getParent(), scene.get());
    EXPECT_GT(endless->getParticleCount(), 50u);
}

TEST_F(ParticleNode, FreeTrailsStayWhereTheyWereEmittedRelativeAurasFollow) {
    // At 60 a second the first frame emits one particle. The limit of 1 and the life of 10 s then
    // keep that same particle alive, so both readings follow one particle.
    const std::string one = "<key>emissionRate</key><real>60</real><key>maxParticles</key><integer>1</integer>"
                            "<key>life</key><real>10</real><key>startSize</key><real>10</real>";
    for (std::string type : {"free", "relative"}) {
        auto holder = Node::create();
        holder->setPosition(100, 100);
        scene->addChild(holder);
        auto ps = ParticleSystem::createWithConfig(config(one + "<key>positionType</key><string>" + type + "</string>"));
        ps->setPosition(20, 0);
        holder->addChild(ps);
        frames(1);
        EXPECT_NEAR(firstParticleCentre(*scene).x, 120, 1e-3) << type;
        holder->setPosition(400, 100);
        frames(1);
        // The node now stands at 400 + 20 = 420. A free particle keeps the 120 it was emitted at,
        // a relative one is drawn at 420.
        EXPECT_NEAR(firstParticleCentre(*scene).x, type == "free" ? 120 : 420, 1e-3) << type;
        // Without this the next pass would find this system's mesh first, as firstParticleCentre
        // reads mesh 0 of the whole scene.
        holder->removeFromParent();
    }
    TextureCache::getInstance().removeTexture("particles/dot.png");
}

TEST_F(ParticleNode, CodeCanMakeASystemFollowItsOwner) {
    auto ps = ParticleSystem::createWithConfig(config(
        "<key>emissionRate</key><real>60</real><key>maxParticles</key><integer>1</integer><key>life</key><real>10</real>"));
    EXPECT_EQ(ps->getPositionType(), ParticlePositionType::Free);
    ps->setPositionType(ParticlePositionType::Relative);
    ps->setPosition(50, 50);
    scene->addChild(ps);
    frames(1);
    // No frame is stepped after this move, so the check shows that a relative particle takes its
    // node's position at drawing time, not at the next update.
    ps->setPosition(250, 50);
    EXPECT_NEAR(firstParticleCentre(*scene).x, 250, 1e-3);
}

TEST_F(ParticleNode, MissingFileGivesAnEmptySystemThatLeaves) {
    testsupport::LogCapture logs;
    auto ps = ParticleSystem::create("particles/not_there.plist");
    ASSERT_NE(ps, nullptr);
    scene->addChild(ps);
    frames(1);
    EXPECT_EQ(ps->getParent(), nullptr);
    EXPECT_EQ(ps->getParticleCount(), 0u);
    EXPECT_TRUE(logs.contains("particles/not_there.plist"));
}

TEST_F(ParticleNode, AdditiveSystemsBatchAllParticlesIntoOneMesh) {
    auto ps = ParticleSystem::createWithConfig(config(
        "<key>emissionRate</key><real>600</real><key>maxParticles</key><integer>50</integer><key>additive</key><true/>"));
    scene->addChild(ps);
    // Ten frames at 600 a second ask for about 100 particles, twice the limit of 50, so the mesh
    // is checked with the system full. Its size is compared with the live count, at four vertices
    // and six indices a particle.
    frames(10);
    testsupport::FakeRenderer r;
    scene->visit(r);
    ASSERT_EQ(r.meshes.size(), 1u);
    EXPECT_EQ(r.meshes[0].vertices.size(), 4 * ps->getParticleCount());
    EXPECT_EQ(r.meshes[0].indices.size(), 6 * ps->getParticleCount());
    EXPECT_EQ(r.meshes[0].blend, BlendMode::Additive);
}

// Upright particles of a picture are drawn as quads, the same boxes the mesh
// would fill; spinning ones, or a system turned with its node, stay a mesh.
TEST_F(ParticleNode, UprightPictureParticlesAreQuadsTheSizeOfTheirMeshCorners) {
    connectResources();  // sprites and particles find their pictures in the cache
    TextureCache::getInstance().addImage("particles/dot.png", Image(16, 8, {255, 255, 255, 255}));
    const std::string glow = "<key>emissionRate</key><real>60</real><key>maxParticles</key><integer>1</integer>"
                             "<key>life</key><real>10</real><key>startSize</key><real>40</real>"
                             "<key>endSize</key><real>40</real><key>additive</key><true/>"
                             "<key>texture</key><string>particles/dot.png</string>";
    struct Case {
        const char* what;
        std::string extra;
        float nodeRotation;
        bool quad;
    };
    // The extra keys are added to the common ones. Only the first case leaves the particle
    // upright: the second turns it over its life, the third passes the holder's 30 degrees on
    // through the relative position type.
    for (const Case& c : {Case{"upright", "", 0.0f, true},
                          Case{"spinning", "<key>endSpin</key><real>90</real>", 0.0f, false},
                          Case{"turned node", "<key>positionType</key><string>relative</string>", 30.0f, false}}) {
        SCOPED_TRACE(c.what);
        auto holder = Node::create();
        holder->setPosition(200, 300);
        holder->setScale(2.0f);
        holder->setRotation(c.nodeRotation);
        scene->addChild(holder);
        auto ps = ParticleSystem::createWithConfig(config(glow + c.extra));
        holder->addChild(ps);
        frames(2);
        testsupport::FakeRenderer r;
        scene->visit(r);
        // One particle must give one draw of either kind, so the sum catches a particle drawn both
        // ways or not at all.
        ASSERT_EQ(r.quads.size() + r.meshes.size(), 1u);
        if (c.quad) {
            ASSERT_EQ(r.quads.size(), 1u);
            const auto& q = r.quads[0];
            // 40 design pixels wide at twice the scale; the picture's aspect (8 / 16) for its height.
            EXPECT_FLOAT_EQ(q.size.width, 80.0f);
            EXPECT_FLOAT_EQ(q.size.height, 40.0f);
            EXPECT_EQ(q.blend, BlendMode::Additive);
            EXPECT_EQ(q.src, Rect(0, 0, 16, 8));
        } else {
            EXPECT_EQ(r.meshes.size(), 1u);
        }
        holder->removeFromParent();
    }
    TextureCache::getInstance().removeTexture("particles/dot.png");
}
