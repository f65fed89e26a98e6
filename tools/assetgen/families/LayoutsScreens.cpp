// Layouts of the pop-ups: loading, galleries, achievements, lottery, the
// small dialogs, settings and the diamond store.

#include <cmath>
#include <string>

#include "../kit/Layout.h"
#include "Families.h"

namespace assetgen {

using namespace ui;

namespace {

void put(Assets& out, const std::string& name, const Node& root) { out.file("ui/" + name + ".json", document(root)); }

Node tallCard() { return spriteFile(-1, 360, 640, "bg/bg_1.png"); }
Node smallCard() { return spriteFile(-1, 360, 640, "bg/bg_2.png"); }

}  // namespace

void writeScreenLayouts(Assets& out) {
    {
        Node r = root();
        r.add(sprite(-1, 360, 170, "common/bar_frame.png"));
        r.add(bar(100, 360, 170, "common/bar_fill.png", 0));
        r.add(bmText(101, 360, 225, "0"));
        r.add(text(-1, 360, 280, "Loading...", 30, "ffffff"));
        put(out, "loading_layer", r);
    }
    {  // heroine gallery
        Node r = root();
        r.add(tallCard());
        r.add(button(110, 640, 1080, "common/btn_close.png"));
        r.add(pages(113, 160, 610, 400, 400));
        r.add(button(108, 110, 830, "common/arrow_left.png"));
        r.add(button(109, 610, 830, "common/arrow_right.png"));
        // The screen slides the bright dot to x 334 + 30 x page.
        for (int p = 0; p < 3; ++p) r.add(sprite(-1, 334 + 30 * p, 640, "common/page_dot.png"));
        r.add(sprite(105, 334, 640, "common/page_dot_on.png"));
        r.add(sprite(114, 360, 1010, "role_layer/role_name_1001.png"));
        r.add(sprite(100, 150, 560, "role_layer/little_1001.png").scale(0.6));
        r.add(text(-1, 260, 590, "Level", 24, "4a2a6a"));
        r.add(bmText(101, 350, 590, "1").anchor(0, 0.5).scale(0.8));
        r.add(text(-1, 260, 545, "Attack", 24, "4a2a6a"));
        r.add(sprite(-1, 480, 545, "common/bar_frame.png").scale(0.5));
        r.add(bar(102, 480, 545, "common/bar_fill.png", 10).scale(0.5));
        r.add(bmText(104, 600, 545, "0").anchor(0, 0.5).scale(0.7));
        r.add(text(103, 360, 440, "", 24, "4a2a6a", 520, 110, "left"));
        // The screen sets the caption at y 243 (258 at max) and the unlock
        // price at (333, 283): the button spans both.
        r.add(button(106, 360, 262, "common/btn_13.png").scale(1.15));
        r.add(sprite(111, 360, 243, "role_layer/unlock_role_text.png"));
        r.add(sprite(115, 305, 283, "common/diamond_3.png").scale(0.8));
        r.add(bmText(112, 333, 283, "0", "bmfont/gold_num.fnt").anchor(0, 0.5).scale(0.8));
        put(out, "role_layer", r);
    }
    {  // pet gallery
        Node r = root();
        r.add(tallCard());
        r.add(button(200, 640, 1080, "common/btn_close.png"));
        r.add(pages(214, 170, 610, 380, 380));
        r.add(button(201, 110, 810, "common/arrow_left.png"));
        r.add(button(202, 610, 810, "common/arrow_right.png"));
        // The screen slides the bright dot to x 336 + 15 x page.
        for (int p = 0; p < 5; ++p) r.add(sprite(-1, 336 + 15 * p, 640, "common/page_dot.png"));
        r.add(sprite(204, 336, 640, "common/page_dot_on.png"));
        r.add(sprite(215, 360, 1010, "role_layer/pet_name_2001.png"));
        const char* rows[3] = {"Level", "Attack", "Range"};
        for (int i = 0; i < 3; ++i) {
            double y = 590 - i * 44;
            r.add(text(-1, 180, y, rows[i], 24, "4a2a6a"));
            r.add(bmText(205 + 2 * i, 320, y, "1").scale(0.7));
            r.add(sprite(124 + i, 400, y, "common/arrow_right.png").scale(0.35));
            r.add(bmText(206 + 2 * i, 480, y, "2", "bmfont/gold_num.fnt").scale(0.7));
        }
        r.add(text(211, 360, 420, "", 24, "4a2a6a", 520, 90, "left"));
        r.add(button(203, 360, 262, "common/btn_13.png").scale(1.15));
        r.add(sprite(213, 360, 247, "role_layer/unlock_pet_text.png"));
        r.add(sprite(216, 305, 283, "common/diamond_3.png").scale(0.8));
        r.add(bmText(212, 333, 283, "0", "bmfont/gold_num.fnt").anchor(0, 0.5).scale(0.8));
        put(out, "pet_layer", r);
    }
    {
        Node r = root();
        r.add(tallCard());
        r.add(sprite(-1, 360, 1040, "common/title_ribbon.png"));
        r.add(text(-1, 360, 1050, "Achievements", 36, "ffffff"));
        r.add(button(101, 640, 1080, "common/btn_close.png"));
        // Rows sit at (260, 680 - 150 i) in the panel: 940 down to 340 on screen.
        r.add(panel(100, 100, 260, 520, 760));
        put(out, "achievement_layer", r);
        Node row = group();
        row.add(image(-1, 0, 0, "common/row_panel.png").scale(0.95));
        row.add(sprite(100, -200, 0, "icon/achieve_icon_0.png").scale(0.8));
        // Title, text and bar inside the card's inner rim.
        row.add(sprite(101, -40, 31, "prepare_layer/achieve_7001.png").scale(0.68));
        row.add(text(102, -40, 0, "", 18, "4a2a6a", 260, 30, "left"));
        row.add(sprite(-1, -40, -31, "common/bar_frame.png").scale(0.55));
        row.add(bar(105, -40, -31, "common/bar_fill.png", 0).scale(0.55));
        row.add(bmText(106, -40, -31, "0/0").scale(0.5));
        row.add(button(103, 170, 10, "common/btn_green.png", "Get", 40).scale(0.55));
        row.add(sprite(44, 140, -40, "common/diamond_3.png").scale(0.7));
        row.add(bmText(104, 165, -40, "0", "bmfont/gold_num.fnt").anchor(0, 0.5).scale(0.6));
        put(out, "achieve_node", root(0, 0).add(row));
    }
    {  // the lottery: a wheel at (362, 701) with eight segments, 1 at the top, counter-clockwise
        Node r = root();
        r.add(tallCard());
        r.add(sprite(-1, 360, 1090, "lottery_layer/title.png"));
        r.add(button(105, 640, 1080, "common/btn_close.png"));
        Node wheel = sprite(100, 362, 701, "lottery_layer/wheel.png").scale(1.5);
        for (int k = 1; k <= 8; ++k) {
            double a = (90 + (k - 1) * 45) * M_PI / 180;
            wheel.add(sprite(k, 164 + std::cos(a) * 120, 164 + std::sin(a) * 120, "icon/item_6000.png")
                          .scale(0.42)
                          .rotation(-(k - 1) * 45.0));
        }
        r.add(wheel);
        r.add(sprite(-1, 362, 965, "lottery_layer/pointer.png").scale(0.7));
        r.add(button(101, 360, 300, "lottery_layer/draw_btn.png"));
        r.add(text(102, 360, 304, "Free spin!", 36, "ffffff"));
        // The price follows the diamond mark (the screen puts it there).
        r.add(text(103, 288, 304, "Spin", 32, "ffffff"));
        r.add(sprite(106, 350, 304, "common/diamond_3.png").scale(0.8));
        put(out, "lottery_layer", r);
    }
    {
        Node r = root();
        r.add(smallCard());
        r.add(button(100, 620, 820, "common/btn_close.png"));
        r.add(sprite(105, 200, 700, "icon/item_6010.png"));
        r.add(sprite(-1, 450, 780, "common/diamond_3.png"));
        r.add(bmText(102, 480, 780, "0").anchor(0, 0.5));
        r.add(button(106, 300, 660, "common/btn_minus.png"));
        r.add(text(103, 390, 660, "1", 40, "4a2a6a"));
        r.add(button(107, 480, 660, "common/btn_plus.png"));
        r.add(button(101, 360, 520, "common/btn_green.png", "Buy"));
        r.add(sprite(-1, 300, 580, "common/diamond_3.png").scale(0.8));
        r.add(bmText(104, 330, 580, "0", "bmfont/gold_num.fnt").anchor(0, 0.5).scale(0.8));
        put(out, "buy_layer", r);
    }
    {
        Node r = root();
        r.add(tallCard());
        r.add(sprite(-1, 360, 1040, "common/title_ribbon.png"));
        r.add(text(-1, 360, 1050, "Pickups", 36, "ffffff"));
        r.add(button(101, 640, 1080, "common/btn_close.png"));
        r.add(list(100, 100, 240, 520, 740));
        put(out, "item_des_layer", r);
        // The list places a row at (270, 80) in its 520-wide panel: the row
        // is drawn 10 to the left so it sits in the middle of the list.
        Node row = group().at(-10, 0);
        row.add(image(-1, 0, 0, "common/row_panel.png").scale(0.9));
        row.add(sprite(102, -190, 0, "icon/item_6000.png"));
        // The name heads the text inside the frame, both from one left edge.
        row.add(sprite(100, -125, 20, "role_layer/item_name_0.png").anchor(0, 0.5));
        row.add(text(101, 40, -22, "", 20, "4a2a6a", 330, 60, "left"));
        put(out, "item_des_node", root(0, 0).add(row));
    }
    {
        Node r = root();
        r.add(smallCard());
        r.add(text(100, 360, 700, "", 32, "4a2a6a", 480, 140));
        r.add(button(101, 470, 540, "common/btn_red.png", "Quit").scale(0.75));
        r.add(button(102, 250, 540, "common/btn_green.png", "Stay").scale(0.75));
        put(out, "quit_layer", r);
    }
    {
        Node r = root();
        r.add(smallCard().scale(0.85));
        r.add(text(100, 360, 690, "", 30, "4a2a6a", 440, 140));
        r.add(button(101, 360, 560, "common/btn_green.png", "OK").scale(0.7));
        put(out, "tip_layer", r);
    }
    {  // what a gift box or chapter chest held
        Node r = root();
        r.add(sprite(-1, 360, 700, "common/glow.png").scale(1.2));
        r.add(smallCard().scale(0.85));
        r.add(sprite(-1, 360, 850, "common/title_ribbon.png").scale(0.8));
        r.add(text(100, 360, 858, "", 30, "ffffff"));
        r.add(sprite(101, 290, 700, "icon/item_6000.png").scale(1.1));
        r.add(bmText(102, 350, 700, "+0", "bmfont/gold_num.fnt").anchor(0, 0.5).scale(1.1));
        r.add(text(104, 360, 588, "", 24, "6a4a8a", 440, 40));
        r.add(button(103, 360, 510, "common/btn_green.png", "OK").scale(0.7));
        put(out, "box_reward_layer", r);
    }
    {  // settings: drag speed dots, sound switches, the text-message payment
        Node r = root();
        r.add(tallCard());
        r.add(sprite(-1, 360, 1040, "common/title_ribbon.png"));
        r.add(text(-1, 360, 1050, "Settings", 36, "ffffff"));
        r.add(button(106, 640, 1080, "common/btn_close.png"));
        r.add(text(-1, 360, 900, "Move speed", 30, "4a2a6a"));
        const char* labels[3] = {"Slow", "Normal", "Fast"};
        for (int i = 0; i < 3; ++i) {  // where the screen puts the marker: 245 + 135 i
            r.add(button(100 + i, 245 + i * 135, 820, "common/dot.png"));
            r.add(text(-1, 245 + i * 135, 770, labels[i], 24, "6a4a8a"));
        }
        r.add(sprite(107, 380, 820, "common/dot_marker.png"));
        // The switches carry their names (60 below their middle), so the
        // names follow when the screen moves the switches up for the
        // text-message button.
        Node sound = button(104, 260, 680, "fight_layer/sound_on.png");
        sound.add(text(-1, 42, -18, "Sound", 28, "4a2a6a"));
        r.add(sound);
        Node music = button(105, 460, 680, "fight_layer/music_on.png");
        music.add(text(-1, 42, -18, "Music", 28, "4a2a6a"));
        r.add(music);
        // Shown by the screen when the host offers it.
        r.add(button(108, 360, 350, "common/btn_blue.png", "Pay by SMS", 28).scale(0.9).hidden());
        r.add(text(-1, 360, 268, "Progress saves as you play.", 22, "8a6aa0"));
        put(out, "setting_layer", r);
    }
    {  // the store: four packs placed by the screen at (380, 800 - 130 i)
        Node r = root();
        r.add(tallCard());
        r.add(sprite(-1, 360, 1040, "common/title_ribbon.png"));
        r.add(text(-1, 360, 1050, "Diamond Shop", 36, "ffffff"));
        r.add(button(162, 640, 1080, "common/btn_close.png"));
        // Shown by the screen when no pack is on sale (no store on this device).
        r.add(text(163, 360, 560, "The diamond shop is not available here.\nDiamonds still come from levels,\nchests, goals and the lucky wheel.",
                   26, "4a2a6a", 500, 200).hidden());
        put(out, "shop_layer", r);
        Node item = group();
        item.add(image(-1, -20, 0, "common/row_panel.png").size(520, 120));
        item.add(sprite(100, -210, 0, "sdk_layer/shop_icon_1.png").scale(0.75));
        // The buy button keeps left of where a dialog's close button stands.
        item.add(button(101, 100, 0, "common/btn_orange.png").scale(0.7));
        item.add(bmText(102, 100, 0, "0", "bmfont/number.fnt").scale(0.66));
        put(out, "shop_item_node", root(0, 0).add(item));
    }
    {
        Node r = root();
        r.add(smallCard());
        r.add(text(103, 360, 705, "", 26, "4a2a6a", 480, 150));
        // A decision, not a notice: Cancel (the dialog's close, with the
        // host's word for it) and OK side by side, the pair in the middle;
        // the host's second button, when it asks for one, under them.
        r.add(button(100, 245, 590, "common/btn_blue.png").scale(0.7));
        r.add(text(105, 245, 592, "", 28, "ffffff"));
        r.add(button(101, 475, 590, "common/btn_green.png").scale(0.7));
        r.add(text(106, 475, 592, "OK", 30, "ffffff"));
        r.add(button(102, 360, 500, "common/btn_orange.png").scale(0.55));
        r.add(text(104, 360, 502, "", 22, "ffffff"));
        put(out, "confirm_layer", r);
    }
    {
        Node r = root();
        r.add(smallCard().scale(0.8));
        r.add(text(100, 360, 650, "Please wait...", 30, "4a2a6a", 420, 120));
        put(out, "waiting_layer", r);
    }
    {
        Node r = root();
        r.add(smallCard().scale(0.85));
        r.add(text(101, 360, 690, "", 30, "4a2a6a", 440, 140));
        r.add(button(100, 360, 560, "common/btn_green.png", "OK").scale(0.7));
        put(out, "result_layer", r);
    }
}

}  // namespace assetgen
