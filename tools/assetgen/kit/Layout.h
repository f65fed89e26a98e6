/*
 * Builds layout JSON through a chainable wrapper around one ordered JSON object. The free
 * functions start a node of a given type and fill in the keys it needs, and the caller chains
 * further setters for the rest. Nodes are nested by copying a child's JSON into its parent, so a
 * tree is built from the leaves upward. The finished root goes to document(), which turns it into
 * the text of the layout file.
 */
#pragma once
// Building UI layout files (the engine's JSON layout format): a node with
// its type, tag, position and picture, and its children. Positions are in
// the parent's space, y up, origin at the parent's bottom-left.

#include <nlohmann/json.hpp>

#include <string>

#include "Assets.h"

namespace assetgen::ui {

using ojson = nlohmann::ordered_json;

inline const char* kFont = "fonts/game.ttf";

// Setters write straight into the JSON and return the same node. Setting a key twice keeps the
// last value, and keys come out in the order they were first set.
class Node {
public:
    explicit Node(const std::string& type) { j_["type"] = type; }
    Node& tag(int t) { j_["tag"] = t; return *this; }
    Node& name(const std::string& n) { j_["name"] = n; return *this; }
    Node& at(double x, double y) { j_["position"] = {x, y}; return *this; }
    Node& anchor(double ax, double ay) { j_["anchor"] = {ax, ay}; return *this; }
    Node& size(double w, double h) { j_["size"] = {w, h}; return *this; }
    // Writes one factor for both axes. The preview also reads a pair of factors, which set() can
    // store under the same key.
    Node& scale(double s) { j_["scale"] = s; return *this; }
    Node& rotation(double r) { j_["rotation"] = r; return *this; }
    Node& hidden() { j_["visible"] = false; return *this; }
    Node& z(int order) { j_["z"] = order; return *this; }
    Node& opacity(int o) { j_["opacity"] = o; return *this; }
    Node& set(const std::string& key, ojson value) { j_[key] = std::move(value); return *this; }
    // Copies the child as it is now, so later changes to `child` do not reach this parent. The
    // first call turns the missing "children" value into an array.
    Node& add(const Node& child) { j_["children"].push_back(child.json()); return *this; }
    const ojson& json() const { return j_; }

private:
    ojson j_;
};

inline ojson file(const std::string& f);
// A sprite frame of one of the sheets the loading screen adds, else the
// picture file of that name (the map's and prepare screen's pages, home
// and store pictures are files).
inline ojson frame(const std::string& f) {
    // When alsoPlainFile() holds, the file reference wins even if a sheet has the frame.
    if (Assets::sheetsForFrame(f).empty() || Assets::alsoPlainFile(f)) return file(f);
    return {{"frame", f}};
}
inline ojson file(const std::string& f) { return {{"file", f}}; }

inline Node root(double w = 720, double h = 1280) { return Node("Layout").name("root").size(w, h); }
// A negative tag leaves the key out, while 0 is written. list() and pages() store whatever tag
// they are given.
inline Node group(int tag = -1) {
    Node n("Node");
    if (tag >= 0) n.tag(tag);
    return n;
}
inline Node panel(int tag, double x, double y, double w, double h) {
    Node n("Layout");
    if (tag >= 0) n.tag(tag);
    return n.at(x, y).size(w, h);
}
inline Node sprite(int tag, double x, double y, const std::string& f) {
    Node n("Sprite");
    if (tag >= 0) n.tag(tag);
    return n.at(x, y).set("picture", frame(f));
}
inline Node spriteFile(int tag, double x, double y, const std::string& f) {
    Node n("Sprite");
    if (tag >= 0) n.tag(tag);
    return n.at(x, y).set("picture", file(f));
}
inline Node image(int tag, double x, double y, const std::string& f) {
    Node n("ImageView");
    if (tag >= 0) n.tag(tag);
    return n.at(x, y).set("picture", frame(f));
}
// The picture goes under "normal", not "picture", and an empty caption leaves out the whole
// "title" object.
inline Node button(int tag, double x, double y, const std::string& f, const std::string& caption = "",
                   double fontSize = 34) {
    Node n("Button");
    if (tag >= 0) n.tag(tag);
    n.at(x, y).set("normal", frame(f));
    if (!caption.empty())
        n.set("title", {{"text", caption}, {"font", kFont}, {"fontSize", fontSize}, {"color", "ffffff"}});
    return n;
}
inline Node text(int tag, double x, double y, const std::string& t, double fontSize = 28,
                 const std::string& colour = "4a2a6a", double w = 0, double h = 0, const std::string& align = "center") {
    Node n("Text");
    if (tag >= 0) n.tag(tag);
    n.at(x, y).set("text", t).set("font", kFont).set("fontSize", fontSize).set("textColor", colour);
    // Without a positive width neither the size nor the alignment is written, so `h` and `align`
    // then have no effect.
    if (w > 0) n.size(w, h).set("hAlign", align);
    return n;
}
inline Node bmText(int tag, double x, double y, const std::string& t, const std::string& font = "bmfont/number.fnt") {
    Node n("TextBMFont");
    if (tag >= 0) n.tag(tag);
    return n.at(x, y).set("text", t).set("font", font);
}
inline Node bar(int tag, double x, double y, const std::string& f, double percent = 100) {
    Node n("LoadingBar");
    if (tag >= 0) n.tag(tag);
    return n.at(x, y).set("picture", frame(f)).set("percent", percent);
}
inline Node list(int tag, double x, double y, double w, double h) {
    return Node("ListView").tag(tag).at(x, y).size(w, h).set("scrollBar", false);
}
inline Node pages(int tag, double x, double y, double w, double h) { return Node("PageView").tag(tag).at(x, y).size(w, h); }

inline std::string document(const Node& rootNode) {
    ojson doc = {{"root", rootNode.json()}};
    return doc.dump(1) + "\n";
}

}  // namespace assetgen::ui
