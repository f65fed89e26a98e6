// Particle files: trails behind shots, auras around the heroine, bursts
// for shields, upgrades and wrecks, and the boss fire column. The little
// particle pictures they use live in the effect sheet.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>

#include "../kit/Draw.h"
#include "Families.h"
#include "Look.h"

namespace assetgen {

namespace {

// One row of the table in drawParticles. The rows are filled by position, so a field added or
// moved here silently shifts the values after it, many of which are plain doubles that would still
// compile. The two text pointers refer to string literals and own nothing.
struct Emitter {
    const char* name;
    const char* sprite;      // effect/particle_*.png
    // Also the upper limit on the number of rings steadyAura draws.
    int maxParticles;
    double rate;             // per second
    // For a burst, duration times rate gives the number of particles born: unlock_1 runs 0.2 s at
    // 200 a second, which makes 40, exactly its maxParticles.
    double duration;         // -1: for ever
    double life, lifeVar;
    double angle, angleVar;  // degrees, counter-clockwise from +x
    // Speed times life gives the distance a particle covers without gravity: boss_4003_skill_1_up
    // goes 900 * 1.0 = 900, the length of the fire column.
    double speed, speedVar;
    double gravityY;
    double posVarX, posVarY;
    double startSize, startSizeVar, endSize;
    Rgba start, end;
    bool additive;
    bool relative;           // moves with its node (auras), else free (trails)
    // Last and defaulted, so that rows without spin can leave it out. Just the leaf and shard
    // emitters set it, as their shapes show a turn.
    double endSpin = 0;
};

// Writes the channels as shares from 0 to 1 in the fixed order red, green, blue, alpha; the array
// has no keys, so the order alone tells them apart. White with no alpha becomes the reals 1, 1, 1,
// 0.
std::string colour(const Rgba& c) {
    std::ostringstream o;
    o << "<array><real>" << c.r << "</real><real>" << c.g << "</real><real>" << c.b << "</real><real>" << c.a
      << "</real></array>";
    return o.str();
}

// Writes one emitter as property list text. Nothing is escaped, so the sprite path must not
// contain an ampersand or an angle bracket. The emitter's name is not in the text; it serves as
// the file name in drawParticles.
std::string plist(const Emitter& e) {
    std::ostringstream o;
    // Holds the stream by reference, so each call appends a line at once and the keys come out in
    // call order. Whole numbers print without a decimal point but are still tagged as real.
    auto real = [&](const char* k, double v) { o << "  <key>" << k << "</key><real>" << v << "</real>\n"; };
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    o << "  <key>maxParticles</key><integer>" << e.maxParticles << "</integer>\n";
    real("emissionRate", e.rate);
    real("duration", e.duration);
    real("life", e.life);
    real("lifeVariance", e.lifeVar);
    real("angle", e.angle);
    real("angleVariance", e.angleVar);
    real("speed", e.speed);
    real("speedVariance", e.speedVar);
    // Sideways gravity and the starting spin are constants, as Emitter has no field for them; an
    // effect that needs either must add a field and replace the zero here.
    real("gravityX", 0);
    real("gravityY", e.gravityY);
    real("positionVarianceX", e.posVarX);
    real("positionVarianceY", e.posVarY);
    real("startSize", e.startSize);
    real("startSizeVariance", e.startSizeVar);
    real("endSize", e.endSize);
    real("startSpin", 0);
    real("endSpin", e.endSpin);
    o << "  <key>startColor</key>" << colour(e.start) << "\n";
    o << "  <key>endColor</key>" << colour(e.end) << "\n";
    o << "  <key>spriteFrame</key><string>" << e.sprite << "</string>\n";
    o << "  <key>additive</key>" << (e.additive ? "<true/>" : "<false/>") << "\n";
    o << "  <key>positionType</key><string>" << (e.relative ? "relative" : "free") << "</string>\n";
    o << "</dict>\n</plist>\n";
    return o.str();
}

// White, like the other particle pictures, so that the emitter's start and end colours alone
// decide the tint. The glow's radius is half the side, 16 for the 32 picture, so it uses the whole
// canvas.
Canvas softDot(int size) {
    Canvas c(size, size);
    glow(c.cr(), size / 2.0, size / 2.0, size / 2.0, Rgba{1, 1, 1, 1});
    return c;
}

// The half-strength glow goes under the solid star, giving the thin points a soft surround.
Canvas sparkStar(int size) {
    Canvas c(size, size);
    glow(c.cr(), size / 2.0, size / 2.0, size / 2.0, Rgba{1, 1, 1, 0.5});
    starPath(c.cr(), size / 2.0, size / 2.0, size * 0.48, size * 0.1, 4);
    fillFlat(c.cr(), Rgba{1, 1, 1, 1});
    return c;
}

// Five faint circles overlap round the centre. Each lies 0.15 of the size away with a radius of
// 0.28, so all five cover the middle, where the opacity builds to 1 - 0.65^5, about 0.88, while
// the rim stays near 0.35. The farthest reach is 0.43 of the size, inside the half that the canvas
// allows.
Canvas smokePuff(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    for (int k = 0; k < 5; ++k) {
        double a = k * 2 * M_PI / 5;
        circlePath(cr, size / 2.0 + std::cos(a) * size * 0.15, size / 2.0 + std::sin(a) * size * 0.15, size * 0.28);
        fillFlat(cr, Rgba{1, 1, 1, 0.35});
    }
    return c;
}

// Nearly twice as tall as wide, so the spin that clover_2 gives it can be seen.
Canvas leaf(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    ellipsePath(cr, size / 2.0, size / 2.0, size * 0.22, size * 0.42);
    fillFlat(cr, Rgba{1, 1, 1, 1});
    return c;
}

// A hollow ring: the path is stroked, not filled. The line is 0.08 of the size and straddles a
// radius of 0.4, so its outer edge is at 0.44, for example 14.08 of the 16 available in the 32
// picture.
Canvas bubble(int size) {
    Canvas c(size, size);
    circlePath(c.cr(), size / 2.0, size / 2.0, size * 0.4);
    setColor(c.cr(), Rgba{1, 1, 1, 0.9});
    cairo_set_line_width(c.cr(), size * 0.08);
    cairo_stroke(c.cr());
    shine(c.cr(), size * 0.38, size * 0.36, size * 0.12, size * 0.08, 0.9);
    return c;
}

// Four uneven corners, so the splinter looks different at each angle as it spins. It touches the
// top and bottom edges of the canvas.
Canvas shard(int size) {
    Canvas c(size, size);
    polygonPath(c.cr(), {{size * 0.5, 0}, {size * 0.8, size * 0.6}, {size * 0.45, size * 1.0}, {size * 0.2, size * 0.5}});
    fillFlat(c.cr(), Rgba{1, 1, 1, 0.95});
    return c;
}

// An end colour of white with no alpha. A particle fading to it also drifts towards white on the
// way, whereas one ending in its own colour with alpha 0 keeps its hue.
const Rgba kClear{1, 1, 1, 0};

// A ring aura that never moves (rings born at the centre, growing while they
// fade) looks the same from frame to frame: the sum of its rings at evenly
// spread ages. This draws that sum once, so the game can add one picture
// instead of blending some thirty big particles every frame. The added
// light is summed as the screen sums it (each channel stopping at full) and
// kept as an opaque picture, black where nothing glows, for additive drawing
// without a tint. The rings are the soft dot at the emitter's sizes and colours.
Canvas steadyAura(const Emitter& e) {
    // The canvas must hold the larger of the two sizes, whether the rings grow or shrink: for
    // magnet_1 that is 320. Rounding up keeps a fractional size from being cut.
    const int side = static_cast<int>(std::ceil(std::max(e.startSize, e.endSize)));
    Canvas c(side, side);
    // Must be set before the rings are drawn. With the default operator a later ring would partly
    // cover the earlier ones instead of adding its light; with this one the order of the rings
    // does not matter.
    cairo_set_operator(c.cr(), CAIRO_OPERATOR_ADD);
    // Rate times life is the number alive at once in a steady state: 25 * 1.2 = 30 for magnet_1,
    // which its maxParticles of 30 just allows. The lower limit of 1 keeps the division below from
    // dividing by zero.
    const int rings = std::max(1, std::min(e.maxParticles, static_cast<int>(std::lround(e.rate * e.life))));
    for (int k = 0; k < rings; ++k) {
        // The half step takes the middle of each share. With 30 rings t runs from 0.017 to 0.983,
        // so no ring has exactly the birth or the end state.
        const double t = (k + 0.5) / rings;  // share of its life a ring has lived
        // Size and colour change linearly with age and the variances are left out. The first
        // magnet_1 ring is 40 + 280 * 0.0167, about 44.7 wide, and the last about 315.3.
        const double size = e.startSize + (e.endSize - e.startSize) * t;
        const Rgba tint{e.start.r + (e.end.r - e.start.r) * t, e.start.g + (e.end.g - e.start.g) * t,
                        e.start.b + (e.end.b - e.start.b) * t, e.start.a + (e.end.a - e.start.a) * t};
        glow(c.cr(), side / 2.0, side / 2.0, size / 2.0, tint);
    }
    // Cairo keeps the sum premultiplied: with full alpha those are the light's own values.
    c.flush();
    // Pixels are touched directly from here on, which cairo allows only after the flush above.
    for (int y = 0; y < side; ++y) {
        uint32_t* row = c.row(y);
        // Sets the top byte, the alpha, and leaves the three colour bytes as they are. An
        // untouched pixel goes from 0 to opaque black, which adds nothing in additive drawing.
        for (int x = 0; x < side; ++x) row[x] |= 0xff000000u;
    }
    // Tells cairo that the pixels changed behind its back; without it, later drawing or saving
    // through cairo may use stale contents.
    c.markDirty();
    return c;
}

}  // namespace

// Stores the particle pictures first, then one property list for each row of the table, and last
// the combined magnet picture. The rows refer to the pictures by path as plain text, so renaming a
// picture here means changing every row that names it; the compiler won't notice a mismatch.
void drawParticles(Assets& out) {
    out.frame("effect/particle_dot.png", softDot(32));
    out.frame("effect/particle_star.png", sparkStar(32));
    out.frame("effect/particle_smoke.png", smokePuff(48));
    out.frame("effect/particle_leaf.png", leaf(24));
    out.frame("effect/particle_bubble.png", bubble(32));
    out.frame("effect/particle_shard.png", shard(24));

    // Shared tints for the rows below. Most rows end in the same tint with alpha 0, so that a
    // particle fades without changing hue.
    const Rgba gold = look::gold, white = look::white, cyan = look::cyan, violet = look::violet;
    const Rgba fire = Rgba::hex(0xff7a1f), ember = Rgba::hex(0xffd04a), purple = Rgba::hex(0xb03aff);
    const Rgba green = Rgba::hex(0x9be22d), magenta = look::magenta;
    // Angles are in degrees with 90 up and 270 down, and a variance of 180 sends particles in
    // every direction. A new row needs 21 values in this order, with the spin as an optional last
    // one. Rows sharing a name stem are layers of one effect, such as the smoke and the bright
    // dots of the fire column.
    const Emitter emitters[] = {
        // name, sprite, max, rate, duration, life, lifeVar, angle, angleVar, speed, speedVar, gravityY,
        // posVarX, posVarY, startSize, startSizeVar, endSize, start colour, end colour, additive, relative
        {"boss_4001_effect", "effect/particle_dot.png", 40, 40, -1, 0.5, 0.1, 90, 20, 30, 10, 0, 6, 6, 22, 6, 4, purple, purple.withAlpha(0), true, false},
        {"boss_4001_skill_down", "effect/particle_smoke.png", 60, 30, -1, 1.2, 0.3, 90, 180, 60, 20, 0, 60, 40, 60, 20, 90, purple.withAlpha(0.6), kClear, false, true},
        {"boss_4001_skill_up", "effect/particle_star.png", 50, 40, -1, 0.8, 0.2, 90, 180, 120, 40, 0, 40, 40, 24, 8, 4, violet, violet.withAlpha(0), true, true},
        // the fire column: 80 wide, 900 long below its origin, turning with it
        {"boss_4003_skill_1_down", "effect/particle_smoke.png", 160, 160, -1, 1.0, 0.1, 270, 3, 880, 40, 0, 24, 0, 70, 10, 110, fire.withAlpha(0.9), Rgba::hex(0x8a1a0a, 0), true, true},
        {"boss_4003_skill_1_up", "effect/particle_dot.png", 160, 160, -1, 1.0, 0.1, 270, 2, 900, 40, 0, 14, 0, 46, 8, 70, ember, fire.withAlpha(0), true, true},
        {"boss_fire_down", "effect/particle_smoke.png", 50, 50, -1, 0.5, 0.1, 90, 15, 60, 20, 0, 10, 10, 50, 10, 20, fire.withAlpha(0.85), kClear, true, false},
        {"boss_fire_up", "effect/particle_dot.png", 40, 40, -1, 0.4, 0.1, 90, 20, 40, 10, 0, 8, 8, 36, 8, 8, ember, fire.withAlpha(0), true, false},
        {"clover_1", "effect/particle_dot.png", 20, 40, -1, 0.3, 0.05, 0, 180, 5, 5, 0, 2, 2, 50, 6, 30, green, green.withAlpha(0), true, true},
        {"clover_2", "effect/particle_leaf.png", 40, 40, -1, 0.7, 0.2, 0, 180, 40, 20, -60, 6, 6, 18, 4, 8, Rgba::hex(0x6ae85a), Rgba::hex(0x2fa03a, 0), false, false, 360},
        {"clover_3", "effect/particle_star.png", 30, 30, -1, 0.6, 0.2, 0, 180, 30, 10, 0, 8, 8, 16, 4, 2, white, gold.withAlpha(0), true, false},
        {"enemy_3011_down", "effect/particle_dot.png", 40, 50, -1, 0.45, 0.1, 90, 15, 40, 10, 0, 6, 6, 34, 6, 6, magenta, magenta.withAlpha(0), true, false},
        {"enemy_3011_up", "effect/particle_star.png", 20, 25, -1, 0.4, 0.1, 90, 30, 30, 10, 0, 8, 8, 16, 4, 2, white, magenta.withAlpha(0), true, false},
        {"god_effect_1", "effect/particle_dot.png", 30, 30, -1, 1.0, 0.2, 90, 180, 20, 10, 0, 50, 50, 60, 20, 80, gold.withAlpha(0.5), kClear, true, true},
        {"god_effect_2", "effect/particle_star.png", 30, 30, -1, 1.0, 0.3, 90, 30, 80, 20, 0, 50, 30, 22, 6, 4, white, gold.withAlpha(0), true, true},
        {"god_effect_3", "effect/particle_dot.png", 20, 20, -1, 0.8, 0.2, 90, 180, 60, 20, 0, 30, 30, 14, 4, 2, gold, gold.withAlpha(0), true, true},
        {"gost_down", "effect/particle_smoke.png", 30, 30, -1, 0.6, 0.1, 90, 20, 20, 10, 0, 6, 6, 40, 8, 60, Rgba::hex(0x8a3ad0, 0.6), kClear, false, false},
        {"gost_up", "effect/particle_dot.png", 30, 40, -1, 0.4, 0.1, 90, 40, 30, 10, 0, 6, 6, 24, 6, 6, violet, violet.withAlpha(0), true, false},
        {"magnet_1", "effect/particle_dot.png", 30, 25, -1, 1.2, 0.2, 90, 180, 0, 0, 0, 0, 0, 40, 0, 320, Rgba::hex(0xff5a5a, 0.45), Rgba::hex(0xff5a5a, 0), true, true},
        {"magnet_2", "effect/particle_star.png", 40, 30, -1, 0.9, 0.2, 90, 180, 150, 30, 0, 10, 10, 16, 4, 4, Rgba::hex(0xffd0d0), Rgba::hex(0x5a8aff, 0), true, true},
        {"poison_bullet_effect_down", "effect/particle_bubble.png", 40, 40, -1, 0.7, 0.2, 90, 25, 50, 20, 0, 14, 14, 24, 8, 10, green, green.withAlpha(0), false, false},
        {"poison_bullet_effect_up", "effect/particle_dot.png", 40, 40, -1, 0.5, 0.1, 90, 20, 30, 10, 0, 10, 10, 40, 8, 10, green.withAlpha(0.8), green.withAlpha(0), true, false},
        {"rampage_effect", "effect/particle_star.png", 60, 80, 0.6, 0.8, 0.2, 90, 180, 120, 40, 0, 60, 8, 24, 8, 4, ember, fire.withAlpha(0), true, false},
        {"shield_1", "effect/particle_dot.png", 60, 120, 0.5, 0.5, 0.1, 90, 180, 0, 0, 0, 0, 0, 40, 10, 180, cyan.withAlpha(0.7), cyan.withAlpha(0), true, true},
        {"shield_2", "effect/particle_star.png", 60, 120, 0.5, 0.5, 0.1, 90, 180, 200, 40, 0, 0, 0, 20, 6, 4, white, cyan.withAlpha(0), true, true},
        {"shield_3", "effect/particle_dot.png", 40, 80, 0.5, 0.4, 0.1, 90, 180, 120, 30, 0, 40, 40, 16, 4, 2, cyan, cyan.withAlpha(0), true, true},
        {"sprint_1", "effect/particle_smoke.png", 60, 60, -1, 0.6, 0.1, 270, 10, 300, 40, 0, 20, 0, 50, 10, 90, Rgba::hex(0xb0f0ff, 0.8), kClear, true, true},
        {"sprint_2", "effect/particle_dot.png", 60, 80, -1, 0.4, 0.1, 270, 8, 400, 40, 0, 12, 0, 36, 8, 8, cyan, cyan.withAlpha(0), true, true},
        {"sprint_3", "effect/particle_star.png", 40, 40, -1, 0.6, 0.2, 270, 30, 250, 60, 0, 40, 10, 14, 4, 2, white, cyan.withAlpha(0), true, false},
        {"stone_effect", "effect/particle_smoke.png", 50, 45, -1, 0.7, 0.2, 90, 15, 80, 20, 0, 20, 6, 50, 10, 80, Rgba::hex(0xff8a3a, 0.75), Rgba::hex(0x5a4a4a, 0), false, false},
        {"unlock_1", "effect/particle_shard.png", 40, 200, 0.2, 0.9, 0.3, 90, 180, 260, 80, -300, 20, 20, 20, 8, 10, Rgba::hex(0xd0f4ff), cyan.withAlpha(0), false, true, 540},
        {"unlock_2", "effect/particle_dot.png", 30, 150, 0.2, 0.6, 0.1, 90, 180, 60, 20, 0, 10, 10, 60, 10, 200, white.withAlpha(0.6), white.withAlpha(0), true, true},
        {"unlock_3", "effect/particle_star.png", 30, 150, 0.2, 1.0, 0.3, 90, 180, 180, 60, 0, 10, 10, 18, 6, 2, white, cyan.withAlpha(0), true, true},
        {"upgrade_1", "effect/particle_star.png", 60, 120, 0.5, 0.9, 0.2, 90, 40, 260, 60, -200, 60, 10, 24, 8, 6, gold, gold.withAlpha(0), true, false},
        {"upgrade_2", "effect/particle_dot.png", 40, 80, 0.5, 0.6, 0.1, 90, 180, 40, 20, 0, 40, 40, 60, 20, 10, ember.withAlpha(0.7), kClear, true, false},
        {"upgrade_3", "effect/particle_star.png", 30, 60, 0.5, 1.0, 0.3, 90, 180, 120, 40, 0, 30, 30, 14, 4, 2, white, gold.withAlpha(0), true, false},
        {"upgrade_icon_1", "effect/particle_star.png", 30, 80, 0.4, 0.7, 0.2, 90, 60, 140, 40, -150, 30, 6, 18, 6, 4, gold, gold.withAlpha(0), true, false},
        {"upgrade_icon_2", "effect/particle_dot.png", 20, 60, 0.4, 0.5, 0.1, 90, 180, 30, 10, 0, 20, 20, 40, 10, 8, ember.withAlpha(0.7), kClear, true, false},
        {"winnower_boom_1", "effect/particle_shard.png", 50, 250, 0.2, 0.8, 0.2, 90, 180, 320, 100, -400, 30, 30, 24, 8, 12, Rgba::hex(0xd8e0f0), Rgba::hex(0x7a8498, 0), false, false, 720},
        {"winnower_boom_2", "effect/particle_smoke.png", 30, 150, 0.2, 0.8, 0.2, 90, 180, 80, 30, 0, 30, 30, 70, 20, 120, Rgba::hex(0x8a8a9a, 0.7), kClear, false, false},
        {"winnower_boom_3", "effect/particle_dot.png", 40, 200, 0.2, 0.5, 0.1, 90, 180, 200, 60, 0, 20, 20, 30, 8, 4, ember, fire.withAlpha(0), true, false},
    };
    // The name becomes the file name, so it must be unique in the table and stay the same for
    // whoever loads the file.
    for (const auto& e : emitters) out.file(std::string("particles/") + e.name + ".plist", plist(e));
    // The heroine's magnet aura, drawn by the game as this one picture.
    for (const auto& e : emitters)
        if (std::string(e.name) == "magnet_1") out.frame("effect/magnet_aura.png", steadyAura(e));
}

}  // namespace assetgen
