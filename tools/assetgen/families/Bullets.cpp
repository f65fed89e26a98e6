// bullet/*: the heroines' shots by level, the pets' shots, and every
// opponent shot. Heroine-side shots point up and glow cool; opponent shots
// are round or downward, hot-coloured and ringed in near-black.

#include <cmath>
#include <string>

#include "../kit/Draw.h"
#include "../kit/Rng.h"
#include "Families.h"
#include "Look.h"
#include "Shots.h"

namespace assetgen {

namespace {

// Picks the main colour of a shot from its kind. 1001 has no case of its own and takes the default
// gold, as would any number not listed.
Rgba heroineShotColour(int kind) {
    switch (kind) {
        case 1002: return look::cyan;
        case 1003: return look::violet;
        default: return look::gold;
    }
}

// Level pictures grow with the hit boxes: 1 dart, then twin and triple
// darts, level 4 a crowned volley, level 9 (rampage) a blazing lance.
Canvas heroineShot(int kind, int level) {
    // The level settles the canvas size first, and everything below is measured as a share of w
    // and h, so changing a box rescales the whole picture. The colour comes from the kind alone.
    Rgba c = heroineShotColour(kind);
    struct Box { int w, h; };
    Box box;
    switch (level) {
        // Level 0 is where the size depends on the kind: 1001 gets a wide canvas because it draws
        // three prongs there, while the other kinds draw one.
        case 0: box = {kind == 1001 ? 96 : 36, kind == 1001 ? 48 : 44}; break;
        case 1: box = {36, 48}; break;
        case 2: box = {60, 52}; break;
        case 3: box = {80, 56}; break;
        case 4: box = {100, 64}; break;
        // The default serves level 9, and also makes sure box, which starts without values, is
        // filled for every level.
        default: box = {72, 110}; break;
    }
    Canvas img(box.w, box.h);
    cairo_t* cr = img.cr();
    double w = box.w, h = box.h;
    int prongs = level == 0 ? (kind == 1001 ? 3 : 1) : (level == 9 ? 1 : std::min(level, 3));
    if (level == 4) prongs = 3;
    // Level 9 returns before the prong loop, so kind 1003 gets darts here too instead of its
    // stars. The two small side darts are drawn after the long one and lie on top of it.
    if (level == 9) {
        glow(cr, w / 2, h / 2, w * 0.7, c.withAlpha(0.7));
        playerDart(cr, w / 2, h / 2, w * 0.55, h * 0.95, c);
        for (int s : {-1, 1}) playerDart(cr, w / 2 + s * w * 0.3, h * 0.6, w * 0.22, h * 0.5, c.lighter(0.3));
        return img;
    }
    // The extra 0.6 leaves a margin at the sides. Three prongs on a 96 px canvas give dw = 96 /
    // 3.6 = 26.7, so their centres fall at 21.3, 48 and 74.7.
    double dw = w / (prongs + 0.6);
    for (int i = 0; i < prongs; ++i) {
        // Spreads the prongs evenly about the middle: the offsets are -1, 0, 1 steps for three
        // prongs, -0.5 and 0.5 for two, and 0 for one.
        double x = w / 2 + (i - (prongs - 1) / 2.0) * dw;
        // In a group of three the outer prongs are shorter and sit lower, so the middle one leads
        // while the feet stay almost level: 0.58 + 0.375 = 0.955 of h against 0.5 + 0.46 = 0.96.
        double hh = (prongs == 3 && i != 1) ? h * 0.75 : h * 0.92;
        double yy = (prongs == 3 && i != 1) ? h * 0.58 : h / 2;
        if (kind == 1003) {
            glow(cr, x, yy, dw * 0.8, c.withAlpha(0.5));
            // The radii are capped by both the prong spacing and the height, so a star cannot
            // outgrow either. With the present boxes the spacing is the tighter limit: at level 1,
            // dw is 22.5 and the outer radius 16.9, which just fits the 36 px width.
            starPath(cr, x, yy, std::min(dw * 0.75, hh * 0.5), std::min(dw * 0.3, hh * 0.22), 5);
            fillOutlined(cr, c.lighter(0.6), c, 2, c.darker(0.5));
            circlePath(cr, x, yy, std::min(dw, hh) * 0.12);
            fillFlat(cr, look::white);
        } else {
            playerDart(cr, x, yy, dw * 0.7, hh, c);
        }
    }
    // Drawn after the darts so that it covers the tip of the middle one. At h = 64 the star is
    // centred at y 12.8 with a radius of 11.5, just inside the top edge.
    if (level == 4) {
        starPath(cr, w / 2, h * 0.2, h * 0.18, h * 0.08, 4);
        fillFlat(cr, look::white);
    }
    return img;
}

// One frame of the wind. The cone stays the same in all frames; the wavy bands climb and the
// flakes scatter anew.
Canvas iceWind(int frame) {
    Canvas img(200, 300);
    cairo_t* cr = img.cr();
    // A cone of frost rising from the pet (the anchor is its bottom centre).
    cairo_new_path(cr);
    cairo_move_to(cr, 100 - 30, 300);
    cairo_curve_to(cr, 20, 200, 0, 90, 10, 10);
    cairo_line_to(cr, 190, 10);
    cairo_curve_to(cr, 200, 90, 180, 200, 130, 300);
    cairo_close_path(cr);
    // The gradient runs from the foot (y 300) up to y 0, so offset 0 is the bottom: the frost is
    // densest at the pet and almost gone at the top.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 300, 0, 0);
    // Thin frost: the heroine, enemies and shots must stay in sight through it.
    cairo_pattern_add_color_stop_rgba(g, 0, 0.85, 0.97, 1, 0.42);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.5, 0.85, 1, 0.06);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The seed depends on the frame number alone, which gives each frame its own scatter of
    // flakes.
    Rng rng(static_cast<uint64_t>(700 + frame));
    for (int i = 0; i < 7; ++i) {
        // Bands lie 40 px apart and rise 13 px per frame. Over the three frames drawn by
        // drawBullets that makes 39 px, so on looping back to frame 0 each band lands within 1 px
        // of its neighbour's old place. Changing the frame count or either step breaks the loop.
        double y = 280 - i * 40 - frame * 13;
        double span = 30 + (300 - y) * 0.28;
        cairo_new_path(cr);
        cairo_move_to(cr, 100 - span, y);
        cairo_curve_to(cr, 100 - span * 0.3, y - 26, 100 + span * 0.3, y + 26, 100 + span, y);
        setColor(cr, Rgba{1, 1, 1, 0.55});
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 14; ++i) {
        // The sideways spread follows the cone: about 23 px either side of the middle at y 290 and
        // 98 px at y 20. x uses the y drawn just before it, so y has to come first.
        double y = rng.range(20, 290), x = 100 + rng.range(-1, 1) * (20 + (300 - y) * 0.28);
        starPath(cr, x, y, 7, 2.5, 6);
        fillFlat(cr, Rgba{1, 1, 1, 0.9});
    }
    return img;
}

Canvas petBomb() {
    Canvas img(48, 48);
    cairo_t* cr = img.cr();
    glow(cr, 24, 26, 24, look::gold.withAlpha(0.5));
    circlePath(cr, 24, 27, 15);
    fillRadialOutlined(cr, 24, 27, 16, Rgba::hex(0xff9a8a), Rgba::hex(0xd0302a), 3);
    roundRectPath(cr, 19, 7, 10, 7, 2);
    fillOutlined(cr, Rgba::hex(0xd0d0e0), Rgba::hex(0x8a8aa0), 2);
    starPath(cr, 24, 5, 6, 2, 5);
    fillFlat(cr, Rgba::hex(0xfff6a0));
    shine(cr, 19, 21, 5, 3);
    return img;
}

Canvas lightningBeam(int frame) {
    // Anchored at the bottom centre and stretched to its target (105 px = 1).
    Canvas img(48, 105);
    cairo_t* cr = img.cr();
    // Full strength up to frame 6, then a fade: 0.72, 0.44 and 0.16 for frames 7, 8 and 9. A frame
    // 10 would come out negative, so a longer animation needs a gentler slope.
    double alpha = frame <= 6 ? 1.0 : 1.0 - (frame - 6) * 0.28;
    // Each frame has its own seed, while both ends stay at x 24, so the bolt changes shape without
    // leaving its anchor or its target.
    lightningStroke(cr, 24, 104, 24, 1, 3.5, Rgba::hex(0xfff27a, alpha), 900u + static_cast<unsigned>(frame), 7, 9);
    // Even frames add a thinner, paler bolt over the middle stretch, which makes the beam flicker.
    if (frame % 2 == 0) lightningStroke(cr, 24, 80, 24, 20, 1.5, Rgba::hex(0xffffff, alpha * 0.8), 950u + frame, 5, 12);
    return img;
}

Canvas sideShot() {
    Canvas img(28, 44);
    playerDart(img.cr(), 14, 22, 16, 40, look::mint);
    return img;
}

// The arc stops short of the picture's edges and ends in round caps, so it
// is drawn whole (a stroke running off the bottom edge was cut flat there).
Canvas shockWave() {
    Canvas img(380, 160);
    cairo_t* cr = img.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // The scale turns a unit arc into a flat ellipse and is undone before the stroke. Stroking
        // while still scaled would stretch the pen and give a line of uneven width.
        cairo_save(cr);
        cairo_translate(cr, 190, 140);
        // The outermost arc reaches x 190 - 178 = 12, and half its 16 px line brings it to 4 px
        // from the edge. Larger radii or a thicker line would soon be cut off.
        cairo_scale(cr, 178 - i * 12, 120 - i * 14);
        cairo_arc(cr, 0, 0, 1, M_PI + 0.06, 2 * M_PI - 0.06);
        cairo_restore(cr);
        Rgba c = i == 0 ? look::cyan.withAlpha(0.5) : (i == 1 ? look::cyan : look::white);
        setColor(cr, c);
        cairo_set_line_width(cr, 16 - i * 5);
        cairo_stroke(cr);
    }
    return img;
}

// ---------------------------------------------------------------- opponents

Canvas orb(int size, const Rgba& c, int spikes = 0, double turn = -90) {
    Canvas img(size, size);
    // The radius is about a third of the canvas, which keeps room around the orb: 24.5 px in a 72
    // px picture leaves 11.5 px on each side.
    dangerOrb(img.cr(), size / 2.0, size / 2.0, size * 0.34, c, spikes, turn);
    return img;
}

Canvas stinger(int frame) {
    Canvas img(40, 88);
    cairo_t* cr = img.cr();
    glow(cr, 20, 50, 34, Rgba::hex(0xff8a1f, 0.5 + 0.15 * frame));
    polygonPath(cr, {{20, 86}, {32, 30}, {26, 4}, {14, 4}, {8, 30}});
    fillOutlined(cr, Rgba::hex(0xffd04a), Rgba::hex(0xff3b30), 3, Rgba::hex(0x2a0610));
    for (int i = 0; i < 3; ++i) {
        roundRectPath(cr, 10, 14 + i * 14 + frame * 2, 20, 5, 2);
        fillFlat(cr, Rgba::hex(0x3a1010));
    }
    return img;
}

Canvas bombShell() {
    Canvas img(88, 84);
    cairo_t* cr = img.cr();
    glow(cr, 44, 46, 44, Rgba::hex(0xff3b30, 0.45));
    circlePath(cr, 44, 48, 28);
    fillRadialOutlined(cr, 44, 48, 30, Rgba::hex(0x6a6a7a), Rgba::hex(0x1a1a24), 3, Rgba::hex(0x000000));
    // Eight spikes, 45 degrees apart. Their feet lie at radius 27, just inside the ball's 28, so
    // no gap shows between spike and ball.
    for (int i = 0; i < 8; ++i) {
        double a = i * M_PI / 4;
        polygonPath(cr, {{44 + std::cos(a - 0.15) * 27, 48 + std::sin(a - 0.15) * 27}, {44 + std::cos(a) * 38, 48 + std::sin(a) * 38},
                         {44 + std::cos(a + 0.15) * 27, 48 + std::sin(a + 0.15) * 27}});
        fillOutlined(cr, Rgba::hex(0xff5a3a), Rgba::hex(0xa01a10), 2, Rgba::hex(0x2a0610));
    }
    // a skull says "do not touch"
    circlePath(cr, 44, 45, 12);
    fillFlat(cr, Rgba::hex(0xfff0e0));
    roundRectPath(cr, 38, 52, 12, 8, 2);
    fillFlat(cr, Rgba::hex(0xfff0e0));
    for (int s : {-1, 1}) {
        circlePath(cr, 44 + s * 5, 44, 3.5);
        fillFlat(cr, Rgba::hex(0xff3b30));
    }
    return img;
}

Canvas shuriken(int size, const Rgba& c) {
    Canvas img(size, size);
    cairo_t* cr = img.cr();
    // The other sizes hang on r. The hub's radius of 0.3 r stays within the star's inner corners
    // at 0.35 r, so its ring does not spill past the notches.
    double r = size * 0.42;
    glow(cr, size / 2.0, size / 2.0, r * 1.2, c.withAlpha(0.45));
    starPath(cr, size / 2.0, size / 2.0, r, r * 0.35, 4, -45);
    fillOutlined(cr, c.lighter(0.3), c.darker(0.2), 2.5, Rgba::hex(0x2a0610));
    // A white-hot hub in a dark ring: the light part reads on dark water,
    // the dark ring on light sand.
    circlePath(cr, size / 2.0, size / 2.0, r * 0.3);
    fillOutlined(cr, Rgba{1, 1, 0.92, 1}, c.lighter(0.5), 2.5, Rgba::hex(0x2a0610));
    return img;
}

Canvas needle(int frame) {
    Canvas img(28, 60);
    cairo_t* cr = img.cr();
    glow(cr, 14, 30, 22, Rgba::hex(0x5ef0ff, 0.0));
    glow(cr, 14, 32, 24, Rgba::hex(0xff3fa4, 0.5 + 0.2 * frame));
    polygonPath(cr, {{14, 58}, {22, 20}, {14, 2}, {6, 20}});
    fillOutlined(cr, Rgba::hex(0xffb0e0), Rgba::hex(0xff3fa4), 2.5, Rgba::hex(0x2a0610));
    return img;
}

Canvas bar() {
    Canvas img(72, 32);
    cairo_t* cr = img.cr();
    glow(cr, 36, 16, 36, Rgba::hex(0xff8a1f, 0.45));
    // A corner radius of half the 16 px height makes the ends fully round.
    roundRectPath(cr, 4, 8, 64, 16, 8);
    fillOutlined(cr, Rgba::hex(0xffe07a), Rgba::hex(0xff6a1f), 3, Rgba::hex(0x2a0610));
    return img;
}

Canvas ghost() {
    Canvas img(64, 64);
    cairo_t* cr = img.cr();
    glow(cr, 32, 32, 32, Rgba::hex(0xc05aff, 0.5));
    cairo_new_path(cr);
    cairo_arc(cr, 32, 28, 18, M_PI, 2 * M_PI);
    cairo_line_to(cr, 50, 50);
    // The wavy hem runs right to left in three 12 px waves, from x 50 to 38, 26 and 14. That is
    // the full width of the dome, so closing the path draws a straight left side.
    for (int i = 0; i < 3; ++i) cairo_curve_to(cr, 46 - i * 12, 42, 44 - i * 12, 56, 38 - i * 12, 50);
    cairo_close_path(cr);
    fillOutlined(cr, Rgba::hex(0xf0d8ff), Rgba::hex(0xa05ae0), 3, Rgba::hex(0x2a0630));
    for (int s : {-1, 1}) {
        ellipsePath(cr, 32 + s * 7, 28, 4, 6);
        fillFlat(cr, Rgba::hex(0xff3b30));
    }
    return img;
}

Canvas blade() {
    Canvas img(96, 96);
    cairo_t* cr = img.cr();
    glow(cr, 48, 48, 48, Rgba::hex(0x5a8aff, 0.45));
    for (int i = 0; i < 3; ++i) {
        // Saving and restoring on each pass keeps the turns from adding up; each blade is turned
        // from the upright position by 0, 120 or 240 degrees about the centre.
        cairo_save(cr);
        cairo_translate(cr, 48, 48);
        cairo_rotate(cr, i * 2 * M_PI / 3);
        cairo_new_path(cr);
        cairo_move_to(cr, 0, -8);
        cairo_curve_to(cr, 20, -30, 30, -34, 40, -20);
        cairo_curve_to(cr, 26, -18, 16, -6, 8, 6);
        cairo_close_path(cr);
        fillOutlined(cr, Rgba::hex(0xe0e8ff), Rgba::hex(0x7a8ac0), 2.5, Rgba::hex(0x1a1030));
        cairo_restore(cr);
    }
    // The hub comes last to cover the roots of the blades, whose inner corners lie 8 and 10 px
    // from the centre, within its radius of 12.
    circlePath(cr, 48, 48, 12);
    fillRadialOutlined(cr, 48, 48, 12, Rgba::hex(0xff8a8a), Rgba::hex(0xc01a2a), 3, Rgba::hex(0x1a1030));
    return img;
}

Canvas fireball() {
    Canvas img(110, 110);
    flameDrop(img.cr(), 55, 52, 64, 100, Rgba::hex(0xff3b1f));
    return img;
}

Canvas fireDart() {
    Canvas img(44, 80);
    flameDrop(img.cr(), 22, 40, 28, 74, Rgba::hex(0xff5a1f));
    return img;
}

Canvas pulseOrb(int frame) {
    Canvas img(72, 72);
    // One full pulse takes eight frames: the radius peaks at 24 in frame 2 and shrinks to 16.8 in
    // frame 6. The spikes turn 15 degrees per frame, so eight frames make 120 degrees, two whole
    // steps of a six-spiked orb, and the loop closes without a jump.
    double k = 0.85 + 0.15 * std::sin(frame * M_PI / 4);
    dangerOrb(img.cr(), 36, 36, 24 * k, Rgba::hex(0xff3fa4), 6, frame * 15.0);
    return img;
}

Canvas poisonBubble() {
    Canvas img(110, 110);
    cairo_t* cr = img.cr();
    glow(cr, 55, 55, 55, look::poison.withAlpha(0.55));
    circlePath(cr, 55, 55, 36);
    fillRadialOutlined(cr, 55, 55, 40, Rgba::hex(0xf0ffc0), Rgba::hex(0x5aa01a), 4, Rgba::hex(0x102a06));
    for (Pt p : {Pt{42, 48}, Pt{66, 62}, Pt{58, 40}}) {
        circlePath(cr, p.x, p.y, 6);
        fillFlat(cr, Rgba::hex(0x3a6a0a, 0.8));
    }
    // crossbones: poison at a glance
    for (int s : {-1, 1}) {
        cairo_new_path(cr);
        // The sign s mirrors the stroke top to bottom, so the two passes cross at the bubble's
        // centre.
        cairo_move_to(cr, 55 - 14, 55 - 14 * s);
        cairo_line_to(cr, 55 + 14, 55 + 14 * s);
        setColor(cr, Rgba::hex(0x102a06));
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    shine(cr, 44, 40, 10, 6);
    return img;
}

}  // namespace

// Draws every shot and hands it to out under its file name. The second number in a name is a level
// for the heroines' shots, a frame for animated ones such as 2002 or 4004, and a separate picture
// for 4001 and 4003.
void drawBullets(Assets& out) {
    auto name = [](int kind, int level) {
        return "bullet/bullet_" + std::to_string(kind) + "_" + std::to_string(level) + ".png";
    };
    // Three kinds with six levels each. Levels 5 to 8 get no picture.
    for (int kind = 1001; kind <= 1003; ++kind)
        for (int level : {0, 1, 2, 3, 4, 9}) out.frame(name(kind, level), heroineShot(kind, level));
    out.frame(name(1004, 0), sideShot());
    for (int f = 0; f < 3; ++f) out.frame(name(2002, f), iceWind(f));
    out.frame(name(2003, 0), petBomb());
    // These frames count from 1, unlike the others, and the fade in lightningBeam is worked out
    // for exactly nine.
    for (int f = 1; f <= 9; ++f)
        out.frame("bullet/pet_bullet_2001_" + std::to_string(f) + ".png", lightningBeam(f));
    out.frame("bullet/sprint_up.png", shockWave());

    for (int f = 0; f < 3; ++f) out.frame(name(3004, f), stinger(f));
    out.frame(name(3011, 0), orb(72, Rgba::hex(0xc03aff)));
    out.frame(name(3012, 0), bombShell());
    out.frame(name(3018, 0), shuriken(72, Rgba::hex(0xff3b30)));
    out.frame(name(3101, 0), orb(72, Rgba::hex(0xff5a1f), 8));
    for (int f = 0; f < 2; ++f) out.frame(name(3102, f), needle(f));
    out.frame(name(3103, 0), orb(52, Rgba::hex(0xff3fa4)));
    out.frame(name(3104, 0), orb(52, Rgba::hex(0x9be22d)));
    out.frame(name(3105, 0), orb(52, Rgba::hex(0xff8a1f), 6));
    out.frame(name(3106, 0), bar());
    out.frame(name(3107, 0), shuriken(56, Rgba::hex(0xff3fa4)));
    out.frame(name(3108, 0), orb(84, Rgba::hex(0x3ad0c0), 8));
    out.frame(name(4001, 0), orb(56, Rgba::hex(0xb03aff)));
    out.frame(name(4001, 1), orb(76, Rgba::hex(0xff3b30), 8));
    out.frame(name(4001, 2), ghost());
    out.frame(name(4002, 0), blade());
    out.frame(name(4003, 0), fireball());
    out.frame(name(4003, 1), fireDart());
    // Eight frames match the pulse and turn in pulseOrb; another count would make the loop jump.
    for (int f = 0; f < 8; ++f) out.frame(name(4004, f), pulseOrb(f));
    out.frame(name(4005, 0), poisonBubble());
    out.frame(name(5007, 0), orb(52, Rgba::hex(0xff6a1f)));
}

}  // namespace assetgen
