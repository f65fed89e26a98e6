// Boss skeletons, with the bones their fights look up and the events their
// skill patterns wait for, plus the two boss death skeletons.

#include <cmath>
#include <string>

#include "../kit/Draw.h"
#include "../kit/Rng.h"
#include "Families.h"
#include "Look.h"
#include "Rigs.h"

namespace assetgen {

namespace {

// Wings are tested on the left one alone, which stands for the pair.
void idle(SkeletonBuilder& s, const Figure& f) { flyMotion(s.animation("idle"), 1.2, 14, 8, hasPart(f, "wing_l")); }

// A skill's wind-up and release: the body swells, wings spread, and the
// shot leaves at `at` seconds.
AnimationBuilder& cast(SkeletonBuilder& s, const std::string& name, double length, double at, bool wings) {
    auto& a = s.animation(name);
    // Keys are time, x, y. With `at` 0.5 the swell peaks at 0.4 and snaps to 0.95 on the release.
    // `at` must lie between 0 and `length`, or the keys fall out of time order.
    a.scale("body", {{0, 1, 1}, {at * 0.8, 1.1, 1.1}, {at, 0.95, 0.95}, {length, 1, 1}});
    a.translate("root", {{0, 0, 0}, {at * 0.8, 0, 12}, {at, 0, -8}, {length, 0, 0}});
    if (wings) {
        // Opposite signs mirror the two wings. Figures without wings must skip this, since the
        // timelines name the wing bones.
        a.rotate("wing_l", {{0, 0}, {at, 28}, {length, 0}});
        a.rotate("wing_r", {{0, 0}, {at, -28}, {length, 0}});
    }
    return a;
}

Canvas burstRegion(int size, double t, uint64_t seed) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    // The radius grows with t from 0.18 to 0.45 of the size: at 260 pixels, from 46.8 to 117.
    double r = size * 0.45 * (0.4 + 0.6 * t);
    glow(cr, size / 2.0, size / 2.0, r, Rgba::hex(0xffd04a, 1 - t * 0.6));
    Rng rng(seed);
    for (int k = 0; k < 10; ++k) {
        // A blob's centre lies at most 0.6 r out and its radius is at most 0.4 r, so no blob
        // reaches past r and the canvas edge never cuts one.
        double a = rng.range(0, 2 * M_PI), d = rng.range(0.2, 0.6) * r;
        circlePath(cr, size / 2.0 + std::cos(a) * d, size / 2.0 + std::sin(a) * d, r * rng.range(0.25, 0.4));
        fillFlat(cr, Rgba::hex(0xff6a1f).mix(Rgba::hex(0x5a4a5a), t).withAlpha(0.85 * (1 - t * 0.5)));
    }
    return c;
}

Canvas ringRegion(int size, const Rgba& c) {
    Canvas img(size, size);
    // Half the stroke adds 0.025 to the radius of 0.44, so the ring ends at 0.465 of the size,
    // inside the canvas.
    circlePath(img.cr(), size / 2.0, size / 2.0, size * 0.44);
    setColor(img.cr(), c);
    cairo_set_line_width(img.cr(), size * 0.05);
    cairo_stroke(img.cr());
    return img;
}

Canvas puffRegion(int size) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    for (int k = 0; k < 7; ++k) {
        // Each disc's radius, 0.22 of the size, exceeds its 0.2 distance from the centre, so the
        // seven overlap in the middle and leave no hole.
        double a = k * 2 * M_PI / 7;
        circlePath(cr, size / 2.0 + std::cos(a) * size * 0.2, size / 2.0 + std::sin(a) * size * 0.2, size * 0.22);
        fillFlat(cr, Rgba{1, 1, 1, 0.85});
    }
    return c;
}

Canvas sparkleRegion(int size) {
    Canvas c(size, size);
    glow(c.cr(), size / 2.0, size / 2.0, size / 2.0, look::gold.withAlpha(0.7));
    starPath(c.cr(), size / 2.0, size / 2.0, size * 0.45, size * 0.12, 4);
    fillFlat(c.cr(), look::white);
    return c;
}

}  // namespace

void skeletonsBoss(Assets& out) {
    // One atlas serves the five bosses and both death skeletons, so it is written once, after the
    // last of them is added. The id in each rig's name tells the bosses' parts apart.
    AtlasBuilder atlas("spine/boss");
    for (int id = 4001; id <= 4005; ++id) {
        SkeletonBuilder s(atlas);
        Figure f = bossFigure(id);
        rigFigure(s, atlas, f, "boss_" + std::to_string(id), 0.8);
        idle(s, f);
        bool wings = hasPart(f, "wing_l");
        switch (id) {
            case 4001:
                cast(s, "skill_1", 1.0, 0.5, wings).event(0.5, "shoot");
                cast(s, "skill_2", 1.2, 0.6, wings).event(0.6, "shoot");
                break;
            case 4002:
                // The split: she shudders and flashes before becoming two.
                s.animation("skill")
                    .scale("root", {{0, 1, 1}, {0.2, 1.15, 0.9}, {0.4, 0.9, 1.15}, {0.6, 1.2, 1.2}, {0.8, 1, 1}})
                    .colors("body", {{0, "ffffffff"}, {0.3, "ff8080ff"}, {0.6, "ffffffff"}, {0.8, "ffffffff"}});
                break;
            case 4003: {
                // Fire column: 0 lights it (the fight slows the animation to
                // 0.3), 2 makes it burn the heroine, 17 puts it out; about
                // 0.5 s of wind-up and 3 s of fire.
                cast(s, "skill_1", 1.5, 0.4, wings).event(0.4, "fire", 0).event(0.55, "fire", 2).event(1.45, "fire", 17);
                // Sweeping fire: after 0 and 2, the values 3..14 turn the
                // column by 2 degrees each, then 15 puts it out.
                for (const char* name : {"skill_2_1", "skill_2_2"}) {
                    auto& a = cast(s, name, 1.5, 0.4, wings);
                    a.event(0.4, "fire", 0).event(0.55, "fire", 2);
                    // Value 3 fires at 0.62 and value 14 at 1.39, so the whole sweep fits before
                    // the closing event at 1.45. More steps or a wider spacing would have to keep
                    // clear of that time.
                    for (int v = 3; v <= 14; ++v) a.event(0.55 + (v - 2) * 0.07, "fire", v);
                    a.event(1.45, "fire", 15);
                }
                auto& drop = cast(s, "skill_3", 1.2, 0.3, wings);
                for (double t : {0.3, 0.5, 0.7, 0.9}) drop.event(t, "shoot");
                // The fork reaches the opposite side at each of the four shots, so these times
                // must move together with the event times above.
                drop.rotate("fork", {{0, 0}, {0.3, -10}, {0.5, 10}, {0.7, -10}, {0.9, 10}, {1.2, 0}});
                break;
            }
            case 4004:
                cast(s, "skill_1", 1.0, 0.5, wings).event(0.5, "shoot");
                cast(s, "skill_2", 1.0, 0.5, wings).event(0.5, "shoot");
                break;
            default:
                cast(s, "skill_1", 1.0, 0.5, wings).event(0.5, "shoot");
                cast(s, "skill_2", 0.8, 0.4, wings).event(0.4, "light");
                break;
        }
        std::string file = "spine/boss_" + std::to_string(id) + ".json";
        // The JSON is taken once the switch has added this boss's animations; anything put on the
        // builder later would not be in this string.
        atlas.addSkeleton(file, s.json());
        out.note(file, s.describe(file));
    }
    // The boss's death: three bursts and a white ring; at the event the
    // boss fades out and the death sound plays.
    for (int k = 0; k < 4; ++k) atlas.region("boss_die/burst_" + std::to_string(k), burstRegion(260, k / 3.0, 70 + k));
    atlas.region("boss_die/ring", ringRegion(300, Rgba::hex(0xffffff, 0.9)));
    {
        SkeletonBuilder s(atlas);
        s.bone("root", "", 0, 0);
        const double spots[3][2] = {{-70, 40}, {60, -30}, {0, 10}};
        for (int i = 0; i < 3; ++i) {
            std::string b = "burst" + std::to_string(i);
            s.bone(b, "root", spots[i][0], spots[i][1]);
            s.slot(b, b, "", true);
            for (int k = 0; k < 4; ++k)
                s.attach("default", b, "burst_" + std::to_string(k), "boss_die/burst_" + std::to_string(k));
        }
        s.bone("ring", "root", 0, 0).slot("ring", "ring", "", true).attach("default", "ring", "ring", "boss_die/ring");
        auto& a = s.animation("animation");
        for (int i = 0; i < 3; ++i) {
            // Bursts start at 0, 0.25 and 0.5, so each new one opens while the one before is still
            // showing; the last clears at 1.0.
            double t0 = i * 0.25;
            a.attachments("burst" + std::to_string(i),
                          {{0, ""}, {t0, "burst_0"}, {t0 + 0.12, "burst_1"}, {t0 + 0.24, "burst_2"}, {t0 + 0.36, "burst_3"}, {t0 + 0.5, ""}});
            // This growth comes on top of the larger radius drawn into each later frame, so the
            // burst swells faster than either alone.
            a.scale("burst" + std::to_string(i), {{t0, 0.8, 0.8}, {t0 + 0.5, 1.6, 1.6}});
        }
        // The ring appears at 0.5, together with the third burst and the "die" event. Its last two
        // colour digits are alpha, which reaches 00 at 1.2, just as the attachment is cleared.
        a.attachments("ring", {{0, ""}, {0.5, "ring"}, {1.2, ""}});
        a.scale("ring", {{0.5, 0.3, 0.3}, {1.2, 2.5, 2.5}});
        a.colors("ring", {{0.5, "ffffffff"}, {1.2, "ffffff00"}});
        // The last key lies at 1.2; the explicit length adds 0.2 s of empty picture after the ring
        // has gone.
        a.event(0.5, "die").duration(1.4);
        atlas.addSkeleton("spine/boss_die.json", s.json());
        out.note("spine/boss_die.json", s.describe("spine/boss_die.json"));
    }
    // The tutorial boss does not die: she vanishes in a puff of smoke.
    atlas.region("boss_guide_die/puff", puffRegion(220));
    atlas.region("boss_guide_die/sparkle", sparkleRegion(60));
    {
        SkeletonBuilder s(atlas);
        s.bone("root", "", 0, 0).bone("puff", "root", 0, 0);
        s.slot("puff", "puff", "", false).attach("default", "puff", "puff", "boss_guide_die/puff");
        auto& a = s.animation("animation");
        // Cleared at 1.0, when the fade below has already brought alpha to zero, so the removal
        // doesn't show.
        a.attachments("puff", {{0, "puff"}, {1.0, ""}});
        a.scale("puff", {{0, 0.4, 0.4}, {0.3, 1.4, 1.4}, {1.0, 1.8, 1.8}});
        a.colors("puff", {{0, "ffffffff"}, {0.5, "ffffffff"}, {1.0, "ffffff00"}});
        for (int k = 0; k < 5; ++k) {
            std::string b = "spark" + std::to_string(k);
            // Five directions 72 degrees apart: spark 0 ends at (180, 0), to the right of the
            // puff.
            double ang = k * 2 * M_PI / 5;
            s.bone(b, "root", 0, 0).slot(b, b, "", true).attach("default", b, "sparkle", "boss_guide_die/sparkle");
            a.attachments(b, {{0, "sparkle"}, {1.0, ""}});
            a.translate(b, {{0, 0, 0}, {1.0, std::cos(ang) * 180, std::sin(ang) * 180}});
        }
        a.duration(1.0);
        atlas.addSkeleton("spine/boss_guide_die.json", s.json());
        out.note("spine/boss_guide_die.json", s.describe("spine/boss_guide_die.json"));
    }
    // Comes last because the bosses, the bursts and the puff above all add regions to this atlas.
    atlas.write(out);
}

}  // namespace assetgen
