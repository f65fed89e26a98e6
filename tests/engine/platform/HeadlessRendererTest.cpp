// Draws through the SDL renderer into the headless backend's offscreen
// frame and reads the screenshot back, so placement, orientation, blending,
// colour, grey look and clipping are checked on real pixels.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/platform/SdlPlatform.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "support/ScratchDir.h"

namespace eng {
namespace {

constexpr Color4B kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

// 16 x 16 picture: red, green (top row), blue, white (bottom row) quarters.
Image quarters() {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) img.setPixel(x, y, y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite));
    return img;
}

// Compares red, green and blue within a tolerance that absorbs rounding in blending and scaling.
// Alpha is not compared, so a wrong alpha in the frame goes unnoticed here.
bool near(Color4B a, Color4B b, int tol = 3) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::string show(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Runs each test once for each way of drawing quads and expects the same pixels from both. SetUp
// leaves a frame open and cleared to black, so a test can draw at once. It then calls frame() to
// close the frame and read it, and must call restart() before drawing again.
class HeadlessRenderer : public ::testing::TestWithParam<PlatformOptions::QuadDrawing> {
protected:
    void SetUp() override {
        PlatformOptions o;
        o.headless = true;
        o.quadDrawing = GetParam();
        platform_ = createPlatform(o);
        ASSERT_TRUE(platform_);
        ASSERT_TRUE(writePng(quarters(), dir_.file("quarters.png")));
        Image white(16, 16, kWhite);
        ASSERT_TRUE(writePng(white, dir_.file("white.png")));
        // The pictures are asked for by bare name below, so the root has to point at the scratch
        // directory first.
        FileUtils::getInstance().setAssetRoot(dir_.str());
        quarters_ = TextureCache::getInstance().addImage("quarters.png");
        white_ = TextureCache::getInstance().addImage("white.png");
        ASSERT_TRUE(quarters_ && white_);
        platform_->beginFrame();
        r().clear(kBlack);
    }
    // The fixture's texture handles are dropped before the platform, so neither outlives the
    // renderer it was made for. The asset root is global and is put back for the tests that
    // follow.
    void TearDown() override {
        quarters_.reset();
        white_.reset();
        platform_.reset();
        FileUtils::getInstance().setAssetRoot(oldRoot_);
    }
    Renderer& r() { return platform_->renderer(); }
    // Ends the frame and reads it back.
    Image frame() {
        // The screenshot is taken while the frame is still open, before endFrame. If the file
        // can't be read back, the expectation fails and an empty image is returned.
        std::string path = dir_.file("shot.png");
        EXPECT_TRUE(platform_->saveScreenshot(path));
        platform_->endFrame();
        auto img = readImageFile(path);
        EXPECT_TRUE(img);
        return img ? *img : Image();
    }
    void restart() {
        platform_->beginFrame();
        r().clear(kBlack);
    }
    // Pixel at a design-space point.
    static Color4B at(const Image& img, float x, float y) {
        // Design space has its origin at the bottom left with y upwards, image rows count from the
        // top: y = 300 is row 980. The y given must be above 0, since 0 would be row 1280, one
        // past the last.
        return img.pixel(static_cast<int>(x), static_cast<int>(1280 - y));
    }
    // Draws the whole 16 x 16 picture as a square 200 units wide, with its lower left corner at
    // the transform's origin.
    void quad(const Texture& t, const Affine& m, Color4B c = kWhite, BlendMode b = BlendMode::Alpha, bool grey = false) {
        r().drawQuad(t, Rect(0, 0, 16, 16), m, {200, 200}, c, b, grey);
    }

    testsupport::ScratchDir dir_{"render"};
    // Read when the fixture is constructed, which is before SetUp changes the root.
    std::string oldRoot_ = FileUtils::getInstance().getAssetRoot();
    std::unique_ptr<Platform> platform_;
    TexturePtr quarters_, white_;
};

TEST_P(HeadlessRenderer, ScreenshotIsTheDesignFrame) {
    quad(*white_, Affine::translation(0, 0));
    Image img = frame();
    EXPECT_EQ(img.width, 720);
    EXPECT_EQ(img.height, 1280);
    EXPECT_TRUE(near(at(img, 100, 100), kWhite)) << show(at(img, 100, 100));
    EXPECT_TRUE(near(at(img, 300, 300), kBlack));
}

TEST_P(HeadlessRenderer, QuadsKeepTheirOrientationUnderTransforms) {
    struct Case {
        const char* what;
        Affine toWorld;                 // every case lands the quad on (200,200)-(400,400)
        std::array<Color4B, 4> expect;  // top-left, top-right, bottom-left, bottom-right on screen
    };
    // The quarter turn as an example: the local origin, the picture's blue corner, goes to
    // (200,400), the top left on screen. The local top left (0,200) is turned to (200,0) and lands
    // on (400,400), so red shows at the top right.
    const Case cases[] = {
        {"upright", Affine::translation(200, 200), {kRed, kGreen, kBlue, kWhite}},
        {"turned 90 clockwise", Affine::translation(200, 400) * Affine::rotationDeg(90),
         {kBlue, kRed, kWhite, kGreen}},
        {"turned 180", Affine::translation(400, 400) * Affine::rotationDeg(180), {kWhite, kBlue, kGreen, kRed}},
        {"mirrored in x", Affine::translation(400, 200) * Affine::scaling(-1, 1), {kGreen, kRed, kWhite, kBlue}},
        {"mirrored in y", Affine::translation(200, 400) * Affine::scaling(1, -1), {kBlue, kWhite, kRed, kGreen}},
        {"scaled down then up", Affine::translation(200, 200) * Affine::scaling(0.5f, 0.5f) * Affine::scaling(2, 2),
         {kRed, kGreen, kBlue, kWhite}},
    };
    for (const Case& c : cases) {
        restart();
        quad(*quarters_, c.toWorld);
        Image img = frame();
        // The middles of the four quarters, in the order of expect, 50 units from the nearest edge
        // so that filtering between quarters can't reach them.
        const Vec2 probes[4] = {{250, 350}, {350, 350}, {250, 250}, {350, 250}};
        for (size_t i = 0; i < 4; ++i) {
            Color4B got = at(img, probes[i].x, probes[i].y);
            EXPECT_TRUE(near(got, c.expect[i])) << c.what << " probe " << i << " got " << show(got);
        }
        // Ten units outside the left and right edges the frame must still be black, which catches
        // a quad of the right colours but the wrong size or place.
        EXPECT_TRUE(near(at(img, 190, 300), kBlack)) << c.what;
        EXPECT_TRUE(near(at(img, 410, 300), kBlack)) << c.what;
    }
}

TEST_P(HeadlessRenderer, SkewedQuadsAreDrawnAsMeshes) {
    // A shear no copy call can express: x' = x + 0.5 y.
    Affine shear{1, 0, 0.5f, 1, 100, 100};
    // The bottom edge runs from x = 100 to 300. At the top, 200 units higher, the shift is 0.5 *
    // 200 = 100, so that edge runs from 200 to 400. An upright box in its place would fail one of
    // the two upper probes.
    quad(*white_, shear);
    Image img = frame();
    EXPECT_TRUE(near(at(img, 110, 110), kWhite));  // near the bottom-left corner
    EXPECT_TRUE(near(at(img, 110, 290), kBlack));  // left of the sheared edge at the top
    EXPECT_TRUE(near(at(img, 390, 290), kWhite));  // the top edge moved right by 100
}

TEST_P(HeadlessRenderer, ColourOpacityBlendingAndGreyLook) {
    struct Case {
        const char* what;
        Color4B under;  // drawn first, opaque, with the white picture
        Color4B color;
        BlendMode blend;
        bool grey;
        bool quartersPicture;
        Color4B expect;
    };
    // Half opacity is 128 of 255: red over blue gives 255 * 128 / 255 = 128 red and leaves 127 of
    // the blue. Additive sums the channels, so green over red is yellow. The grey look weighs the
    // channels differently, which is why full red gives 76 and full blue only 28.
    const Case cases[] = {
        {"tint", kBlack, {255, 128, 0}, BlendMode::Alpha, false, false, {255, 128, 0}},
        {"half opacity over black", kBlack, {255, 0, 0, 128}, BlendMode::Alpha, false, false, {128, 0, 0}},
        {"half opacity over blue", kBlue, {255, 0, 0, 128}, BlendMode::Alpha, false, false, {128, 0, 127}},
        {"additive over red", kRed, {0, 255, 0}, BlendMode::Additive, false, false, {255, 255, 0}},
        {"opaque ignores alpha", kBlue, {0, 255, 0, 10}, BlendMode::Opaque, false, false, {0, 255, 0}},
        {"grey red quarter", kBlack, kWhite, BlendMode::Alpha, true, true, {76, 76, 76}},
        {"grey keeps a tint's brightness only", kBlack, {0, 0, 255}, BlendMode::Alpha, true, false, {28, 28, 28}},
    };
    // Turned a quarter, the same square (a big turned picture takes the
    // software renderer's own path); the quarters picture shows its blue
    // quarter at the probe then.
    const Affine upright = Affine::translation(200, 200), turned = Affine::translation(200, 400) * Affine::rotationDeg(90);
    for (const Case& c : cases)
        for (const Affine* m : {&upright, &turned}) {
            if (m == &turned && c.quartersPicture) continue;
            restart();
            // The ground is laid upright and without grey in each case, so only the second quad
            // varies. Both placements cover the same square, hence one probe and one expected
            // colour serve for both.
            quad(*white_, upright, c.under);
            quad(c.quartersPicture ? *quarters_ : *white_, *m, c.color, c.blend, c.grey);
            Image img = frame();
            Color4B got = at(img, 250, 350);
            EXPECT_TRUE(near(got, c.expect)) << c.what << (m == &turned ? " turned" : "") << " got " << show(got);
        }
}

// The grey look of one picture of a page shows that picture only, upright
// or turned, and twice (the second time from the copy already made).
TEST_P(HeadlessRenderer, GreyLookOfAPartOfAPage) {
    const Affine upright = Affine::translation(200, 200), turned = Affine::translation(200, 400) * Affine::rotationDeg(90);
    for (int time = 0; time < 2; ++time)
        for (const Affine* m : {&upright, &turned}) {
            restart();
            // The region counts from the picture's top left, so x 8 to 16 and y 0 to 8 is the
            // green quarter. Its grey is 149.
            r().drawQuad(*quarters_, Rect(8, 0, 8, 8), *m, {200, 200}, kWhite, BlendMode::Alpha, true);  // green
            Image img = frame();
            // The outer probes lie 5 units inside the edges, where a neighbouring quarter would
            // show first: the grey of red is 76 and white stays 255, both far from 149.
            for (float x : {205.0f, 250.0f, 395.0f}) {
                Color4B got = at(img, x, 300);
                EXPECT_TRUE(near(got, {149, 149, 149})) << (m == &turned ? "turned" : "upright") << " x " << x
                                                        << " got " << show(got);
            }
        }
}

TEST_P(HeadlessRenderer, DegenerateTransformsDrawNothing) {
    const float nan = std::nanf(""), inf = INFINITY;
    // A scale of zero leaves no width, and the others put a value that is not a number, infinite
    // or huge into the matrix. The huge one is finite, and if it were drawn it would cover the
    // whole frame, both probes included.
    const Affine bad[] = {Affine::scaling(0, 1), Affine{nan, 0, 0, 1, 0, 0}, Affine{1, 0, 0, 1, inf, 0},
                          Affine{1e30f, 0, 0, 1e30f, 0, 0}, Affine{1, 0, 0, 1, 0, nan}};
    // All of them go into one frame without a restart, so a stray pixel from one stays visible to
    // the probes at the end.
    for (const Affine& m : bad) quad(*white_, m);
    // Two corners are sound and one is not a number, so the check has to look at every vertex.
    const Vertex v[3] = {{{nan, 0}, {}, kWhite}, {{100, 0}, {}, kWhite}, {{0, 100}, {}, kWhite}};
    const uint16_t idx[3] = {0, 1, 2};
    r().drawTriangles(nullptr, v, idx, BlendMode::Alpha, false);
    Image img = frame();
    EXPECT_TRUE(near(at(img, 50, 50), kBlack));
    EXPECT_TRUE(near(at(img, 360, 640), kBlack));
}

TEST_P(HeadlessRenderer, ClipsNestAndIntersect) {
    // Clips form a stack: a push narrows the current clip and a pop brings back the one before.
    // Three pushes are matched by three pops here, so the stack is empty again before the frame is
    // read.
    r().pushClip(Rect(100, 100, 300, 300));
    r().pushClip(Rect(200, 50, 300, 200));  // intersection: (200,100)-(400,250)
    // This quad and the red one cover the whole frame, so what shows is decided by the clips
    // alone.
    r().drawQuad(*white_, Rect(0, 0, 16, 16), Affine::identity(), {720, 1280}, kWhite, BlendMode::Alpha, false);
    r().popClip();
    r().pushClip(Rect(600, 600, 0, 100));  // empty: draws nothing
    r().drawQuad(*white_, Rect(0, 0, 16, 16), Affine::identity(), {720, 1280}, kRed, BlendMode::Alpha, false);
    r().popClip();
    r().popClip();
    Image img = frame();
    // Only the first probe is inside both clips. The next two are inside the first clip only,
    // (300,80) is inside the second only, and (600,640) lies on the empty clip, where red would
    // show if no width were taken for no limit.
    EXPECT_TRUE(near(at(img, 300, 200), kWhite));
    EXPECT_TRUE(near(at(img, 150, 200), kBlack));
    EXPECT_TRUE(near(at(img, 300, 300), kBlack));
    EXPECT_TRUE(near(at(img, 300, 80), kBlack));
    EXPECT_TRUE(near(at(img, 600, 640), kBlack));
}

TEST_P(HeadlessRenderer, TriangleMeshesFlatAndTextured) {
    const Vertex flat[3] = {{{100, 100}, {}, kGreen}, {{300, 100}, {}, kGreen}, {{100, 300}, {}, kGreen}};
    const uint16_t tri[3] = {0, 1, 2};
    // A null texture gives plain vertex colours, so the texture coordinates can stay empty.
    r().drawTriangles(nullptr, flat, tri, BlendMode::Alpha, false);
    // The quarters picture's top-left (red) quarter on a square.
    const Vertex tex[4] = {{{400, 400}, {0, 0.5f}, kWhite}, {{500, 400}, {0.5f, 0.5f}, kWhite},
                           {{500, 500}, {0.5f, 0}, kWhite}, {{400, 500}, {0, 0}, kWhite}};
    // Two triangles that share the diagonal from corner 0 to corner 2. The same indices serve the
    // textured square and both layers.
    const uint16_t quadIdx[6] = {0, 1, 2, 0, 2, 3};
    r().drawTriangles(quarters_.get(), tex, quadIdx, BlendMode::Alpha, false);
    // Indices past the vertices are refused, not read.
    const Vertex other[3] = {{{500, 100}, {}, kRed}, {{700, 100}, {}, kRed}, {{500, 300}, {}, kRed}};
    // Index 7 has no vertex among the three. The whole call must draw nothing, and the last probe,
    // (550,150), lies inside the triangle that valid indices would have filled red.
    const uint16_t bad[3] = {0, 1, 7};
    r().drawTriangles(nullptr, other, bad, BlendMode::Alpha, false);
    // A colour layer's rectangle at half opacity, and in the grey look.
    const Color4B halfBlue{0, 0, 255, 128}, halfRed{255, 0, 0, 128};
    const Vertex layer[4] = {{{100, 600}, {}, halfBlue}, {{300, 600}, {}, halfBlue},
                             {{300, 800}, {}, halfBlue}, {{100, 800}, {}, halfBlue}};
    r().drawTriangles(nullptr, layer, quadIdx, BlendMode::Alpha, false);
    const Vertex greyLayer[4] = {{{400, 600}, {}, halfRed}, {{600, 600}, {}, halfRed},
                                 {{600, 800}, {}, halfRed}, {{400, 800}, {}, halfRed}};
    r().drawTriangles(nullptr, greyLayer, quadIdx, BlendMode::Alpha, true);
    Image img = frame();
    // This point and the next lie on the diagonal the two triangles share. Pixels blended by both
    // would reach about 192 there instead of 128.
    EXPECT_TRUE(near(at(img, 110, 610), {0, 0, 128})) << show(at(img, 110, 610));
    EXPECT_TRUE(near(at(img, 290, 790), {0, 0, 128})) << show(at(img, 290, 790));
    EXPECT_TRUE(near(at(img, 310, 700), kBlack));
    // Red's grey of 76 at half opacity over black: 76 * 128 / 255 = 38.
    EXPECT_TRUE(near(at(img, 500, 700), {38, 38, 38})) << show(at(img, 500, 700));
    EXPECT_TRUE(near(at(img, 150, 150), kGreen));
    // Inside the triangle's bounding box but beyond its slanted side, since 180 + 180 is more than
    // 200. A filled box would be green here.
    EXPECT_TRUE(near(at(img, 280, 280), kBlack));
    EXPECT_TRUE(near(at(img, 450, 450), kRed)) << show(at(img, 450, 450));
    EXPECT_TRUE(near(at(img, 550, 150), kBlack));
}

INSTANTIATE_TEST_SUITE_P(QuadPaths, HeadlessRenderer,
                         ::testing::Values(PlatformOptions::QuadDrawing::Copy, PlatformOptions::QuadDrawing::Mesh),
                         [](const auto& info) {
                             // The name becomes the end of the test's name and must be unique and
                             // made of letters, digits or underscores. A third value would need a
                             // name of its own here, or it would share Mesh.
                             return info.param == PlatformOptions::QuadDrawing::Copy ? "Copy" : "Mesh";
                         });

}  // namespace
}  // namespace eng
