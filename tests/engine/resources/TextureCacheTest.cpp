/*
 * Checks the texture cache's synchronous, asynchronous and uncached loading against small PNGs in
 * a scratch asset root. An asynchronous request passes through two stages: decoding, which
 * waitForDecodes waits out, and delivery, which happens when processAsyncCompletions runs directly
 * or through a Director step. Tests therefore queue requests, wait, then deliver, and check
 * between the stages that no callback has run yet. The cache is a singleton, so the fixture
 * cancels outstanding work and clears it after each test.
 */
#include "engine/resources/TextureCache.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/director/Director.h"
#include "engine/platform/SdlTextures.h"
#include "engine/render/Image.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Resources.h"
#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace eng {
namespace {

class TextureLoads : public ::testing::Test {
protected:
    void SetUp() override {
        // Picture i is 8 + i pixels wide, so a width alone tells which picture arrived: 11 means
        // pic_3.png.
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(writePng(Image(8 + i, 4, {1, 2, 3, 255}), dir_.file(name(i))));
        FileUtils::getInstance().setAssetRoot(dir_.str());
        cache().removeAllTextures();
    }
    void TearDown() override {
        // Callbacks hold references to locals of the test body, so requests still queued are
        // dropped before anything could deliver them.
        cache().cancelAsync();
        cache().removeAllTextures();
        FileUtils::getInstance().setAssetRoot(oldRoot_);
        Director::getInstance().reset();
    }
    static std::string name(int i) { return "pic_" + std::to_string(i) + ".png"; }
    static TextureCache& cache() { return TextureCache::getInstance(); }

    testsupport::ScratchDir dir_{"textures"};
    std::string oldRoot_ = FileUtils::getInstance().getAssetRoot();
};

// The default factory, counting its decodes.
class CountingFactory : public TextureFactory {
public:
    // May run on several decoder threads at once, which is why the counter is atomic.
    std::unique_ptr<DecodedImage> decode(const std::string& path, std::string& error) override {
        ++decodes;
        return defaultTextureFactory().decode(path, error);
    }
    TexturePtr createTexture(std::unique_ptr<DecodedImage> image, const std::string& name,
                             const std::string& path) override {
        return defaultTextureFactory().createTexture(std::move(image), name, path);
    }
    std::atomic<int> decodes{0};
};

TEST_F(TextureLoads, AsyncCallbacksRunOnTheMainThreadInRequestOrder) {
    const std::thread::id main = std::this_thread::get_id();
    CountingFactory counting;
    // The cache now points at a local object, so the factory must be reset to null before this
    // test returns. Using EXPECT rather than ASSERT in the body keeps a failure from skipping that
    // step.
    cache().setFactory(&counting);
    // One decoder, and a pool where later requests may finish first.
    for (unsigned decoders : {1u, 4u}) {
        SCOPED_TRACE(decoders);
        cache().setDecoderCount(decoders);
        // Without this the second round would find its pictures cached and the decode count would
        // not reach 6.
        cache().removeAllTextures();
        counting.decodes = 0;
        std::vector<std::string> order;
        std::vector<int> widths;
        bool offThread = false;
        testsupport::LogCapture log;
        // Two requests for one picture, one missing file among them.
        const std::vector<std::string> asked = {name(0), name(1), "nope.png", name(2), name(1), name(5),
                                                name(4), name(3)};
        for (const std::string& n : asked) {
            // The name is captured by value because the loop variable is gone when the callback
            // runs. The other captures are references to locals of this round, which delivers all
            // its requests before it ends.
            cache().addImageAsync(n, [&, n](TexturePtr t) {
                offThread |= std::this_thread::get_id() != main;
                order.push_back(n);
                widths.push_back(t ? t->width() : -1);
            });
        }
        EXPECT_TRUE(order.empty());  // never synchronously
        cache().waitForDecodes();
        EXPECT_TRUE(order.empty());  // decoded, but only delivered by the frame loop
        // One completion per request: the repeated picture and the missing file each get their own
        // callback.
        EXPECT_EQ(cache().processAsyncCompletions(), 8);
        EXPECT_FALSE(offThread);
        EXPECT_EQ(order, asked);
        // -1 stands for the null texture of nope.png, and both requests for pic_1.png report 9.
        EXPECT_EQ(widths, (std::vector<int>{8, 9, -1, 10, 9, 13, 12, 11}));
        // Eight requests, less one repeat and one missing file, leave six decodes.
        EXPECT_EQ(counting.decodes, 6) << "the picture asked for twice is decoded once";
        if (decoders == 1) {  // logged once
            EXPECT_TRUE(log.contains("missing file: nope.png", dir_.file("nope.png")));
        }
        EXPECT_EQ(cache().getTextureForKey(name(1)), cache().addImage(name(1)));
        EXPECT_EQ(cache().pendingAsyncCount(), 0u);
    }
    cache().setDecoderCount(0);
    cache().setFactory(nullptr);
}

TEST_F(TextureLoads, UncachedPagesLiveAsLongAsTheirHolders) {
    TexturePtr page = cache().loadUncached(name(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width(), 8);
    EXPECT_EQ(cache().getTextureForKey(name(0)), nullptr);
    // A weak reference shows whether the texture is destroyed once `page`, its one holder here,
    // lets go.
    std::weak_ptr<Texture> gone = page;
    page.reset();
    EXPECT_TRUE(gone.expired());
    // A page the cache already has is shared, not loaded twice.
    TexturePtr cached = cache().addImage(name(1));
    EXPECT_EQ(cache().loadUncached(name(1)), cached);
    EXPECT_EQ(cache().loadUncached("nope.png"), nullptr);
}

TEST_F(TextureLoads, TheFrameLoopDeliversCompletions) {
    connectResources();
    int delivered = 0;
    // Null textures add nothing, so a total of 6 proves that each picture was delivered and
    // loaded.
    for (int i = 0; i < 6; ++i) cache().addImageAsync(name(i), [&](TexturePtr t) { delivered += t ? 1 : 0; });
    cache().waitForDecodes();
    EXPECT_EQ(delivered, 0);
    Director::getInstance().stepOnce();
    EXPECT_EQ(delivered, 6);
}

TEST_F(TextureLoads, ASpentTimeBudgetStillMakesOnePageACall) {
    // A request without a callback is allowed; it simply loads the picture into the cache.
    for (int i = 0; i < 3; ++i) cache().addImageAsync(name(i), nullptr);
    cache().waitForDecodes();
    // A budget of zero still completes one page, so repeated calls always make progress. The
    // second call has budget to spare and finishes the other two.
    EXPECT_EQ(cache().processAsyncCompletions(100, 0.0), 1);
    EXPECT_EQ(cache().processAsyncCompletions(100, 60.0), 2);
}

TEST_F(TextureLoads, OnlyPagesNobodyHoldsAreDroppedAsUnused) {
    TexturePtr kept = cache().addImage(name(0));
    // The returned pointer is dropped at once, leaving the cache as the only holder, unlike `kept`
    // above.
    cache().addImage(name(1));
    cache().addImage(name(2));
    EXPECT_EQ(cache().removeUnusedTextures(), 2u);
    EXPECT_EQ(cache().getTextureForKey(name(0)), kept);
    EXPECT_EQ(cache().getTextureForKey(name(1)), nullptr);
}

TEST_F(TextureLoads, UndecodablePicturesAnswerNullAndAreLoggedOnce) {
    dir_.write("bad.png", "this is no picture");
    testsupport::LogCapture log;
    EXPECT_EQ(cache().addImage("bad.png"), nullptr);
    // Starting from a non-null texture separates a callback that delivered null from one that was
    // never called.
    TexturePtr got = std::make_shared<Texture>("sentinel", 1, 1);
    cache().addImageAsync("bad.png", [&](TexturePtr t) { got = t; });
    cache().waitForDecodes();
    cache().processAsyncCompletions();
    EXPECT_EQ(got, nullptr);
    int lines = 0;
    // The comparison adds 1 for each matching line. The synchronous and the asynchronous attempt
    // together must log the failure once.
    for (const auto& l : log.lines) lines += l.find("cannot load picture bad.png") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(TextureLoads, CancelDropsQueuedRequestsAndTheWorkerRestarts) {
    int calls = 0;
    for (int i = 0; i < 6; ++i) cache().addImageAsync(name(i), [&](TexturePtr) { ++calls; });
    cache().cancelAsync();
    EXPECT_EQ(cache().processAsyncCompletions(), 0);
    // The weights tell the outcomes apart: a cancelled callback adds 1, a loaded picture 10 and a
    // null one 100. A total of 10 means the new request loaded and none of the six old ones ran.
    cache().addImageAsync(name(3), [&](TexturePtr t) { calls += t ? 10 : 100; });
    cache().waitForDecodes();
    cache().processAsyncCompletions();
    EXPECT_EQ(calls, 10);
}

}  // namespace
}  // namespace eng
