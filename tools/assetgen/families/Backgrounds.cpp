// The scrolling fight backgrounds (one per chapter, seamless top to bottom),
// the six pages of the level map, the home screen, the two pop-up panels
// and the logo.

#include <cmath>
#include <functional>

#include "../kit/Draw.h"
#include "../kit/Noise.h"
#include "../kit/Rng.h"
#include "Families.h"
#include "Look.h"
#include "MapPath.h"

namespace assetgen {

namespace {

constexpr int W = 720, H = 1280;

// Calls `draw` at y and one page above and below, so features crossing the
// top or bottom edge come back in at the other: the page tiles vertically.
void wrapped(double y, double reach, const std::function<void(double)>& draw) {
    // For y = 20 and reach 48 the figure is drawn at 20 and again at 1300, whose upper part shows
    // at the bottom edge. `reach` must cover the whole figure, shadow included, or the part beyond
    // it is cut off at the seam. `draw` can run more than once, so shapes picked at random are
    // best fixed before the call.
    draw(y);
    if (y - reach < 0) draw(y + H);
    if (y + reach > H) draw(y - H);
}

void paintPixels(Canvas& c, const std::function<Rgba(int, int)>& colour) {
    // Cairo needs pending drawing flushed before its pixels are written directly, and markDirty
    // afterwards so that it notices the change. The whole canvas is overwritten with opaque
    // pixels, so this has to come before any figure is drawn.
    c.flush();
    for (int y = 0; y < c.height(); ++y) {
        uint32_t* row = c.row(y);
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = colour(x, y);
            p.a = 1;
            row[x] = packPixel(p);
        }
    }
    c.markDirty();
}

// Darker side edges keep the middle of the field, where the action is, bright.
void sideShade(cairo_t* cr, double strength) {
    // The gradient runs across the page: full strength at both edges, fading to nothing at x = 130
    // and x = 590 (0.18 and 0.82 of 720). It does not vary with y, so it leaves the vertical seam
    // hidden.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, W, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.05, 0.02, 0.12, strength);
    cairo_pattern_add_color_stop_rgba(g, 0.18, 0.05, 0.02, 0.12, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.82, 0.05, 0.02, 0.12, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.05, 0.02, 0.12, strength);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this gives up just ours.
    cairo_pattern_destroy(g);
}

void tree(cairo_t* cr, double x, double y, double r, const Rgba& leaf, Rgba dark) {
    // The shadow is the part that reaches furthest down, to 0.35 r + 0.8 r = 1.15 r below the
    // centre. The crown circles end at 0.45 r + 0.62 r = 1.07 r, so a caller's reach of 1.5 r
    // covers the tree.
    ellipsePath(cr, x + r * 0.3, y + r * 0.35, r * 1.05, r * 0.8);
    fillFlat(cr, Rgba{0, 0, 0, 0.18});
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        circlePath(cr, x + std::cos(a) * r * 0.45, y + std::sin(a) * r * 0.45, r * 0.62);
        fillOutlined(cr, leaf.lighter(0.15), dark, 2, dark.darker(0.3));
    }
    circlePath(cr, x - r * 0.1, y - r * 0.1, r * 0.55);
    fillFlat(cr, leaf.lighter(0.25));
}

// ---------------------------------------------------------------- chapters

void meadow(Canvas& c, int ch) {
    auto sky = look::chapter(ch);
    Noise n(11);
    paintPixels(c, [&](int x, int y) {
        // y / 80 runs through 16 units over the page, the same 16 that H / 80 passes on. Change
        // both together, or the noise no longer fits the page height.
        double v = n.fbm(x / 80.0, y / 80.0, H / 80, 4);
        // mown stripes: a whole number of them per page keeps the seam hidden
        double stripes = 0.5 + 0.5 * std::sin(2 * M_PI * (20.0 * y / H) + x / 60.0);
        Rgba base = sky.land.mix(sky.landDark, 0.25 + 0.5 * v);
        base = base.mix(base.lighter(0.12), stripes * 0.3);
        return base;
    });
    cairo_t* cr = c.cr();
    // river
    for (int pass = 0; pass < 2; ++pass) {
        // The first pass lays a sand strip 120 wide and the second the water, 88 wide, on the same
        // line, which leaves 16 of bank on each side. The line starts and ends 160 outside the
        // page, so its cut ends stay out of sight.
        cairo_new_path(cr);
        for (int y = -160; y <= H + 160; y += 8) {
            double x = map::riverX(y);
            if (y == -160) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        }
        setColor(cr, pass == 0 ? Rgba::hex(0xd8c890) : Rgba::hex(0x4fb8e8));
        cairo_set_line_width(cr, pass == 0 ? 120 : 88);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        cairo_stroke(cr);
    }
    Rng rng("meadow");
    for (int i = 0; i < 70; ++i) {
        double y = rng.range(0, H);
        double x = rng.range(20, 700);
        // Keeps tree centres 90 from the middle of the river, measured sideways, 30 beyond the
        // edge of the bank. The skip happens before a radius is drawn from `rng`, so changing the
        // limit shifts the random numbers for everything painted after it.
        if (std::fabs(x - map::riverX(y)) < 90) continue;
        double r = rng.range(22, 40);
        wrapped(y, r * 1.5, [&](double yy) { tree(cr, x, yy, r, Rgba::hex(0x3fae4a), Rgba::hex(0x1f6a2a)); });
    }
    for (int i = 0; i < 160; ++i) {
        double y = rng.range(0, H), x = rng.range(0, W);
        Rgba f = (i % 3 == 0) ? Rgba::hex(0xfff27a) : (i % 3 == 1 ? Rgba::hex(0xffffff) : Rgba::hex(0xff9ad0));
        wrapped(y, 6, [&](double yy) {
            circlePath(cr, x, yy, 3.5);
            fillFlat(cr, f);
        });
    }
    // glints on the water
    for (int i = 0; i < 40; ++i) {
        double y = rng.range(0, H);
        // At most 30 off the middle plus a half width of 9 makes 39, inside the water's half width
        // of 44.
        double x = map::riverX(y) + rng.range(-30, 30);
        wrapped(y, 10, [&](double yy) {
            ellipsePath(cr, x, yy, 9, 2.5);
            fillFlat(cr, Rgba{1, 1, 1, 0.55});
        });
    }
}

void desert(Canvas& c, int ch) {
    auto sky = look::chapter(ch);
    Noise n(23);
    paintPixels(c, [&](int x, int y) {
        double v = n.fbm(x / 120.0, y / 80.0, H / 80, 4);
        // Nine whole waves fit the page height, so the dunes meet at the seam. The noise shifts
        // the phase by v * 7, which bends the ridges, and x / 160 slants them.
        double ridge = 0.5 + 0.5 * std::sin(y / 1280.0 * 2 * M_PI * 9 + v * 7 + x / 160.0);
        Rgba base = sky.land.mix(sky.landDark, 0.15 + 0.45 * ridge * v + 0.2 * v);
        return base;
    });
    cairo_t* cr = c.cr();
    Rng rng("desert");
    for (int i = 0; i < 26; ++i) {  // rocks
        double y = rng.range(0, H), x = rng.range(30, 690), r = rng.range(14, 34);
        wrapped(y, r * 2, [&](double yy) {
            ellipsePath(cr, x + r * 0.4, yy + r * 0.4, r * 1.1, r * 0.7);
            fillFlat(cr, Rgba{0.3, 0.15, 0.05, 0.25});
            blobPath(cr, {{x - r, yy}, {x - r * 0.3, yy - r * 0.8}, {x + r * 0.8, yy - r * 0.5}, {x + r, yy + r * 0.4}, {x - r * 0.2, yy + r * 0.6}});
            fillOutlined(cr, Rgba::hex(0xc89060), Rgba::hex(0x8a5a30), 2, Rgba::hex(0x5a3418));
        });
    }
    for (int i = 0; i < 22; ++i) {  // cacti
        double y = rng.range(0, H), x = rng.range(30, 690);
        wrapped(y, 40, [&](double yy) {
            // The trunk runs from 34 above yy to 26 below and both arms lie within that span, so
            // the reach of 40 is enough.
            roundRectPath(cr, x - 9, yy - 34, 18, 60, 9);
            fillOutlined(cr, Rgba::hex(0x5fb04a), Rgba::hex(0x2f7a2a), 2, Rgba::hex(0x1a4a18));
            roundRectPath(cr, x - 26, yy - 16, 12, 28, 6);
            fillOutlined(cr, Rgba::hex(0x5fb04a), Rgba::hex(0x2f7a2a), 2, Rgba::hex(0x1a4a18));
            roundRectPath(cr, x + 14, yy - 24, 12, 26, 6);
            fillOutlined(cr, Rgba::hex(0x5fb04a), Rgba::hex(0x2f7a2a), 2, Rgba::hex(0x1a4a18));
        });
    }
    // an oasis pool
    wrapped(300, 120, [&](double yy) {
        // At y = 300 with a reach of 120 the pool and its tree touch neither edge and are drawn
        // once. Moved closer than 120 to an edge, they would be wrapped like the rest.
        blobPath(cr, {{520, yy - 70}, {640, yy - 40}, {660, yy + 50}, {560, yy + 90}, {470, yy + 30}});
        fillOutlined(cr, Rgba::hex(0x5fd8e8), Rgba::hex(0x2a8ab8), 6, Rgba::hex(0xd8b070));
        tree(cr, 650, yy - 80, 30, Rgba::hex(0x4fae3a), Rgba::hex(0x2a6a1a));
    });
}

void iceSea(Canvas& c, int ch) {
    auto sky = look::chapter(ch);
    Noise n(37);
    paintPixels(c, [&](int x, int y) {
        double v = n.fbm(x / 70.0, y / 64.0, H / 64, 4);
        Rgba sea = Rgba::hex(0x2a5a9a).mix(Rgba::hex(0x3f86c8), v);
        return sea;
    });
    cairo_t* cr = c.cr();
    Rng rng("ice");
    for (int i = 0; i < 34; ++i) {
        double y = rng.range(0, H), x = rng.range(0, W), r = rng.range(40, 110);
        // The corners are fixed once, relative to the centre, so that both copies of a floe
        // crossing the seam have the same outline and join up.
        std::vector<Pt> pts;
        int k = rng.between(6, 9);
        for (int j = 0; j < k; ++j) {
            // With nine corners the step is about 0.70 radians, and two neighbours can close in by
            // 0.4 at most. The corners thus stay in order round the centre and the outline does
            // not cross itself.
            double a = j * 2 * M_PI / k + rng.range(-0.2, 0.2);
            double rr = r * rng.range(0.7, 1.1);
            pts.push_back({std::cos(a) * rr, std::sin(a) * rr * 0.8});
        }
        wrapped(y, r * 1.2, [&](double yy) {
            std::vector<Pt> shadow, shape;
            // The shadow reaches 1.1 r * 0.8 + 10 below the centre. For the smallest floe, r = 40,
            // that is 45.2, just inside its reach of 48.
            for (auto p : pts) shadow.push_back({x + p.x + 8, yy + p.y + 10});
            for (auto p : pts) shape.push_back({x + p.x, yy + p.y});
            polygonPath(cr, shadow);
            fillFlat(cr, Rgba{0.05, 0.1, 0.25, 0.35});
            polygonPath(cr, shape);
            fillOutlined(cr, sky.land, sky.landDark, 3, Rgba::hex(0x6a9ac8));
            ellipsePath(cr, x - r * 0.25, yy - r * 0.2, r * 0.35, r * 0.15);
            fillFlat(cr, Rgba{1, 1, 1, 0.6});
        });
    }
    for (int i = 0; i < 60; ++i) {
        double y = rng.range(0, H), x = rng.range(0, W);
        wrapped(y, 8, [&](double yy) {
            starPath(cr, x, yy, 6, 2, 4);
            fillFlat(cr, Rgba{1, 1, 1, 0.7});
        });
    }
}

void volcano(Canvas& c, int ch) {
    auto sky = look::chapter(ch);
    Noise n(41);
    paintPixels(c, [&](int x, int y) {
        double v = n.fbm(x / 60.0, y / 64.0, H / 64, 5);
        Rgba rock = sky.landDark.mix(sky.land, v);
        // lava veins glow where the noise crosses its middle
        double vein = std::exp(-std::pow((v - 0.5) * 40, 2));
        return rock.mix(Rgba::hex(0xff6a1f), vein * 0.8);
    });
    cairo_t* cr = c.cr();
    for (int pass = 0; pass < 3; ++pass) {
        // The same line is stroked three times, each narrower: a dark crust 90 wide, orange lava
        // 64 wide and a yellow core of 22. That leaves 13 of crust and 21 of orange showing on
        // each side.
        cairo_new_path(cr);
        for (int y = -160; y <= H + 160; y += 8) {
            double x = map::lavaX(y);
            if (y == -160) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        }
        Rgba colours[3] = {Rgba::hex(0x2a1010), Rgba::hex(0xff4f1f), Rgba::hex(0xffd04a)};
        double widths[3] = {90, 64, 22};
        setColor(cr, colours[pass]);
        cairo_set_line_width(cr, widths[pass]);
        cairo_stroke(cr);
    }
    Rng rng("volcano");
    for (int i = 0; i < 40; ++i) {
        double y = rng.range(0, H), x = rng.range(0, W), r = rng.range(4, 10);
        wrapped(y, r * 3, [&](double yy) { glow(cr, x, yy, r * 3, Rgba::hex(0xffa040, 0.7)); });
    }
    for (int i = 0; i < 18; ++i) {
        double y = rng.range(0, H), x = rng.range(20, 700), r = rng.range(20, 40);
        wrapped(y, r * 1.5, [&](double yy) {
            // Drawn after the lava, so a rock may stand in the stream. It reaches r up and 0.6 r
            // down, within the reach of 1.5 r.
            polygonPath(cr, {{x - r, yy + r * 0.6}, {x - r * 0.4, yy - r}, {x + r * 0.3, yy - r * 0.7}, {x + r, yy + r * 0.6}});
            fillOutlined(cr, Rgba::hex(0x5a3a44), Rgba::hex(0x2a1a20), 2, Rgba::hex(0x140a10));
        });
    }
}

void starSea(Canvas& c, int ch) {
    auto sky = look::chapter(ch);
    Noise n(53);
    paintPixels(c, [&](int x, int y) {
        double v = n.fbm(x / 150.0, y / 128.0, H / 128, 5);
        // The offset of 40 and the finer scale read another part of the noise, so the pink haze
        // does not simply follow the clouds of v.
        double w = n.fbm(x / 60.0 + 40, y / 64.0, H / 64, 3);
        Rgba base = sky.high.mix(sky.low, v * 0.9);
        // Below w = 0.55 there is no pink. Squaring makes it set in softly: w = 0.75 gives a share
        // of about 0.12, w = 1 about 0.59.
        return base.mix(Rgba::hex(0xff6ad0), std::pow(std::max(0.0, w - 0.55) * 2.2, 2) * 0.6);
    });
    cairo_t* cr = c.cr();
    Rng rng("stars");
    for (int i = 0; i < 260; ++i) {
        double y = rng.range(0, H), x = rng.range(0, W), r = rng.range(0.8, 2.4);
        wrapped(y, 4, [&](double yy) {
            circlePath(cr, x, yy, r);
            fillFlat(cr, Rgba{1, 1, 0.9, rng.range(0.5, 1.0)});
        });
    }
    for (int i = 0; i < 14; ++i) {
        double y = rng.range(0, H), x = rng.range(0, W);
        wrapped(y, 20, [&](double yy) {
            glow(cr, x, yy, 18, Rgba{1, 0.95, 0.7, 0.6});
            starPath(cr, x, yy, 9, 2, 4);
            fillFlat(cr, Rgba::hex(0xfff6c0));
        });
    }
    // two planets
    wrapped(260, 120, [&](double yy) {
        circlePath(cr, 150, yy, 70);
        fillRadialOutlined(cr, 150, yy, 80, Rgba::hex(0xffb07a), Rgba::hex(0xa04a6a), 0);
        // The ring is stroked whole after the disc, so its far side shows across the planet as
        // well as its near side.
        ellipsePath(cr, 150, yy, 120, 22);
        setColor(cr, Rgba{1, 0.9, 0.7, 0.6});
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    });
    wrapped(930, 80, [&](double yy) {
        circlePath(cr, 590, yy, 46);
        fillRadialOutlined(cr, 590, yy, 52, Rgba::hex(0x9ae8ff), Rgba::hex(0x2a4a9a), 0);
    });
}

void cloudBank(cairo_t* cr, double x, double y, double s, double alpha) {
    // Six puffs, 34 s apart and centred on x, with radii from about 19 s to 54 s. No random
    // numbers are used, so banks of equal size share one outline. Where puffs overlap the white
    // grows denser, as each is filled on its own.
    for (int i = 0; i < 6; ++i) {
        double dx = (i - 2.5) * 34 * s;
        double r = (36 + 18 * std::sin(i * 1.7)) * s;
        circlePath(cr, x + dx, y - std::fabs(std::cos(i * 0.9)) * 18 * s, r);
        fillFlat(cr, Rgba{1, 1, 1, alpha});
    }
}

// Used by both the fight backgrounds and map pages 1 to 5, so a change here shows in both. A
// number outside 1 to 4 gives the star sea.
void paintChapter(Canvas& c, int ch) {
    switch (ch) {
        case 1: meadow(c, ch); break;
        case 2: desert(c, ch); break;
        case 3: iceSea(c, ch); break;
        case 4: volcano(c, ch); break;
        default: starSea(c, ch); break;
    }
    // A faint dusk over the ground keeps it a step behind the outlined
    // figures and shots that fly over it.
    cairo_set_source_rgba(c.cr(), 0.06, 0.03, 0.14, 0.14);
    cairo_paint(c.cr());
    sideShade(c.cr(), 0.35);
}

// The map page n (1 = bottom): the chapter's ground with soft clouds at
// the seams, so pages stacked on each other meet in a bank of cloud.
Canvas mapPage(int n) {
    Canvas c(W, H);
    if (n <= 5) {
        paintChapter(c, n);
    } else {
        auto sky = look::chapter(6);
        // The cast matters: as integers, (H - y) / H would be 1 in the top row and 0 in all
        // others. As it is, the colour goes from `high` at the top to nearly `low` at the bottom.
        paintPixels(c, [&](int, int y) { return sky.low.mix(sky.high, static_cast<double>(H - y) / H); });
        cairo_t* cr = c.cr();
        // the castle above the clouds at the top of the map
        double cx = 360, base = 420;
        for (int i = -2; i <= 2; ++i) {
            // The towers are 210, 170 and 130 high from the middle outwards. Each body is drawn
            // 120 longer than that, so they all end at y = 540, where the door ends too.
            double tx = cx + i * 95, th = 210 - std::abs(i) * 40;
            roundRectPath(cr, tx - 34, base - th, 68, th + 120, 6);
            fillOutlined(cr, Rgba::hex(0xfff4ff), Rgba::hex(0xd8c8f0), 4);
            polygonPath(cr, {{tx - 46, base - th}, {tx, base - th - 90}, {tx + 46, base - th}});
            fillOutlined(cr, Rgba::hex(0xff7ab0), Rgba::hex(0xc03a7a), 4);
        }
        roundRectPath(cr, cx - 40, base + 10, 80, 110, 40);
        fillOutlined(cr, Rgba::hex(0x7a4ab0), Rgba::hex(0x4a2a7a), 4);
    }
    cairo_t* cr = c.cr();
    // The trail of stepping stones from level to level across this page
    // (page n covers map y (n - 1) * 1280 .. n * 1280, y up).
    for (int level = 1; level < 40; ++level) {
        auto [x0, y0] = map::levelNode(level);
        auto [x1, y1] = map::levelNode(level + 1);
        // Nodes 100 apart give 3 steps and so stones at one and two thirds of the way; the nodes
        // themselves get none. Nodes less than 52 apart give 0 or 1 step, the loop does not run,
        // and nothing is divided by zero.
        int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 26);
        for (int k = 1; k < steps; ++k) {
            double t = static_cast<double>(k) / steps;
            double mx = x0 + (x1 - x0) * t, my = y0 + (y1 - y0) * t;
            double py = n * 1280.0 - my;  // picture y, down from the page's top
            // Each page walks the whole trail and keeps the stones that touch it. A stone at map y
            // 1285 lands at 1275 on page 2 and at -5 on page 1, so both draw their part of it. The
            // margin of 10 covers the stone and its shadow, which reaches 9 down.
            if (py < -10 || py > H + 10) continue;
            ellipsePath(cr, mx + 2, py + 3, 9, 6);
            fillFlat(cr, Rgba{0, 0, 0, 0.25});
            ellipsePath(cr, mx, py, 9, 6);
            fillOutlined(cr, Rgba::hex(0xfff4da), Rgba::hex(0xe0c8a0), 2, Rgba::hex(0x8a6a4a));
        }
    }
    Rng rng("mappage" + std::to_string(n));
    // seams: page n's bottom edge meets page n-1's top edge
    for (int i = 0; i < 7; ++i) {
        double x = i * 120 + rng.range(-20, 20);
        // Drawn after the trail, so the clouds cover the stones at the seams. The bottom of page 1
        // and the top of page 6 meet no other page and stay free.
        if (n > 1) cloudBank(cr, x, H - 10, 1.2, 0.85);
        if (n < 6) cloudBank(cr, x, 50, 1.2, 0.85);
    }
    return c;
}

Canvas homeBackground() {
    Canvas c(W, H);
    auto sky = look::chapter(6);
    paintPixels(c, [&](int x, int y) {
        double t = static_cast<double>(y) / H;
        Rgba top = Rgba::hex(0x6a5ad8), mid = Rgba::hex(0xff9ad0), low = Rgba::hex(0xffe0a0);
        // Both branches give `mid` at t = 0.6 (y = 768), so no edge shows where they meet.
        Rgba col = t < 0.6 ? top.mix(mid, t / 0.6) : mid.mix(low, (t - 0.6) / 0.4);
        double d = std::hypot(x - 360.0, y - 900.0) / 700.0;
        // A warm light round (360, 900): its share is 0.35 in the middle and reaches 0 at d =
        // 0.875, about 612 pixels away.
        return col.mix(Rgba::hex(0xfff6e0), std::max(0.0, 0.35 - d * 0.4));
    });
    cairo_t* cr = c.cr();
    Rng rng("home");
    for (int i = 0; i < 90; ++i) {
        double x = rng.range(0, W), y = rng.range(0, 600), r = rng.range(1, 2.6);
        circlePath(cr, x, y, r);
        fillFlat(cr, Rgba{1, 1, 1, rng.range(0.4, 0.9)});
    }
    // rainbow
    Rgba bands[] = {Rgba::hex(0xff6a6a), Rgba::hex(0xffb04a), Rgba::hex(0xfff27a), Rgba::hex(0x7ae87a), Rgba::hex(0x6ac8ff), Rgba::hex(0xb08aff)};
    for (int i = 0; i < 6; ++i) {
        cairo_new_path(cr);
        // With y pointing down, the angles from pi to 2 pi go over the top. The radii shrink by
        // 22, the same as the line width, so the half-clear bands touch without overlapping into
        // darker stripes.
        cairo_arc(cr, 360, 1100, 560 - i * 22, M_PI, 2 * M_PI);
        setColor(cr, bands[i].withAlpha(0.35));
        cairo_set_line_width(cr, 22);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 9; ++i) cloudBank(cr, rng.range(0, W), rng.range(700, 1250), rng.range(0.8, 1.6), 0.9);
    // floating islands with a castle
    blobPath(cr, {{150, 980}, {570, 980}, {520, 1060}, {360, 1120}, {200, 1060}});
    fillOutlined(cr, Rgba::hex(0x7ad46a), Rgba::hex(0x8a5a3a), 5);
    for (int i = -1; i <= 1; ++i) {
        double tx = 360 + i * 80, th = 160 - std::abs(i) * 40;
        // Here the towers end at y = 980, the flat top of the island, and are 160 high in the
        // middle and 120 at the sides.
        roundRectPath(cr, tx - 28, 980 - th, 56, th, 6);
        fillOutlined(cr, Rgba::hex(0xfff4ff), Rgba::hex(0xd8c8f0), 4);
        polygonPath(cr, {{tx - 38, 980 - th}, {tx, 980 - th - 70}, {tx + 38, 980 - th}});
        fillOutlined(cr, Rgba::hex(0xff7ab0), Rgba::hex(0xc03a7a), 4);
    }
    for (int i = 0; i < 5; ++i) cloudBank(cr, i * 180, 1240, 1.5, 0.95);
    (void)sky;
    return c;
}

// A pop-up panel: rounded, framed, with a lighter inner sheet.
Canvas panelPicture(int w, int h, const Rgba& frame, const Rgba& inner) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Painted from back to front: shadow, frame, sheet. The shadow ends at h - 4 and the frame at
    // h - 8, so a rim of 4 shows below. A 640 by 880 panel gets a sheet of 588 by 824.
    roundRectPath(cr, 6, 10, w - 12, h - 14, 36);
    fillFlat(cr, Rgba{0, 0, 0, 0.3});
    roundRectPath(cr, 4, 4, w - 8, h - 12, 36);
    fillOutlined(cr, frame.lighter(0.25), frame.darker(0.2), 6);
    roundRectPath(cr, 26, 26, w - 52, h - 56, 24);
    fillOutlined(cr, inner, inner.darker(0.08), 3, frame.darker(0.35));
    shine(cr, w * 0.3, 18, w * 0.25, 8, 0.5);
    return c;
}

Canvas logoPicture() {
    Canvas c(640, 360);
    cairo_t* cr = c.cr();
    glow(cr, 320, 180, 300, Rgba::hex(0xfff0ff, 0.55));
    for (int s : {-1, 1}) {
        cairo_save(cr);
        // Moving before scaling puts the wing roots at x = 280 and 360; the scale by -1 then
        // mirrors the same feathers to the left. Save and restore keep the second wing from
        // starting in the first one's coordinates.
        cairo_translate(cr, 320 + s * 40, 150);
        cairo_scale(cr, s, 1);
        for (int i = 0; i < 4; ++i) {
            double len = 230 - i * 35;
            blobPath(cr, {{0, 0}, {len * 0.5, -70 + i * 22.0}, {len, -40 + i * 30.0}, {len * 0.7, 10 + i * 18.0}, {len * 0.2, 20}});
            fillOutlined(cr, Rgba::hex(0xffffff), Rgba::hex(0xcfe4ff), 4);
        }
        cairo_restore(cr);
    }
    drawText(cr, "VELMORA", 320, 215, 112, Rgba::hex(0xffc94d), kInk, 7);
    drawText(cr, "sky princess shooter", 320, 275, 30, Rgba::hex(0xffffff), Rgba::hex(0x7a3fe0), 4);
    for (Pt p : {Pt{70, 90}, Pt{580, 80}, Pt{600, 250}, Pt{40, 240}}) {
        starPath(cr, p.x, p.y, 22, 8, 4);
        fillFlat(cr, Rgba::hex(0xfff6a0));
    }
    return c;
}

}  // namespace

void drawBackgrounds(Assets& out) {
    for (int ch = 1; ch <= 5; ++ch) {
        Canvas c(W, H);
        paintChapter(c, ch);
        // The canvas is handed over and must not be used afterwards. The full pages are opaque and
        // go out under .jpg names; the panels and the logo use .png, a format that can carry
        // transparency round their shapes.
        out.picture("bg/game_bg_" + std::to_string(ch) + ".jpg", std::move(c));
    }
    for (int n = 1; n <= 6; ++n) out.picture("bg/choose_lv_bg_" + std::to_string(n) + ".jpg", mapPage(n));
    out.picture("bg/home_bg.jpg", homeBackground());
    out.picture("bg/bg_1.png", panelPicture(640, 880, look::panelLight, look::cream));
    out.picture("bg/bg_2.png", panelPicture(600, 460, look::panelLight, look::cream));
    out.picture("logo.png", logoPicture());
}

}  // namespace assetgen
