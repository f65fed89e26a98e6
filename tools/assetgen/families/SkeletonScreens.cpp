// Skeletons of the screens and effects: eggs and the tutorial pet, the
// result stars and lights, chests, the lottery's lights and reward, the
// tutorial hand, warnings, the ready-go, the skill sweep and the home screen.

#include <cmath>
#include <string>

#include "../kit/Draw.h"
#include "BoxArt.h"
#include "Families.h"
#include "ItemArt.h"
#include "Look.h"
#include "Rigs.h"
#include "UiKit.h"

namespace assetgen {

namespace {

void note(Assets& out, const SkeletonBuilder& s, const std::string& file) { out.note(file, s.describe(file)); }

Canvas eggPicture(int petId) {
    static const unsigned colours[5] = {0xfff0a0, 0xd0f0ff, 0xffc0b0, 0xc8f5c0, 0xe8d0ff};
    // Maps 2001 to entry 0 and 2005 to entry 4; higher ids wrap round. Ids below 2001 must not be
    // passed, as their remainder would be a negative index.
    Rgba c = Rgba::hex(colours[(petId - 2001) % 5]);
    Canvas img(130, 160);
    cairo_t* cr = img.cr();
    ellipsePath(cr, 65, 88, 56, 68);
    fillRadialOutlined(cr, 65, 88, 72, c.lighter(0.5), c.darker(0.15), 4);
    for (int k = 0; k < 5; ++k) {
        // The spots zigzag: x runs 35, 50, 65, 80, 95 while y alternates between 60 and 100.
        circlePath(cr, 35 + k * 15, 60 + (k % 2) * 40, 8);
        fillFlat(cr, c.darker(0.25).withAlpha(0.8));
    }
    shine(cr, 45, 55, 14, 22);
    return img;
}

Canvas rays(int size, const Rgba& c, int count) {
    Canvas img(size, size);
    cairo_t* cr = img.cr();
    double m = size / 2.0;
    for (int k = 0; k < count; ++k) {
        double a = k * 2 * M_PI / count;
        cairo_new_path(cr);
        cairo_move_to(cr, m, m);
        // A spoke fills half of its share of the circle: with 16 spokes each share is 22.5 degrees
        // and the spoke 11.25, leaving an equal gap. Animations that turn the rays rely on this
        // even spacing to repeat unseen.
        cairo_arc(cr, m, m, m, a - M_PI / count * 0.5, a + M_PI / count * 0.5);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_radial(m, m, 0, m, m, m);
        cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
        // The same colour at alpha 0, so the spoke fades out at the canvas edge without changing
        // hue.
        cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        // The context holds its own reference to the source pattern, so ours is dropped here;
        // skipping this would leak one pattern per spoke.
        cairo_pattern_destroy(g);
    }
    return img;
}

Canvas sparkle(int size) {
    Canvas c(size, size);
    glow(c.cr(), size / 2.0, size / 2.0, size / 2.0, look::gold.withAlpha(0.6));
    starPath(c.cr(), size / 2.0, size / 2.0, size * 0.45, size * 0.12, 4);
    fillFlat(c.cr(), look::white);
    return c;
}

Canvas hand() {
    Canvas c(110, 130);
    cairo_t* cr = c.cr();
    // a pointing glove, fingertip at the top centre
    roundRectPath(cr, 40, 4, 26, 70, 13);
    fillOutlined(cr, look::white, Rgba::hex(0xd8dce8), 4);
    // The palm comes after the finger and covers its lower end, so the two outlines read as one
    // glove.
    blobPath(cr, {{28, 60}, {66, 50}, {92, 62}, {96, 100}, {70, 124}, {36, 118}, {22, 90}});
    fillOutlined(cr, look::white, Rgba::hex(0xd8dce8), 4);
    for (int k = 0; k < 3; ++k) {
        cairo_new_path(cr);
        cairo_move_to(cr, 60 + k * 10, 66);
        cairo_line_to(cr, 60 + k * 10, 80);
        setColor(cr, Rgba::hex(0xb0b4c8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    return c;
}


// The rig both boxes share: the foot rocks ("shake" sits at the bottom),
// the lid turns on the hinge along the front's top edge, light and
// treasure rise out of the opening.
void openingBox(SkeletonBuilder& s, bool chest) {
    using boxart::kBackRim;
    // Forms the region names, such as "box/chest_body", which have to match those skeletonsCommon
    // registers.
    const std::string k = chest ? "chest" : "gift";
    const boxart::Part& body = chest ? boxart::kChestBody : boxart::kGiftBody;
    const boxart::Part& lid = chest ? boxart::kChestLid : boxart::kGiftLid;
    // hingeY counts down from the top of the picture, while attachments are placed by their
    // centre. A part 200 high with its hinge 40 from the top would get -60.
    const double bodyY = body.hingeY - body.h / 2.0;  // the canvas centre lies below the hinge (y up)
    // The hinge ends up 18 above the root, but the box rocks and squashes about a point 118 below
    // it, so its foot stays put. The lid shares the body's origin and so turns about the hinge.
    s.bone("shake", "root", 0, -100).bone("body", "shake", 0, 118).bone("lid", "body", 0, 0);
    // Beam and flash hang on the body and move with it; the rays hang on the root and stay steady
    // while the box shakes.
    s.bone("beam", "body", 0, 6).bone("flash", "body", 0, 24).bone("rays", "root", 0, 70);
    // The order of slots is the drawing order: rays, then the opened chest lid, beam, body, closed
    // lid, treasure, sparkles, and the flash over everything. Moving a slot call changes what
    // hides what.
    s.slot("rays", "rays", "", true);
    // Exists for the chest alone, so timelines that name this slot must stay behind the same test.
    if (chest) s.slot("lid_open", "lid", "");
    s.slot("beam", "beam", "", true).slot("body", "body", "closed").slot("lid", "lid", "lid");
    s.attach("default", "rays", "rays", "fx/rays_white", 0, 0, 0, 1.15);
    s.attach("default", "beam", "beam", "box/beam", 0, 160);
    s.attach("default", "body", "closed", "box/" + k + "_body", 0, bodyY);
    // Uses the same offset as the closed picture, so swapping the two doesn't shift the box.
    s.attach("default", "body", "open", "box/" + k + "_body_open", 0, bodyY);
    s.attach("default", "lid", "lid", "box/" + k + "_lid", 0, lid.hingeY - lid.h / 2.0);
    if (chest)
        s.attach("default", "lid_open", "lid_open", "box/chest_lid_open",
                 0, boxart::kChestLidOpen.hingeY - boxart::kChestLidOpen.h / 2.0 + kBackRim);

    // What jumps out: where it flies to, above the opening (body space).
    struct Piece {
        const char* region;
        double x, y, turn;
    };
    const Piece gems[3] = {{"box/gem_blue", -92, 150, -14}, {"box/gem_pink", 4, 205, 8}, {"box/gem_violet", 96, 140, 16}};
    const Piece coins[3] = {{"box/coin", -88, 150, -20}, {"box/coin", 6, 200, 12}, {"box/coin", 92, 142, 24}};
    // Points into this function's own arrays; both animations below read the targets through it,
    // so treasure hovers exactly where it landed.
    const Piece* pieces = chest ? gems : coins;
    for (int i = 0; i < 3; ++i) {
        std::string b = "treasure" + std::to_string(i);
        // Treasure bones sit at the hinge and belong to the body, so their targets are measured
        // from there, not from the root.
        s.bone(b, "body", 0, 0).slot(b, b, "").attach("default", b, "piece", pieces[i].region);
    }
    const double sparkles[4][2] = {{-150, 130}, {150, 90}, {-70, 260}, {110, 250}};
    for (int i = 0; i < 4; ++i) {
        std::string b = "sparkle" + std::to_string(i);
        // Sparkles belong to the root, so the shaking doesn't carry them along.
        s.bone(b, "root", sparkles[i][0], sparkles[i][1]).slot(b, b, "", true).attach("default", b, "sparkle", "fx/sparkle");
    }
    // Added last so that the flash covers the swap of body and lid.
    s.slot("flash", "flash", "", true).attach("default", "flash", "flash", "box/flash");

    const double pop = 0.58;  // the moment the lid gives
    auto& open = s.animation("open");
    // The swing grows from 3 to 6 degrees and is back at 0 by 0.47, when the squash begins. The
    // box is lowest at 0.55 and springing up at 0.58 as the lid gives. Timelines for the light
    // start at `pop`, together with the swap to the open body.
    open.rotate("shake", {{0, 0}, {0.06, -3}, {0.12, 3}, {0.18, -4}, {0.24, 4}, {0.3, -5}, {0.36, 5}, {0.42, -6}, {0.47, 0}})
        .scale("shake", {{0, 1, 1}, {0.47, 1, 1}, {0.55, 1.1, 0.86}, {0.63, 0.95, 1.1}, {0.72, 1.02, 0.98}, {0.8, 1, 1}})
        .attachments("body", {{0, "closed"}, {pop, "open"}})
        .attachments("rays", {{0, ""}, {pop, "rays"}})
        .scale("rays", {{pop, 0.2, 0.2}, {0.8, 1, 1}})
        .rotate("rays", {{pop, 0}, {0.8, 8}})
        .attachments("beam", {{0, ""}, {pop, "beam"}})
        .scale("beam", {{pop, 0.5, 0.05}, {0.7, 1.05, 1.1}, {0.8, 1, 1}})
        .attachments("flash", {{0, ""}, {pop, "flash"}, {0.8, ""}})
        .scale("flash", {{pop, 0.3, 0.3}, {0.8, 2.6, 2.6}})
        .colors("flash", {{pop, "ffffffff"}, {0.8, "ffffff00"}});
    // Both chest lid slots ride the same bone, so one scale timeline serves both: it flattens the
    // closed lid to 0.12 of its height, the pictures change at that thinnest moment, and the open
    // lid grows from there. The gift has a single lid picture, which flies away instead.
    if (chest) {
        // The lid's front turns away from us, then its inside comes up.
        open.scale("lid", {{0, 1, 1}, {0.5, 1, 1}, {pop, 1, 0.12}, {0.67, 1, 1.12}, {0.75, 1, 1}})
            .attachments("lid", {{0, "lid"}, {pop, ""}})
            .attachments("lid_open", {{0, ""}, {pop, "lid_open"}});
    } else {
        // The lid and its bow are thrown off, turning, and fade.
        open.translate("lid", {{0, 0, 0}, {0.5, 0, 0}, {pop, 0, 14}, {0.8, 96, 190}})
            .rotate("lid", {{0, 0}, {pop, 0}, {0.8, 28}})
            .colors("lid", {{0, "ffffffff"}, {0.66, "ffffffff"}, {0.8, "ffffff00"}});
    }
    for (int i = 0; i < 3; ++i) {
        std::string b = "treasure" + std::to_string(i);
        // Pieces leave at 0.58, 0.60 and 0.62 but all arrive at 0.8, so the later ones travel a
        // little faster.
        double t0 = pop + 0.02 * i;
        open.attachments(b, {{0, ""}, {t0, "piece"}})
            .translate(b, {{t0, 0, -10}, {0.8, pieces[i].x, pieces[i].y}})
            .scale(b, {{t0, 0.4, 0.4}, {0.8, 1, 1}})
            .rotate(b, {{t0, 0}, {0.8, pieces[i].turn}});
    }
    for (int i = 0; i < 4; ++i) {
        std::string b = "sparkle" + std::to_string(i);
        // Starts run 0.64, 0.68, 0.72, 0.76. All four must stay below 0.8, the time of the final
        // key, where the size reaches the 1.2 that "loop" starts from.
        double t0 = 0.64 + 0.04 * i;
        open.attachments(b, {{0, ""}, {t0, "sparkle"}}).scale(b, {{t0, 0, 0}, {0.8, 1.2, 1.2}});
    }
    open.duration(0.8);

    // Sets the picture of each slot again, because the setup pose shows a closed box with its lid
    // on and nothing coming out. The rays turn from 8, where "open" left them, to 30.5: that is
    // 360 / 16 = 22.5 degrees further, so changing the 16 spokes of "fx/rays_white" means changing
    // this angle.
    auto& loop = s.animation("loop");
    loop.attachments("body", {{0, "open"}})
        .attachments("lid", {{0, ""}})
        .attachments("rays", {{0, "rays"}})
        .rotate("rays", {{0, 8}, {1.0, 30.5}})  // one spoke on: the next loop would look the same
        .attachments("beam", {{0, "beam"}})
        .colors("beam", {{0, "ffffffff"}, {0.5, "ffffffa0"}, {1.0, "ffffffff"}})
        .attachments("flash", {{0, ""}})
        .scale("shake", {{0, 1, 1}, {0.5, 1.03, 1.03}, {1.0, 1, 1}});
    if (chest) loop.attachments("lid_open", {{0, "lid_open"}});
    for (int i = 0; i < 3; ++i) {
        std::string b = "treasure" + std::to_string(i);
        // The phases 0, 0.1 and 0.2 keep the pieces from bobbing in step. The latest middle key
        // falls at 0.95, still before the closing key at 1.0.
        double x = pieces[i].x, y = pieces[i].y, phase = 0.1 * i;
        // The first and last keys repeat the landing position and turn from "open", so neither the
        // start nor a repeat makes the treasure jump.
        loop.attachments(b, {{0, "piece"}})
            .translate(b, {{0, x, y}, {0.25 + phase, x, y + 12}, {0.75 + phase, x, y - 6}, {1.0, x, y}})
            .rotate(b, {{0, pieces[i].turn}, {0.5, -pieces[i].turn * 0.5}, {1.0, pieces[i].turn}});
    }
    for (int i = 0; i < 4; ++i) {
        std::string b = "sparkle" + std::to_string(i);
        // Gives 0.2, 0.33, 0.46 and 0.59. The first must come after the key at 0.15, and the last
        // twinkle ends at 0.99, just inside the loop's length.
        double t0 = 0.2 + 0.13 * i;  // each twinkles once more, one after another
        loop.attachments(b, {{0, "sparkle"}})
            .scale(b, {{0, 1.2, 1.2}, {0.15, 0, 0}, {t0, 0, 0}, {t0 + 0.2, 1.2, 1.2}, {t0 + 0.4, 0, 0}});
    }
    loop.duration(1.0);
}

}  // namespace

void skeletonsEgg(Assets& out) {
    AtlasBuilder atlas("spine/egg");
    for (int id = 2001; id <= 2005; ++id) {
        atlas.region("egg/egg_" + std::to_string(id), eggPicture(id));
        // The whole pet is drawn into one picture here instead of being rigged in parts, so the
        // animations below can move it only as a whole.
        atlas.region("egg/pet_" + std::to_string(id), renderFigure(petFigure(id), 170, 160, 1.0));
    }
    atlas.region("egg/flash", sparkle(160));
    {
        // One skin per pet ("2001".."2005"): its egg and the pet inside.
        SkeletonBuilder s(atlas);
        s.bone("root", "", 0, 0).bone("egg", "root", 0, 0).bone("pet", "root", 0, 10).bone("flash", "root", 0, 20);
        // The flash is listed last and so covers the egg and the pet while they change places.
        s.slot("egg", "egg", "egg").slot("pet", "pet", "").slot("flash", "flash", "", true);
        // The default skin holds pet 2001 as a fallback. Spine also looks there for what the
        // chosen skin lacks, which is how the flash is found whatever the pet.
        s.attach("default", "egg", "egg", "egg/egg_2001").attach("default", "pet", "pet", "egg/pet_2001");
        s.attach("default", "flash", "flash", "egg/flash");
        for (int id = 2001; id <= 2005; ++id) {
            std::string skin = std::to_string(id);
            // Attachment names stay "egg" and "pet" in each skin and only the region differs, so
            // one set of animations serves all five pets.
            s.attach(skin, "egg", "egg", "egg/egg_" + skin).attach(skin, "pet", "pet", "egg/pet_" + skin);
        }
        // Both idle animations set the egg and the pet slot explicitly, so either can follow the
        // other without leaving both pictures showing.
        s.animation("egg_idle")
            .attachments("egg", {{0, "egg"}})
            .attachments("pet", {{0, ""}})
            .rotate("egg", {{0, 0}, {0.3, 6}, {0.6, 0}, {0.9, -6}, {1.2, 0}});
        s.animation("pet_idle")
            .attachments("egg", {{0, ""}})
            .attachments("pet", {{0, "pet"}})
            .translate("pet", {{0, 0, 0}, {0.5, 0, 10}, {1.0, 0, 0}});
        // The egg rocks wider, from 10 to 14 degrees, and rests at 0.7. The flash opens at 0.8,
        // the egg gives way to the pet under it at 0.9, and by 1.3 the flash is gone and the pet
        // has settled at full size.
        s.animation("unlock")
            .attachments("egg", {{0, "egg"}, {0.9, ""}})
            .attachments("pet", {{0, ""}, {0.9, "pet"}})
            .attachments("flash", {{0, ""}, {0.8, "flash"}, {1.3, ""}})
            .rotate("egg", {{0, 0}, {0.1, 10}, {0.2, -10}, {0.3, 12}, {0.4, -12}, {0.5, 14}, {0.6, -14}, {0.7, 0}})
            .scale("flash", {{0.8, 0.3, 0.3}, {1.3, 3, 3}})
            .scale("pet", {{0.9, 0.2, 0.2}, {1.15, 1.15, 1.15}, {1.3, 1, 1}})
            .duration(1.4);
        atlas.addSkeleton("spine/egg.json", s.json());
        note(out, s, "spine/egg.json");
    }
    {
        SkeletonBuilder s(atlas);
        s.bone("root", "", 0, 0).bone("pet", "root", 0, 0);
        // Reuses the egg atlas's picture of pet 2001 at 0.7 of its size, so this skeleton needs no
        // region of its own.
        s.slot("pet", "pet", "pet").attach("default", "pet", "pet", "egg/pet_2001", 0, 0, 0, 0.7);
        s.animation("idle").translate("pet", {{0, 0, 0}, {0.5, 0, 6}, {1.0, 0, 0}});
        // The pet crouches by 0.12, leaves the ground at 0.15, stretches at the top at 0.3 and
        // flattens on landing at 0.45, so the scale keys follow the height keys and should be
        // moved with them.
        s.animation("jump")
            .translate("pet", {{0, 0, 0}, {0.15, 0, 0}, {0.3, 0, 40}, {0.45, 0, 0}, {0.6, 0, 0}})
            .scale("pet", {{0, 1, 1}, {0.12, 1.15, 0.85}, {0.3, 0.92, 1.1}, {0.45, 1.1, 0.9}, {0.6, 1, 1}});
        atlas.addSkeleton("spine/ui_pet.json", s.json());
        note(out, s, "spine/ui_pet.json");
    }
    atlas.write(out);
}

void skeletonsCommon(Assets& out) {
    // Shared by the small screen skeletons below. They refer to pictures by region name, so
    // renaming a region here means renaming it in their attach calls, including those in
    // openingBox.
    AtlasBuilder atlas("spine/common");
    // Twelve spokes put them 30 degrees apart; the lottery's loop depends on that to repeat
    // without a visible step.
    atlas.region("fx/rays_gold", rays(520, look::gold.withAlpha(0.7), 12));
    atlas.region("fx/rays_white", rays(420, Rgba{1, 1, 1, 0.7}, 16));
    atlas.region("fx/sparkle", sparkle(70));
    atlas.region("fx/star_lit", starPicture(110, true));
    atlas.region("fx/star_dark", starPicture(110, false));
    atlas.region("fx/light_on", [] {
        Canvas c(34, 34);
        glow(c.cr(), 17, 17, 17, Rgba::hex(0xfff6a0, 0.9));
        circlePath(c.cr(), 17, 17, 7);
        fillFlat(c.cr(), look::white);
        return c;
    }());
    // Has the same canvas size and centre as the lit lamp, so switching between them doesn't move
    // the light.
    atlas.region("fx/light_off", [] {
        Canvas c(34, 34);
        circlePath(c.cr(), 17, 17, 7);
        fillOutlined(c.cr(), Rgba::hex(0xc08a3a), Rgba::hex(0x7a4a1a), 2);
        return c;
    }());
    atlas.region("fx/hand", hand());
    atlas.region("fx/ring", [] {
        Canvas c(120, 120);
        circlePath(c.cr(), 60, 60, 50);
        setColor(c.cr(), Rgba{1, 1, 1, 0.9});
        cairo_set_line_width(c.cr(), 6);
        cairo_stroke(c.cr());
        return c;
    }());
    atlas.region("fx/victory", captionPicture("Victory!", 96, Rgba::hex(0xffd34d), Rgba::hex(0x4a1a6a), 8));
    atlas.region("fx/ready", captionPicture("READY", 110, look::white, Rgba::hex(0x1a4a9a), 9));
    atlas.region("fx/go", captionPicture("GO!", 150, Rgba::hex(0xffd34d), Rgba::hex(0xa02a10), 11));
    atlas.region("fx/reward", captionPicture("Reward!", 80, Rgba::hex(0xffe07a), Rgba::hex(0x4a1a6a), 7));
    // Builds the same three region names for both boxes from the prefix that openingBox uses; the
    // chest's inner lid follows separately, as the gift has none.
    for (auto [box, k] : {std::pair{boxart::Box::Chest, "chest"}, {boxart::Box::Gift, "gift"}}) {
        atlas.region(std::string("box/") + k + "_body", boxart::body(box, false));
        atlas.region(std::string("box/") + k + "_body_open", boxart::body(box, true));
        atlas.region(std::string("box/") + k + "_lid", boxart::lid(box));
    }
    atlas.region("box/chest_lid_open", boxart::chestLidOpen());
    atlas.region("box/beam", boxart::lightBeam());
    atlas.region("box/flash", boxart::flash());
    for (auto [name, colour] : {std::pair{"gem_pink", 0xff6ab8u}, {"gem_blue", 0x4fb8ffu}, {"gem_violet", 0xb06affu}}) {
        Canvas c(64, 64);
        drawGem(c.cr(), 32, 32, 26, colour);
        atlas.region(std::string("box/") + name, std::move(c));
    }
    atlas.region("box/coin", [] {
        Canvas c(60, 60);
        drawCoin(c.cr(), 30, 30, 25);
        return c;
    }());
    atlas.region("fx/warning_column", [] {
        Canvas c(150, 1280);
        cairo_t* cr = c.cr();
        // Runs across the width with alpha 0 at both sides and 0.45 in the middle, which gives the
        // column soft edges.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 150, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.15, 0.1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 0.2, 0.1, 0.45);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.15, 0.1, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        // Four signs, at y 140, 440, 740 and 1040; the next step, 1340, would be off the canvas.
        for (int y = 140; y < 1280; y += 300) {
            polygonPath(cr, {{75, y - 50.0}, {125, y + 40.0}, {25, y + 40.0}});
            fillOutlined(cr, Rgba::hex(0xffd34d), Rgba::hex(0xff8a1f), 4, Rgba::hex(0x3a0a0a));
            drawText(cr, "!", 75, y + 32, 56, Rgba::hex(0x3a0a0a), Rgba::hex(0xffd34d), 0);
        }
        return c;
    }());

    // Wraps the steps the skeletons below have in common: a fresh builder with its root bone, the
    // caller's bones and animations, then the JSON and the note. The callback must add everything
    // before it returns, since the JSON is taken straight after.
    auto simple = [&](const std::string& file, auto&& build) {
        SkeletonBuilder s(atlas);
        s.bone("root", "", 0, 0);
        build(s);
        atlas.addSkeleton(file, s.json());
        note(out, s, file);
    };

    // The lottery wheel's ring of lights (at the wheel's centre).
    simple("spine/marquee.json", [](SkeletonBuilder& s) {
        // The chase below repeats every four lights, so the count has to stay a multiple of four
        // for the pattern to close round the ring.
        const int n = 16;
        for (int i = 0; i < n; ++i) {
            double a = i * 2 * M_PI / n;
            std::string b = "light" + std::to_string(i);
            s.bone(b, "root", std::cos(a) * 252, std::sin(a) * 252).slot(b, b, "off", true);
            s.attach("default", b, "on", "fx/light_on").attach("default", b, "off", "fx/light_off");
        }
        auto& start = s.animation("start");
        auto& loop = s.animation("loop");
        auto& stop = s.animation("stop");
        for (int i = 0; i < n; ++i) {
            std::string b = "light" + std::to_string(i);
            bool even = i % 2 == 0;
            // Neighbours are in opposite states and swap at 0.2, so the whole ring blinks in two
            // halves.
            start.attachments(b, {{0, even ? "on" : "off"}, {0.2, even ? "off" : "on"}});
            std::vector<std::pair<double, std::string>> chase;
            // A light is on in the step where i + k divides by 4: light 0 at step 0, light 3 at
            // step 1, light 2 at step 2. The lit lamps therefore move towards lower indices, one
            // place each 0.1 s, and are back to the first pattern at 0.4.
            for (int k = 0; k < 4; ++k) chase.push_back({k * 0.1, (i + k) % 4 == 0 ? "on" : "off"});
            loop.attachments(b, chase);
            stop.attachments(b, {{0, "on"}, {0.25, "off"}});
        }
        // The last keys lie at 0.2, 0.3 and 0.25, so these lengths are what gives the final state
        // of each animation its time on screen.
        start.duration(0.4);
        loop.duration(0.4);
        stop.duration(0.5);
    });
    // The reward burst: at its event the reward's icon and count appear.
    simple("spine/lottery_reward.json", [](SkeletonBuilder& s) {
        s.bone("rays", "root", 0, 0).bone("ring", "root", 0, 0);
        s.slot("rays", "rays", "rays", true).slot("ring", "ring", "", true);
        s.attach("default", "rays", "rays", "fx/rays_gold").attach("default", "ring", "ring", "fx/ring");
        // The "show" event comes as the rays reach their largest size at 0.5, with the ring just
        // opening. The rays stop at 60 degrees, where "loop" picks them up.
        s.animation("start")
            .scale("rays", {{0, 0, 0}, {0.5, 1.1, 1.1}, {0.8, 1, 1}})
            .rotate("rays", {{0, 0}, {0.8, 60}})
            .attachments("ring", {{0, ""}, {0.4, "ring"}, {0.8, ""}})
            .scale("ring", {{0.4, 0.5, 0.5}, {0.8, 4, 4}})
            .event(0.5, "show");
        // Turns by 120 degrees, four spokes of the twelve, so the end looks like the start and the
        // repeat is not seen.
        s.animation("loop").rotate("rays", {{0, 60}, {1.0, 120}, {2.0, 180}});
    });
    simple("spine/win_light.json", [](SkeletonBuilder& s) {
        s.bone("rays", "root", 0, 0).slot("rays", "rays", "rays", true).attach("default", "rays", "rays", "fx/rays_gold");
        // Steps of 120 degrees keep the direction clear: between 0 and 360 alone, a player that
        // takes the shorter way would not turn at all.
        s.animation("animation").rotate("rays", {{0, 0}, {2, 120}, {4, 240}, {6, 360}});
    });
    // Result stars: "winN" flies N stars in; the event comes once they land.
    simple("spine/win_star.json", [](SkeletonBuilder& s) {
        const double pos[3][2] = {{-150, -10}, {0, 25}, {150, -10}};
        for (int i = 0; i < 3; ++i) {
            std::string d = "dark" + std::to_string(i), l = "star" + std::to_string(i);
            // The dark star stays in place under the lit one, whose slot is listed after it, so an
            // unearned star still shows as an empty place.
            s.bone(d, "root", pos[i][0], pos[i][1]).slot(d, d, "dark").attach("default", d, "dark", "fx/star_dark");
            s.bone(l, "root", pos[i][0], pos[i][1]).slot(l, l, "").attach("default", l, "lit", "fx/star_lit");
        }
        // Includes 0, so "win0" exists for a result without stars. Each animation sets all three
        // lit slots, clearing the unearned ones, so stars from an earlier animation don't linger.
        for (int n = 0; n <= 3; ++n) {
            auto& a = s.animation("win" + std::to_string(n));
            for (int i = 0; i < 3; ++i) {
                std::string l = "star" + std::to_string(i);
                if (i < n) {
                    // Stars start at 0.15, 0.45 and 0.75, each appearing three times too large and
                    // shrinking into place within 0.3 s.
                    double t0 = 0.15 + i * 0.3;
                    a.attachments(l, {{0, ""}, {t0, "lit"}});
                    a.scale(l, {{t0, 3, 3}, {t0 + 0.2, 0.9, 0.9}, {t0 + 0.3, 1, 1}});
                    a.rotate(l, {{t0, -120}, {t0 + 0.2, 0}});
                } else {
                    a.attachments(l, {{0, ""}});
                }
            }
            // For n = 3 this gives 0.15 + 0.6 + 0.35 = 1.1, just after the last star settles at
            // 1.05. Without stars the formula has no last star to wait for, so a fixed 0.3 is
            // used. The event carries n as its value.
            double landed = n == 0 ? 0.3 : 0.15 + (n - 1) * 0.3 + 0.35;
            a.event(landed, "stars", n).duration(landed + 0.2);
        }
    });
    // The chapter chest (diamonds) and the gift box (coins). "open" (0.8 s)
    // shakes harder and harder, squashes, throws the lid open in a flash of
    // light and sends the treasure up; "loop" (1.0 s) lets it hover in the
    // light. The screen pays when "loop" ends, so the two lengths are fixed.
    simple("spine/diamond_box.json", [](SkeletonBuilder& s) { openingBox(s, true); });
    simple("spine/coin_box.json", [](SkeletonBuilder& s) { openingBox(s, false); });
    simple("spine/win_effect.json", [](SkeletonBuilder& s) {
        s.bone("rays", "root", 0, 0).bone("title", "root", 0, 0);
        s.slot("rays", "rays", "rays", true).slot("title", "title", "title");
        // The 420-pixel rays are enlarged by 1.6 to 672 across, to reach well past the title.
        s.attach("default", "rays", "rays", "fx/rays_white", 0, 0, 0, 1.6).attach("default", "title", "title", "fx/victory");
        s.animation("animation")
            .scale("title", {{0, 0, 0}, {0.3, 1.25, 1.25}, {0.45, 1, 1}, {1.2, 1, 1}, {1.5, 1.1, 1.1}})
            .colors("title", {{0, "ffffffff"}, {1.2, "ffffffff"}, {1.5, "ffffff00"}})
            .rotate("rays", {{0, 0}, {1.5, 90}})
            .colors("rays", {{0, "ffffff00"}, {0.3, "ffffffff"}, {1.2, "ffffffff"}, {1.5, "ffffff00"}});
    });
    // The tutorial hand: its fingertip is the figure's origin.
    simple("spine/guide.json", [](SkeletonBuilder& s) {
        // The fingertip is 61 above the centre of the 130-high picture, so the offset of -62
        // brings it level with the origin. Redrawing the glove at another size means working this
        // out again.
        s.bone("hand", "root", 0, 0).slot("hand", "hand", "hand").attach("default", "hand", "hand", "fx/hand", 8, -62);
        // The ring belongs to the root, not to the hand, so it stays at the touch point while the
        // hand draws back.
        s.bone("ring", "root", 0, 0).slot("ring", "ring", "", true).attach("default", "ring", "ring", "fx/ring", 0, 0, 0, 0.6);
        // The hand arrives at 0.3, shrinks to 0.9 as if pressing, and the ring spreads from that
        // moment. It is back at its starting offset by 0.8, so the tap can repeat smoothly after a
        // short rest.
        s.animation("tap")
            .translate("hand", {{0, 10, -20}, {0.3, 0, 0}, {0.45, 0, 0}, {0.8, 10, -20}})
            .scale("hand", {{0, 1, 1}, {0.3, 0.9, 0.9}, {0.45, 0.9, 0.9}, {0.8, 1, 1}})
            .attachments("ring", {{0, ""}, {0.3, "ring"}, {0.7, ""}})
            .scale("ring", {{0.3, 0.4, 0.4}, {0.7, 1.4, 1.4}})
            .duration(0.9);
        // Sweeps 320 units in 0.6 s, waits 0.1 s, and returns to its start before the end, so a
        // repeat doesn't jump.
        s.animation("move")
            .translate("hand", {{0, -160, 0}, {0.6, 160, 0}, {0.7, 160, 0}, {1.3, -160, 0}})
            .duration(1.4);
    });
    simple("spine/achieve.json", [](SkeletonBuilder& s) {
        s.bone("rays", "root", 0, 0).bone("title", "root", 0, 150);
        s.slot("rays", "rays", "rays", true).slot("title", "title", "title");
        s.attach("default", "rays", "rays", "fx/rays_gold").attach("default", "title", "title", "fx/reward");
        auto& a = s.animation("cj");
        // Rays and title both shrink to nothing at 1.6, so the last frame is empty.
        a.scale("rays", {{0, 0, 0}, {0.3, 1, 1}, {1.3, 1, 1}, {1.6, 0, 0}}).rotate("rays", {{0, 0}, {1.6, 120}});
        a.scale("title", {{0, 0, 0}, {0.3, 1.2, 1.2}, {0.4, 1, 1}, {1.3, 1, 1}, {1.6, 0, 0}});
        for (int k = 0; k < 6; ++k) {
            std::string b = "spark" + std::to_string(k);
            // Six directions 60 degrees apart; spark 0 ends at (260, 0). The sparks vanish on
            // arrival at 1.2, shortly before the title begins to shrink.
            double ang = k * M_PI / 3;
            s.bone(b, "root", 0, 0).slot(b, b, "", true).attach("default", b, "spark", "fx/sparkle");
            a.attachments(b, {{0, ""}, {0.2, "spark"}, {1.2, ""}});
            a.translate(b, {{0.2, 0, 0}, {1.2, std::cos(ang) * 260, std::sin(ang) * 260}});
        }
    });
    // The falling stone's warning column (it stands 640 below the stone).
    simple("spine/enemy_warning_2.json", [](SkeletonBuilder& s) {
        s.bone("column", "root", 0, 0).slot("column", "column", "column", true);
        s.attach("default", "column", "column", "fx/warning_column");
        // Fades in from nothing, then pulses, ending at alpha 80. "disapper" starts from that same
        // alpha, so it can follow without a flicker.
        s.animation("repeat").colors("column", {{0, "ffffff00"}, {0.2, "ffffffff"}, {0.4, "ffffff40"}, {0.6, "ffffffff"},
                                                {0.8, "ffffff40"}, {1.0, "ffffffff"}, {1.2, "ffffff80"}});
        // The column narrows to a fifth of its width as it fades but keeps its height.
        s.animation("disapper")
            .colors("column", {{0, "ffffff80"}, {0.3, "ffffff00"}})
            .scale("column", {{0, 1, 1}, {0.3, 0.2, 1}});
    });
    simple("spine/ready_go.json", [](SkeletonBuilder& s) {
        s.bone("ready", "root", 0, 0).bone("go", "root", 0, 0);
        s.slot("ready", "ready", "ready").slot("go", "go", "");
        s.attach("default", "ready", "ready", "fx/ready").attach("default", "go", "go", "fx/go");
        // "READY" slides in from the left, holds from 0.3 to 0.8 and leaves to the right. At 1.0
        // it is cleared and "GO!" appears in the same instant, so the keys at 1.0 belong together.
        s.animation("go")
            .translate("ready", {{0, -720, 0}, {0.3, 0, 0}, {0.8, 0, 0}, {1.0, 720, 0}})
            .attachments("ready", {{0, "ready"}, {1.0, ""}})
            .attachments("go", {{0, ""}, {1.0, "go"}})
            .scale("go", {{1.0, 0.2, 0.2}, {1.2, 1.3, 1.3}, {1.35, 1, 1}, {1.8, 1.1, 1.1}})
            .colors("go", {{1.0, "ffffffff"}, {1.6, "ffffffff"}, {1.9, "ffffff00"}});
    });
    atlas.write(out);
}

void skeletonsScreens(Assets& out) {
    {  // the skill: a star burst that sweeps the whole screen
        // Each of the three blocks here builds and writes an atlas of its own, so region names
        // need to be unique only within a block.
        AtlasBuilder atlas("spine/skill");
        atlas.region("skill/rays", rays(720, Rgba{1, 0.95, 0.7, 0.85}, 20));
        atlas.region("skill/star", [] {
            Canvas c(300, 300);
            glow(c.cr(), 150, 150, 150, look::gold.withAlpha(0.8));
            starPath(c.cr(), 150, 150, 140, 50, 8);
            fillOutlined(c.cr(), Rgba::hex(0xfff6c0), look::goldDeep, 5);
            return c;
        }());
        SkeletonBuilder s(atlas);
        s.bone("root", "", 0, 0).bone("rays", "root", 0, 0).bone("star", "root", 0, 0);
        s.slot("rays", "rays", "rays", true).slot("star", "star", "star", true);
        // Doubling the 720-pixel rays makes them 1440 across, so their tips lie 720 from the
        // centre.
        s.attach("default", "rays", "rays", "skill/rays", 0, 0, 0, 2.0).attach("default", "star", "star", "skill/star");
        // The star keeps growing while it fades from 1.0 on, and the rays fade out with it, so
        // nothing is left at 1.5.
        s.animation("skill")
            .scale("star", {{0, 0, 0}, {0.3, 1.5, 1.5}, {1.2, 4, 4}, {1.5, 5, 5}})
            .colors("star", {{0, "ffffffff"}, {1.0, "ffffffff"}, {1.5, "ffffff00"}})
            .rotate("rays", {{0, 0}, {1.5, 180}})
            .colors("rays", {{0, "ffffff00"}, {0.3, "ffffffff"}, {1.1, "ffffffff"}, {1.5, "ffffff00"}});
        atlas.addSkeleton("spine/skill.json", s.json());
        note(out, s, "spine/skill.json");
        atlas.write(out);
    }
    {  // the boss warning banner
        AtlasBuilder atlas("spine/warning");
        atlas.region("warning/banner", [] {
            Canvas c(720, 170);
            cairo_t* cr = c.cr();
            cairo_rectangle(cr, 0, 20, 720, 130);
            fillFlat(cr, Rgba::hex(0x3a0610, 0.85));
            for (int y : {20, 136}) {
                // Clips intersect, so without this save and its restore the second strip would be
                // cut by the first one's clip and not appear at all.
                cairo_save(cr);
                cairo_rectangle(cr, 0, y, 720, 14);
                cairo_clip(cr);
                // Starts left of the canvas so that the slanted stripes also fill the corner. Each
                // is 20 wide in a step of 40, leaving equal gaps, and the clip trims their edges
                // to the strip.
                for (int x = -40; x < 760; x += 40) {
                    polygonPath(cr, {{x * 1.0, y + 14.0}, {x + 20.0, y + 14.0}, {x + 34.0, y * 1.0}, {x + 14.0, y * 1.0}});
                    fillFlat(cr, Rgba::hex(0xffd34d));
                }
                cairo_restore(cr);
            }
            drawText(cr, "WARNING", 360, 118, 84, Rgba::hex(0xff3b30), Rgba::hex(0xffffff), 4);
            return c;
        }());
        SkeletonBuilder s(atlas);
        s.bone("root", "", 0, 0).bone("banner", "root", 0, 0);
        s.slot("banner", "banner", "banner").attach("default", "banner", "banner", "warning/banner");
        // The banner unfolds from zero height and folds back to it at 1.6, so it needs no
        // attachment key to vanish. Meanwhile its alpha dips twice to 90.
        s.animation("animation")
            .scale("banner", {{0, 1, 0}, {0.2, 1, 1.1}, {0.3, 1, 1}, {1.4, 1, 1}, {1.6, 1, 0}})
            .colors("banner", {{0, "ffffffff"}, {0.5, "ffffff90"}, {0.8, "ffffffff"}, {1.1, "ffffff90"}, {1.4, "ffffffff"}});
        atlas.addSkeleton("spine/warning.json", s.json());
        note(out, s, "spine/warning.json");
        atlas.write(out);
    }
    {  // the home screen: the logo floats, sparkles twinkle; and the gallery heroines
        AtlasBuilder atlas("spine/home_layer");
        atlas.region("home/sparkle", sparkle(60));
        atlas.region("home/halo", [] {
            Canvas c(260, 260);
            glow(c.cr(), 130, 130, 130, Rgba::hex(0xfff0ff, 0.6));
            return c;
        }());
        {
            Canvas logo(640, 360);
            // drawn by the backgrounds family too; redrawn here at the same size
            cairo_t* cr = logo.cr();
            glow(cr, 320, 180, 300, Rgba::hex(0xfff0ff, 0.55));
            drawText(cr, "VELMORA", 320, 215, 112, Rgba::hex(0xffc94d), kInk, 7);
            drawText(cr, "sky princess shooter", 320, 275, 30, Rgba::hex(0xffffff), Rgba::hex(0x7a3fe0), 4);
            // Moves the canvas away, so the drawing above has to be complete by now.
            atlas.region("home/logo", std::move(logo));
        }
        SkeletonBuilder s(atlas);
        s.bone("root", "", 0, 0).bone("logo", "root", 0, 400);
        s.slot("logo", "logo", "logo").attach("default", "logo", "logo", "home/logo");
        auto& a = s.animation("animation");
        // Returns to its starting height at 3, the length of the whole animation, so the float
        // repeats without a jump.
        a.translate("logo", {{0, 0, 0}, {1.5, 0, 14}, {3, 0, 0}});
        const double spots[8][2] = {{-280, 520}, {250, 480}, {-200, 250}, {300, 200}, {-320, -100}, {280, -250}, {-120, 560}, {120, 300}};
        for (int k = 0; k < 8; ++k) {
            std::string b = "spark" + std::to_string(k);
            s.bone(b, "root", spots[k][0], spots[k][1]).slot(b, b, "spark", true).attach("default", b, "spark", "home/sparkle");
            // Twinkles start 0.27 s apart. The last begins at 1.89 and ends at 2.69, within the 3
            // s loop; more sparks would need a shorter spacing.
            double t0 = k * 0.27;
            a.scale(b, {{0, 0.2, 0.2}, {t0, 0.2, 0.2}, {t0 + 0.4, 1.1, 1.1}, {t0 + 0.8, 0.2, 0.2}, {3, 0.2, 0.2}});
        }
        a.duration(3);
        atlas.addSkeleton("spine/home_layer.json", s.json());
        note(out, s, "spine/home_layer.json");
        for (int id = 1001; id <= 1003; ++id) {
            SkeletonBuilder r(atlas);
            // Skin "2" (home) shows a soft halo behind her; skin "1" (galleries) is plain.
            r.bone("root", "", 0, 0).slot("halo", "root", "halo", true);
            // Only skin "2" has a picture for this slot, so other skins show nothing there. The
            // slot is made before the figure is rigged, which keeps the halo behind her.
            r.attach("2", "halo", "halo", "home/halo");
            rigFigure(r, atlas, heroineFigure(id), "ui_role_" + std::to_string(id), 1.0, "default", false);
            // Gives the file a skin named "1", which would otherwise have no attachment of its
            // own. The offset works out at -40.
            r.attach("1", "body", "body", "ui_role_" + std::to_string(id) + "/body", 0, -(96 / 2.0 - 8));
            flyMotion(r.animation("fly"), 0.9, 16, 8);
            flyMotion(r.animation("idle"), 1.4, 8, 4);
            std::string file = "spine/ui_role_" + std::to_string(id) + ".json";
            atlas.addSkeleton(file, r.json());
            note(out, r, file);
        }
        // Waits for the heroines because their parts go into the same atlas as the logo and
        // sparkles.
        atlas.write(out);
    }
}

}  // namespace assetgen
