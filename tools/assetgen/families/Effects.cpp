// effect/*: explosions, bursts, flashes, the rocket's streaks, the beam and
// lightning pieces, and the current-level ring of the map.

#include <cmath>
#include <string>

#include "../kit/Draw.h"
#include "../kit/Rng.h"
#include "Families.h"
#include "Look.h"
#include "Shots.h"

namespace assetgen {

namespace {

// The index is appended as it is, without zero padding, and base brings its own trailing
// underscore: frameName("role_die_", 3) gives "effect/role_die_3.png".
std::string frameName(const std::string& base, int i) { return "effect/" + base + std::to_string(i) + ".png"; }

// hot colours the core, the ring and the sparks, mid the rims of the puffs at the start, and smoke
// is the tint both puff colours drift towards. debris counts the sparks. The styles below are
// filled by position, so the field order matters.
struct BurstStyle {
    Rgba hot, mid, smoke;
    int debris;
    bool ring;
};

// One frame of an explosion at progress t (0 first frame, 1 last): a hot
// core swelling into smoke, a shock ring and flying sparks.
Canvas burst(int size, double t, const BurstStyle& s, uint64_t seed) {
    Canvas img(size, size);
    cairo_t* cr = img.cr();
    double c = size / 2.0, R = size * 0.46;
    // The square root makes the blast swell fast and then settle: grow is 0.35 at t = 0, already
    // 0.675 at t = 0.25, and 1 at t = 1.
    double grow = 0.35 + 0.65 * std::sqrt(t);
    // Smoke lingers faintly on the last frame instead of vanishing at once.
    double fade = t < 0.5 ? 1.0 : 1.0 - (t - 0.5) / 0.5 * 0.85;
    if (s.ring) {
        // The ring runs from 0.3 R out to R while it thins and fades. At size 180 its line goes
        // from 10 px down to 1, and its alpha reaches 0 on the last frame.
        circlePath(cr, c, c, R * (0.3 + 0.7 * t));
        setColor(cr, s.hot.lighter(0.5).withAlpha(0.75 * (1 - t)));
        cairo_set_line_width(cr, size * 0.05 * (1 - t) + 1);
        cairo_stroke(cr);
    }
    // drawEffects passes the same seed for each frame of one animation, so the puffs get the same
    // angles and relative distances each time and seem to drift outwards. A seed that changed with
    // t would make them jump about.
    Rng rng(seed);
    for (int i = 0; i < 11; ++i) {
        double a = rng.range(0, 2 * M_PI), d = rng.range(0.1, 0.55) * R * grow;
        // The farthest puff reaches (0.55 + 0.42) R, about 0.45 of the size, so it stays inside
        // the canvas even when grow is 1.
        double r = R * rng.range(0.25, 0.42) * grow;
        double px = c + std::cos(a) * d, py = c + std::sin(a) * d;
        // The min stops each mix at pure smoke. The rim gets there at t = 0.71, the centre cools
        // more slowly and gets there at t = 0.83.
        Rgba outer = s.mid.mix(s.smoke, std::min(1.0, t * 1.4));
        Rgba inner = s.hot.mix(s.smoke.lighter(0.3), std::min(1.0, t * 1.2));
        circlePath(cr, px, py, r);
        fillRadialOutlined(cr, px, py, r, inner.withAlpha(0.95 * fade), outer.withAlpha(0.85 * fade), 0);
    }
    glow(cr, c, c, R * grow * 0.9, s.hot.withAlpha(fade * (1 - t * 0.8)));
    if (t < 0.35) {  // the flash of the first frames
        // k falls from 1 to 0 across the flash, so it fades instead of being cut off. With seven
        // frames it shows at t = 0, 0.17 and 0.33, where k is 1, 0.52 and 0.05.
        double k = 1 - t / 0.35;
        glow(cr, c, c, R * 0.9, Rgba{1, 1, 0.9, 0.9 * k});
        starPath(cr, c, c, R * (0.55 + 0.3 * t), R * 0.16, 8, rng.range(0, 45));
        fillFlat(cr, Rgba{1, 1, 0.92, k});
    }
    for (int i = 0; i < s.debris; ++i) {
        double a = rng.range(0, 2 * M_PI), d = R * (0.2 + 0.8 * t) * rng.range(0.6, 1.0);
        // Because 1.2 - t never drops below 0.2, the sparks shrink without vanishing: at size 180
        // their radius goes from 5.1 px to 1.5.
        circlePath(cr, c + std::cos(a) * d, c + std::sin(a) * d, size * 0.02 * (1.2 - t) + 0.8);
        fillFlat(cr, s.hot.lighter(0.4).withAlpha(fade));
    }
    return img;
}

const BurstStyle kFire{Rgba::hex(0xffd04a), Rgba::hex(0xff6a1f), Rgba::hex(0x6a5a6a), 12, true};
const BurstStyle kBomb{Rgba::hex(0xffe07a), Rgba::hex(0xff3b1f), Rgba::hex(0x4a3a44), 18, true};
const BurstStyle kPoison{Rgba::hex(0xe8ff8a), Rgba::hex(0x7ac01a), Rgba::hex(0x3a5a2a), 14, true};
const BurstStyle kRock{Rgba::hex(0xffd8a0), Rgba::hex(0xb08060), Rgba::hex(0x7a6a5a), 20, false};

// Heroine-side hits: a small star splash in the shot's colour.
Canvas splash(int size, double t, const Rgba& colour, int points) {
    Canvas img(size, size);
    cairo_t* cr = img.cr();
    double c = size / 2.0, R = size * 0.45;
    double fade = 1 - t * 0.85;
    glow(cr, c, c, R * (0.6 + 0.4 * t), colour.withAlpha(0.8 * fade));
    circlePath(cr, c, c, R * (0.3 + 0.65 * t));
    setColor(cr, colour.lighter(0.4).withAlpha(fade));
    // The floor of 1.5 px keeps the ring visible at the end. At size 72 the width starts at 3.6
    // and meets the floor at about t = 0.58.
    cairo_set_line_width(cr, std::max(1.5, size * 0.05 * (1 - t)));
    cairo_stroke(cr);
    // The points grow from 0.5 R to R while the waist narrows from 0.18 R to 0.09 R, so the star
    // stretches into thin rays as it turns.
    starPath(cr, c, c, R * (0.5 + 0.5 * t), R * 0.18 * (1 - t * 0.5), points, -90 + t * 40);
    fillOutlined(cr, colour.lighter(0.6).withAlpha(fade), colour.withAlpha(fade), 1.5, colour.darker(0.3).withAlpha(fade));
    circlePath(cr, c, c, R * 0.22 * (1 - t));
    fillFlat(cr, Rgba{1, 1, 1, fade});
    return img;
}

// A ring widens from 0.4 to 1 of its full radius and carries ten stars, which turn by 0.8 radians
// over the animation. It holds full strength up to t = 0.5, then fades to fully transparent at t =
// 1.
Canvas sparkleRing(int size, double t, const Rgba& colour, uint64_t seed) {
    Canvas img(size, size);
    cairo_t* cr = img.cr();
    double c = size / 2.0, R = size * 0.44 * (0.4 + 0.6 * t);
    double fade = t < 0.5 ? 1 : 1 - (t - 0.5) * 2;
    circlePath(cr, c, c, R);
    setColor(cr, colour.withAlpha(0.8 * fade));
    cairo_set_line_width(cr, size * 0.03);
    cairo_stroke(cr);
    Rng rng(seed);
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * M_PI / 10 + t * 0.8;
        // The caller's fixed seed gives each star the same offset from the ring in every frame, so
        // the stars travel with it and don't flicker.
        double rr = R * rng.range(0.85, 1.1);
        starPath(cr, c + std::cos(a) * rr, c + std::sin(a) * rr, size * 0.05, size * 0.018, 4);
        fillFlat(cr, look::white.withAlpha(fade));
    }
    return img;
}

Canvas dieFlash(int i) {
    // The 7 is the frame count used in drawEffects minus one; change both together. The last frame
    // has fade 0. There the stars lie 55 px out with a radius of 4.5, just inside the 60 px
    // half-width.
    double t = i / 7.0;
    Canvas img(120, 120);
    cairo_t* cr = img.cr();
    double fade = 1 - t;
    glow(cr, 60, 60, 30 + 30 * t, Rgba::hex(0xffffff, fade));
    for (int k = 0; k < 8; ++k) {
        double a = k * M_PI / 4 + t;
        double d = 10 + 45 * t;
        starPath(cr, 60 + std::cos(a) * d, 60 + std::sin(a) * d, 9 * (1 - t * 0.5), 3, 4);
        fillFlat(cr, (k % 2 ? look::blush : look::gold).withAlpha(fade));
    }
    return img;
}

Canvas currentLevelRing(int i) {
    // Dividing by 9, the full frame count, leaves out t = 1, which would repeat frame 0, so the
    // nine frames loop evenly.
    double t = i / 9.0;
    Canvas img(160, 160);
    cairo_t* cr = img.cr();
    for (int k = 0; k < 2; ++k) {
        // The two rings run half a cycle apart, and fmod sends each back to the centre after it
        // has faded. In frame 5, t = 0.56 puts one at 0.56 and the other at 1.06, which wraps to
        // 0.06.
        double tt = std::fmod(t + k * 0.5, 1.0);
        ellipsePath(cr, 80, 80, 30 + 45 * tt, (30 + 45 * tt) * 0.55);
        setColor(cr, look::gold.withAlpha(0.9 * (1 - tt)));
        cairo_set_line_width(cr, 7 * (1 - tt) + 1);
        cairo_stroke(cr);
    }
    glow(cr, 80, 80, 50, look::gold.withAlpha(0.35));
    return img;
}

Canvas lightningHead(int i) {
    Canvas img(72, 72);
    cairo_t* cr = img.cr();
    glow(cr, 36, 36, 34, Rgba::hex(0x8ad8ff, 0.8));
    for (int k = 0; k < 4; ++k) {
        // Four arms a quarter turn apart, the whole cross turned by 0.7 radians per frame. The
        // number 300 + i * 4 + k differs for each arm and frame; frame 1 uses 304 to 307.
        double a = k * M_PI / 2 + i * 0.7;
        lightningStroke(cr, 36, 36, 36 + std::cos(a) * 32, 36 + std::sin(a) * 32, 1.5, Rgba::hex(0xd0f4ff),
                        300u + static_cast<unsigned>(i * 4 + k), 4, 5);
    }
    circlePath(cr, 36, 36, 10);
    fillFlat(cr, look::white);
    return img;
}

Canvas barrierBeam(int i) {
    // Stretched by the barrier's width / 650; it hurts, so it crackles red-white.
    Canvas img(650, 48);
    cairo_t* cr = img.cr();
    // The gradient runs across the beam and is transparent at both rims, so the strip has no hard
    // edge. cairo_set_source takes its own reference, which is why the pattern can be destroyed
    // after the fill.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 48);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.3, 0.3, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.4, 0.5, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.3, 0.3, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, 650, 48);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    lightningStroke(cr, 0, 24, 650, 24, 3, Rgba::hex(0xff8ad0), 500u + static_cast<unsigned>(i), 26, 12);
    lightningStroke(cr, 0, 24, 650, 24, 1.5, Rgba::hex(0xffffff), 600u + static_cast<unsigned>(i), 18, 9);
    return img;
}

Canvas windBullet(int i) {
    // Boss 4004's weaving wind: a pink cyclone ringed in dark ink.
    Canvas img(150, 150);
    cairo_t* cr = img.cr();
    glow(cr, 75, 75, 70, Rgba::hex(0xff3fa4, 0.45));
    for (int k = 0; k < 4; ++k) {
        cairo_new_path(cr);
        double r0 = 18 + k * 14;
        // Each arc spans 4.2 radians, about 240 degrees, at radii 18, 32, 46 and 60. i * 0.5 spins
        // them from frame to frame and k * 1.3 staggers their gaps.
        cairo_arc(cr, 75, 75, r0, i * 0.5 + k * 1.3, i * 0.5 + k * 1.3 + 4.2);
        setColor(cr, Rgba::hex(0x3a0620));
        cairo_set_line_width(cr, 11);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Preserving the path lets the same arc be stroked again: 6 px of pink over 11 px of ink
        // leaves a dark rim of 2.5 px on each side.
        cairo_stroke_preserve(cr);
        setColor(cr, k % 2 ? Rgba::hex(0xff8ad0) : Rgba::hex(0xffd0f0));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    circlePath(cr, 75, 75, 12);
    fillFlat(cr, look::white);
    return img;
}

Canvas bossBeam(int i) {
    // Hangs down from its head and is scaled 6 times vertically.
    Canvas img(96, 200);
    cairo_t* cr = img.cr();
    // One full sine over the seven frames makes the beam's glow breathe in a loop. The inner stops
    // stay within 0.22 to 0.28 and 0.72 to 0.78, so the stops remain in ascending order.
    double wob = 1 + 0.12 * std::sin(i * 2 * M_PI / 7);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 96, 0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.8, 0.2, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5 - 0.25 * wob, 0.9, 0.3, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.95, 1, 1);
    cairo_pattern_add_color_stop_rgba(g, 0.5 + 0.25 * wob, 0.9, 0.3, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.2, 1, 0);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 0, 0, 96, 200);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Rng rng(static_cast<uint64_t>(40 + i));
    for (int k = 0; k < 6; ++k) {
        // The dots move down 12 px per frame and wrap at 200: dot 5 in frame 6 is at 252, so it is
        // drawn at 52. Their x is drawn anew for each frame, as the seed is 40 + i.
        double y = std::fmod(k * 36 + i * 12, 200.0), x = 48 + rng.range(-16, 16);
        circlePath(cr, x, y, 4);
        fillFlat(cr, look::white.withAlpha(0.8));
    }
    return img;
}

Canvas beamHead() {
    Canvas img(120, 120);
    cairo_t* cr = img.cr();
    glow(cr, 60, 60, 58, Rgba::hex(0xd05aff, 0.9));
    starPath(cr, 60, 60, 40, 14, 8);
    fillFlat(cr, Rgba::hex(0xffd0ff, 0.9));
    circlePath(cr, 60, 60, 16);
    fillFlat(cr, look::white);
    return img;
}

Canvas sprintUp() {
    // The rocket's glowing nose shield above the heroine.
    Canvas img(190, 150);
    cairo_t* cr = img.cr();
    glow(cr, 95, 95, 95, look::cyan.withAlpha(0.5));
    cairo_new_path(cr);
    cairo_move_to(cr, 10, 140);
    // Two curves between the same corners form a crescent. At the middle the outer one passes y =
    // 65 and the inner one y = 110, so it is 45 px thick there and pointed at both ends.
    cairo_curve_to(cr, 20, 40, 170, 40, 180, 140);
    cairo_curve_to(cr, 150, 100, 40, 100, 10, 140);
    cairo_close_path(cr);
    fillOutlined(cr, Rgba::hex(0xe8fcff, 0.95), look::cyan.withAlpha(0.8), 3, look::cyanDeep);
    return img;
}

Canvas sprintDown() {
    // Speed lines streaming down behind her.
    Canvas img(170, 280);
    cairo_t* cr = img.cr();
    Rng rng("sprint");
    for (int i = 0; i < 9; ++i) {
        double x = 20 + i * 16 + rng.range(-4, 4), len = rng.range(120, 260), w = rng.range(4, 10);
        // Each line has its own gradient of its own length, so short and long lines alike fade to
        // nothing exactly at their lower end.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, len);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.8, 0.97, 1, 0.9);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 0.8, 1, 0);
        cairo_set_source(cr, g);
        roundRectPath(cr, x - w / 2, 0, w, len, w / 2);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    return img;
}

// The fight's feedback pieces, drawn white-hot and added over the field,
// scaled and faded by the fight: a kill's shock ring and its flash, and the
// red edge of the screen when the heroine is hurt.
Canvas killRing() {
    Canvas img(128, 128);
    cairo_t* cr = img.cr();
    glow(cr, 64, 64, 62, Rgba::hex(0xffb040).withAlpha(0.35));
    circlePath(cr, 64, 64, 52);
    setColor(cr, Rgba::hex(0xfff0b0).withAlpha(0.95));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // cairo_stroke clears the path, so the circle is built again for the thin white core over the
    // 7 px band.
    circlePath(cr, 64, 64, 52);
    setColor(cr, Rgba{1, 1, 1, 1});
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    return img;
}

Canvas killFlash() {
    Canvas img(128, 128);
    cairo_t* cr = img.cr();
    glow(cr, 64, 64, 62, Rgba::hex(0xffc85a).withAlpha(0.9));
    starPath(cr, 64, 64, 58, 9, 8, 22.5);
    fillFlat(cr, Rgba{1, 0.97, 0.85, 0.9});
    glow(cr, 64, 64, 30, Rgba{1, 1, 1, 1});
    return img;
}

Canvas hurtEdge() {
    Canvas img(180, 320);
    cairo_t* cr = img.cr();
    // Within 70 px of the centre the picture is fully transparent. The corners, 184 px away, fall
    // at 0.95 of the gradient and are the strongest, while the middles of the long sides get an
    // alpha of only about 0.08.
    cairo_pattern_t* g = cairo_pattern_create_radial(90, 160, 70, 90, 160, 190);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.1, 0.15, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.55, 1, 0.1, 0.15, 0.25);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.85, 0, 0.1, 0.85);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    return img;
}

}  // namespace

// Frame i of a burst or splash gets i / (count - 1), so the first frame is at t = 0 and the last
// at t = 1. When a loop's count changes, its divisor must follow.
void drawEffects(Assets& out) {
    out.frame("effect/kill_ring.png", killRing());
    out.frame("effect/kill_flash.png", killFlash());
    out.frame("effect/hurt_edge.png", hurtEdge());
    for (int i = 0; i < 7; ++i) out.frame(frameName("enemy_boom_", i), burst(180, i / 6.0, kFire, 10));
    for (int i = 0; i < 6; ++i) out.frame(frameName("boom_effect_", i), burst(220, i / 5.0, kBomb, 20));
    for (int i = 0; i < 5; ++i) out.frame(frameName("boss_4005_bullet_boom_", i), burst(170, i / 4.0, kPoison, 30));
    for (int i = 0; i < 8; ++i) out.frame(frameName("obstacle_boom_", i), burst(170, i / 7.0, kRock, 40));
    for (int i = 0; i < 7; ++i) out.frame(frameName("boss_4005_skill_", i), bossBeam(i));
    out.frame("effect/boss_skill_heard.png", beamHead());
    const struct { int kind; int frames; Rgba colour; int size; } hits[] = {
        {1001, 5, look::gold, 72}, {1002, 5, look::cyan, 72}, {1003, 6, look::violet, 80},
        {2004, 5, look::mint, 90}};
    for (const auto& h : hits)
        for (int i = 0; i < h.frames; ++i)
            out.frame(frameName("bullet_" + std::to_string(h.kind) + "_boom_", i),
                      splash(h.size, i / static_cast<double>(h.frames - 1), h.colour, h.kind == 1003 ? 5 : 6));
    // The pet bomb's blast covers 200 x 200, and it is the heroine's: gold.
    for (int i = 0; i < 5; ++i)
        out.frame(frameName("bullet_2003_boom_", i),
                  burst(210, i / 4.0, {Rgba::hex(0xfff6c0), look::gold, Rgba::hex(0xffe0a0), 16, true}, 50));
    for (int i = 0; i < 9; ++i) out.frame(frameName("cur_lv_effect_", i), currentLevelRing(i));
    for (int i = 0; i < 6; ++i) out.frame(frameName("get_item_effect_", i), sparkleRing(200, i / 5.0, look::gold, 60));
    for (int i = 0; i < 4; ++i) out.frame(frameName("light_heard_effect_", i), lightningHead(i));
    for (int i = 0; i < 6; ++i) out.frame(frameName("obstacle_light_effect_", i), barrierBeam(i));
    for (int i = 0; i < 8; ++i) out.frame(frameName("role_die_", i), dieFlash(i));
    for (int i = 0; i < 6; ++i) out.frame(frameName("wind_bullet_", i), windBullet(i));
    out.frame("effect/sprint_up.png", sprintUp());
    out.frame("effect/sprint_down.png", sprintDown());
}

}  // namespace assetgen
