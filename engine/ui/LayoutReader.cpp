/*
 * Turns the JSON text of a layout into a tree of nodes. createNode reads the file and passes its
 * text to createNodeFromText, which parses it and hands the "root" object to a Builder. For each
 * object the Builder creates the node, applies the properties shared by all types, then builds the
 * children and attaches them. A fault clears the Builder's ok flag, falls back to a default and
 * lets the work go on, so the caller gets a tree together with a verdict on it.
 */
#include "engine/ui/LayoutReader.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/AssetResolver.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace eng::ui {

using nlohmann::json;

namespace {

// Reads one layout file; every fault is logged against the node it is in.
class Builder {
public:
    explicit Builder(const std::string& file) : file_(file) {}
    bool ok = true;

    // Recursive: a child is complete, with its own subtree, before it is attached. make() runs
    // before common(), so an explicit "size" replaces the size a picture gave the node.
    NodePtr build(const json& j) {
        if (!j.is_object()) {
            fault("a node is not an object");
            return Node::create();
        }
        where_ = describe(j);
        std::string type = text(j, "type");
        NodePtr node = make(type, j);
        // A "type" of the wrong kind comes back from text() as empty and gets this line as well as
        // its own. The plain Node put in its place keeps the children in the tree.
        if (!node) {
            fault(type.empty() ? std::string("no \"type\"") : "unknown type \"" + type + "\"");
            node = Node::create();
        }
        common(*node, j, type);
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) {
                fault("\"children\" is not an array");
            } else {
                for (const json& c : *it) {
                    NodePtr child = build(c);
                    // build(c) may have left where_ on the child or one of its descendants, so it
                    // is set back before anything more is logged for this node.
                    where_ = describe(j);
                    place(*node, std::move(child), c);
                }
            }
        }
        return node;
    }

private:
    // A reference, so the caller's string must outlive the Builder.
    const std::string& file_;
    std::string where_;

    static std::string describe(const json& j) {
        // A name of the wrong kind must not stop the error line that names it.
        auto it = j.is_object() ? j.find("name") : j.end();
        std::string name = it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
        int tag = j.is_object() && j.contains("tag") && j["tag"].is_number_integer() ? j["tag"].get<int>() : kInvalidTag;
        return "node \"" + name + "\" (tag " + std::to_string(tag) + ")";
    }

    void fault(const std::string& problem) {
        ok = false;
        log("layout \"", file_, "\": ", where_, ": ", problem);
    }

    std::string context() const { return "layout \"" + file_ + "\": " + where_; }

    // True only when `out` was written. On an absent or malformed value it keeps what the caller
    // put there, which is how common() supplies its anchor and scale defaults.
    bool vec2(const json& j, const char* key, Vec2& out) {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
            out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
            return true;
        }
        fault(std::string("\"") + key + "\" needs two numbers");
        return false;
    }

    // An absent key is no fault and gives the default quietly; a value of the wrong kind gives the
    // default too but is logged. flag() works the same way.
    float number(const json& j, const char* key, float dflt) {
        auto it = j.find(key);
        if (it == j.end()) return dflt;
        if (it->is_number()) return it->get<float>();
        fault(std::string("\"") + key + "\" is not a number");
        return dflt;
    }

    // A number kept as an int: one beyond an int's range is a fault.
    int whole(const json& j, const char* key, int dflt) {
        const float v = number(j, key, static_cast<float>(dflt));
        // The upper bound is exclusive because 2147483647 has no exact float and rounds to
        // 2147483648, which would overflow the cast. Fractions are cut off: 2.9 gives 2 and -2.9
        // gives -2.
        if (v >= -2147483648.0f && v < 2147483648.0f) return static_cast<int>(v);
        fault(std::string("\"") + key + "\" is beyond a whole number's range");
        return dflt;
    }

    bool flag(const json& j, const char* key, bool dflt) {
        auto it = j.find(key);
        if (it == j.end()) return dflt;
        if (it->is_boolean()) return it->get<bool>();
        fault(std::string("\"") + key + "\" is not true or false");
        return dflt;
    }

    // Absent and wrong kind both give an empty string; only the second is a fault.
    std::string text(const json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return {};
        if (it->is_string()) return it->get<std::string>();
        fault(std::string("\"") + key + "\" is not a string");
        return {};
    }

    std::optional<Color4F> colour(const json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return std::nullopt;
        if (it->is_string())
            if (auto c = parseHexColor(it->get<std::string>())) return c;
        fault(std::string("\"") + key + "\" is not a colour (\"rrggbb\" or \"rrggbbaa\")");
        return std::nullopt;
    }

    std::optional<Rect> rect(const json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return std::nullopt;
        if (it->is_array() && it->size() == 4) {
            bool nums = true;
            for (const json& v : *it) nums = nums && v.is_number();
            if (nums) return Rect((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>());
        }
        fault(std::string("\"") + key + "\" needs four numbers");
        return std::nullopt;
    }

    // {"frame": name} or {"file": name}; null when absent or missing (logged).
    SpriteFramePtr picture(const json& j, const char* key) {
        auto it = j.find(key);
        if (it == j.end()) return nullptr;
        if (it->is_object() && it->size() == 1) {
            if (auto f = it->find("frame"); f != it->end() && f->is_string()) {
                SpriteFramePtr p = loadPicture(f->get<std::string>(), TextureResType::Plist, context());
                // loadPicture was given the context for its own log line, so only the flag is
                // cleared here, with no second line through fault().
                if (!p) ok = false;
                return p;
            }
            if (auto f = it->find("file"); f != it->end() && f->is_string()) {
                SpriteFramePtr p = loadPicture(f->get<std::string>(), TextureResType::Local, context());
                if (!p) ok = false;
                return p;
            }
        }
        fault(std::string("\"") + key + "\" must be {\"frame\": name} or {\"file\": name}");
        return nullptr;
    }

    // Creates the node and reads the keys that are special to its type. Null means an unknown
    // type, which build() reports.
    NodePtr make(const std::string& type, const json& j) {
        if (type == "Node") return Node::create();
        if (type == "Layout") {
            auto l = Layout::create();
            if (auto c = colour(j, "backgroundColor")) l->setBackGroundColor(c->toBytes());
            l->setClippingEnabled(flag(j, "clipping", false));
            return l;
        }
        if (type == "Sprite") {
            auto s = Sprite::create();
            if (SpriteFramePtr p = picture(j, "picture")) s->setSpriteFrame(p);
            return s;
        }
        if (type == "ImageView") {
            auto v = ImageView::create();
            // The presence of "capInsets" turns nine-slice on. That happens before the picture is
            // set, so setSpriteFrame leaves the size alone and it must come from "size".
            if (auto caps = rect(j, "capInsets")) {
                v->setScale9Enabled(true);
                v->setCapInsets(*caps);
            }
            if (SpriteFramePtr p = picture(j, "picture")) v->setSpriteFrame(p);
            return v;
        }
        if (type == "Button") {
            auto b = Button::create();
            if (auto caps = rect(j, "capInsets")) {
                b->setScale9Enabled(true);
                b->setCapInsets(*caps);
            }
            SpriteFramePtr normal = picture(j, "normal");
            SpriteFramePtr pressed = picture(j, "pressed");
            SpriteFramePtr disabled = picture(j, "disabled");
            // Tests the key, not the pointer: a picture that is named but fails to load has been
            // logged already.
            if (!j.contains("normal")) fault("a Button needs a \"normal\" picture");
            // A missing pressed or disabled picture falls back to the normal one, which may itself
            // be null.
            b->setPictures(normal, pressed ? pressed : normal, disabled ? disabled : normal);
            if (auto t = j.find("title"); t != j.end()) {
                if (!t->is_object()) {
                    fault("\"title\" is not an object");
                } else {
                    // Faults inside the title are logged against the Button, as where_ does not
                    // change.
                    b->setTitleFontName(text(*t, "font"));
                    b->setTitleFontSize(number(*t, "fontSize", 24));
                    if (auto c = colour(*t, "color")) b->setTitleColor({c->toBytes().r, c->toBytes().g, c->toBytes().b});
                    b->setTitleText(text(*t, "text"));
                }
            }
            return b;
        }
        if (type == "Text") {
            auto t = Text::create(text(j, "text"), text(j, "font"), number(j, "fontSize", 24));
            if (auto c = colour(j, "textColor")) t->setTextColor(c->toBytes());
            if (j.contains("hAlign")) {
                std::string a = text(j, "hAlign");
                if (a == "left") t->setTextHorizontalAlignment(TextAlign::Left);
                else if (a == "right") t->setTextHorizontalAlignment(TextAlign::Right);
                else if (a != "center") fault("\"hAlign\" must be \"left\", \"center\" or \"right\"");
            }
            Vec2 area;
            // The same "size" is read again in common(), where it becomes the node's content size.
            if (vec2(j, "size", area)) t->setTextAreaSize({area.x, area.y});
            return t;
        }
        if (type == "TextBMFont") return TextBMFont::create(text(j, "text"), text(j, "font"));
        if (type == "TextAtlas") {
            std::string start = text(j, "startChar");
            // The size counts bytes, so one character outside ASCII is a fault too. After the
            // fault the first byte is still used.
            if (start.size() > 1) fault("\"startChar\" must be one character");
            return TextAtlas::create(text(j, "text"), text(j, "charMap"), whole(j, "itemWidth", 0),
                                     whole(j, "itemHeight", 0), start.empty() ? '0' : start[0]);
        }
        if (type == "LoadingBar") {
            auto bar = LoadingBar::create();
            if (SpriteFramePtr p = picture(j, "picture")) bar->setSpriteFrame(p);
            bar->setPercent(number(j, "percent", 100));
            std::string dir = j.contains("direction") ? text(j, "direction") : "left";
            if (dir == "right") bar->setDirection(LoadingBar::Direction::Right);
            else if (dir != "left") fault("\"direction\" must be \"left\" or \"right\"");
            return bar;
        }
        if (type == "ListView") {
            auto list = ListView::create();
            list->setItemsMargin(number(j, "itemsMargin", 0));
            list->setScrollBarEnabled(flag(j, "scrollBar", true));
            list->setClippingEnabled(flag(j, "clipping", true));
            return list;
        }
        if (type == "PageView") return PageView::create();
        return nullptr;
    }

    // Applies the keys shared by the types. Name, anchor, rotation, visibility, z and opacity are
    // written even when absent, with their defaults; tag, size, position, scale, colour and
    // touchability are set only when given.
    void common(Node& n, const json& j, const std::string& type) {
        if (auto it = j.find("tag"); it != j.end()) {
            if (it->is_number_integer()) n.setTag(it->get<int>());
            else fault("\"tag\" is not an integer");
        }
        n.setName(text(j, "name"));
        bool container = type == "Node" || type == "Layout" || type == "ListView" || type == "PageView";
        // Containers sit on their position by the lower-left corner, the other types by their
        // centre, unless "anchor" says otherwise.
        Vec2 anchor = container ? Vec2{0, 0} : Vec2{0.5f, 0.5f};
        vec2(j, "anchor", anchor);
        n.setAnchorPoint(anchor);
        Vec2 size;
        if (vec2(j, "size", size)) n.setContentSize({size.x, size.y});
        Vec2 pos;
        if (vec2(j, "position", pos)) n.setPosition(pos);
        if (auto it = j.find("scale"); it != j.end()) {
            Vec2 s{1, 1};
            // One number scales both axes; a pair scales x and y apart. A malformed value leaves
            // 1, 1.
            if (it->is_number()) s = {it->get<float>(), it->get<float>()};
            else vec2(j, "scale", s);
            n.setScale(s.x, s.y);
        }
        n.setRotation(number(j, "rotation", 0));
        n.setVisible(flag(j, "visible", true));
        n.setLocalZOrder(whole(j, "z", 0));
        float opacity = number(j, "opacity", 255);
        // Clamped before the cast, since converting a float that does not fit uint8_t is
        // undefined: -5 gives 0, 300 gives 255 and 127.5 gives 127.
        n.setOpacity(static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
        if (auto c = colour(j, "color")) {
            Color4B b = c->toBytes();
            // The alpha of "color" is dropped; transparency comes from "opacity".
            n.setColor({b.r, b.g, b.b});
        }
        if (auto* w = dynamic_cast<Widget*>(&n)) {
            // Touch defaults differ by type (a ListView turns it on in its constructor), so an
            // absent key must not overwrite them. A malformed one keeps the current value.
            if (j.contains("touchable")) w->setTouchEnabled(flag(j, "touchable", w->isTouchEnabled()));
            w->setEnabled(flag(j, "enabled", true));
            w->setSwallowTouches(flag(j, "swallow", true));
        } else if (j.contains("touchable") || j.contains("enabled")) {
            fault("only widgets can be touchable or enabled");
        }
    }

    // List and page views take their children as items and pages.
    void place(Node& parent, NodePtr child, const json& c) {
        if (auto* list = dynamic_cast<ListView*>(&parent)) {
            // The list lays out at once from the item's size, scale and anchor, which common() has
            // already set.
            list->pushBackCustomItem(std::move(child));
            return;
        }
        if (auto* pages = dynamic_cast<PageView*>(&parent)) {
            if (auto page = std::dynamic_pointer_cast<Layout>(child)) {
                pages->addPage(std::move(page));
            } else {
                // Moves the blame from the page view to the child. The child is not attached, so
                // its whole subtree is left out.
                where_ = describe(c);
                fault("a PageView's children must be Layouts");
            }
            return;
        }
        parent.addChild(std::move(child));
    }
};

}  // namespace

std::string LayoutReader::fileFor(const std::string& name) { return AssetResolver::mapName(name); }

NodePtr LayoutReader::createNodeFromText(const std::string& text, const std::string& fileName, bool* ok) {
    json doc;
    // Only the parsing is guarded. Builder runs outside the try, so it checks a value's kind
    // before each get(), which would otherwise throw.
    try {
        doc = json::parse(text);
    } catch (const std::exception& e) {
        log("layout \"", fileName, "\": not valid JSON: ", e.what());
        if (ok) *ok = false;
        return Layout::create();
    }
    if (!doc.is_object() || !doc.contains("root")) {
        log("layout \"", fileName, "\": no \"root\" node");
        if (ok) *ok = false;
        return Layout::create();
    }
    Builder b(fileName);
    NodePtr root = b.build(doc["root"]);
    if (ok) *ok = b.ok;
    return root;
}

NodePtr LayoutReader::createNode(const std::string& name, bool* ok) {
    std::string file = fileFor(name);
    auto text = FileUtils::getInstance().getDataFromFile(file);
    if (!text) {
        log("layout \"", file, "\": file not found (asked for \"", name, "\")");
        if (ok) *ok = false;
        return Layout::create();
    }
    return createNodeFromText(*text, file, ok);
}

}  // namespace eng::ui
