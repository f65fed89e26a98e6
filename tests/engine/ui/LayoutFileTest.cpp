#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "UiFixture.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"
#include "support/LogCapture.h"

using namespace eng;
using namespace eng::ui;

namespace {

// A HUD-like screen: tags repeat at different depths, as in the fight HUD.
const char* kHud = R"({ "root": { "type": "Layout", "name": "root", "size": [720, 1280], "children": [
  { "type": "Layout", "tag": 100, "name": "kill_panel", "position": [20, 1200], "size": [340, 40], "children": [
      { "type": "LoadingBar", "tag": 1, "picture": {"frame": "pic/317x20.png"}, "percent": 40, "direction": "right" },
      { "type": "Sprite", "tag": 2, "picture": {"frame": "pic/30x30.png"}, "position": [10, 20] } ] },
  { "type": "LoadingBar", "tag": 101, "name": "time_bar", "picture": {"frame": "pic/332x16.png"}, "children": [
      { "type": "ImageView", "tag": 100, "name": "boss_head", "picture": {"file": "file/boss.png"}, "visible": false } ] },
  { "type": "TextBMFont", "tag": 102, "text": "0", "font": "bmfont/coin.fnt" },
  { "type": "Button", "tag": 103, "name": "pause", "position": [660, 1220], "scale": 1.5, "rotation": 10, "z": 5,
    "opacity": 128, "normal": {"frame": "pic/60x60.png"}, "pressed": {"frame": "pic/60x61.png"},
    "title": {"text": "II", "fontSize": 20} },
  { "type": "ImageView", "tag": 104, "picture": {"frame": "pic/100x60.png"}, "capInsets": [40, 20, 20, 20],
    "size": [300, 100], "anchor": [0, 1] },
  { "type": "TextAtlas", "tag": 105, "text": "12", "charMap": "bmfont/num.png", "itemWidth": 18, "itemHeight": 30,
    "startChar": "0" },
  { "type": "ListView", "tag": 106, "size": [300, 200], "scrollBar": false, "itemsMargin": 5, "children": [
      { "type": "Layout", "size": [300, 80] }, { "type": "Layout", "size": [300, 80], "children": [
          { "type": "Button", "tag": 7, "normal": {"frame": "pic/40x40.png"} } ] } ] },
  { "type": "PageView", "tag": 107, "size": [400, 300], "children": [
      { "type": "Layout" }, { "type": "Layout" }, { "type": "Layout" } ] }
] } })";

using LayoutFiles = UiFixture;

}  // namespace

TEST_F(LayoutFiles, BuildsTheTreeAndFindsTagsAtAnyDepth) {
    testsupport::LogCapture logs;
    // Starts as false, so the check below passes only if the reader reports success itself.
    bool ok = false;
    NodePtr root = LayoutReader::createNodeFromText(kHud, "ui/hud.json", &ok);
    EXPECT_TRUE(ok) << logs.all();
    EXPECT_FALSE(logs.contains("ui/hud.json")) << logs.all();  // (the fonts are not in this test's assets)

    // Direct child first: tag 100 is the panel, not the boss head deeper down.
    auto* panel = findByTag<Layout>(root.get(), 100);
    // ASSERT stops the test here, since the lines below would otherwise dereference a null
    // pointer.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getName(), "kill_panel");
    auto* bar = findChildByTag<LoadingBar>(panel, 1);
    ASSERT_NE(bar, nullptr);
    EXPECT_FLOAT_EQ(bar->getPercent(), 40);
    EXPECT_EQ(bar->getDirection(), LoadingBar::Direction::Right);
    EXPECT_NE(findByTag<Sprite>(root.get(), 2), nullptr);
    // The typed lookup skips the panel to find the image with the same tag.
    auto* head = findByTag<ImageView>(root.get(), 100);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->getName(), "boss_head");
    EXPECT_FALSE(head->isVisible());
    // The layout gives this image no size, so it takes that of its picture: the fixture makes each
    // "file/" texture 64 x 32.
    EXPECT_EQ(head->getContentSize(), Size(64, 32));
    EXPECT_NE(findByTag<Button>(root.get(), 7), nullptr);  // inside a list item

    auto* pause = findByTag<Button>(root.get(), 103);
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->getPosition(), Vec2(660, 1220));
    EXPECT_FLOAT_EQ(pause->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(pause->getRotation(), 10);
    EXPECT_EQ(pause->getLocalZOrder(), 5);
    EXPECT_EQ(pause->getOpacity(), 128);
    // The layout sets no anchor here. A Button then defaults to its centre, while the Layout panel
    // checked below defaults to its lower left corner.
    EXPECT_EQ(pause->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(pause->isTouchEnabled());
    EXPECT_EQ(pause->getTitleText(), "II");
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));

    auto* box = findByTag<ImageView>(root.get(), 104);
    ASSERT_NE(box, nullptr);
    // No key in the layout asks for nine-slice drawing by name; giving "capInsets" is enough to
    // switch it on. "size" then stretches the 100 x 60 picture to 300 x 100.
    EXPECT_TRUE(box->isScale9Enabled());
    EXPECT_EQ(box->getContentSize(), Size(300, 100));
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(findByTag<TextBMFont>(root.get(), 102)->getString(), "0");
    EXPECT_EQ(findByTag<TextAtlas>(root.get(), 105)->getString(), "12");

    auto* list = findByTag<ListView>(root.get(), 106);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getItems().size(), 2u);
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 5);
    auto* pages = findByTag<PageView>(root.get(), 107);
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getPages().size(), 3u);
    // The pages have no size in the layout, so this 400 x 300 comes from the page view that holds
    // them.
    EXPECT_EQ(pages->getPage(2)->getContentSize(), Size(400, 300));
}

TEST_F(LayoutFiles, FaultsNameTheLayoutTheNodeAndTheProblem) {
    // `node` is the JSON of one faulty child, and `problem` is a piece of text the log must
    // contain for it. To cover a new fault, add a row; the loop below does the rest.
    struct Case { const char* node; const char* problem; };
    const Case cases[] = {
        {R"({"type": "Slider", "tag": 5, "name": "volume"})", "unknown type \"Slider\""},
        {R"({"type": "ImageView", "tag": 6, "name": "icon", "picture": {"frame": "pic/none.png"}})", "pic/none.png"},
        {R"({"type": "Button", "tag": 7, "name": "ok"})", "\"normal\""},
        {R"({"type": "Sprite", "tag": 8, "name": "s", "position": [1]})", "\"position\""},
        {R"({"type": "LoadingBar", "tag": 9, "name": "bar", "direction": "up"})", "\"direction\""},
        {R"({"type": "Layout", "tag": 10, "name": "box", "backgroundColor": "purple"})", "colour"},
        {R"({"type": "PageView", "tag": 11, "name": "pages", "children": [{"type": "Sprite", "name": "p"}]})", "Layout"},
        {R"({"type": "Sprite", "tag": 12, "name": [720, 1280]})", "\"name\" is not a string"},
        {R"({"type": 3, "tag": 13, "name": 7})", "\"type\" is not a string"},
        {R"({"type": "Sprite", "tag": 14, "name": "s", "z": 1e30})", "\"z\" is beyond"},
        {R"({"type": "TextAtlas", "tag": 15, "name": "n", "charMap": "a.png", "itemWidth": 3e9})", "\"itemWidth\""},
    };
    for (const Case& c : cases) {
        testsupport::LogCapture logs;
        // Starts as true, so the reader has to clear it for the case to pass.
        bool ok = true;
        std::string text = std::string(R"({"root": {"type": "Node", "children": [)") + c.node + "]}}";
        NodePtr root = LayoutReader::createNodeFromText(text, "ui/broken.json", &ok);
        // A fault in a child must not cost the whole tree: the caller still gets a root to work
        // with.
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(ok) << c.node;
        EXPECT_TRUE(logs.contains("ui/broken.json", c.problem)) << c.node << "\n" << logs.all();
        // The message also has to carry the node's tag, so that the faulty node can be found in a
        // large layout. This holds even where the name or type itself is what is wrong.
        EXPECT_TRUE(logs.contains("ui/broken.json", "(tag ")) << c.node << "\n" << logs.all();
    }
    // The unknown node still stands in the tree, children and all, as a plain node.
    testsupport::LogCapture quiet;
    // The success flag is left out here, as it is optional. Tag 6 can be found only if the reader
    // went on into the children of the type it does not know.
    NodePtr root = LayoutReader::createNodeFromText(
        R"({"root": {"type": "Node", "children": [{"type": "Slider", "tag": 5, "children": [{"type": "Node", "tag": 6}]}]}})",
        "ui/broken.json");
    EXPECT_NE(findByTag(root.get(), 6), nullptr);
}

TEST_F(LayoutFiles, ScreensThatNeedAMissingTagFailClearlyWithoutCrashing) {
    testsupport::LogCapture logs;
    // The path is passed a second time because LayoutRef uses it in its own messages about missing
    // tags.
    LayoutRef ui(LayoutReader::createNodeFromText(kHud, "ui/hud.json"), "ui/hud.json");
    EXPECT_TRUE(ui.ok());
    Button& pause = ui.require<Button>(103);
    EXPECT_EQ(pause.getName(), "pause");
    EXPECT_TRUE(ui.ok());

    // require() returns a reference, so a screen has no null to check. When the tag is missing it
    // gets a usable Button, and the failure shows in ok() and in the log.
    Button& missing = ui.require<Button>(999);
    missing.setEnabled(false);  // a stand-in: using it is harmless
    EXPECT_FALSE(ui.ok());
    EXPECT_TRUE(logs.contains("ui/hud.json", "tag 999"));

    // A tag that exists with the wrong type is a different fault from a missing one, and the
    // message names the type that was asked for.
    ui.require<PageView>(102);  // exists, but is a label
    EXPECT_TRUE(logs.contains("ui/hud.json", "tag 102 is not a eng::ui::PageView"));

    // Scoped lookups search only under the given node.
    auto* panel = ui.find<Layout>(100);
    EXPECT_NE(&ui.require<LoadingBar>(panel, 1), nullptr);
    // Tag 7 belongs to a Button inside the list, so the typed search finds no match. Unlike
    // require(), find() answers with null.
    EXPECT_EQ(ui.find<LoadingBar>(7), nullptr);

    // A screen keeps pointers to what it required long after its build's
    // LayoutRef is gone: a stand-in lives as long as the tree it stands in.
    NodePtr screen;
    std::weak_ptr<Node> standIn;
    {
        LayoutRef build(LayoutReader::createNodeFromText(kHud, "ui/hud.json"), "ui/hud.json");
        standIn = build.require<Button>(998).ptr();
        // From here on `screen` holds the tree, and `build` goes away at the closing brace.
        screen = build.root();
    }
    ASSERT_FALSE(standIn.expired());
    EXPECT_FALSE(standIn.lock()->isVisible());
    screen.reset();
    EXPECT_TRUE(standIn.expired());
}

TEST_F(LayoutFiles, ScreenNamesResolveToLayoutFilesAndMissingFilesAreReported) {
    namespace fs = std::filesystem;
    fs::path root = fs::path(VELMORA_BINARY_DIR) / "test_home" / "layout_files";
    fs::create_directories(root / "ui");
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before LayoutRef::load reads it.
    std::ofstream(root / "ui" / "tip_layer.json") << R"({"root": {"type": "Layout", "children": [
        {"type": "Text", "tag": 100, "text": "hello"}]}})";
    // The asset root belongs to a singleton shared with the other tests in the process, so it is
    // saved here and put back at the end.
    std::string oldRoot = FileUtils::getInstance().getAssetRoot();
    FileUtils::getInstance().setAssetRoot(root.string());
    // The screen name keeps its stem: the extension becomes .json and the ui/ folder goes in
    // front. No .csb file has to exist.
    EXPECT_EQ(LayoutReader::fileFor("tip_layer.csb"), "ui/tip_layer.json");

    LayoutRef tip = LayoutRef::load("tip_layer.csb");
    EXPECT_TRUE(tip.ok());
    EXPECT_NE(tip.find(100), nullptr);

    testsupport::LogCapture logs;
    LayoutRef gone = LayoutRef::load("no_such_layer.csb");
    EXPECT_FALSE(gone.ok());
    // Even without a file there is a root node, so code that goes on to use the screen has
    // something to hold.
    ASSERT_NE(gone.root(), nullptr);
    EXPECT_TRUE(logs.contains("ui/no_such_layer.json"));
    FileUtils::getInstance().setAssetRoot(oldRoot);
}

TEST_F(LayoutFiles, TextWithASizeWrapsInItsAreaAndKeepsItsAlignment) {
    testsupport::LogCapture quiet;  // no font files in this test's assets
    NodePtr root = LayoutReader::createNodeFromText(
        R"({"root": {"type": "Node", "children": [{"type": "Text", "tag": 103, "text": "a long description",
            "size": [300, 120], "hAlign": "left"}]}})",
        "ui/desc.json");
    auto* desc = findByTag<Text>(root.get(), 103);
    ASSERT_NE(desc, nullptr);
    EXPECT_EQ(desc->getTextHorizontalAlignment(), TextAlign::Left);
    // Set after the build on purpose: the area and the alignment must survive a change of text,
    // not just the first layout.
    desc->setString("another, longer description that needs more than one line");
    EXPECT_GE(desc->getContentSize().width, 300);
    EXPECT_GE(desc->getContentSize().height, 120);
    // The inner label is positioned by its centre, so its left edge is its x less half its width.
    // A label 280 wide, for example, would have to sit at x = 140.
    Node* label = desc->getVirtualRenderer();
    ASSERT_NE(label, nullptr);
    // Left aligned: the text block starts at the area's left edge.
    EXPECT_FLOAT_EQ(label->getPositionX() - label->getContentSize().width * 0.5f, 0);
}
