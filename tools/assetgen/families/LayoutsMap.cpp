// Layouts of the level map and the way into a fight: the map's nodes and
// chests, the menu bar, the prepare screen, the three pickers and their
// rows, and the rotating blades.

#include <string>

#include "../kit/Draw.h"
#include "../kit/Layout.h"
#include "Families.h"
#include "Look.h"
#include "MapPath.h"

namespace assetgen {

using namespace ui;

namespace {

void put(Assets& out, const std::string& name, const Node& root) { out.file("ui/" + name + ".json", document(root)); }

// A picker row: background, head frame and icon on the left, name and
// level plates in the middle, the upgrade button on the right.
Node pickerRow(bool equipment, const std::string& gallery = "") {
    Node item = group();
    item.add(image(100, 0, 0, equipment ? "common/row_wide.png" : "common/row_panel.png").size(equipment ? 540 : 520, 160));
    item.add(sprite(101, -177, 0, "common/head_frame.png"));
    item.add(sprite(102, -177, 0, equipment ? "icon/equ_8001_1.png" : "icon/princess_1001.png"));
    if (equipment) {
        // Name on top, the two lines of what it does, the tier's stars under
        // them; a slimmer upgrade button leaves the texts their width.
        // All inside the frame and from one left edge.
        item.add(sprite(103, -107, 45, "prepare_layer/equ_name_8001.png").scale(0.8).anchor(0, 0.5));
        item.add(text(104, 2, 17, "", 15, "4a2a6a", 214, 34, "left"));
        item.add(text(109, 2, -16, "", 13, "6a4a8a", 214, 32, "left"));
        item.add(text(105, 0, -50, "", 18, "8a2a2a"));
        // The stars sit in a holder of their own: their tags run 106 to 108
        // beside the upgrade button's 107.
        Node stars = group();
        for (int k = 0; k < 3; ++k) stars.add(sprite(106 + k, -90 + k * 26, -50, "prepare_layer/dark_star.png").scale(0.62));
        item.add(stars);
        Node up = sprite(107, 192, -10, "common/btn_8.png").scale(0.72);
        up.add(sprite(100, 30, 32, "common/diamond_3.png").scale(0.8));
        up.add(sprite(101, 150, 31, "role_layer/up_text.png").scale(0.42).hidden());
        item.add(up);
        item.add(sprite(108, 192, 50, "role_layer/lv_bg.png").hidden());
    } else {
        // 108 is the level plate that lights with the selection, over 103.
        // The name ribbon and the upgrade button share the row's right part
        // side by side; the button shows the coins it costs and what it does.
        item.add(sprite(103, -20, -25, "role_layer/lv_bg.png"));
        item.add(sprite(108, -20, -25, "role_layer/lv_bg.png"));
        item.add(sprite(106, -12, 30, "role_layer/role_name_1001.png").scale(0.8));
        item.add(text(105, 20, 18, "", 28, "8a2a2a"));
        // How a locked one is had (the screen drops it from owned rows).
        item.add(text(110, 20, -22, gallery, 19, "6a4a8a", 300, 30));
        Node up = sprite(107, 168, -6, "common/btn_8.png").scale(0.78);
        up.add(sprite(-1, 30, 32, "common/coin_2.png").scale(0.6));
        up.add(sprite(-1, 150, 31, "role_layer/up_text.png").scale(0.42));
        item.add(up);
    }
    return item;
}

}  // namespace

void writeMapLayouts(Assets& out) {
    {  // the map: 7680 tall over the six pages
        Node r = root(720, 7680);
        for (int n = 1; n <= 40; ++n) {
            auto [x, y] = map::levelNode(n);
            // Every node starts locked; the map dresses the open ones.
            r.add(sprite(n, x, y, n % 8 == 0 ? "choose_level_layer/boss_lv_lock.png" : "choose_level_layer/nor_lv_lock.png"));
        }
        for (int k = 0; k < 4; ++k) {
            auto [x, y] = map::chest(k);
            r.add(button(100 + k, x, y, "choose_level_layer/chest_closed.png"));
        }
        put(out, "choose_level_layer", r);
    }
    {  // menu bar: money along the top, the screens along the bottom
        Node r = root();
        r.add(sprite(-1, 360, 1235, "fight_layer/top_bar.png"));
        r.add(button(100, 60, 1222, "common/menu_setting.png").scale(0.75));
        // The labels are centred at x 336 and 574: each plate leaves its
        // label the room from the icon to the plate's end (the + button).
        r.add(sprite(-1, 315, 1234, "common/money_plate.png"));
        r.add(sprite(-1, 239, 1234, "common/coin_2.png"));
        r.add(sprite(-1, 552, 1235, "common/money_plate.png"));
        r.add(sprite(-1, 474, 1235, "common/diamond_3.png"));
        r.add(button(101, 680, 1235, "common/btn_add.png"));
        // A backing under the screens' buttons, so the map does not show between them.
        r.add(sprite(-1, 360, 86, "common/menu_bar.png"));
        const struct { int tag; const char* frame; double x; int dot; } buttons[] = {
            {102, "common/menu_role.png", 70, 108},   {103, "common/menu_pet.png", 186, 109},
            {104, "common/menu_achieve.png", 302, 110}, {105, "common/menu_lottery.png", 418, 111},
            {107, "common/menu_guide.png", 534, -1},
        };
        for (const auto& b : buttons) {
            r.add(button(b.tag, b.x, 80, b.frame));
            if (b.dot > 0) r.add(sprite(b.dot, b.x + 40, 122, "common/red_dot.png").hidden());
        }
        r.add(sprite(97, 650, 90, "common/glow.png").hidden());
        r.add(button(106, 650, 90, "common/menu_reward.png"));
        // The countdown on a dark plate, readable over any page of the map.
        r.add(sprite(-1, 650, 161, "common/money_plate.png").scale(0.64));
        r.add(text(114, 650, 160, "", 22, "ffffff"));
        put(out, "choose_level_menu_layer", r);
    }
    {  // prepare: the chapter banner, the flying models, four slots and Play
        Node r = root();
        r.add(spriteFile(-1, 360, 660, "bg/bg_1.png").scale(1.05));
        r.add(button(300, 640, 1080, "common/btn_close.png"));
        r.add(sprite(318, 360, 980, "prepare_layer/prepare_bg_1.png").scale(0.95));
        r.add(sprite(321, 358, 1010, "prepare_layer/scene_name_1.png"));
        // The screen centres "Level" and the number as a pair on x 358: the
        // caption starts at its left end and the number ends at its right.
        r.add(text(272, 320, 930, "Level ", 30, "ffffff").anchor(0, 0.5));
        r.add(bmText(320, 400, 930, "1", "bmfont/gold_num.fnt").anchor(1, 0.5));
        r.add(sprite(-1, 360, 610, "prepare_layer/stage.png"));
        r.add(panel(319, 135, 540, 450, 300));
        const double xs[4] = {150, 290, 430, 570};
        const char* icons[4] = {"icon/princess_1001.png", "icon/pet_2001.png", "icon/pet_2002.png", "icon/equ_8001_1.png"};
        for (int i = 0; i < 4; ++i) {
            r.add(button(301 + i, xs[i], 430, "prepare_layer/slot_frame.png"));
            r.add(sprite(306 + i, xs[i], 430, icons[i]).scale(0.85));
            r.add(sprite(310 + i, xs[i] + 48, 478, "common/red_dot.png").hidden());
            r.add(sprite(259 + i, xs[i], 352, "prepare_layer/lv_plate.png"));
            // "l%d" reads "Lv5": the font draws "l" as "Lv", small enough for "Lv10".
            r.add(bmText(314 + i, xs[i], 352, "l1").scale(0.6));
        }
        // An open pet slot with no pet shows a "+" (the screen shows it).
        for (int i = 0; i < 2; ++i) r.add(sprite(403 + i, xs[i + 1], 430, "common/btn_plus.png").hidden());
        // A closed slot's hint takes its level plate's place, on two lines.
        const char* hints[3] = {"Clear\nlevel 2", "Clear\nlevel 8", "Clear\nlevel 15"};
        for (int i = 0; i < 3; ++i) r.add(text(400 + i, xs[i + 1], 346, hints[i], 17, "8a4a10"));
        // The chosen heroine's level and attack, over her slot row (the screen fills it).
        r.add(sprite(-1, 360, 522, "common/money_plate.png").scale(1.25));
        r.add(text(405, 360, 522, "", 22, "ffffff"));
        r.add(button(305, 360, 220, "home_layer/play_btn.png"));
        put(out, "prepare_layer", r);
    }
    {  // the pickers' frame
        Node r = root();
        r.add(spriteFile(-1, 360, 640, "bg/bg_1.png"));
        r.add(sprite(104, 360, 1010, "prepare_layer/choose_role_title.png"));
        r.add(button(101, 640, 1080, "common/btn_close.png"));
        r.add(list(102, 90, 290, 540, 660));
        r.add(button(103, 360, 230, "common/btn_green.png", "Choose"));
        put(out, "common_choose_layer", r);
    }
    put(out, "choose_role_node", root(0, 0).add(pickerRow(false, "Unlock her in Heroines")));
    put(out, "choose_pet_node", root(0, 0).add(pickerRow(false, "Unlock it in Pets")));
    put(out, "choose_equ_node", root(0, 0).add(pickerRow(true)));
    // Rotating blades: three blades from the hub, 120 degrees apart.
    for (int id : {5101, 5102}) {
        Node r = group();
        for (int b = 1; b <= 3; ++b)
            r.add(sprite(b, 0, 0, "obstacle/blade_" + std::to_string(id) + ".png").anchor(0.5, 0).rotation(120.0 * (b - 1)));
        r.add(sprite(-1, 0, 0, "obstacle/blade_hub.png"));
        put(out, "winnower_" + std::to_string(id), r);
    }
}

}  // namespace assetgen
