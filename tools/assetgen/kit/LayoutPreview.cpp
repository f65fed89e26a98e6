/*
 * Paints a layout's JSON tree onto a canvas by walking it recursively. The entry point picks the
 * canvas size, flips cairo to y up and hands the root to draw(). Each node adds its own transform
 * and paints itself, then its children, before the transform is undone, so children follow their
 * parent's position, rotation and scale. Pictures and glyphs run y down, so each is mirrored back
 * while it is painted.
 */
#include "LayoutPreview.h"

#include <cmath>

#include "Draw.h"

namespace assetgen {

namespace {

using ojson = nlohmann::ordered_json;

struct Ctx {
    cairo_t* cr;
    const PictureLookup& lookup;
};

// Gives null when the key is absent or names neither a frame nor a file; "frame" wins if both are
// there. The lookup may return null too, and the node is then drawn without a picture.
const Canvas* pictureOf(const ojson& n, const char* key, const PictureLookup& lookup) {
    if (!n.contains(key)) return nullptr;
    const ojson& p = n[key];
    if (p.contains("frame")) return lookup(p["frame"].get<std::string>());
    if (p.contains("file")) return lookup(p["file"].get<std::string>());
    return nullptr;
}

// Reads only the first six digits; text that does not start as a hex number makes std::stoul
// throw.
Rgba hexColour(const std::string& s) {
    unsigned v = static_cast<unsigned>(std::stoul(s.substr(0, 6), nullptr, 16));
    return Rgba::hex(v);
}

// Draws node `n` in its parent's space (y up, cairo already flipped).
void draw(const Ctx& c, const ojson& n) {
    // Returning here skips the children as well.
    if (!n.value("visible", true)) return;
    std::string type = n.value("type", "Node");
    bool container = type == "Node" || type == "Layout" || type == "ListView" || type == "PageView";
    const Canvas* pic = nullptr;
    if (type == "Sprite" || type == "ImageView" || type == "LoadingBar") pic = pictureOf(n, "picture", c.lookup);
    if (type == "Button") pic = pictureOf(n, "normal", c.lookup);
    double w = 0, h = 0;
    if (pic) {
        w = pic->width();
        h = pic->height();
    }
    // An explicit size replaces the picture's own, and the picture is stretched to it.
    if (n.contains("size")) {
        w = n["size"][0].get<double>();
        h = n["size"][1].get<double>();
    }
    // Containers hang from their bottom-left corner, the rest from their middle: a 100 x 40 sprite
    // at (200, 300) covers x 150 to 250 and y 280 to 320.
    double ax = container ? 0 : 0.5, ay = container ? 0 : 0.5;
    if (n.contains("anchor")) {
        ax = n["anchor"][0].get<double>();
        ay = n["anchor"][1].get<double>();
    }
    double sx = 1, sy = 1;
    if (n.contains("scale")) {
        if (n["scale"].is_array()) {
            sx = n["scale"][0].get<double>();
            sy = n["scale"][1].get<double>();
        } else {
            sx = sy = n["scale"].get<double>();
        }
    }
    cairo_t* cr = c.cr;
    cairo_save(cr);
    // Cairo applies the last transform to points first, so the anchor shift must come last for
    // rotation and scale to turn about the anchor.
    if (n.contains("position")) cairo_translate(cr, n["position"][0].get<double>(), n["position"][1].get<double>());
    // clockwise on screen is negative in a y-up space
    cairo_rotate(cr, -n.value("rotation", 0.0) * M_PI / 180);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, -ax * w, -ay * h);
    if (pic) {
        pic->flush();
        cairo_save(cr);
        // Moves to the top edge and flips y. A 64 x 64 picture in a 128 x 32 node gets the factors
        // 2 and -0.5.
        cairo_translate(cr, 0, h);
        cairo_scale(cr, w / pic->width(), -h / pic->height());
        cairo_set_source_surface(cr, pic->surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    auto label = [&](const std::string& t, double size, const Rgba& colour) {
        cairo_save(cr);
        cairo_scale(cr, 1, -1);
        // The middle, h / 2, is -h / 2 after the flip, and 0.35 of the size lowers the baseline to
        // centre the letters. With h 40 and size 20 the baseline is at -13.
        drawText(cr, t, w / 2, -h / 2 + size * 0.35, size, colour, Rgba::hex(0x1d1530), size * 0.06);
        cairo_restore(cr);
    };
    if (type == "Button" && n.contains("title")) {
        const ojson& t = n["title"];
        label(t.value("text", ""), t.value("fontSize", 24.0), Rgba::hex(0xffffff));
    }
    if (type == "Text") {
        std::string t = n.value("text", "");
        if (t.empty()) t = "(text " + std::to_string(n.value("tag", -1)) + ")";
        label(t, n.value("fontSize", 24.0), hexColour(n.value("textColor", std::string("ffffff"))));
    }
    if (type == "TextBMFont" || type == "TextAtlas") label(n.value("text", ""), 30, Rgba::hex(0xffe07a));
    if (type == "ListView" || type == "PageView") {
        cairo_rectangle(cr, 0, 0, w, h);
        setColor(cr, Rgba::hex(0x42a5f5, 0.6));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // The origin is now this node's bottom-left corner, which is what child positions count from.
    // Nothing clips them to the node.
    if (n.contains("children"))
        for (const auto& child : n["children"]) draw(c, child);
    cairo_restore(cr);
}

}  // namespace

Canvas renderLayoutPreview(const ojson& doc, const PictureLookup& lookup, double scale) {
    const ojson& root = doc["root"];
    double w = 720, h = 1280;
    // Width 0 alone marks an item layout; the height is not looked at.
    bool item = root.contains("size") && root["size"][0].get<double>() == 0;
    if (root.contains("size") && !item) {
        w = root["size"][0].get<double>();
        h = root["size"][1].get<double>();
    }
    if (item) {
        w = 600;
        h = 300;
    }
    Canvas c(static_cast<int>(w * scale), static_cast<int>(h * scale));
    cairo_t* cr = c.cr();
    cairo_set_source_rgb(cr, 0.16, 0.14, 0.3);
    cairo_paint(cr);
    cairo_scale(cr, scale, scale);
    // Puts the origin at the bottom-left with y up: at scale 0.25 and height 1280, y 100 lands on
    // pixel row 295.
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
    if (item) cairo_translate(cr, w / 2, h / 2);
    draw({cr, lookup}, root);
    return c;
}

}  // namespace assetgen
