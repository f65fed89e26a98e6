#include "BoxArt.h"

#include <cmath>
#include <tuple>

#include "../kit/Draw.h"
#include "ItemArt.h"
#include "Look.h"

namespace assetgen::boxart {

namespace {

// Warm wood with gold fittings for the chest, a cherry-red wrap with a gold
// ribbon for the gift: both read as the heroine's side (bright, gold).
const Rgba kWoodLight = Rgba::hex(0xd9975a);
const Rgba kWood = Rgba::hex(0xb0662f);
const Rgba kWoodDeep = Rgba::hex(0x7a3c18);
const Rgba kGoldLight = Rgba::hex(0xffe98a);
const Rgba kInside = Rgba::hex(0x2c1236);
const Rgba kVelvet = Rgba::hex(0x9a2452);
const Rgba kVelvetDeep = Rgba::hex(0x560c30);
const Rgba kWrapLight = Rgba::hex(0xff8a9c);
const Rgba kWrap = Rgba::hex(0xe8456a);
const Rgba kWrapDeep = Rgba::hex(0xb02248);

void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgba& c, double width) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    setColor(cr, c);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Strokes the current path with the ink outline again, over what was drawn
// inside it (straps, ribbons, rims reach to the edge).
void inkAgain(cairo_t* cr) {
    setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void rivet(cairo_t* cr, double x, double y, double r) {
    circlePath(cr, x, y, r);
    fillRadialOutlined(cr, x - r * 0.3, y - r * 0.3, r * 1.4, kGoldLight, look::goldDeep, 1.5);
}

// A gold strap: the part of the rectangle inside the current clip, with ink
// lines along its sides and rivets down the middle.
void strap(cairo_t* cr, double x, double y, double w, double h, int rivets) {
    cairo_rectangle(cr, x, y, w, h);
    fillOutlined(cr, kGoldLight, look::goldDeep, 3);
    for (int k = 0; k < rivets; ++k) rivet(cr, x + w / 2, y + h * (k + 0.5) / rivets, 4);
}

// The inside of an open box seen from the front and a little above: a dark
// hollow behind the front's top edge, lit by what it holds, with the back
// rim along its top. `treasure` draws the heap peeking over the front.
template <typename Treasure>
void hollow(cairo_t* cr, double x, double w, double top, double rim, const Rgba& rimTop, const Rgba& rimBottom,
            Treasure&& treasure) {
    roundRectPath(cr, x, top, w, rim + 8, 10);
    fillOutlined(cr, rimTop, rimBottom, 5);
    roundRectPath(cr, x + 8, top + 8, w - 16, rim + 4, 6);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top + 8, 0, top + rim + 8);
    cairo_pattern_add_color_stop_rgba(g, 0, kInside.r, kInside.g, kInside.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.85, 0.45, 1);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    glow(cr, x + w / 2, top + rim + 4, w * 0.45, Rgba::hex(0xfff2b0, 0.9));
    treasure();
}

void chestFront(cairo_t* cr) {
    roundRectPath(cr, 12, 56, 226, 128, 12);
    fillOutlined(cr, kWoodLight, kWood, 5);
    cairo_save(cr);
    roundRectPath(cr, 14, 58, 222, 124, 10);
    cairo_clip(cr);
    for (double y : {98.0, 140.0}) line(cr, 16, y, 234, y, kWoodDeep.withAlpha(0.55), 3);
    for (auto [x, y0, y1] : {std::tuple{88.0, 58.0, 98.0}, {164.0, 98.0, 140.0}, {118.0, 140.0, 182.0}})
        line(cr, x, y0, x, y1, kWoodDeep.withAlpha(0.45), 3);
    cairo_rectangle(cr, 12, 164, 226, 20);  // the foot in shade
    fillFlat(cr, kWoodDeep.withAlpha(0.35));
    strap(cr, 30, 54, 24, 132, 3);
    strap(cr, 196, 54, 24, 132, 3);
    cairo_restore(cr);
    roundRectPath(cr, 12, 56, 226, 128, 12);
    inkAgain(cr);
    // The lock plate, its keyhole below the hasp.
    roundRectPath(cr, 104, 60, 42, 52, 9);
    fillOutlined(cr, look::gold, look::goldDeep, 3);
    circlePath(cr, 125, 84, 6);
    fillFlat(cr, kInk);
    polygonPath(cr, {{121, 86}, {129, 86}, {131, 100}, {119, 100}});
    fillFlat(cr, kInk);
    shine(cr, 80, 74, 40, 9, 0.3);
}

void giftFront(cairo_t* cr) {
    roundRectPath(cr, 12, 56, 206, 128, 10);
    fillOutlined(cr, kWrapLight, kWrap, 5);
    cairo_save(cr);
    roundRectPath(cr, 14, 58, 202, 124, 8);
    cairo_clip(cr);
    // Paper printed with little stars.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 6; ++col) {
            double x = 28 + col * 36 + (row % 2) * 18, y = 72 + row * 32;
            starPath(cr, x, y, 7, 3, 5);
            fillFlat(cr, Rgba{1, 1, 1, 0.35});
        }
    cairo_rectangle(cr, 12, 164, 206, 20);
    fillFlat(cr, kWrapDeep.withAlpha(0.35));
    // The ribbon crosses the front both ways.
    cairo_rectangle(cr, 10, 108, 210, 26);
    fillOutlined(cr, kGoldLight, look::goldDeep, 3);
    cairo_rectangle(cr, 100, 54, 30, 132);
    fillOutlined(cr, kGoldLight, look::goldDeep, 3);
    line(cr, 115, 58, 115, 182, look::goldDeep.withAlpha(0.6), 2);
    cairo_restore(cr);
    roundRectPath(cr, 12, 56, 206, 128, 10);
    inkAgain(cr);
    shine(cr, 56, 72, 34, 9, 0.35);
}

// The dome of the chest lid: straight sides, an arched top.
void domePath(cairo_t* cr, double x0, double x1, double bottom, double shoulder, double rise) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, bottom);
    cairo_line_to(cr, x0, shoulder);
    cairo_save(cr);
    cairo_translate(cr, (x0 + x1) / 2, shoulder);
    cairo_scale(cr, (x1 - x0) / 2, rise);
    cairo_arc(cr, 0, 0, 1, M_PI, 2 * M_PI);
    cairo_restore(cr);
    cairo_line_to(cr, x1, bottom);
    cairo_close_path(cr);
}

void chestLidShut(cairo_t* cr, bool padlock) {
    domePath(cr, 8, 254, 104, 56, 44);
    fillOutlined(cr, kWoodLight.lighter(0.1), kWood, 5);
    cairo_save(cr);
    domePath(cr, 10, 252, 102, 56, 42);
    cairo_clip(cr);
    line(cr, 10, 70, 252, 70, kWoodDeep.withAlpha(0.5), 3);
    strap(cr, 36, 0, 24, 104, 2);
    strap(cr, 202, 0, 24, 104, 2);
    cairo_rectangle(cr, 4, 90, 254, 14);  // the lid's rim
    fillOutlined(cr, kGoldLight, look::goldDeep, 3);
    cairo_restore(cr);
    domePath(cr, 8, 254, 104, 56, 44);
    inkAgain(cr);
    shine(cr, 84, 34, 52, 12, 0.45);
    // The hasp hangs over the lock plate, a gem set in it.
    roundRectPath(cr, 111, 86, 40, 50, 9);
    fillOutlined(cr, look::gold, look::goldDeep, 3);
    if (padlock) {
        cairo_new_path(cr);
        cairo_arc(cr, 131, 112, 10, M_PI, 2 * M_PI);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
        cairo_new_path(cr);
        cairo_arc(cr, 131, 112, 10, M_PI, 2 * M_PI);
        setColor(cr, Rgba::hex(0xc8ccd8));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        roundRectPath(cr, 117, 110, 28, 22, 5);
        fillOutlined(cr, Rgba::hex(0xe4e8f0), Rgba::hex(0x9a9eb0), 3);
        circlePath(cr, 131, 120, 3.5);
        fillFlat(cr, kInk);
    } else {
        drawGem(cr, 131, 110, 13, 0xff6ab8);
    }
}

void chestLidInside(cairo_t* cr) {
    // Seen tilted back: wider at the top, its lower edge on the back rim.
    auto face = [cr](double inset) {
        cairo_new_path(cr);
        cairo_move_to(cr, 17 + inset, 130 - inset * 0.5);
        cairo_line_to(cr, 4 + inset, 40);
        cairo_curve_to(cr, 30 + inset, 6 + inset, 240 - inset, 6 + inset, 266 - inset, 40);
        cairo_line_to(cr, 253 - inset, 130 - inset * 0.5);
        cairo_close_path(cr);
    };
    face(0);
    fillOutlined(cr, kWood, kWoodLight, 5);
    face(16);
    fillOutlined(cr, kVelvetDeep, kVelvet, 3, kWoodDeep);
    cairo_save(cr);
    face(16);
    cairo_clip(cr);
    for (int k = 0; k < 5; ++k) {  // the quilted lining
        double x = 46 + k * 45;
        line(cr, x, 24, x - (x - 135) * 0.1, 130, kVelvetDeep.darker(0.2).withAlpha(0.7), 2);
    }
    glow(cr, 135, 140, 130, Rgba::hex(0xffd890, 0.55));  // lit by the treasure below
    cairo_restore(cr);
}

void chestTreasure(cairo_t* cr) {
    const struct {
        double x, y, r;
        unsigned c;
    } gems[] = {{62, 52, 16, 0x4fb8ff}, {188, 52, 15, 0xb06aff}, {96, 44, 18, 0xff6ab8},
                {156, 42, 19, 0x4fb8ff}, {126, 34, 22, 0xff6ab8}};
    for (double x : {44.0, 76.0, 112.0, 142.0, 174.0, 206.0}) drawCoin(cr, x, 58, 11, 0.9);
    for (const auto& g : gems) drawGem(cr, g.x, g.y, g.r, g.c);
}

void giftTreasure(cairo_t* cr) {
    const double coins[][3] = {{44, 56, 13}, {186, 56, 13}, {70, 46, 15}, {160, 44, 15},
                               {98, 40, 16}, {134, 38, 16}, {116, 28, 17}};
    for (const auto& c : coins) drawCoin(cr, c[0], c[1], c[2]);
}

void giftLidPart(cairo_t* cr) {
    // The bow: two loops, their inner shade, a knot and two tails.
    for (int s : {-1, 1}) {
        const double cx = 125;
        blobPath(cr, {{cx + s * 6.0, 104}, {cx + s * 44.0, 58}, {cx + s * 84.0, 52}, {cx + s * 92.0, 84}, {cx + s * 50.0, 106}});
        fillOutlined(cr, kGoldLight, look::goldDeep, 4.5);
        blobPath(cr, {{cx + s * 24.0, 96}, {cx + s * 52.0, 72}, {cx + s * 74.0, 70}, {cx + s * 74.0, 86}, {cx + s * 48.0, 100}});
        fillFlat(cr, look::goldDeep.withAlpha(0.55));
        polygonPath(cr, {{cx + s * 6.0, 110}, {cx + s * 30.0, 110}, {cx + s * 54.0, 156}, {cx + s * 40.0, 150},
                         {cx + s * 30.0, 158}});
        fillOutlined(cr, kGoldLight, look::goldDeep, 3.5);
    }
    // The lid itself under the bow's tails.
    roundRectPath(cr, 6, 106, 238, 48, 9);
    fillOutlined(cr, kWrapLight.lighter(0.1), kWrap, 5);
    cairo_save(cr);
    roundRectPath(cr, 8, 108, 234, 44, 7);
    cairo_clip(cr);
    for (int col = 0; col < 7; ++col) {
        starPath(cr, 22 + col * 34, 130, 6, 2.6, 5);
        fillFlat(cr, Rgba{1, 1, 1, 0.35});
    }
    cairo_rectangle(cr, 108, 104, 34, 52);
    fillOutlined(cr, kGoldLight, look::goldDeep, 3);
    cairo_restore(cr);
    roundRectPath(cr, 6, 106, 238, 48, 9);
    inkAgain(cr);
    shine(cr, 60, 116, 40, 6, 0.45);
    // The knot in front of everything.
    roundRectPath(cr, 109, 84, 32, 30, 10);
    fillOutlined(cr, kGoldLight, look::goldDeep, 4);
    shine(cr, 119, 92, 7, 4, 0.6);
}

void drawBody(cairo_t* cr, Box box, bool open) {
    if (box == Box::Chest) {
        if (open) hollow(cr, 14, 222, 56 - kBackRim - 8, kBackRim, kWood, kWoodDeep, [cr] { chestTreasure(cr); });
        chestFront(cr);
    } else {
        if (open) hollow(cr, 18, 194, 56 - kBackRim - 8, kBackRim, kWrap, kWrapDeep, [cr] { giftTreasure(cr); });
        giftFront(cr);
    }
}

// Draws a canvas-space part with its hinge at (cx, hingeY) of `cr`.
template <typename Draw>
void place(cairo_t* cr, const Part& part, double cx, double hingeY, double scale, Draw&& draw) {
    cairo_save(cr);
    cairo_translate(cr, cx, hingeY);
    cairo_scale(cr, scale, scale);
    cairo_translate(cr, -part.w / 2.0, -part.hingeY);
    draw();
    cairo_restore(cr);
}

}  // namespace

Canvas body(Box box, bool open) {
    const Part& p = box == Box::Chest ? kChestBody : kGiftBody;
    Canvas img(p.w, p.h);
    drawBody(img.cr(), box, open);
    return img;
}

Canvas lid(Box box) {
    const Part& p = box == Box::Chest ? kChestLid : kGiftLid;
    Canvas img(p.w, p.h);
    if (box == Box::Chest)
        chestLidShut(img.cr(), false);
    else
        giftLidPart(img.cr());
    return img;
}

Canvas chestLidOpen() {
    Canvas img(kChestLidOpen.w, kChestLidOpen.h);
    chestLidInside(img.cr());
    return img;
}

Canvas lightBeam() {
    Canvas img(230, 320);
    cairo_t* cr = img.cr();
    // Soft-edged: narrower, brighter columns stacked on wider, fainter ones.
    for (int k = 0; k < 6; ++k) {
        double half = 1 - k * 0.15;
        polygonPath(cr, {{115 - 90 * half, 320}, {115 + 90 * half, 320}, {115 + 115 * half, 0}, {115 - 115 * half, 0}});
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 320, 0, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.96, 0.78, 0.22);
        cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 0.92, 0.6, 0.1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.9, 0.5, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    return img;
}

Canvas flash() {
    Canvas img(300, 300);
    glow(img.cr(), 150, 150, 150, Rgba{1, 1, 1, 1});
    glow(img.cr(), 150, 150, 80, Rgba::hex(0xfff4c0, 1));
    return img;
}

Canvas mapChest(MapChest state) {
    Canvas img(120, 110);
    cairo_t* cr = img.cr();
    const double cx = 60, hinge = 54;
    if (state == MapChest::Open) {
        const double scale = 0.36;
        glow(cr, 60, 50, 58, look::gold.withAlpha(0.7));
        place(cr, kChestLidOpen, cx, hinge + 6 - kBackRim * scale, scale, [cr] { chestLidInside(cr); });
        place(cr, kChestBody, cx, hinge + 6, scale, [cr] { drawBody(cr, Box::Chest, true); });
        return img;
    }
    const double scale = 0.42;
    const bool ready = state == MapChest::Ready;
    if (ready) glow(cr, 60, 56, 60, look::gold.withAlpha(0.9));
    place(cr, kChestBody, cx, hinge, scale, [cr] { drawBody(cr, Box::Chest, false); });
    place(cr, kChestLid, cx, hinge, scale, [cr, ready] { chestLidShut(cr, !ready); });
    if (ready) {
        // Light leaking out along the seam under the lid's rim.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
        cairo_translate(cr, cx, hinge + 1);
        cairo_scale(cr, 1, 0.12);
        glow(cr, 0, 0, 56, Rgba::hex(0xfff0b0, 0.95));
        cairo_restore(cr);
        for (auto [x, y, r] : {std::tuple{14.0, 28.0, 10.0}, {104.0, 20.0, 12.0}, {102.0, 94.0, 8.0}}) {
            starPath(cr, x, y, r, r * 0.28, 4);
            fillFlat(cr, look::white);
        }
    }
    return img;
}

void drawGift(cairo_t* cr, double cx, double hingeY, double scale) {
    place(cr, kGiftBody, cx, hingeY, scale, [cr] { drawBody(cr, Box::Gift, false); });
    place(cr, kGiftLid, cx, hingeY, scale, [cr] { giftLidPart(cr); });
}

}  // namespace assetgen::boxart
