/*
 * Turns a node and everything below it into a JSON tree and writes that tree to disk with a frame
 * number. dumpNodeTree calls itself for each child, while the helpers above it supply the class
 * name, the rounded numbers and the characters a label cannot draw. Fields that belong to one
 * class are found by dynamic_cast, so a node of another class leaves them out. The nodes are only
 * read, through const references, and no state is kept between calls.
 */
#include "game/devtools/UiDump.h"

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/resources/FileUtils.h"
#include "engine/text/BMFontLabel.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TTFLabel.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/TextBase.h"
#include "engine/ui/Widget.h"

namespace {

// Strips only the leading "eng::", so eng::Sprite gives "Sprite" but eng::ui::Button gives
// "ui::Button". If demangling fails, the raw type name stands in.
std::string kindOf(const eng::Node& node) {
    const char* raw = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer must be released with
    // std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string s = status == 0 && name ? name.get() : raw;
    if (s.rfind("eng::", 0) == 0) s = s.substr(5);
    return s;
}

// Rounded to 1/100 px, so dumps compare cleanly between runs.
double round2(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

nlohmann::ordered_json pair(float a, float b) { return nlohmann::ordered_json::array({round2(a), round2(b)}); }

// The characters of a label's text its font has no picture for (drawn as
// nothing), so a check can tell "0,99" shown as "099".
std::string undrawable(const eng::Node& node) {
    // Each missing character is listed once, in order of first appearance: "1,2,3" without a comma
    // glyph gives ",". Other kinds of node give an empty string.
    std::string missing;
    if (auto* c = dynamic_cast<const eng::CharMapLabel*>(&node)) {
        eng::Rect cell;
        for (char ch : c->getString())
            if (ch != ' ' && !c->cellFor(ch, cell) && missing.find(ch) == std::string::npos) missing += ch;
    } else if (auto* b = dynamic_cast<const eng::BMFontLabel*>(&node)) {
        std::shared_ptr<const eng::BitmapFont> font = eng::BitmapFont::load(b->getFntFile());
        // Without its font nothing can be looked up, so the whole text counts as missing, spaces
        // and repeats included.
        if (!font) return b->getString();
        for (char ch : b->getString()) {
            // Where char is signed, bytes from 0x80 up would be negative and pass the `cp < 0x80`
            // test below; the cast keeps them out, so only ASCII is checked here.
            auto cp = static_cast<unsigned char>(ch);
            if (ch != ' ' && ch != '\n' && cp < 0x80 && !font->glyph(cp) && missing.find(ch) == std::string::npos)
                missing += ch;
        }
    }
    return missing;
}

}  // namespace

// ordered_json keeps the keys in the order they are set here, which keeps dumps easy to read and
// compare.
nlohmann::ordered_json dumpNodeTree(const eng::Node& node) {
    nlohmann::ordered_json j;
    j["kind"] = kindOf(node);
    j["tag"] = node.getTag();
    if (!node.getName().empty()) j["name"] = node.getName();
    j["position"] = pair(node.getPositionX(), node.getPositionY());
    j["anchor"] = pair(node.getAnchorPoint().x, node.getAnchorPoint().y);
    j["size"] = pair(node.getContentSize().width, node.getContentSize().height);
    j["scale"] = pair(node.getScaleX(), node.getScaleY());
    j["rotation"] = round2(node.getRotation());
    j["z"] = node.getLocalZOrder();
    j["visible"] = node.isVisible();
    j["opacity"] = node.getOpacity();
    eng::Rect box = node.getNodeToWorldTransform().applyRect(eng::Rect({0, 0}, node.getContentSize()));
    j["world"] = {round2(box.origin.x), round2(box.origin.y), round2(box.size.width), round2(box.size.height)};
    // These casts are independent; if more than one matched, the later would overwrite "text".
    if (auto* t = dynamic_cast<const eng::TTFLabel*>(&node)) j["text"] = t->getString();
    if (auto* b = dynamic_cast<const eng::BMFontLabel*>(&node)) j["text"] = b->getString();
    if (auto* c = dynamic_cast<const eng::CharMapLabel*>(&node)) j["text"] = c->getString();
    if (auto* w = dynamic_cast<const eng::ui::TextBase*>(&node)) j["text"] = w->getString();
    if (auto* w = dynamic_cast<const eng::ui::Widget*>(&node)) {
        j["enabled"] = w->isEnabled();
        // Written only when true, so a missing "touch" means the widget takes none, whereas
        // "enabled" is given for every widget.
        if (w->isTouchEnabled()) j["touch"] = true;
    }
    std::string missing = undrawable(node);
    if (!missing.empty()) j["missingGlyphs"] = missing;
    if (auto* b = dynamic_cast<const eng::ui::Button*>(&node))
        if (b->currentPicture() && !b->currentPicture()->name.empty()) j["frame"] = b->currentPicture()->name;
    if (auto* iv = dynamic_cast<const eng::ui::ImageView*>(&node))
        if (iv->getSpriteFrame() && !iv->getSpriteFrame()->name.empty()) j["frame"] = iv->getSpriteFrame()->name;
    if (auto* sp = dynamic_cast<const eng::Sprite*>(&node))
        if (sp->getSpriteFrame() && !sp->getSpriteFrame()->name.empty()) j["frame"] = sp->getSpriteFrame()->name;
    if (!node.getChildren().empty()) {
        nlohmann::ordered_json children = nlohmann::ordered_json::array();
        for (const eng::NodePtr& c : node.getChildren()) children.push_back(dumpNodeTree(*c));  // draw order
        // Moved, so a finished subtree is not copied again at each level on the way up.
        j["children"] = std::move(children);
    }
    return j;
}

bool writeUiDump(const eng::Node& root, uint64_t frame, const std::string& path) {
    nlohmann::ordered_json doc;
    doc["frame"] = frame;
    doc["scene"] = dumpNodeTree(root);
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name such as "ui.json" has an empty parent and needs no folder; "out/ui.json"
    // gets "out" made first. With `ec` a failure here does not throw, and the result rests on the
    // write below.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    return eng::FileUtils::writeFileAtomically(path, doc.dump(1) + "\n");
}
