// Interface pictures: shared widgets (common/), the fight HUD
// (fight_layer/), the map nodes (choose_level_layer/), the prepare screen
// and galleries (prepare_layer/, role_layer/), the lottery, the result
// screens, the home button and the store's pack icons.

#include <cmath>
#include <string>

#include "../kit/Draw.h"
#include "BoxArt.h"
#include "Families.h"
#include "Figures.h"
#include "ItemArt.h"
#include "Look.h"
#include "Names.h"
#include "UiKit.h"

namespace assetgen {

namespace {

// Deep purple used for the outline of most light captions and of the unselected name plates, so
// that titles on different screens look related.
const Rgba kCaptionInk = Rgba::hex(0x4a1a6a);

// The coin is scaled from the canvas size, so the 44 px and 40 px icons keep the same proportions.
Canvas coinIcon(int size) {
    Canvas img(size, size);
    drawCoin(img.cr(), size / 2.0, size / 2.0, size * 0.42);
    return img;
}

Canvas gemIcon(int size) {
    Canvas img(size, size);
    drawGem(img.cr(), size / 2.0, size / 2.0, size * 0.44, 0x4fb8ff);
    return img;
}

// Everything is placed as a share of w and h, so one drawing serves the 60 x 70 picture, the seal
// and the small lock on a map node. Only the body's outline and the corners of the keyhole slot
// have fixed sizes, so they weigh more in the small version.
Canvas lockPicture(int w, int h) {
    Canvas img(w, h);
    cairo_t* cr = img.cr();
    cairo_new_path(cr);
    // Angles grow clockwise on screen because y points down, so pi to 2 pi is the upper half of
    // the circle: the shackle.
    cairo_arc(cr, w / 2.0, h * 0.42, w * 0.26, M_PI, 2 * M_PI);
    setColor(cr, kInk);
    cairo_set_line_width(cr, w * 0.16);
    // Keeps the path for a second, thinner stroke on top. At w = 60 the ink is 9.6 wide and the
    // grey 5.4, which leaves about 2 px of dark rim on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, Rgba::hex(0xc8d0e0));
    cairo_set_line_width(cr, w * 0.09);
    cairo_stroke(cr);
    // Drawn after the shackle so that the body covers its two open ends, which stop at the same
    // height, h * 0.42.
    roundRectPath(cr, w * 0.12, h * 0.42, w * 0.76, h * 0.52, w * 0.12);
    fillOutlined(cr, look::gold.lighter(0.2), look::goldDeep, 3);
    circlePath(cr, w / 2.0, h * 0.62, w * 0.08);
    fillFlat(cr, kInk);
    roundRectPath(cr, w / 2.0 - w * 0.035, h * 0.64, w * 0.07, h * 0.16, 2);
    fillFlat(cr, kInk);
    return img;
}

Canvas headFrame(bool locked) {
    Canvas img(124, 124);
    cairo_t* cr = img.cr();
    roundRectPath(cr, 4, 4, 116, 116, 26);
    if (locked)
        fillOutlined(cr, Rgba::hex(0xb0aac0), Rgba::hex(0x6a6480), 5);
    else
        fillOutlined(cr, Rgba::hex(0xfff0c0), look::goldDeep, 5);
    // Inset by 10 px on every side of the outer square, which leaves the coloured rim. Locked and
    // open frames share this geometry, so one can replace the other without anything shifting.
    roundRectPath(cr, 14, 14, 96, 96, 18);
    fillFlat(cr, locked ? Rgba::hex(0x4a4460) : Rgba::hex(0x5a3a9a));
    return img;
}

Canvas selectBox() {
    // Nine-slice with cap insets (150, 0, 50, 50): the stretchable rows are
    // the top 50, so the frame's top stays open and its glow reads as a tray.
    Canvas img(250, 110);
    cairo_t* cr = img.cr();
    for (int x : {6, 238}) {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 110);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.3, 0.95);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.1, 0.95);
        // Cairo's context takes its own reference to the pattern, so destroying it after the fill
        // only gives up the reference held here. Leaving the destroy out would leak one pattern
        // for each bar.
        cairo_set_source(cr, g);
        cairo_rectangle(cr, x, 0, 6, 100);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    // The bottom of the frame only: an open U joining the side bars, so no
    // line crosses the row the box stands around.
    const double r = 20, left = 9, right = 241, bottom = 101;
    // The 6 px stroke centred on x = 9 and x = 241 covers 6 to 12 and 238 to 244, exactly the two
    // bars. Move a bar and these edges must move with it.
    cairo_move_to(cr, left, 50);
    cairo_line_to(cr, left, bottom - r);
    // The negative arcs run from left to bottom, then from bottom to right, which rounds the
    // corners outwards. With plain cairo_arc each would go the long way round and draw a loop.
    cairo_arc_negative(cr, left + r, bottom - r, r, M_PI, M_PI / 2);
    cairo_line_to(cr, right - r, bottom);
    cairo_arc_negative(cr, right - r, bottom - r, r, M_PI / 2, 0);
    cairo_line_to(cr, right, 50);
    cairo_set_source_rgba(cr, 1, 0.7, 0.2, 0.95);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // The pale tint fills only the space between the bars, 12 to 238, and at 22% opacity lets the
    // row behind it show through.
    cairo_rectangle(cr, 12, 0, 226, 100);
    setColor(cr, Rgba::hex(0xfff0a0, 0.22));
    cairo_fill(cr);
    return img;
}

// The origin moves to the middle before the turn, so the stamp tilts about its own centre, about
// 11 degrees with the right end up. The rounded frame and its stroke then reach some 49.7 px above
// and below the centre, and the canvas has 50. A longer frame or a steeper tilt would be cut off.
Canvas stamp(const std::string& text, const Rgba& colour) {
    Canvas img(180, 100);
    cairo_t* cr = img.cr();
    cairo_translate(cr, 90, 50);
    cairo_rotate(cr, -0.2);
    roundRectPath(cr, -80, -34, 160, 68, 14);
    setColor(cr, colour);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    drawText(cr, text, 0, 13, 36, colour, look::white, 2);
    return img;
}

// A boss portrait in a round badge: the disc, then the figure clipped to it, then the rim again.
// The id goes straight to bossFigure().
Canvas bossHead(int id) {
    Canvas img(96, 96);
    cairo_t* cr = img.cr();
    circlePath(cr, 48, 48, 44);
    fillRadialOutlined(cr, 48, 48, 46, Rgba::hex(0xff8a8a), Rgba::hex(0xa01a2a), 4);
    cairo_save(cr);
    circlePath(cr, 48, 48, 40);
    cairo_clip(cr);
    drawFigure(cr, bossFigure(id), 48, 56, 0.3);
    // The clip has to end here. The rim covers radius 42 to 46, wholly outside the clip circle of
    // 40, and would not appear at all if the clip were still active.
    cairo_restore(cr);
    circlePath(cr, 48, 48, 44);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    // The rim is stroked again after the portrait, so the badge keeps a clean dark edge whatever
    // the figure covers.
    cairo_stroke(cr);
    return img;
}

// One function draws all four toggles. The "off" picture has the same symbol as the "on" one, on a
// grey button with a red slash, so the pair can be swapped in place.
Canvas switchButton(bool music, bool on) {
    Canvas img = roundButton(84, on ? look::buttonBlue : look::grey);
    cairo_t* cr = img.cr();
    double c = 42;
    if (music) {
        // Two notes 22 px apart, each an oval head with a stem at its right side. The beam drawn
        // after the loop spans from c - 6 to c + 20, the outer edges of the two stems, so it must
        // change with their spacing.
        for (int k : {0, 1}) {
            ellipsePath(cr, c - 12 + k * 22, c + 12, 8, 6);
            fillFlat(cr, look::white);
            cairo_rectangle(cr, c - 6 + k * 22, c - 16, 4, 28);
            fillFlat(cr, look::white);
        }
        cairo_rectangle(cr, c - 6, c - 18, 26, 6);
        fillFlat(cr, look::white);
    } else {
        polygonPath(cr, {{c - 20, c - 8}, {c - 10, c - 8}, {c + 4, c - 20}, {c + 4, c + 20}, {c - 10, c + 8}, {c - 20, c + 8}});
        fillFlat(cr, look::white);
        for (int k : {1, 2}) {
            // cairo_arc draws a line from the current point if there is one, so each sound wave
            // starts on an empty path. The waves have radius 8 and 16 and open about 46 degrees to
            // each side.
            cairo_new_path(cr);
            cairo_arc(cr, c + 4, c, 8.0 * k, -0.8, 0.8);
            setColor(cr, look::white);
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
        }
    }
    if (!on) {
        cairo_new_path(cr);
        cairo_move_to(cr, c - 24, c - 24);
        cairo_line_to(cr, c + 24, c + 24);
        setColor(cr, look::buttonRed);
        cairo_set_line_width(cr, 7);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    return img;
}

Canvas shieldBubble() {
    Canvas img(180, 180);
    cairo_t* cr = img.cr();
    circlePath(cr, 90, 90, 80);
    // The gradient runs from radius 40 to 84, and the area inside 40 keeps the first, nearly clear
    // colour, so what stands in the bubble stays visible. The disc ends at 80, before the last
    // stop, so its edge reaches about 65% opacity, not 90%.
    cairo_pattern_t* g = cairo_pattern_create_radial(90, 90, 40, 90, 90, 84);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.5, 0.9, 1, 0.05);
    cairo_pattern_add_color_stop_rgba(g, 0.8, 0.5, 0.9, 1, 0.35);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.9, 1, 1, 0.9);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // runes on the rim show the rotation
    for (int k = 0; k < 6; ++k) {
        // Six four-pointed stars, 60 degrees apart at radius 72. Each is also turned by its own
        // angle, so all point outwards alike; starPath takes that turn in degrees, hence the
        // conversion.
        double a = k * M_PI / 3;
        starPath(cr, 90 + std::cos(a) * 72, 90 + std::sin(a) * 72, 9, 3.5, 4, a * 180 / M_PI);
        fillFlat(cr, look::white);
    }
    shine(cr, 62, 56, 24, 14, 0.5);
    return img;
}

Canvas levelNode(bool boss, bool current, bool locked = false) {
    // 106 x 100; the map puts its stars above the top edge and its number
    // at (50, 63) from the bottom-left. A locked level is grey with a padlock
    // at its lower right, clear of the number.
    Canvas img(106, 100);
    cairo_t* cr = img.cr();
    // The colour is settled by overriding: a base colour for the kind of level, then the current
    // one, then the locked one. The last match wins, so a node that is both current and locked
    // comes out grey.
    Rgba c = boss ? Rgba::hex(0xff5a5a) : Rgba::hex(0x6ac8ff);
    if (current) c = boss ? Rgba::hex(0xff9a3a) : Rgba::hex(0xffd34d);
    if (locked) c = boss ? Rgba::hex(0x9a8088) : Rgba::hex(0x8a92a6);
    // The shadow goes down first and the disc covers most of it. It reaches y = 96 and the disc's
    // fill y = 92, so only a thin dark edge shows below.
    ellipsePath(cr, 53, 80, 44, 16);
    fillFlat(cr, Rgba{0, 0, 0, 0.3});
    circlePath(cr, 53, 50, 42);
    fillRadialOutlined(cr, 53, 50, 44, c.lighter(0.5), c.darker(0.2), 5);
    circlePath(cr, 53, 50, 32);
    setColor(cr, Rgba{1, 1, 1, 0.5});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (boss) {
        // a skull crest marks the boss levels
        circlePath(cr, 53, 44, 17);
        fillFlat(cr, Rgba::hex(0xfff0e0));
        roundRectPath(cr, 45, 54, 16, 10, 3);
        fillFlat(cr, Rgba::hex(0xfff0e0));
        for (int s : {-1, 1}) {
            circlePath(cr, 53 + s * 7, 43, 5);
            fillFlat(cr, kInk);
        }
        // The horns are one triangle mirrored about x = 53. For s = 1 the corners are (83, 22),
        // (97, 2) and (93, 28), so the tips nearly touch the canvas top.
        for (int s : {-1, 1}) {
            polygonPath(cr, {{53 + s * 30.0, 22}, {53 + s * 44.0, 2}, {53 + s * 40.0, 28}});
            fillOutlined(cr, Rgba::hex(0xfff0d0), Rgba::hex(0xc0a080), 3);
        }
    }
    shine(cr, 38, 30, 14, 8);
    if (locked) {
        // Painted last so that nothing covers it. At (70, 60) the 30 x 36 lock ends at (100, 96),
        // inside the canvas, while the number sits around y = 37 from the top.
        Canvas lock = lockPicture(30, 36);
        lock.flush();
        cairo_set_source_surface(cr, lock.surface(), 70, 60);
        cairo_paint(cr);
    }
    return img;
}

// A golden ring with a pointer below it, used as the marker on the map. The pointer's flat top
// lies at y = 100, the lowest point of the ring (52 + 48), so the two read as one piece.
Canvas headBox() {
    Canvas img(110, 130);
    cairo_t* cr = img.cr();
    polygonPath(cr, {{40, 100}, {70, 100}, {55, 128}});
    fillOutlined(cr, look::gold, look::goldDeep, 3);
    // a ring: the heroine's portrait shows through from behind
    cairo_new_path(cr);
    cairo_arc(cr, 55, 52, 48, 0, 2 * M_PI);
    // Without a new sub-path cairo would join the two circles with a line, and the outline would
    // show it.
    cairo_new_sub_path(cr);
    // The inner circle runs the opposite way to the outer one. Under cairo's default winding rule
    // the two directions cancel inside it, which leaves the hole; run both the same way and the
    // ring would fill up solid.
    cairo_arc_negative(cr, 55, 52, 38, 2 * M_PI, 0);
    fillOutlined(cr, look::gold.lighter(0.3), look::goldDeep, 4);
    return img;
}

// Plates come in pairs of equal size, so selecting a name only swaps the picture. The selected one
// reverses the contrast: dark text with a light outline on pale gold, instead of light text on
// purple.
Canvas namePlate(const std::string& text, bool selected) {
    Canvas img(200, 52);
    cairo_t* cr = img.cr();
    roundRectPath(cr, 3, 3, 194, 46, 20);
    if (selected)
        fillOutlined(cr, Rgba::hex(0xfff0a0), look::goldDeep, 3);
    else
        fillOutlined(cr, Rgba::hex(0x7a5ad0), Rgba::hex(0x4a2a9a), 3);
    drawText(cr, text, 100, 36, 26, selected ? Rgba::hex(0x8a3a10) : look::white,
             selected ? look::white : kCaptionInk, 2.5);
    return img;
}

// "Lv" sits in the left part, around x = 22, and leaves the right part free for the number. With
// caption false the plate stays blank, for a label that writes "Lv" as part of its own text.
Canvas levelPlate(bool selected, bool caption = true) {
    Canvas img(90, 40);
    cairo_t* cr = img.cr();
    roundRectPath(cr, 2, 2, 86, 36, 16);
    fillOutlined(cr, selected ? Rgba::hex(0xffb03a) : Rgba::hex(0x3a2a6a), selected ? Rgba::hex(0xd0701a) : Rgba::hex(0x2a1a4a), 3);
    if (caption) drawText(cr, "Lv", 22, 28, 20, look::white, kInk, 2);
    return img;
}

// The letter tells the two slots apart, and the colour given by the caller backs it up.
Canvas slotBadge(const std::string& letter, const Rgba& colour) {
    Canvas img(48, 48);
    cairo_t* cr = img.cr();
    circlePath(cr, 24, 24, 20);
    fillRadialOutlined(cr, 24, 24, 22, colour.lighter(0.4), colour, 3);
    drawText(cr, letter, 24, 33, 24, look::white, kInk, 2);
    return img;
}

Canvas sealCircle() {
    Canvas img(220, 220);
    cairo_t* cr = img.cr();
    // Rings of radius 100 and 78. The star's points reach 78 as well and so touch the inner ring,
    // and the twelve dots lie at 89, halfway between the two. Change one radius and the others
    // have to follow.
    for (int k = 0; k < 2; ++k) {
        circlePath(cr, 110, 110, 100 - k * 22);
        setColor(cr, Rgba::hex(0xd0b0ff, 0.85));
        cairo_set_line_width(cr, 5 - k);
        cairo_stroke(cr);
    }
    starPath(cr, 110, 110, 78, 32, 6);
    setColor(cr, Rgba::hex(0xd0b0ff, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int k = 0; k < 12; ++k) {
        double a = k * M_PI / 6;
        circlePath(cr, 110 + std::cos(a) * 89, 110 + std::sin(a) * 89, 4);
        fillFlat(cr, look::white);
    }
    Canvas lock = lockPicture(60, 70);
    // The 60 x 70 lock at (80, 72) is centred on x = 110, like the rings, and covers the middle of
    // the star.
    cairo_set_source_surface(cr, lock.surface(), 80, 72);
    cairo_paint(cr);
    return img;
}

Canvas littleHeroine(int id) {
    Canvas img(150, 150);
    cairo_t* cr = img.cr();
    roundRectPath(cr, 4, 4, 142, 142, 24);
    fillOutlined(cr, Rgba::hex(0xfff4da), look::goldDeep, 4);
    cairo_save(cr);
    roundRectPath(cr, 10, 10, 130, 130, 20);
    // The figure is cut to a rounded window 7 px or so inside the frame's edge, so hair or limbs
    // that reach further never cover the border.
    cairo_clip(cr);
    drawFigure(cr, heroineFigure(id), 75, 82, 0.62);
    cairo_restore(cr);
    return img;
}

// A wide landscape strip built from the chapter's own palette. All positions are computed from k
// and n, with nothing random, so each run of the tool draws the same banner.
Canvas chapterBanner(int n) {
    Canvas img(560, 180);
    cairo_t* cr = img.cr();
    auto sky = look::chapter(n);
    roundRectPath(cr, 4, 4, 552, 172, 26);
    fillOutlined(cr, sky.high, sky.low, 5);
    cairo_save(cr);
    roundRectPath(cr, 10, 10, 540, 160, 22);
    cairo_clip(cr);
    for (int k = 0; k < 5; ++k) {
        // Five hills 120 px apart and 220 px wide, so neighbours overlap and leave no gap. The
        // sine makes their height vary between 36 and 64, and adding n gives each chapter another
        // skyline. The clip cuts off what goes past the sides and the bottom.
        ellipsePath(cr, 60 + k * 120, 170, 110, 50 + 14 * std::sin(k * 1.9 + n));
        fillFlat(cr, (k % 2 ? sky.land : sky.landDark).withAlpha(0.95));
    }
    for (int k = 0; k < 6; ++k) {
        // Unlike the hills, the sparkles do not depend on n: they sit in the same places in every
        // chapter and differ only in colour.
        starPath(cr, 50 + k * 95, 40 + 20 * std::sin(k * 2.3), 8, 3, 4);
        fillFlat(cr, sky.accent);
    }
    cairo_restore(cr);
    return img;
}

Canvas packIcon(int i) {
    Canvas img(130, 130);
    cairo_t* cr = img.cr();
    glow(cr, 65, 70, 62, Rgba::hex(0x9ad8ff, 0.6));
    // The crate is drawn before the gems, so the lower row, at y = 60, overlaps its top edge at 62
    // and looks heaped inside.
    if (i >= 3) {
        roundRectPath(cr, 18, 62, 94, 56, 10);
        fillOutlined(cr, Rgba::hex(0xc07a3a), Rgba::hex(0x7a4a1a), 4);
        cairo_rectangle(cr, 18, 78, 94, 8);
        fillFlat(cr, look::gold);
    }
    // One gem for the first pack, three for the second and six from the third on.
    int gems = i == 1 ? 1 : (i == 2 ? 3 : 6);
    for (int k = 0; k < gems; ++k) {
        // k % 3 picks the column (x = 39, 65 or 91) and k / 3, a whole-number division, the row (y
        // = 60, then 38). A single gem would land in the left column, so the factor 0 puts it back
        // at x = 65, and it sits 10 px lower, at 70.
        double x = 65 + (k % 3 - 1) * 26 * (gems > 1 ? 1 : 0), y = 60 - (k / 3) * 22 + (gems == 1 ? 10 : 0);
        drawGem(cr, x, y, gems == 1 ? 34 : 20, k % 2 ? 0x6ac8ff : 0x4fb8ff);
    }
    return img;
}

}  // namespace

// Declared outside the unnamed namespace on purpose: inside it the name would be private to this
// source file and could not link to a definition elsewhere.
void drawUiPieces(Assets& out);

// Draws each picture and hands it to out under the path the game loads it by. The order of the
// calls follows the folders; each picture is made on its own canvas, so entries can be added or
// moved freely, but renaming one also changes what the game must ask for.
void drawUi(Assets& out) {
    drawUiPieces(out);
    const Rgba white = look::white;
    // common/
    out.frame("common/accomplish.png", stamp("DONE!", Rgba::hex(0x2fa04a)));
    out.frame("common/btn_8.png", buttonPicture(200, 80, look::buttonGreen));
    out.frame("common/btn_13.png", buttonPicture(200, 80, look::buttonOrange));
    out.frame("common/btn_14.png", buttonPicture(220, 86, look::buttonGreen, "OK"));
    out.frame("common/coin_2.png", coinIcon(44));
    out.frame("common/diamond_3.png", gemIcon(44));
    out.frame("common/head_frame2.png", headFrame(true));
    out.frame("common/head_frame.png", headFrame(false));
    out.frame("common/lock.png", lockPicture(60, 70));
    out.frame("common/menu_bar.png", [] {  // the map's menu bar backing: a dusk-purple band with a gold rim
        Canvas img(720, 172);
        cairo_t* cr = img.cr();
        // The shape is larger than the canvas on the left, right and bottom, so only its top edge
        // shows the gold rim. The corners begin 20 px outside, which makes the rim dip slightly,
        // from y = 8 to about 13, at the two sides.
        roundRectPath(cr, -20, 8, 760, 190, 40);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 8, 0, 172);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.30, 0.20, 0.52, 0.96);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.14, 0.08, 0.30, 0.98);
        cairo_set_source(cr, g);
        // Keeps the path so that the rim can be stroked along the very same shape.
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColor(cr, look::gold);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        return img;
    }());
    out.frame("common/max_text.png", captionPicture("MAX", 34, Rgba::hex(0xffe04a), kInk));
    out.frame("common/select_box.png", selectBox());
    // std::pair deduces a plain character pointer for each name, which gives all five pairs one
    // type although the words differ in length; the list needs that. The std::string in the loop
    // body is there because two character pointers cannot be added.
    for (auto [name, colour] : {std::pair{"green", look::buttonGreen}, std::pair{"orange", look::buttonOrange},
                                std::pair{"blue", look::buttonBlue}, std::pair{"red", look::buttonRed},
                                std::pair{"grey", look::grey}})
        out.frame(std::string("common/btn_") + name + ".png", buttonPicture(240, 90, colour));
    out.frame("common/btn_close.png", [] {
        Canvas img = roundButton(80, look::buttonRed);
        cairo_t* cr = img.cr();
        // The two strokes of the cross: s = 1 goes from (25, 25) to (55, 55), s = -1 from (25, 55)
        // to (55, 25), both through the centre of the 80 px button.
        for (int s : {-1, 1}) {
            cairo_new_path(cr);
            cairo_move_to(cr, 40 - 15, 40 - 15 * s);
            cairo_line_to(cr, 40 + 15, 40 + 15 * s);
            setColor(cr, look::white);
            cairo_set_line_width(cr, 8);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        return img;
    }());
    out.frame("common/btn_back.png", [] {
        Canvas img = roundButton(80, look::buttonBlue);
        polygonPath(img.cr(), {{22, 40}, {44, 20}, {44, 32}, {60, 32}, {60, 48}, {44, 48}, {44, 60}});
        fillFlat(img.cr(), look::white);
        return img;
    }());
    // Both buttons share the horizontal bar, and plus adds the same bar upright. Both bars are
    // centred on (35, 35), the middle of the 70 px button.
    for (auto [name, plus] : {std::pair{"plus", true}, std::pair{"minus", false}}) {
        Canvas img = roundButton(70, look::buttonOrange);
        cairo_rectangle(img.cr(), 20, 31, 30, 8);
        fillFlat(img.cr(), white);
        if (plus) {
            cairo_rectangle(img.cr(), 31, 20, 8, 30);
            fillFlat(img.cr(), white);
        }
        out.frame(std::string("common/btn_") + name + ".png", std::move(img));
    }
    out.frame("common/red_dot.png", [] {
        Canvas img(30, 30);
        circlePath(img.cr(), 15, 15, 12);
        fillRadialOutlined(img.cr(), 15, 15, 13, Rgba::hex(0xff8a8a), Rgba::hex(0xe02020), 2.5, look::white);
        return img;
    }());
    // Frame and fill are made as a pair: 404 x 22 inside 420 x 36 leaves 8 px at the ends and 7
    // above and below. The other bars follow the same idea with their own margins, so resize a
    // frame only together with its fill.
    out.frame("common/bar_frame.png", barFrame(420, 36, look::panelLight));
    out.frame("common/bar_fill.png", barFill(404, 22, Rgba::hex(0x9af06a), Rgba::hex(0x2fb04a)));
    out.frame("common/panel.png", panel(600, 700, look::panelLight, look::cream));
    out.frame("common/row_panel.png", panel(560, 140, Rgba::hex(0xffb03a), look::cream, 22));
    out.frame("common/title_ribbon.png", [] {
        Canvas img(420, 90);
        cairo_t* cr = img.cr();
        // The notched tails are drawn first. The band begins at x = 40 and the tail ends at 60, so
        // 20 px of each tail lie hidden and the ribbon seems to fold behind itself.
        polygonPath(cr, {{0, 30}, {60, 30}, {60, 84}, {30, 70}, {0, 84}});
        fillOutlined(cr, Rgba::hex(0xd04a7a), Rgba::hex(0x8a1a4a), 3);
        polygonPath(cr, {{420, 30}, {360, 30}, {360, 84}, {390, 70}, {420, 84}});
        fillOutlined(cr, Rgba::hex(0xd04a7a), Rgba::hex(0x8a1a4a), 3);
        roundRectPath(cr, 40, 6, 340, 66, 14);
        fillOutlined(cr, Rgba::hex(0xff7ab0), Rgba::hex(0xd04a7a), 4);
        return img;
    }());

    // fight_layer/
    for (int id = 4001; id <= 4005; ++id) out.frame("fight_layer/boss_head_" + std::to_string(id) + ".png", bossHead(id));
    out.frame("fight_layer/boss_hp_frame.png", barFrame(440, 40, Rgba::hex(0xff5a5a)));
    out.frame("fight_layer/boss_hp_bar.png", barFill(424, 24, Rgba::hex(0xff8a6a), Rgba::hex(0xd01a2a)));
    // The small bar over an enemy has a margin of 4 px on each side: 82 x 8 in 90 x 16.
    out.frame("fight_layer/enemy_hp_frame.png", barFrame(90, 16, Rgba::hex(0xff7a7a)));
    out.frame("fight_layer/enemy_hp_bar.png", barFill(82, 8, Rgba::hex(0xff8a6a), Rgba::hex(0xd01a2a)));
    out.frame("fight_layer/light_star.png", starPicture(50, true));
    out.frame("fight_layer/dark_star.png", starPicture(50, false));
    out.frame("fight_layer/music_on.png", switchButton(true, true));
    out.frame("fight_layer/music_off.png", switchButton(true, false));
    out.frame("fight_layer/sound_on.png", switchButton(false, true));
    out.frame("fight_layer/sound_off.png", switchButton(false, false));
    out.frame("fight_layer/shield.png", shieldBubble());
    out.frame("fight_layer/pause_btn.png", [] {
        Canvas img = roundButton(80, look::buttonBlue);
        for (int x : {28, 44}) {
            roundRectPath(img.cr(), x, 24, 9, 32, 3);
            fillFlat(img.cr(), look::white);
        }
        return img;
    }());
    out.frame("fight_layer/shield_btn.png", [] {
        Canvas img = roundButton(110, look::buttonBlue);
        drawItem(img.cr(), 6010, 55, 55, 70);
        return img;
    }());
    out.frame("fight_layer/skill_btn.png", [] {
        Canvas img = roundButton(110, look::buttonOrange);
        drawItem(img.cr(), 6008, 55, 55, 70);
        return img;
    }());
    out.frame("fight_layer/count_bg.png", [] {
        Canvas img(60, 40);
        roundRectPath(img.cr(), 2, 2, 56, 36, 16);
        fillOutlined(img.cr(), Rgba::hex(0x3a2a6a), Rgba::hex(0x2a1a4a), 2.5, look::white);
        return img;
    }());
    out.frame("fight_layer/top_bar.png", [] {
        Canvas img(720, 110);
        cairo_t* cr = img.cr();
        // Both stops have the same colour and only the opacity falls, from 75% to nothing, so the
        // bar melts into the scene with no visible lower edge.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 110);
        cairo_pattern_add_color_stop_rgba(g, 0, 0.1, 0.05, 0.25, 0.75);
        cairo_pattern_add_color_stop_rgba(g, 1, 0.1, 0.05, 0.25, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
        return img;
    }());
    // The energy bar: a dark track that shows how much is left to fill, a
    // bright clover-green fill, and the clover beside it that says what fills it.
    out.frame("fight_layer/energy_frame.png", [] {
        Canvas img(250, 30);
        cairo_t* cr = img.cr();
        // The fill made below is 238 x 18, which leaves 6 px on every side of this 250 x 30 track.
        roundRectPath(cr, 2, 2, 246, 26, 13);
        fillOutlined(cr, Rgba::hex(0x18301e), Rgba::hex(0x10221a), 3, Rgba::hex(0xbff0a0));
        return img;
    }());
    out.frame("fight_layer/energy_bar.png", barFill(238, 18, Rgba::hex(0xc8ff7a), Rgba::hex(0x2fb04a)));
    out.frame("fight_layer/energy_icon.png", [] {
        Canvas img(60, 60);
        // The item is asked for at 96 on a canvas of 60, so that it fills the small icon; whatever
        // reaches past the edge is cropped.
        drawItem(img.cr(), 6009, 30, 30, 96);
        return img;
    }());
    out.frame("fight_layer/progress_frame.png", barFrame(300, 24, look::gold));
    out.frame("fight_layer/progress_bar.png", barFill(290, 14, Rgba::hex(0xfff6a0), look::goldDeep));
    out.frame("fight_layer/coin.png", coinIcon(40));
    out.frame("fight_layer/diamond.png", gemIcon(40));

    // game_lose_layer/
    out.frame("game_lose_layer/not_reached.png", [] {
        Canvas img = starPicture(60, false);
        cairo_t* cr = img.cr();
        // The slash runs through (30, 30), the middle of the 60 px star, so a missed goal is
        // marked by more than its dark colour.
        cairo_new_path(cr);
        cairo_move_to(cr, 14, 14);
        cairo_line_to(cr, 46, 46);
        setColor(cr, look::buttonRed);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return img;
    }());
    out.frame("game_lose_layer/lose_title.png", captionPicture("Defeated...", 64, Rgba::hex(0xb0b8d8), kInk, 6));
    out.frame("game_lose_layer/win_title.png", captionPicture("Victory!", 72, Rgba::hex(0xffd34d), kCaptionInk, 7));
    out.frame("game_lose_layer/reward_star.png", starPicture(60, true));

    // lottery_layer/
    out.frame("lottery_layer/wheel.png", [] {
        // 328 px: the lottery screen places the icons and count labels for
        // that size (centre 164, 164) and shows it at scale 1.5.
        Canvas img(328, 328);
        cairo_t* cr = img.cr();
        // From here on the wheel is drawn in units of a 560 px picture and shrunk to fit. The
        // centre 280 lands on 280 * 328 / 560 = 164, and line widths shrink too: the 8 of the rim
        // becomes about 4.7 px.
        cairo_scale(cr, 328.0 / 560.0, 328.0 / 560.0);
        circlePath(cr, 280, 280, 272);
        fillOutlined(cr, look::gold, look::goldDeep, 8);
        static const unsigned seg[2] = {0xff8ac8, 0xfff0c0};
        for (int k = 0; k < 8; ++k) {
            // The extra -22.5 centres the first segment on the top instead of starting it there: k
            // = 0 spans -112.5 to -67.5 degrees, and -90 is straight up. The others follow
            // clockwise in steps of 45. Icons laid over the wheel rely on this position.
            double a0 = (-90 - 22.5 + k * 45) * M_PI / 180, a1 = a0 + M_PI / 4;
            cairo_new_path(cr);
            cairo_move_to(cr, 280, 280);
            // With the centre as current point, cairo_arc first draws the line out to the rim, and
            // closing the path draws the one back, which makes a wedge.
            cairo_arc(cr, 280, 280, 248, a0, a1);
            cairo_close_path(cr);
            fillOutlined(cr, Rgba::hex(seg[k % 2]).lighter(0.2), Rgba::hex(seg[k % 2]), 3, look::goldDeep);
        }
        // Twenty-four lamps, one every 15 degrees, at radius 260: midway on the gold band between
        // the segments (248) and the edge (272).
        for (int k = 0; k < 24; ++k) {
            double a = k * M_PI / 12;
            circlePath(cr, 280 + std::cos(a) * 260, 280 + std::sin(a) * 260, 6);
            fillFlat(cr, k % 2 ? look::white : Rgba::hex(0xff5a6a));
        }
        // The hub comes last and hides the point where the eight wedges meet.
        circlePath(cr, 280, 280, 50);
        fillRadialOutlined(cr, 280, 280, 52, Rgba::hex(0xfff6c0), look::goldDeep, 5);
        return img;
    }());
    out.frame("lottery_layer/pointer.png", [] {
        Canvas img(90, 130);
        // The long corner at (45, 126) points down, so the pointer is meant to stand above the
        // wheel with its tip towards it.
        polygonPath(img.cr(), {{45, 126}, {12, 40}, {45, 4}, {78, 40}});
        fillOutlined(img.cr(), Rgba::hex(0xff6a6a), Rgba::hex(0xc01a2a), 4);
        circlePath(img.cr(), 45, 42, 14);
        fillFlat(img.cr(), look::white);
        return img;
    }());
    out.frame("lottery_layer/draw_btn.png", buttonPicture(260, 100, look::buttonOrange));
    out.frame("lottery_layer/title.png", captionPicture("Lucky Wheel", 60, Rgba::hex(0xffd34d), kCaptionInk, 6));

    // choose_level_layer/
    out.frame("choose_level_layer/nor_lv.png", levelNode(false, false));
    // The names encode the state: _1 is the level being played next, _lock one that cannot be
    // entered yet. All six nodes have the same size and anchor, so the map can change one for
    // another.
    out.frame("choose_level_layer/nor_lv_1.png", levelNode(false, true));
    out.frame("choose_level_layer/boss_lv.png", levelNode(true, false));
    out.frame("choose_level_layer/boss_lv_1.png", levelNode(true, true));
    out.frame("choose_level_layer/nor_lv_lock.png", levelNode(false, false, true));
    out.frame("choose_level_layer/boss_lv_lock.png", levelNode(true, false, true));
    out.frame("choose_level_layer/head_box.png", headBox());
    out.frame("choose_level_layer/star_light.png", starPicture(36, true));
    out.frame("choose_level_layer/star_dark.png", starPicture(36, false));
    // A chapter chest on the map: shut until its level is cleared, then ready.
    out.frame("choose_level_layer/chest_closed.png", boxart::mapChest(boxart::MapChest::Shut));
    out.frame("choose_level_layer/chest_ready.png", boxart::mapChest(boxart::MapChest::Ready));
    out.frame("choose_level_layer/chest_open.png", boxart::mapChest(boxart::MapChest::Open));

    // prepare_layer/
    for (int t = 0; t < 5; ++t)
        out.frame("prepare_layer/achieve_" + std::to_string(7001 + t) + ".png",
                  captionPicture(names::achievement(t), 30, Rgba::hex(0xffe07a), kCaptionInk, 3.5));
    out.frame("prepare_layer/choose_pet_title.png", captionPicture("Choose Pets", 48, look::white, kCaptionInk, 5));
    out.frame("prepare_layer/choose_equ_title.png", captionPicture("Choose Gear", 48, look::white, kCaptionInk, 5));
    out.frame("prepare_layer/light_star.png", starPicture(34, true));
    out.frame("prepare_layer/dark_star.png", starPicture(34, false));
    // The id in the file name is the same one that names::equipment() receives, so picture and
    // caption cannot drift apart; a new piece of gear needs this range extended.
    for (int id = 8001; id <= 8005; ++id)
        out.frame("prepare_layer/equ_name_" + std::to_string(id) + ".png",
                  captionPicture(names::equipment(id), 28, look::white, kCaptionInk, 3));
    // Each chapter gets two pictures, the banner and its name, numbered from 1 to match
    // look::chapter() and names::chapter().
    for (int n = 1; n <= 5; ++n) {
        out.frame("prepare_layer/prepare_bg_" + std::to_string(n) + ".png", chapterBanner(n));
        out.frame("prepare_layer/scene_name_" + std::to_string(n) + ".png",
                  captionPicture(names::chapter(n), 36, look::white, kCaptionInk, 4));
    }

    // role_layer/
    for (int i = 0; i < 12; ++i)
        out.frame("role_layer/item_name_" + std::to_string(i) + ".png",
                  captionPicture(names::item(i), 28, Rgba::hex(0xffe07a), kCaptionInk, 3));
    // Three pictures for each heroine: the portrait, the plain name plate and, with the suffix _2,
    // the selected one. The pets below follow the same naming but have no portrait here.
    for (int id = 1001; id <= 1003; ++id) {
        out.frame("role_layer/little_" + std::to_string(id) + ".png", littleHeroine(id));
        out.frame("role_layer/role_name_" + std::to_string(id) + ".png", namePlate(names::heroine(id), false));
        out.frame("role_layer/role_name_" + std::to_string(id) + "_2.png", namePlate(names::heroine(id), true));
    }
    for (int id = 2001; id <= 2005; ++id) {
        out.frame("role_layer/pet_name_" + std::to_string(id) + ".png", namePlate(names::pet(id), false));
        out.frame("role_layer/pet_name_" + std::to_string(id) + "_2.png", namePlate(names::pet(id), true));
    }
    out.frame("role_layer/left_pos.png", slotBadge("L", look::buttonBlue));
    out.frame("role_layer/right_pos.png", slotBadge("R", look::buttonOrange));
    out.frame("role_layer/lv_bg.png", levelPlate(false));
    out.frame("role_layer/lv_bg_2.png", levelPlate(true));
    out.frame("prepare_layer/lv_plate.png", levelPlate(false, false));  // its text says "Lv" itself
    out.frame("role_layer/role_unlock.png", sealCircle());
    // The same caption is stored under two names, one for heroines and one for pets, so a change
    // of wording or colour has to be made in both lines.
    out.frame("role_layer/unlock_role_text.png", captionPicture("Unlock", 34, look::white, Rgba::hex(0x8a4a10), 4));
    out.frame("role_layer/unlock_pet_text.png", captionPicture("Unlock", 34, look::white, Rgba::hex(0x8a4a10), 4));
    out.frame("role_layer/up_text.png", captionPicture("Upgrade", 32, look::white, Rgba::hex(0x1a6a2a), 4));

    // home_layer/ and the store's packs
    out.frame("home_layer/play_btn.png", buttonPicture(320, 124, look::buttonGreen, "PLAY", 60));
    // The number in the file name is also what packIcon() uses to decide how many gems to draw, so
    // reordering the packs changes their pictures.
    for (int i = 1; i <= 4; ++i) out.frame("sdk_layer/shop_icon_" + std::to_string(i) + ".png", packIcon(i));
}

}  // namespace assetgen
