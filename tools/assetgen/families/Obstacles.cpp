// obstacle/*: the five blocks, the lightning post, the turret's base and
// barrel, and the falling stone.

#include <cmath>
#include <string>

#include "../kit/Draw.h"
#include "../kit/Rng.h"
#include "Families.h"
#include "Look.h"

namespace assetgen {

namespace {

void spikesAround(cairo_t* cr, double cx, double cy, double r, int n, const Rgba& c) {
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n;
        polygonPath(cr, {{cx + std::cos(a - 0.22) * r * 0.85, cy + std::sin(a - 0.22) * r * 0.85},
                         {cx + std::cos(a) * r * 1.25, cy + std::sin(a) * r * 1.25},
                         {cx + std::cos(a + 0.22) * r * 0.85, cy + std::sin(a + 0.22) * r * 0.85}});
        fillOutlined(cr, c.lighter(0.3), c, 2.5);
    }
}

// Paints one block on a 110 by 100 canvas. The shadow goes down before the switch, so whichever
// body is chosen covers it. An id without a case of its own falls through to the lightning post.
Canvas block(int id) {
    Canvas img(110, 100);
    cairo_t* cr = img.cr();
    double cx = 55, cy = 50;
    ellipsePath(cr, cx + 6, cy + 12, 46, 34);
    fillFlat(cr, Rgba{0, 0, 0, 0.25});
    switch (id) {
        case 5001: {  // spiked boulder
            spikesAround(cr, cx, cy, 34, 9, Rgba::hex(0xd04a3a));
            blobPath(cr, {{cx - 38, cy}, {cx - 20, cy - 32}, {cx + 22, cy - 30}, {cx + 40, cy + 4}, {cx + 20, cy + 32}, {cx - 22, cy + 30}});
            fillRadialOutlined(cr, cx, cy, 42, Rgba::hex(0xb0a0a0), Rgba::hex(0x5a4a4a), 3.5);
            break;
        }
        case 5002: {  // iron-banded crate
            roundRectPath(cr, cx - 42, cy - 34, 84, 70, 6);
            fillOutlined(cr, Rgba::hex(0xd0945a), Rgba::hex(0x8a5a2a), 3.5);
            // The factor k puts one band above the middle and one below: their top edges are at y
            // = 50 - 18 - 5 = 27 and 50 + 18 - 5 = 63.
            for (int k : {-1, 1}) {
                cairo_rectangle(cr, cx - 42, cy + k * 18 - 5, 84, 10);
                fillOutlined(cr, Rgba::hex(0x8a8a9a), Rgba::hex(0x4a4a5a), 2);
            }
            // The diagonal brace comes after the bands and at 60 % opacity, so the iron still
            // shows through where they cross.
            polygonPath(cr, {{cx - 30, cy - 26}, {cx + 30, cy + 28}, {cx + 22, cy + 28}, {cx - 38, cy - 26}});
            fillFlat(cr, Rgba::hex(0x7a4a1a, 0.6));
            break;
        }
        case 5003: {  // steel block with rivets and a warning stripe
            roundRectPath(cr, cx - 44, cy - 34, 88, 70, 10);
            fillOutlined(cr, Rgba::hex(0xc8d0e0), Rgba::hex(0x6a7488), 3.5);
            // The clip confines the slanted stripes to the rounded panel. It has to be undone
            // before the rivets, which lie at y 26 and 76, outside the panel's 42 to 58, and would
            // otherwise vanish.
            cairo_save(cr);
            roundRectPath(cr, cx - 36, cy - 8, 72, 16, 4);
            cairo_clip(cr);
            // Stripes are 8 wide and start every 16, so steel shows between them. The run from -6
            // to 5 starts well left of the panel and ends well right of it, and the clip trims the
            // excess. For a negative odd k the remainder is -1, which still counts as true and
            // picks yellow.
            for (int k = -6; k < 6; ++k) {
                polygonPath(cr, {{cx + k * 16.0, cy + 8}, {cx + k * 16.0 + 8, cy + 8}, {cx + k * 16.0 + 24, cy - 8}, {cx + k * 16.0 + 16, cy - 8}});
                fillFlat(cr, k % 2 ? Rgba::hex(0xffd34d) : Rgba::hex(0x2a2a30));
            }
            cairo_restore(cr);
            for (double x : {cx - 34, cx + 34})
                for (double y : {cy - 24, cy + 26}) {
                    circlePath(cr, x, y, 4);
                    fillFlat(cr, Rgba::hex(0x4a5468));
                }
            break;
        }
        case 5004: {  // bramble: thorny vines
            Rng rng("bramble");
            // The seven circles have radius 22 but their centres lie at most 20 from the middle,
            // so they overlap there and leave no hole.
            for (int i = 0; i < 7; ++i) {
                double a = i * 2 * M_PI / 7;
                circlePath(cr, cx + std::cos(a) * 20, cy + std::sin(a) * 16, 22);
                fillOutlined(cr, Rgba::hex(0x5a9a3a), Rgba::hex(0x2a5a1a), 3);
            }
            for (int i = 0; i < 14; ++i) {
                // The angle is drawn before the distance, as declarators are initialised from left
                // to right. Swapping them or adding a draw in between pairs the numbers
                // differently and moves the thorns.
                double a = rng.range(0, 2 * M_PI), d = rng.range(20, 38);
                // The 0.8 flattens the ring of thorns to suit the bush. At the largest distance,
                // 38, a tip reaches 50 sideways and 38 * 0.8 + 12 = 42.4 up or down, which still
                // fits the canvas.
                double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8;
                polygonPath(cr, {{x - 4, y}, {x + std::cos(a) * 12, y + std::sin(a) * 12}, {x + 4, y}});
                fillOutlined(cr, Rgba::hex(0xffe0d0), Rgba::hex(0xd04a3a), 1.5);
            }
            break;
        }
        case 5005: {  // dark crystal cluster
            // Drawn from left to right, so the right crystal overlaps the tall middle one. All
            // three stand on y = 84; the middle tip is at 84 - 80 = 4 and the side tips at 84 - 56
            // = 28.
            for (int k = -1; k <= 1; ++k) {
                double x = cx + k * 22, hh = k == 0 ? 80 : 56;
                polygonPath(cr, {{x - 14, cy + 34}, {x - 16, cy + 34 - hh * 0.7}, {x, cy + 34 - hh}, {x + 16, cy + 34 - hh * 0.7}, {x + 14, cy + 34}});
                fillOutlined(cr, Rgba::hex(0xd08aff), Rgba::hex(0x6a2ab0), 3);
                polygonPath(cr, {{x - 4, cy + 30}, {x - 6, cy + 34 - hh * 0.65}, {x, cy + 38 - hh}});
                fillFlat(cr, Rgba{1, 1, 1, 0.45});
            }
            break;
        }
        default: {  // 5006 lightning post: a coil tower with a charged ball
            roundRectPath(cr, cx - 26, cy + 10, 52, 28, 6);
            fillOutlined(cr, Rgba::hex(0x6a7488), Rgba::hex(0x3a4458), 3);
            roundRectPath(cr, cx - 12, cy - 30, 24, 46, 5);
            fillOutlined(cr, Rgba::hex(0xb0b8c8), Rgba::hex(0x6a7488), 3);
            for (int k = 0; k < 4; ++k) {
                roundRectPath(cr, cx - 18, cy - 24 + k * 10, 36, 5, 2.5);
                fillFlat(cr, Rgba::hex(0xd08a4a));
            }
            // The glow goes down before the ball, so the ball keeps a crisp edge on top of its own
            // halo.
            glow(cr, cx, cy - 36, 24, Rgba::hex(0xff8ad0, 0.8));
            circlePath(cr, cx, cy - 36, 11);
            fillRadialOutlined(cr, cx, cy - 36, 12, look::white, Rgba::hex(0xff5ab0), 2.5);
            break;
        }
    }
    return img;
}

// The round foot that stays under the barrel. Its circles share the canvas centre, 55, 55; the
// shadow alone is set off from it.
Canvas turretBase() {
    Canvas img(110, 110);
    cairo_t* cr = img.cr();
    ellipsePath(cr, 60, 62, 48, 42);
    fillFlat(cr, Rgba{0, 0, 0, 0.25});
    // The studs reach from 31 to 49 from the centre. The plate of radius 42 painted next hides
    // their inner part, leaving bumps about 7 high round the rim.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        circlePath(cr, 55 + std::cos(a) * 40, 55 + std::sin(a) * 40, 9);
        fillOutlined(cr, Rgba::hex(0x8a94a8), Rgba::hex(0x4a5468), 2.5);
    }
    circlePath(cr, 55, 55, 42);
    fillRadialOutlined(cr, 55, 55, 44, Rgba::hex(0xc8d0e0), Rgba::hex(0x5a6478), 3.5);
    circlePath(cr, 55, 55, 24);
    fillOutlined(cr, Rgba::hex(0xd04a3a), Rgba::hex(0x8a1a1a), 3);
    return img;
}

// The round housing is centred on 30, 55, the exact middle of the 60 by 110 canvas, so turning the
// picture about its centre keeps the housing in place while the muzzle swings. Moving it off the
// middle would make the turret wobble.
Canvas turretBarrel() {
    // Drawn pointing down: rotation -90 - heading points it at the heroine.
    Canvas img(60, 110);
    cairo_t* cr = img.cr();
    roundRectPath(cr, 20, 50, 20, 56, 5);
    fillOutlined(cr, Rgba::hex(0x5a6478), Rgba::hex(0x2a3448), 3);
    roundRectPath(cr, 16, 96, 28, 12, 4);
    fillOutlined(cr, Rgba::hex(0xff6a1f), Rgba::hex(0xa03a10), 2.5);
    // Painted after the tube so that it covers the tube's upper end.
    circlePath(cr, 30, 55, 22);
    fillRadialOutlined(cr, 30, 55, 24, Rgba::hex(0xe8ecf4), Rgba::hex(0x7a8498), 3);
    circlePath(cr, 30, 55, 7);
    fillFlat(cr, look::danger);
    return img;
}

Canvas fallingStone() {
    // The stone sits low in the picture (anchor 0.5, 0.15); a burning trail
    // streams up behind it as it falls.
    Canvas img(120, 200);
    cairo_t* cr = img.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, 30, 150);
    cairo_curve_to(cr, 30, 80, 50, 30, 60, 0);
    cairo_curve_to(cr, 70, 30, 90, 80, 90, 150);
    cairo_close_path(cr);
    // The gradient runs upwards: offset 0 is at y = 150, behind the stone, and offset 1 at the
    // trail's tip, y = 0. Halfway, at y = 75, the opacity is 0.425.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 150, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.6, 0.1, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.1, 0);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the source pattern, so this releases just the one
    // taken at creation.
    cairo_pattern_destroy(g);
    // Spikes first, then the body over their bases, as for the boulder. The trail is already down,
    // so both cover its wide lower end.
    spikesAround(cr, 60, 155, 34, 7, Rgba::hex(0xff6a1f));
    blobPath(cr, {{22, 155}, {40, 122}, {80, 120}, {98, 152}, {82, 188}, {38, 188}});
    fillRadialOutlined(cr, 60, 155, 42, Rgba::hex(0xb09080), Rgba::hex(0x4a3020), 3.5);
    for (Pt p : {Pt{48, 148}, Pt{72, 165}}) {
        circlePath(cr, p.x, p.y, 6);
        fillFlat(cr, Rgba::hex(0xff8a1f, 0.9));
    }
    return img;
}

// Horizontal positions are shares of the width while the height is fixed, so both widths give the
// same shape. At 66 wide the hub end runs from 19.8 to 46.2, centred on 33. The curved tip stops
// at y = 4, leaving room for the outline.
Canvas blade(int width) {
    // One arm of a rotating winnower: the hub end at the bottom centre.
    Canvas img(width, 327);
    cairo_t* cr = img.cr();
    double w = width;
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.3, 327);
    cairo_line_to(cr, w * 0.7, 327);
    cairo_curve_to(cr, w * 0.95, 220, w * 0.98, 80, w * 0.6, 4);
    cairo_curve_to(cr, w * 0.3, 40, w * 0.05, 200, w * 0.3, 327);
    cairo_close_path(cr);
    fillOutlined(cr, Rgba::hex(0xe8ecf4), Rgba::hex(0x8a94a8), 3.5);
    // Starts a fresh path so that the stroke follows the red stripe alone.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.62, 20);
    cairo_curve_to(cr, w * 0.9, 100, w * 0.85, 240, w * 0.66, 320);
    setColor(cr, Rgba::hex(0xff5a4a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    return img;
}

Canvas bladeHub() {
    Canvas img(90, 90);
    circlePath(img.cr(), 45, 45, 38);
    fillRadialOutlined(img.cr(), 45, 45, 40, Rgba::hex(0xd0d8e8), Rgba::hex(0x4a5468), 4);
    circlePath(img.cr(), 45, 45, 14);
    fillFlat(img.cr(), look::danger);
    return img;
}

}  // namespace

// The paths are what other code looks these pictures up by, so a changed id or suffix is a changed
// key. The loop covers the single-picture blocks; 5007 is stored as two pictures, base and barrel,
// so that they can be turned separately.
void drawObstacles(Assets& out) {
    out.frame("obstacle/blade_5101.png", blade(66));
    out.frame("obstacle/blade_5102.png", blade(72));
    out.frame("obstacle/blade_hub.png", bladeHub());
    for (int id = 5001; id <= 5006; ++id) out.frame("obstacle/obstacle_" + std::to_string(id) + ".png", block(id));
    out.frame("obstacle/obstacle_5007_1.png", turretBase());
    out.frame("obstacle/obstacle_5007_2.png", turretBarrel());
    out.frame("obstacle/enemy_3019.png", fallingStone());
}

}  // namespace assetgen
