// Layouts of the fight: the HUD, the tutorial overlay, the result, pause
// and revive screens.

#include <string>

#include "../kit/Layout.h"
#include "Families.h"

namespace assetgen {

using namespace ui;

namespace {

void put(Assets& out, const std::string& name, const Node& root) { out.file("ui/" + name + ".json", document(root)); }

// The pop-up card every result and pause screen sits on.
Node card(double y, bool tall) { return spriteFile(-1, 360, y, tall ? "bg/bg_1.png" : "bg/bg_2.png"); }

}  // namespace

void writeFightLayouts(Assets& out) {
    {  // HUD: progress and stars top-left, time top-right, buttons in the thumbs' reach
        Node r = root();
        r.add(sprite(-1, 360, 1225, "fight_layer/top_bar.png"));
        Node kills = panel(100, 16, 1196, 330, 40);
        kills.add(sprite(-1, 165, 20, "fight_layer/kill_frame.png"));
        kills.add(bar(1, 6, 20, "fight_layer/kill_bar.png", 0).anchor(0, 0.5));
        for (int i = 2; i <= 4; ++i) kills.add(sprite(i, 80.0 * (i - 1), 22, "fight_layer/dark_star.png").scale(0.7));
        r.add(kills);
        r.add(sprite(-1, 542, 1216, "fight_layer/time_frame.png"));
        Node time = bar(101, 376, 1216, "fight_layer/time_bar.png", 0).anchor(0, 0.5);
        time.add(sprite(100, 332, 6, "fight_layer/boss_head_4001.png").scale(0.55).hidden());
        time.add(sprite(101, 0, 6, "fight_layer/little_boss_icon.png").hidden());
        time.add(sprite(102, 0, 6, "fight_layer/time_marker.png"));
        r.add(time);
        r.add(sprite(-1, 50, 1150, "fight_layer/coin.png"));
        r.add(bmText(102, 78, 1150, "0").anchor(0, 0.5));
        r.add(button(103, 660, 1140, "fight_layer/pause_btn.png"));
        // The thumb controls keep to one row along the bottom edge (y 7..117),
        // below the heroine's default line (her figure spans about y 125..295
        // at y 200) and her pets (y 180): shield, skill, the energy bar behind
        // its clover, the rampage button. Each count plate rides on its
        // 110 x 110 button (under the count the HUD writes 32 px below the
        // button's centre), so hiding a button hides its plate.
        Node shield = button(104, 66, 62, "fight_layer/shield_btn.png");
        shield.add(sprite(-1, 54, 23, "fight_layer/count_bg.png"));
        r.add(shield);
        Node skill = button(105, 184, 62, "fight_layer/skill_btn.png");
        skill.add(sprite(-1, 54, 22, "fight_layer/count_bg.png"));
        r.add(skill);
        r.add(sprite(-1, 282, 52, "fight_layer/energy_icon.png"));
        r.add(sprite(-1, 438, 52, "fight_layer/energy_frame.png"));
        r.add(bar(109, 438, 52, "fight_layer/energy_bar.png", 0));
        r.add(button(106, 650, 62, "fight_layer/energy_btn.png"));
        put(out, "fight_menu_layer", r);
    }
    {  // tutorial talk boxes, each just under its talker (the heroine slides in to
       // (160, 850), the tutorial boss waits at (360, 980)) so the tail points at her
        Node r = root();
        Node heroine = sprite(100, 410, 660, "common/talk_box_up.png");
        heroine.add(text(100, 300, 84, "", 28, "4a2a6a", 520, 150, "left"));
        r.add(heroine);
        Node boss = sprite(101, 430, 700, "common/talk_box_up.png").hidden().scale(0.95);
        boss.add(text(100, 300, 84, "", 28, "8a1a2a", 520, 150, "left"));
        r.add(boss);
        put(out, "guide_layer", r);
    }
    {  // win: the stars come at (360, 980) and the light at (370, 850) from code
        Node r = root();
        r.add(card(560, true));
        r.add(sprite(-1, 360, 1150, "game_lose_layer/win_title.png"));
        // Three rows, each named on the left with what it brought on the
        // right: the coins, the diamonds (the badge when gear raised them) and
        // the diamond for the first clear with three stars (the star crossed
        // out when this run missed it).
        r.add(text(-1, 125, 700, "Coins", 28, "4a2a6a").anchor(0, 0.5));
        r.add(sprite(-1, 405, 700, "fight_layer/coin.png").scale(1.3));
        r.add(bmText(102, 450, 700, "0", "bmfont/gold_num.fnt").anchor(0, 0.5).hidden());
        r.add(text(-1, 125, 610, "Diamonds", 28, "4a2a6a").anchor(0, 0.5));
        r.add(sprite(-1, 405, 610, "fight_layer/diamond.png").scale(1.3));
        r.add(bmText(103, 450, 610, "+0").anchor(0, 0.5).hidden());
        r.add(text(-1, 125, 520, "3-star bonus", 28, "4a2a6a").anchor(0, 0.5));
        r.add(sprite(106, 405, 520, "game_lose_layer/reward_star.png"));
        r.add(bmText(104, 450, 520, "x0").anchor(0, 0.5).hidden());
        r.add(sprite(105, 585, 610, "common/bonus_badge.png").scale(0.8).hidden());
        r.add(button(100, 360, 300, "common/btn_green.png", "Next"));
        r.add(button(101, 612, 945, "common/btn_close.png").hidden());
        put(out, "game_win_layer", r);
    }
    {  // lose: anchored at its centre by the screen and popped in
        Node r = root();
        r.add(card(640, true));
        r.add(sprite(-1, 360, 980, "game_lose_layer/lose_title.png"));
        r.add(text(-1, 125, 760, "Coins", 28, "4a2a6a").anchor(0, 0.5));
        r.add(sprite(-1, 405, 760, "fight_layer/coin.png").scale(1.3));
        r.add(bmText(100, 450, 760, "0", "bmfont/gold_num.fnt").anchor(0, 0.5));
        r.add(text(-1, 125, 670, "Diamonds", 28, "4a2a6a").anchor(0, 0.5));
        r.add(sprite(-1, 405, 670, "fight_layer/diamond.png").scale(1.3));
        r.add(bmText(104, 450, 670, "+0").anchor(0, 0.5));
        r.add(sprite(105, 585, 670, "common/bonus_badge.png").scale(0.8).hidden());
        r.add(button(101, 612, 1025, "common/btn_close.png"));
        r.add(button(102, 220, 400, "common/btn_blue.png", "Map").scale(0.8));
        r.add(button(103, 500, 400, "common/btn_green.png", "Retry").scale(0.8));
        put(out, "game_lose_layer", r);
    }
    {
        Node r = root();
        r.add(card(640, false));
        r.add(text(-1, 360, 800, "Paused", 48, "4a2a6a"));
        r.add(button(104, 280, 690, "fight_layer/music_on.png"));
        r.add(button(102, 440, 690, "fight_layer/sound_on.png"));
        // Retry and Map stand clear of the card's lower edge.
        r.add(button(103, 360, 595, "common/btn_green.png", "Resume").scale(0.9));
        r.add(button(101, 250, 497, "common/btn_orange.png", "Retry").scale(0.7));
        r.add(button(100, 470, 497, "common/btn_blue.png", "Map").scale(0.7));
        put(out, "pause_layer", r);
    }
    {
        Node r = root();
        r.add(card(640, false));
        r.add(text(-1, 360, 810, "Revive?", 46, "4a2a6a"));
        r.add(sprite(104, 300, 720, "icon/item_drop_6004.png"));
        r.add(bmText(102, 380, 720, "(0)").anchor(0, 0.5));
        r.add(text(103, 360, 630, "", 26, "4a2a6a", 480, 90));
        r.add(button(100, 470, 500, "common/btn_green.png", "Revive").scale(0.7));
        r.add(button(101, 250, 500, "common/btn_grey.png", "Give up").scale(0.7));
        put(out, "relife_layer", r);
    }
}

}  // namespace assetgen
