/*
 * Paints the pickups and the equipment cards as vector shapes into a cairo context supplied by the
 * caller, around a given centre. Each picture derives one radius from the requested size and
 * expresses nearly all its coordinates as fractions of it, so the same code serves a small drop
 * and a large icon. An id selects the drawing, which is built back to front: later shapes hide the
 * edges of earlier ones, so the order of the calls matters. Coins and gems are also offered on
 * their own, and the equipment art borrows an item picture for one of its emblems.
 */
#include "ItemArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "../kit/Draw.h"
#include "Look.h"

namespace assetgen {

// Squash narrows the coin sideways while its height stays the same: 1 faces the viewer, smaller
// values look turned. The lower bounds on the line widths keep small coins readable; the rim's 2
// px minimum applies below a radius of about 17.
void drawCoin(cairo_t* cr, double cx, double cy, double r, double squash) {
    ellipsePath(cr, cx, cy, r * squash, r);
    fillRadialOutlined(cr, cx, cy, r * 1.1, Rgba::hex(0xfff2a0), Rgba::hex(0xe8a01c), std::max(2.0, r * 0.12));
    ellipsePath(cr, cx, cy, r * 0.7 * squash, r * 0.7);
    setColor(cr, Rgba::hex(0xc07a10));
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    // A nearly edge-on coin has no room for the star. The test also keeps a squash of 0 away from
    // this cairo_scale, since cairo puts the context into an error state for a scale of zero.
    if (squash > 0.3) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, squash, 1);
        starPath(cr, 0, 0, r * 0.45, r * 0.2, 5);
        fillFlat(cr, Rgba::hex(0xfff8d0));
        cairo_restore(cr);
    }
    shine(cr, cx - r * 0.35 * squash, cy - r * 0.4, r * 0.3 * squash, r * 0.18);
}

// The gem is widest at cy - 0.3r, its flat top lies at cy - 0.8r and its tip at cy + r. The shaded
// lower part and the pale top facet reuse these corners, as do the tints of item 6003 in drawItem,
// so they must move together.
void drawGem(cairo_t* cr, double cx, double cy, double r, unsigned colour) {
    Rgba c = Rgba::hex(colour);
    std::vector<Pt> outline = {{cx - r, cy - r * 0.3}, {cx - r * 0.5, cy - r * 0.8}, {cx + r * 0.5, cy - r * 0.8},
                               {cx + r, cy - r * 0.3}, {cx, cy + r}};
    polygonPath(cr, outline);
    fillOutlined(cr, c.lighter(0.45), c.darker(0.15), std::max(2.0, r * 0.1));
    polygonPath(cr, {{cx - r, cy - r * 0.3}, {cx + r, cy - r * 0.3}, {cx, cy + r}});
    fillFlat(cr, c.darker(0.1).withAlpha(0.6));
    polygonPath(cr, {{cx - r * 0.5, cy - r * 0.8}, {cx - r * 0.2, cy - r * 0.3}, {cx + r * 0.2, cy - r * 0.3}, {cx + r * 0.5, cy - r * 0.8}});
    fillFlat(cr, Rgba{1, 1, 1, 0.45});
    starPath(cr, cx - r * 0.45, cy - r * 0.45, r * 0.25, r * 0.07, 4);
    fillFlat(cr, look::white);
}

namespace {

// Leaves a closed path for the caller to fill. It runs from the bottom tip up the left lobe to the
// notch, then back down the mirrored right one. The 1.3r values are control points the curve never
// reaches: the lobes extend about 0.77r to each side.
void heartPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy + r * 0.9);
    cairo_curve_to(cr, cx - r * 1.3, cy, cx - r * 0.7, cy - r * 1.0, cx, cy - r * 0.35);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 1.0, cx + r * 1.3, cy, cx, cy + r * 0.9);
    cairo_close_path(cr);
}

// Goes clockwise from the top point. The last two curves mirror the first two in reverse order, so
// a change to one side needs the same change, with the sign of x flipped, on the other.
void shieldPath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - r);
    cairo_curve_to(cr, cx + r * 0.5, cy - r * 0.75, cx + r * 0.8, cy - r * 0.8, cx + r * 0.85, cy - r * 0.7);
    cairo_curve_to(cr, cx + r * 0.9, cy + r * 0.1, cx + r * 0.5, cy + r * 0.7, cx, cy + r);
    cairo_curve_to(cr, cx - r * 0.5, cy + r * 0.7, cx - r * 0.9, cy + r * 0.1, cx - r * 0.85, cy - r * 0.7);
    cairo_curve_to(cr, cx - r * 0.8, cy - r * 0.8, cx - r * 0.5, cy - r * 0.75, cx, cy - r);
    cairo_close_path(cr);
}

void bag(cairo_t* cr, double cx, double cy, double r, bool big) {
    blobPath(cr, {{cx - r * 0.35, cy - r * 0.55}, {cx + r * 0.35, cy - r * 0.55}, {cx + r * 0.9, cy + r * 0.35},
                  {cx + r * 0.4, cy + r * 0.9}, {cx - r * 0.4, cy + r * 0.9}, {cx - r * 0.9, cy + r * 0.35}});
    fillOutlined(cr, big ? Rgba::hex(0xe0b070) : Rgba::hex(0xd09a5a), Rgba::hex(0x8a5a2a), std::max(2.0, r * 0.08));
    // The red band spans cy - 0.72r to cy - 0.5r and so covers the sack's upper edge at about cy -
    // 0.55r. It has to follow the sack.
    roundRectPath(cr, cx - r * 0.45, cy - r * 0.72, r * 0.9, r * 0.22, r * 0.1);
    fillOutlined(cr, Rgba::hex(0xff5a6a), Rgba::hex(0xc02a3a), std::max(1.5, r * 0.06));
    drawCoin(cr, cx, cy + r * 0.25, r * 0.38);
    // The two extra coins come last so that they lie over the band. They rise to about 1.06r above
    // the centre, higher than the rest of the bag.
    if (big) {
        drawCoin(cr, cx - r * 0.55, cy - r * 0.75, r * 0.26);
        drawCoin(cr, cx + r * 0.5, cy - r * 0.82, r * 0.24);
    }
}

}  // namespace

// The radius is 0.4 of the size, so a shape may reach 1.25r from the centre before it leaves the
// square. A size of 92 gives r = 36.8 and a line of 3.22; below a size of about 57 the line stays
// at 2. An id without a case of its own gets the picture of 6013.
void drawItem(cairo_t* cr, int id, double cx, double cy, double size) {
    double r = size * 0.4;
    double line = std::max(2.0, size * 0.035);
    switch (id) {
        case 6000: drawCoin(cr, cx, cy, r * 0.9); break;
        case 6001: drawGem(cr, cx, cy, r * 0.9, 0x4fb8ff); break;
        case 6002: drawGem(cr, cx, cy, r, 0xff6ab8); break;
        case 6003: {
            drawGem(cr, cx, cy, r, 0xb06aff);
            // Tints the left and right upper facets over the finished gem. The triangles fit only
            // because they use the same r that was passed to drawGem.
            polygonPath(cr, {{cx - r, cy - r * 0.3}, {cx - r * 0.5, cy - r * 0.8}, {cx, cy - r * 0.3}});
            fillFlat(cr, Rgba::hex(0x6ae8ff, 0.6));
            polygonPath(cr, {{cx + r, cy - r * 0.3}, {cx + r * 0.5, cy - r * 0.8}, {cx, cy - r * 0.3}});
            fillFlat(cr, Rgba::hex(0xfff27a, 0.6));
            break;
        }
        case 6004: {  // revive: a winged heart
            // The wings go first so that the heart covers their inner ends. The factor s mirrors
            // one set of points to both sides.
            for (int s : {-1, 1}) {
                blobPath(cr, {{cx + s * r * 0.3, cy - r * 0.2}, {cx + s * r * 1.05, cy - r * 0.75}, {cx + s * r * 1.0, cy - r * 0.1}, {cx + s * r * 0.45, cy + r * 0.2}});
                fillOutlined(cr, look::white, Rgba::hex(0xd0e4ff), line);
            }
            heartPath(cr, cx, cy + r * 0.05, r * 0.8);
            fillOutlined(cr, Rgba::hex(0xff8aa8), Rgba::hex(0xe02a5a), line);
            shine(cr, cx - r * 0.3, cy - r * 0.2, r * 0.18, r * 0.12);
            break;
        }
        case 6005: {  // rocket
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            // The rocket is built upright around the origin; a positive turn is clockwise here, so
            // its nose ends up pointing to the upper right.
            cairo_rotate(cr, M_PI / 4);
            for (int s : {-1, 1}) {
                polygonPath(cr, {{s * r * 0.3, r * 0.3}, {s * r * 0.65, r * 0.75}, {s * r * 0.3, r * 0.65}});
                fillOutlined(cr, Rgba::hex(0xff5a5a), Rgba::hex(0xb02a2a), line);
            }
            cairo_new_path(cr);
            cairo_move_to(cr, 0, -r);
            cairo_curve_to(cr, r * 0.5, -r * 0.6, r * 0.4, r * 0.4, r * 0.3, r * 0.65);
            cairo_line_to(cr, -r * 0.3, r * 0.65);
            cairo_curve_to(cr, -r * 0.4, r * 0.4, -r * 0.5, -r * 0.6, 0, -r);
            cairo_close_path(cr);
            fillOutlined(cr, Rgba::hex(0xffffff), Rgba::hex(0xc8d4e8), line);
            circlePath(cr, 0, -r * 0.2, r * 0.2);
            fillOutlined(cr, look::cyan, look::cyanDeep, line * 0.8);
            polygonPath(cr, {{-r * 0.22, r * 0.7}, {r * 0.22, r * 0.7}, {0, r * 1.15}});
            fillFlat(cr, Rgba::hex(0xffa020));
            cairo_restore(cr);
            break;
        }
        case 6006: {  // magic candy: a swirl lollipop
            roundRectPath(cr, cx - r * 0.08, cy, r * 0.16, r * 1.0, r * 0.06);
            fillOutlined(cr, look::white, Rgba::hex(0xd8d8e8), line * 0.8);
            circlePath(cr, cx, cy - r * 0.2, r * 0.7);
            fillOutlined(cr, Rgba::hex(0xff9ad0), Rgba::hex(0xe04a9a), line);
            cairo_new_path(cr);
            // A spiral of two and a half turns whose radius grows evenly from 0 to 0.62r. With
            // half the line width added it ends at 0.68r, just inside the candy's 0.7r disc. The
            // first pass has a exactly 0, which starts the path.
            for (double a = 0; a < 5 * M_PI; a += 0.1) {
                double rr = r * 0.62 * a / (5 * M_PI);
                double x = cx + std::cos(a) * rr, y = cy - r * 0.2 + std::sin(a) * rr;
                if (a == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
            }
            setColor(cr, look::white);
            cairo_set_line_width(cr, r * 0.12);
            cairo_stroke(cr);
            break;
        }
        case 6007: {  // magnet: a red horseshoe with silver tips
            cairo_new_path(cr);
            cairo_move_to(cr, cx - r * 0.55, cy - r * 0.75);
            cairo_line_to(cr, cx - r * 0.55, cy);
            // Going from pi down to 0 takes the arc through pi/2, which is the bottom because y
            // grows downward. Plain cairo_arc would bend over the top instead.
            cairo_arc_negative(cr, cx, cy, r * 0.55, M_PI, 0);
            cairo_line_to(cr, cx + r * 0.55, cy - r * 0.75);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
            setColor(cr, kInk);
            cairo_set_line_width(cr, r * 0.5 + line * 2);
            // Strokes the same path twice: first in ink, wider by one line on each side, then in
            // red. Preserving the path is what leaves something for the second stroke.
            cairo_stroke_preserve(cr);
            setColor(cr, Rgba::hex(0xff4a4a));
            cairo_set_line_width(cr, r * 0.5);
            cairo_stroke(cr);
            for (int s : {-1, 1}) {
                // The tips reach from cy - 0.95r to cy - 0.65r and so hide the flat ends of the
                // legs at cy - 0.75r.
                cairo_rectangle(cr, cx + s * r * 0.55 - r * 0.25, cy - r * 0.95, r * 0.5, r * 0.3);
                fillOutlined(cr, Rgba::hex(0xf0f0ff), Rgba::hex(0xb0b0c8), line);
            }
            shine(cr, cx - r * 0.5, cy + r * 0.1, r * 0.12, r * 0.25);
            break;
        }
        case 6008: {  // skill: a bursting star bomb
            glow(cr, cx, cy, r * 1.1, Rgba::hex(0xffe07a, 0.7));
            starPath(cr, cx, cy, r, r * 0.45, 8);
            fillOutlined(cr, Rgba::hex(0xfff6a0), Rgba::hex(0xff8a1f), line);
            drawText(cr, "!", cx, cy + r * 0.3, r * 0.9, Rgba::hex(0xff3b30), look::white, 2);
            break;
        }
        case 6009: {  // clover
            for (int k = 0; k < 4; ++k) {
                double a = k * M_PI / 2 + M_PI / 4;
                cairo_save(cr);
                cairo_translate(cr, cx + std::cos(a) * r * 0.38, cy + std::sin(a) * r * 0.38);
                cairo_rotate(cr, a - M_PI / 2);
                heartPath(cr, 0, 0, r * 0.42);
                // Restoring drops the shift and the turn but not the path, which cairo keeps
                // outside the saved state, so the leaf is still there to be filled.
                cairo_restore(cr);
                fillOutlined(cr, Rgba::hex(0x8af06a), Rgba::hex(0x2fa03a), line);
            }
            circlePath(cr, cx, cy, r * 0.1);
            fillFlat(cr, Rgba::hex(0x2f8a2a));
            break;
        }
        case 6010: {  // shield
            shieldPath(cr, cx, cy, r);
            fillOutlined(cr, Rgba::hex(0x8ad8ff), Rgba::hex(0x2a7ae0), line);
            shieldPath(cr, cx, cy, r * 0.65);
            fillOutlined(cr, Rgba::hex(0xfff2a0), Rgba::hex(0xe8a01c), line * 0.8);
            starPath(cr, cx, cy, r * 0.35, r * 0.15, 5);
            fillFlat(cr, look::white);
            break;
        }
        case 6011: bag(cr, cx, cy, r * 0.9, false); break;
        case 6012: bag(cr, cx, cy, r, true); break;
        default: {  // 6013 magic shield: a violet bubble of runes
            circlePath(cr, cx, cy, r);
            fillRadialOutlined(cr, cx, cy, r, Rgba::hex(0xf4e8ff, 0.9), Rgba::hex(0xa06aff, 0.9), line, look::violetDeep);
            starPath(cr, cx, cy, r * 0.6, r * 0.25, 6);
            setColor(cr, look::violetDeep);
            cairo_set_line_width(cr, line);
            cairo_stroke(cr);
            shine(cr, cx - r * 0.4, cy - r * 0.45, r * 0.3, r * 0.18);
            break;
        }
    }
}

// Only the frame colour clamps the tier; the panel's brightness and the number of stars use it as
// given. Entry 0 of the table is padding that lets tiers 1 to 3 index it directly.
void drawEquipment(cairo_t* cr, int id, int tier, double cx, double cy, double size) {
    static const unsigned frames[4] = {0, 0xd08a4a, 0xd8e0f0, 0xffd34d};
    Rgba frame = Rgba::hex(frames[std::clamp(tier, 1, 3)]);
    double r = size * 0.46, line = std::max(2.0, size * 0.035);
    roundRectPath(cr, cx - r, cy - r, 2 * r, 2 * r, r * 0.3);
    fillOutlined(cr, frame.lighter(0.3), frame.darker(0.25), line * 1.3);
    roundRectPath(cr, cx - r * 0.8, cy - r * 0.8, 1.6 * r, 1.6 * r, r * 0.22);
    fillFlat(cr, Rgba::hex(0x3b2a6b).lighter(0.1 * tier));
    // Emblems are measured in s, which is 0.6r, while the dark panel reaches 0.8r from the centre.
    // The sword's tip at 1.1s is thus 0.66r out and stays on the panel.
    double s = r * 0.6;
    switch (id) {
        case 8001: {  // sword: attack
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_rotate(cr, M_PI / 4);
            polygonPath(cr, {{0, -s * 1.1}, {s * 0.18, -s * 0.85}, {s * 0.18, s * 0.35}, {-s * 0.18, s * 0.35}, {-s * 0.18, -s * 0.85}});
            fillOutlined(cr, Rgba::hex(0xf0f8ff), Rgba::hex(0xa8b8d0), line);
            roundRectPath(cr, -s * 0.5, s * 0.35, s, s * 0.16, s * 0.06);
            fillOutlined(cr, look::gold, look::goldDeep, line * 0.8);
            roundRectPath(cr, -s * 0.1, s * 0.5, s * 0.2, s * 0.45, s * 0.06);
            fillOutlined(cr, Rgba::hex(0x8a4a2a), Rgba::hex(0x5a2a1a), line * 0.8);
            cairo_restore(cr);
            break;
        }
        case 8002: {  // hourglass wings: faster shots
            // The centre is listed twice, so one polygon narrows to a waist there and forms both
            // bulbs.
            polygonPath(cr, {{cx - s * 0.55, cy - s * 0.8}, {cx + s * 0.55, cy - s * 0.8}, {cx, cy}, {cx + s * 0.55, cy + s * 0.8}, {cx - s * 0.55, cy + s * 0.8}, {cx, cy}});
            fillOutlined(cr, Rgba::hex(0xcff4ff), Rgba::hex(0x6ac8ff), line);
            polygonPath(cr, {{cx - s * 0.35, cy + s * 0.75}, {cx + s * 0.35, cy + s * 0.75}, {cx, cy + s * 0.3}});
            fillFlat(cr, look::gold);
            for (int k : {-1, 1}) {
                roundRectPath(cr, cx - s * 0.7, cy + k * s * 0.8 - s * 0.08, s * 1.4, s * 0.16, s * 0.08);
                fillOutlined(cr, Rgba::hex(0xb07a4a), Rgba::hex(0x7a4a2a), line * 0.8);
            }
            break;
        }
        case 8003: {  // twin side cannons: extra shots
            for (int k : {-1, 1}) {
                cairo_save(cr);
                // Moving before turning makes each cannon pivot about its own mount. The sign of k
                // tilts the upper ends away from each other.
                cairo_translate(cr, cx + k * s * 0.45, cy);
                cairo_rotate(cr, k * 0.5);
                roundRectPath(cr, -s * 0.18, -s * 0.9, s * 0.36, s * 1.4, s * 0.15);
                fillOutlined(cr, look::mint, Rgba::hex(0x1f9a6a), line);
                cairo_restore(cr);
            }
            starPath(cr, cx, cy - s * 0.2, s * 0.35, s * 0.15, 5);
            fillOutlined(cr, look::gold, look::goldDeep, line * 0.7);
            break;
        }
        case 8004: {  // paw charm: stronger pets
            circlePath(cr, cx, cy + s * 0.25, s * 0.42);
            fillOutlined(cr, Rgba::hex(0xffb0c8), Rgba::hex(0xe05a8a), line);
            for (int k = 0; k < 4; ++k) {
                // Places the toes at about 207, 249, 291 and 333 degrees, an arc symmetric about
                // 270, which is straight up.
                double a = M_PI * (1.15 + k * 0.233);
                circlePath(cr, cx + std::cos(a) * s * 0.75, cy + s * 0.15 + std::sin(a) * s * 0.75, s * 0.2);
                fillOutlined(cr, Rgba::hex(0xffb0c8), Rgba::hex(0xe05a8a), line);
            }
            break;
        }
        default: {  // lucky clover medal: more rewards
            circlePath(cr, cx, cy, s * 0.8);
            fillOutlined(cr, look::gold, look::goldDeep, line);
            // The clover is the ordinary item picture at a reduced size: on a card of size 104, s
            // is about 28.7 and the item about 37.
            drawItem(cr, 6009, cx, cy, s * 1.3);
            break;
        }
    }
    for (int k = 0; k < tier; ++k) {
        // Centres the row for any count: tier 2 puts stars at -0.22r and 0.22r, tier 3 at -0.44r,
        // 0 and 0.44r. They sit on the lower frame and reach 1.08r down, which is just within half
        // the size.
        starPath(cr, cx - (tier - 1) * r * 0.22 + k * r * 0.44, cy + r * 0.92, r * 0.16, r * 0.07, 5);
        fillOutlined(cr, look::gold.lighter(0.3), look::goldDeep, 1.5);
    }
}

}  // namespace assetgen
