// icon/*: item icons and their falling pickups, the coin-bag animations,
// equipment by tier, heroine and pet portraits, achievement medals.

#include <cmath>
#include <string>

#include "../kit/Draw.h"
#include "Families.h"
#include "Figures.h"
#include "ItemArt.h"
#include "Look.h"

namespace assetgen {

namespace {

Canvas itemIcon(int id) {
    Canvas img(100, 100);
    drawItem(img.cr(), id, 50, 50, 92);
    return img;
}

// Pickups glow white-gold so they never read as an enemy shot.
Canvas itemDrop(int id) {
    Canvas img(80, 80);
    cairo_t* cr = img.cr();
    glow(img.cr(), 40, 40, 40, Rgba::hex(0xfffbe0, 0.75));
    drawItem(cr, id, 40, 40, 60);
    return img;
}

// Draws one of seven frames, counted from 1. The bounce is half a sine wave: 0 at frame 1, 6 px up
// at frame 4, 0 again at frame 7, so the loop closes with the bag at rest.
Canvas bagFrame(int id, int frame) {
    Canvas img(90, 100);
    cairo_t* cr = img.cr();
    double bounce = std::sin((frame - 1) * M_PI / 6.0) * 6;
    glow(cr, 45, 55, 44, Rgba::hex(0xfffbe0, 0.7));
    drawItem(cr, id, 45, 56 - bounce, id == 6012 ? 74 : 64);
    // The sparkle circles in sevenths of a turn, not sixths: frame 7 stops one step short of frame
    // 1, so no position repeats when the animation loops.
    double a = (frame - 1) * 2 * M_PI / 7;
    starPath(cr, 45 + std::cos(a) * 32, 40 + std::sin(a) * 18, 7, 2.5, 4);
    fillFlat(cr, look::white);
    return img;
}

Canvas portrait(const Figure& f, double scale, double dy, const Rgba& ring) {
    Canvas img(110, 110);
    cairo_t* cr = img.cr();
    circlePath(cr, 55, 55, 50);
    fillRadialOutlined(cr, 55, 55, 52, ring.lighter(0.6), ring, 4);
    // The clip holds the figure inside radius 47. It must be undone before the last stroke, which
    // covers radii 48 to 52 and would vanish entirely under it.
    cairo_save(cr);
    circlePath(cr, 55, 55, 47);
    cairo_clip(cr);
    drawFigure(cr, f, 55, 55 + dy, scale);
    cairo_restore(cr);
    circlePath(cr, 55, 55, 50);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return img;
}

// The tier indexes the colour table directly, so it must be 0 to 5. Tier 0 shows a question mark,
// the others as many stars as their number.
Canvas medal(int tier) {
    Canvas img(100, 100);
    cairo_t* cr = img.cr();
    static const unsigned colours[6] = {0x9e9eae, 0xd08a4a, 0xd8e0f0, 0xffd34d, 0x6ae8ff, 0xff6ad0};
    Rgba c = Rgba::hex(colours[tier]);
    for (double s : {-1.0, 1.0}) {
        polygonPath(cr, {{50 + s * 8, 60}, {50 + s * 30, 96}, {50 + s * 16, 90}, {50 + s * 4, 98}, {50, 64}});
        fillOutlined(cr, Rgba::hex(0xff5a6a), Rgba::hex(0xb02a3a), 2.5);
    }
    circlePath(cr, 50, 44, 34);
    fillRadialOutlined(cr, 50, 44, 36, c.lighter(0.5), c.darker(0.15), 4);
    circlePath(cr, 50, 44, 25);
    setColor(cr, c.darker(0.3));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    if (tier == 0) {
        drawText(cr, "?", 50, 56, 32, look::white, kInk, 2.5);
    } else {
        for (int k = 0; k < tier; ++k) {
            // Fans the stars evenly around straight up, which is -pi/2 because y grows downward.
            // Tier 3 gives offsets of -0.55, 0 and 0.55 radians; tier 2 gives -0.275 and 0.275.
            double a = -M_PI / 2 + (k - (tier - 1) / 2.0) * 0.55;
            starPath(cr, 50 + std::cos(a) * 14, 46 + std::sin(a) * 14 + 4, 8, 3.5, 5);
            fillOutlined(cr, look::white, Rgba::hex(0xfff6c0), 1.5);
        }
    }
    shine(cr, 38, 30, 12, 7);
    return img;
}

}  // namespace

// The layouts refer to some of these frames by name, such as icon/item_drop_6004.png and
// icon/equ_8001_1.png, so a renamed frame must be renamed there too.
void drawIcons(Assets& out) {
    for (int id = 6000; id <= 6013; ++id) {
        out.frame("icon/item_" + std::to_string(id) + ".png", itemIcon(id));
        // The two coin bags get the numbered frames below in place of a drop picture.
        if (id != 6011 && id != 6012) out.frame("icon/item_drop_" + std::to_string(id) + ".png", itemDrop(id));
    }
    for (int id : {6011, 6012})
        for (int f = 1; f <= 7; ++f)
            out.frame("icon/item_" + std::to_string(id) + "_" + std::to_string(f) + ".png", bagFrame(id, f));
    for (int id = 8001; id <= 8005; ++id)
        for (int tier = 1; tier <= 3; ++tier) {
            Canvas img(110, 110);
            drawEquipment(img.cr(), id, tier, 55, 55, 104);
            out.frame("icon/equ_" + std::to_string(id) + "_" + std::to_string(tier) + ".png", std::move(img));
        }
    static const unsigned heroRings[3] = {0xff9ac8, 0x6ad8ff, 0xb08aff};
    // The ring colour is picked by id - 1001, so a wider id range needs more entries in heroRings.
    for (int id = 1001; id <= 1003; ++id)
        out.frame("icon/princess_" + std::to_string(id) + ".png",
                  portrait(heroineFigure(id), 0.72, 28, Rgba::hex(heroRings[id - 1001])));
    for (int id = 2001; id <= 2005; ++id)
        out.frame("icon/pet_" + std::to_string(id) + ".png", portrait(petFigure(id), 0.82, 4, Rgba::hex(0xfff0c0)));
    for (int t = 0; t <= 5; ++t) out.frame("icon/achieve_icon_" + std::to_string(t) + ".png", medal(t));
}

}  // namespace assetgen
