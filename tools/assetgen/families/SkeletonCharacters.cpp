// Skeletons of the characters: heroines (fight and gallery), pets and the
// homing missile, enemies, bosses with the bones their fights look up.

#include <cmath>
#include <string>

#include "../kit/Draw.h"
#include "Families.h"
#include "Look.h"
#include "Rigs.h"

namespace assetgen {

namespace {

void note(Assets& out, const SkeletonBuilder& s, const std::string& file) { out.note(file, s.describe(file)); }

// "start_rampage" ends at scale 1.12, where "loop" begins and ends, so playing one after the other
// gives no jump in size.
void heroineAnimations(SkeletonBuilder& s) {
    flyMotion(s.animation("fly"), 0.8, 16, 5);
    // Rampage: she swells with power, then flaps hard while it lasts.
    s.animation("start_rampage")
        .scale("root", {{0, 1, 1}, {0.25, 1.25, 1.25}, {0.5, 1.12, 1.12}})
        .rotate("wing_l", {{0, 0}, {0.25, 30}, {0.5, 10}})
        .rotate("wing_r", {{0, 0}, {0.25, -30}, {0.5, -10}});
    auto& loop = s.animation("loop");
    // The scale keys below end at the same 0.3 passed here, so the pulse and the flapping are
    // meant to change together.
    flyMotion(loop, 0.3, 28, 3);
    loop.scale("root", {{0, 1.12, 1.12}, {0.15, 1.16, 1.16}, {0.3, 1.12, 1.12}});
}

Canvas missile() {
    Canvas c(36, 64);
    cairo_t* cr = c.cr();
    // Mirrors one fin about x = 18: s = 1 puts its tip at 35, s = -1 at 1. The fins come first so
    // that the hull covers their inner edges.
    for (int s : {-1, 1}) {
        polygonPath(cr, {{18 + s * 8.0, 40}, {18 + s * 17.0, 56}, {18 + s * 8.0, 54}});
        fillOutlined(cr, look::mint, Rgba::hex(0x1f8a5a), 2);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 18, 2);
    // The right side, mirrored by the left one below: control x values 30 and 28 answer to 6 and 8
    // around the centre line at 18.
    cairo_curve_to(cr, 30, 14, 28, 40, 26, 56);
    cairo_line_to(cr, 10, 56);
    cairo_curve_to(cr, 8, 40, 6, 14, 18, 2);
    cairo_close_path(cr);
    fillOutlined(cr, look::white, Rgba::hex(0xc8e8d8), 2.5);
    circlePath(cr, 18, 22, 5);
    fillFlat(cr, look::mint);
    return c;
}

Canvas flame(int frame) {
    Canvas c(24, 30);
    cairo_t* cr = c.cr();
    // Frame 0 has the short tip and any other frame the long one; swapping them makes the exhaust
    // flicker.
    double len = frame ? 28 : 20;
    glow(cr, 12, 8, 12, Rgba::hex(0x7fffd0, 0.8));
    polygonPath(cr, {{4, 2}, {20, 2}, {12, len}});
    fillFlat(cr, Rgba::hex(0xd0fff0));
    return c;
}

}  // namespace

void skeletonsPrincess(Assets& out) {
    // The three heroines, the rampage aura and the magic shield share this atlas, so it is written
    // after the last of them.
    AtlasBuilder atlas("spine/princess");
    for (int id = 1001; id <= 1003; ++id) {
        SkeletonBuilder s(atlas);
        rigFigure(s, atlas, heroineFigure(id), "princess_" + std::to_string(id), 0.75);
        heroineAnimations(s);
        std::string file = "spine/princess_" + std::to_string(id) + ".json";
        atlas.addSkeleton(file, s.json());
        note(out, s, file);
    }
    {  // the rampage backdrop: a fiery aura behind her
        Canvas aura(300, 300);
        cairo_t* cr = aura.cr();
        glow(cr, 150, 150, 150, Rgba::hex(0xffb040, 0.85));
        for (int k = 0; k < 12; ++k) {
            // Twelve spikes stand 30 degrees apart, reaching from radius 70 to 145 and so staying
            // inside the canvas's half size of 150.
            double a = k * M_PI / 6;
            polygonPath(cr, {{150 + std::cos(a - 0.12) * 70, 150 + std::sin(a - 0.12) * 70},
                             {150 + std::cos(a) * 145, 150 + std::sin(a) * 145},
                             {150 + std::cos(a + 0.12) * 70, 150 + std::sin(a + 0.12) * 70}});
            fillFlat(cr, Rgba::hex(0xfff0a0, 0.7));
        }
        // The canvas is moved away here, so drawing through `cr` has to be finished before this
        // line.
        atlas.region("rampage/aura", std::move(aura));
        SkeletonBuilder s(atlas);
        s.bone("root", "", 0, 0).bone("aura", "root", 0, 0);
        s.slot("aura", "aura", "aura", true).attach("default", "aura", "aura", "rampage/aura");
        // Ends turned by 60 degrees while "loop" starts at 0. With a spike every 30 degrees the
        // two poses look alike, so the change doesn't show; the same holds each time "loop"
        // repeats. Another spike count needs another angle.
        s.animation("start").scale("aura", {{0, 0.2, 0.2}, {0.3, 1.2, 1.2}, {0.4, 1, 1}}).rotate("aura", {{0, 0}, {0.4, 60}});
        s.animation("loop")
            .rotate("aura", {{0, 0}, {0.3, 30}, {0.6, 60}})
            .scale("aura", {{0, 1, 1}, {0.3, 1.08, 1.08}, {0.6, 1, 1}});
        atlas.addSkeleton("spine/rampage_bg.json", s.json());
        note(out, s, "spine/rampage_bg.json");
    }
    {  // the magic shield: a rune circle that spins while it lasts
        Canvas ring(300, 300);
        cairo_t* cr = ring.cr();
        circlePath(cr, 150, 150, 140);
        fillRadialOutlined(cr, 150, 150, 140, Rgba::hex(0xf4e8ff, 0.15), Rgba::hex(0xb08aff, 0.55), 0);
        for (int k = 0; k < 2; ++k) {
            // Radii 136 and 110, with strokes 5 and 3 wide. The stars below sit at 123, midway
            // between the two circles.
            circlePath(cr, 150, 150, 136 - k * 26);
            setColor(cr, Rgba::hex(0xe0d0ff, 0.9));
            cairo_set_line_width(cr, 5 - k * 2);
            cairo_stroke(cr);
        }
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4;
            starPath(cr, 150 + std::cos(a) * 123, 150 + std::sin(a) * 123, 11, 4, 4);
            fillFlat(cr, look::white);
        }
        atlas.region("magic/ring", std::move(ring));
        SkeletonBuilder s(atlas);
        s.bone("root", "", 0, 0).bone("ring", "root", 0, 0);
        s.slot("ring", "ring", "ring").attach("default", "ring", "ring", "magic/ring");
        // Ends at full size and unturned, the pose in which "xunhuan" starts; that one closes on a
        // full turn, so it repeats without a seam.
        s.animation("chu").scale("ring", {{0, 0, 0}, {0.3, 1.15, 1.15}, {0.4, 1, 1}});
        s.animation("xunhuan")
            .rotate("ring", {{0, 0}, {0.6, 180}, {1.2, 360}})
            .scale("ring", {{0, 1, 1}, {0.6, 1.05, 1.05}, {1.2, 1, 1}});
        atlas.addSkeleton("spine/magic.json", s.json());
        note(out, s, "spine/magic.json");
    }
    atlas.write(out);
}

void skeletonsPet(Assets& out) {
    AtlasBuilder atlas("spine/pet");
    for (int id = 2001; id <= 2005; ++id) {
        SkeletonBuilder s(atlas);
        rigFigure(s, atlas, petFigure(id), "pet_" + std::to_string(id), 0.7);
        flyMotion(s.animation("animation"), 0.6, 22, 4);
        std::string file = "spine/pet_" + std::to_string(id) + ".json";
        atlas.addSkeleton(file, s.json());
        note(out, s, file);
    }
    atlas.region("missile/body", missile());
    atlas.region("missile/flame_0", flame(0));
    atlas.region("missile/flame_1", flame(1));
    SkeletonBuilder s(atlas);
    // Drawn nose up: the missile turns its node to its heading.
    s.bone("root", "", 0, 0).bone("flame", "root", 0, -34);
    // Spine draws slots in the order they are listed, so the flame lies behind the body.
    s.slot("flame", "flame", "flame_0", true).slot("body", "root", "body");
    s.attach("default", "flame", "flame_0", "missile/flame_0", 0, -8).attach("default", "flame", "flame_1", "missile/flame_1", 0, -8);
    s.attach("default", "body", "body", "missile/body");
    // The last key is at 0.1. Without the explicit length the animation would end there and the
    // second flame would get no time on screen.
    s.animation("animation").attachments("flame", {{0, "flame_0"}, {0.1, "flame_1"}}).duration(0.2);
    atlas.addSkeleton("spine/bullet_2004.json", s.json());
    note(out, s, "spine/bullet_2004.json");
    atlas.write(out);
}

void skeletonsEnemy(Assets& out) {
    AtlasBuilder atlas("spine/enemy");
    for (int id = 3001; id <= 3016; ++id) {
        SkeletonBuilder s(atlas);
        // Kept in a variable because the wing tests below need the figure again after it is
        // rigged.
        Figure f = enemyFigure(id);
        rigFigure(s, atlas, f, "enemy_" + std::to_string(id), 0.85);
        // "fly2" is the same motion with a shorter time and a wider swing; both leave the wings
        // out for figures that have none.
        flyMotion(s.animation("fly"), 0.6, 20, 4, hasPart(f, "wing_l"));
        flyMotion(s.animation("fly2"), 0.35, 28, 3, hasPart(f, "wing_l"));
        // The attack wind-up: a squash, a lunge, the shot at 0.3 s.
        s.animation("attack")
            .scale("body", {{0, 1, 1}, {0.2, 1.15, 0.9}, {0.3, 0.92, 1.12}, {0.5, 1, 1}})
            .translate("root", {{0, 0, 0}, {0.2, 0, 8}, {0.3, 0, -10}, {0.5, 0, 0}})
            .event(0.3, "attack");
        std::string file = "spine/enemy_" + std::to_string(id) + ".json";
        atlas.addSkeleton(file, s.json());
        note(out, s, file);
    }
    atlas.write(out);
}

void skeletonsBoss(Assets& out);  // in SkeletonBosses.cpp

}  // namespace assetgen
