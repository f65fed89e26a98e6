// Interface pictures the layouts use beyond the named frames: HUD bars and
// markers, menu buttons with icons, plates, talk boxes, arrows and dots.

#include <cmath>
#include <functional>
#include <string>

#include "../kit/Draw.h"
#include "BoxArt.h"
#include "Families.h"
#include "Figures.h"
#include "ItemArt.h"
#include "Look.h"
#include "UiKit.h"

namespace assetgen {

namespace {

// A round menu button with its icon and a caption under it.
Canvas menuButton(const Rgba& colour, const std::string& caption, const std::function<void(cairo_t*)>& icon) {
    // The 100 px button sits 5 px in from the left, which puts its centre at (55, 50), and the
    // lower 24 px are left for the caption.
    Canvas img(110, 124);
    cairo_t* cr = img.cr();
    Canvas round = roundButton(100, colour);
    cairo_set_source_surface(cr, round.surface(), 5, 0);
    cairo_paint(cr);
    cairo_save(cr);
    // Icons draw around (0, 0) as the button's centre. The save and restore pair confines this
    // shift, and any transform the icon adds, so the caption below is placed in canvas coordinates
    // again.
    cairo_translate(cr, 55, 50);
    icon(cr);
    cairo_restore(cr);
    drawText(cr, caption, 55, 118, 20, look::white, Rgba::hex(0x3a1a6a), 3);
    return img;
}

}  // namespace

// Paints each picture and hands it to `out` under its frame name. Most lambdas here are called on
// the spot, so `frame` receives a finished canvas and not a callback; they only keep the local
// names of one picture apart from the next.
void drawUiPieces(Assets& out) {
    out.frame("fight_layer/kill_frame.png", barFrame(330, 26, look::gold));
    // The fill is 13 px narrower and 12 px lower than its frame, which leaves about 6 px of frame
    // around it when centred. Resize the two together; the time bar below keeps a similar gap.
    out.frame("fight_layer/kill_bar.png", barFill(317, 14, Rgba::hex(0xfff6a0), look::goldDeep));
    out.frame("fight_layer/time_frame.png", barFrame(344, 24, look::cyan));
    out.frame("fight_layer/time_bar.png", barFill(332, 12, Rgba::hex(0xb0f4ff), look::cyanDeep));
    out.frame("fight_layer/little_boss_icon.png", [] {
        Canvas img(54, 54);
        circlePath(img.cr(), 27, 27, 23);
        fillRadialOutlined(img.cr(), 27, 27, 24, Rgba::hex(0xffb07a), Rgba::hex(0xc04a1a), 3);
        drawText(img.cr(), "!", 27, 38, 30, look::white, kInk, 2);
        return img;
    }());
    out.frame("fight_layer/time_marker.png", [] {
        Canvas img(40, 40);
        drawFigure(img.cr(), heroineFigure(1001), 20, 26, 0.17);
        return img;
    }());
    out.frame("fight_layer/energy_btn.png", [] {
        Canvas img = roundButton(110, Rgba::hex(0xff6a3a));
        cairo_t* cr = img.cr();
        // The six points walk round the edge of a lightning bolt, so their order matters. It spans
        // x 36 to 76 and y 18 to 94, roughly centred on the button's middle at 55.
        polygonPath(cr, {{62, 18}, {36, 60}, {54, 60}, {46, 94}, {76, 48}, {58, 48}});
        fillOutlined(cr, Rgba::hex(0xfff6a0), look::goldDeep, 3);
        return img;
    }());
    out.frame("common/talk_box.png", [] {
        Canvas img(600, 220);
        cairo_t* cr = img.cr();
        roundRectPath(cr, 6, 6, 588, 180, 40);
        fillOutlined(cr, look::white, Rgba::hex(0xf0e8ff), 5, Rgba::hex(0x6a4fc0));
        // The tail starts at y 180, inside the box that ends at 186, and is painted after it
        // without an outline. It therefore covers the box's border where they meet, and the two
        // read as one shape.
        polygonPath(cr, {{90, 180}, {140, 182}, {80, 216}});
        fillOutlined(cr, look::white, look::white, 0);
        return img;
    }());
    // The same box speaking upwards, for a talker standing above it.
    out.frame("common/talk_box_up.png", [] {
        Canvas img(600, 220);
        cairo_t* cr = img.cr();
        // This mirrors the downward box top to bottom in the 220 px canvas: the body starts at 220
        // - 186 = 34, and the tail's 180, 182 and 216 become 40, 38 and 4. A change to either box
        // needs the same change in the other.
        roundRectPath(cr, 6, 34, 588, 180, 40);
        fillOutlined(cr, look::white, Rgba::hex(0xf0e8ff), 5, Rgba::hex(0x6a4fc0));
        polygonPath(cr, {{90, 40}, {140, 38}, {80, 4}});
        fillOutlined(cr, look::white, look::white, 0);
        return img;
    }());
    out.frame("common/money_plate.png", [] {
        Canvas img(200, 56);
        roundRectPath(img.cr(), 3, 3, 194, 50, 24);
        fillOutlined(img.cr(), Rgba::hex(0x3a2a6a, 0.85), Rgba::hex(0x2a1a4a, 0.85), 3, look::white);
        return img;
    }());
    out.frame("common/bonus_badge.png", [] {
        Canvas img(130, 60);
        roundRectPath(img.cr(), 3, 3, 124, 54, 20);
        fillOutlined(img.cr(), look::gold, look::goldDeep, 3);
        drawText(img.cr(), "BONUS", 65, 40, 26, look::white, Rgba::hex(0x8a4a10), 3);
        return img;
    }());
    // std::pair deduces const char* for both names despite their different lengths, so the list
    // has one element type. The right arrow is the left one mirrored about x = 40: the tip at 26
    // becomes 54.
    for (auto [name, flip] : {std::pair{"left", true}, std::pair{"right", false}}) {
        Canvas img = roundButton(80, look::buttonOrange);
        cairo_t* cr = img.cr();
        if (flip)
            polygonPath(cr, {{26, 40}, {50, 22}, {50, 58}});
        else
            polygonPath(cr, {{54, 40}, {30, 22}, {30, 58}});
        fillFlat(cr, look::white);
        out.frame(std::string("common/arrow_") + name + ".png", std::move(img));
    }
    out.frame("common/dot.png", [] {
        Canvas img = roundButton(60, look::buttonBlue);
        return img;
    }());
    out.frame("common/dot_marker.png", [] {
        // The canvas matches the 60 px dot, so the star can lie over it at the same position.
        Canvas img(60, 60);
        starPath(img.cr(), 30, 30, 26, 11, 5);
        fillOutlined(img.cr(), Rgba::hex(0xfff6a0), look::goldDeep, 3);
        return img;
    }());
    out.frame("common/page_dots.png", [] {
        Canvas img(120, 24);
        for (int k = 0; k < 3; ++k) {
            // Centres fall at x 20, 60 and 100, equally far from both ends of the 120 px strip.
            circlePath(img.cr(), 20 + k * 40, 12, 8);
            fillFlat(img.cr(), Rgba{1, 1, 1, 0.8});
        }
        return img;
    }());
    out.frame("common/glow.png", [] {
        Canvas img(160, 160);
        glow(img.cr(), 80, 80, 80, look::gold.withAlpha(0.9));
        for (int k = 0; k < 8; ++k) {
            double a = k * M_PI / 4;
            // Each ray is a thin triangle from the centre, 0.1 radians to either side of its
            // angle, with rays 45 degrees apart. Its far corners lie 78 px out, just inside the 80
            // px half-width, and are about 16 px apart.
            polygonPath(img.cr(), {{80.0, 80.0}, {80 + std::cos(a - 0.1) * 78, 80 + std::sin(a - 0.1) * 78}, {80 + std::cos(a + 0.1) * 78, 80 + std::sin(a + 0.1) * 78}});
            fillFlat(img.cr(), Rgba::hex(0xfff6c0, 0.6));
        }
        return img;
    }());
    out.frame("common/row_wide.png", panel(540, 170, Rgba::hex(0x8a6ae0), look::cream, 24));
    out.frame("prepare_layer/choose_role_title.png", captionPicture("Choose Heroine", 48, look::white, Rgba::hex(0x4a1a6a), 5));
    out.frame("prepare_layer/slot_frame.png", [] {
        Canvas img(124, 124);
        roundRectPath(img.cr(), 4, 4, 116, 116, 26);
        fillOutlined(img.cr(), Rgba::hex(0xfff0c0), look::goldDeep, 5);
        roundRectPath(img.cr(), 14, 14, 96, 96, 18);
        fillFlat(img.cr(), Rgba::hex(0x5a3a9a));
        return img;
    }());
    out.frame("prepare_layer/stage.png", [] {
        Canvas img(460, 90);
        ellipsePath(img.cr(), 230, 45, 220, 38);
        // The gradient radius equals the ellipse's half-width of 220, so the colour change runs
        // out to the left and right tips.
        fillRadialOutlined(img.cr(), 230, 45, 220, Rgba::hex(0xfff0ff, 0.7), Rgba::hex(0xb08aff, 0.5), 0);
        return img;
    }());

    const Rgba ink = Rgba::hex(0x3a1a6a);
    // The name completes the frame path, so "role" becomes common/menu_role.png. The icon is run
    // before this returns, and nothing here keeps it afterwards.
    auto menu = [&](const std::string& name, const Rgba& c, const std::string& caption, std::function<void(cairo_t*)> icon) {
        out.frame("common/menu_" + name + ".png", menuButton(c, caption, icon));
    };
    menu("role", look::buttonBlue, "Heroines", [](cairo_t* cr) { drawFigure(cr, heroineFigure(1001), 0, 6, 0.3); });
    menu("pet", look::buttonGreen, "Pets", [](cairo_t* cr) { drawFigure(cr, petFigure(2001), 0, 0, 0.5); });
    menu("achieve", look::buttonOrange, "Goals", [](cairo_t* cr) {
        circlePath(cr, 0, -4, 22);
        fillRadialOutlined(cr, 0, -4, 24, Rgba::hex(0xfff6a0), look::goldDeep, 3);
        starPath(cr, 0, -4, 13, 6, 5);
        fillFlat(cr, look::white);
    });
    menu("lottery", Rgba::hex(0xff6ab0), "Wheel", [](cairo_t* cr) {
        circlePath(cr, 0, 0, 24);
        fillOutlined(cr, Rgba::hex(0xfff0c0), look::goldDeep, 3);
        // Four 45 degree wedges, starting at 0, 90, 180 and 270 degrees, leave equal cream gaps
        // and so make eight sectors. Their radius of 21 inside the 24 disc keeps a cream rim.
        for (int k = 0; k < 4; ++k) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, 21, k * M_PI / 2, k * M_PI / 2 + M_PI / 4);
            cairo_close_path(cr);
            fillFlat(cr, Rgba::hex(0xff8ac8));
        }
    });
    menu("guide", Rgba::hex(0x8a6ae0), "Items", [](cairo_t* cr) { drawItem(cr, 6010, 0, 0, 56); });
    menu("setting", look::grey, "Settings", [ink](cairo_t* cr) {
        for (int k = 0; k < 8; ++k) {
            // Each tooth's angle is counted from zero, so the rotation has to be undone every time
            // or the angles would add up.
            cairo_save(cr);
            cairo_rotate(cr, k * M_PI / 4);
            // A tooth spans 14 to 26 px from the centre and the disc drawn next has radius 17, so
            // they overlap by 3 px and no gap shows.
            cairo_rectangle(cr, -5, -26, 10, 12);
            fillFlat(cr, look::white);
            cairo_restore(cr);
        }
        circlePath(cr, 0, 0, 17);
        fillFlat(cr, look::white);
        // The hub is painted in the dark caption colour, not cut out, so it has to come after the
        // white disc.
        circlePath(cr, 0, 0, 7);
        fillFlat(cr, ink);
    });
    menu("reward", look::buttonOrange, "Gift", [](cairo_t* cr) { boxart::drawGift(cr, 0, -4, 0.22); });
    out.frame("common/btn_add.png", [] {
        Canvas img = roundButton(56, look::buttonGreen);
        // Both bars are centred on 28, the middle of the 56 px button: 16 to 40 along and 24 to 32
        // across.
        cairo_rectangle(img.cr(), 16, 24, 24, 8);
        fillFlat(img.cr(), look::white);
        cairo_rectangle(img.cr(), 24, 16, 8, 24);
        fillFlat(img.cr(), look::white);
        return img;
    }());
}

}  // namespace assetgen
