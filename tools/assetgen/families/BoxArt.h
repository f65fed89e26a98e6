#pragma once
// The chapter chest and the gift box, drawn in parts so that their
// skeletons can open them: a body (shut, or open with its inside lit), a
// lid, the light that rises out and the treasure that jumps out. The map's
// small chests put the same parts together at a smaller scale, so the chest
// the player taps is the chest that opens.
//
// Every part has a canvas of its own; `kHinge` says where, in that canvas,
// the line where lid meets body lies (canvas pixels, y down), so a part is
// placed by lining its hinge up with the others'.

#include <cairo.h>

#include "../kit/Canvas.h"

namespace assetgen::boxart {

enum class Box { Chest, Gift };

struct Part {
    int w, h;
    double hingeY;  // canvas y of the front's top edge (bodies) or the lid's lower edge (lids)
};

// Chest: body 250 x 190, front face y 56..184; closed lid 262 x 140, its
// rim on the hinge and the hasp hanging over the body; the open lid's inside
// 270 x 140, seen tilted back, its lower edge on the body's back rim.
inline constexpr Part kChestBody{250, 190, 56};
inline constexpr Part kChestLid{262, 140, 104};
inline constexpr Part kChestLidOpen{270, 140, 130};
// Gift: body 230 x 190, front face y 56..184; lid with its bow 250 x 160,
// overhanging the box top by 8 px.
inline constexpr Part kGiftBody{230, 190, 56};
inline constexpr Part kGiftLid{250, 160, 146};
// How far above the front's top edge the back rim of an open body lies.
inline constexpr double kBackRim = 32;

Canvas body(Box box, bool open);
Canvas lid(Box box);
Canvas chestLidOpen();
// The column of light out of an open box (drawn additively), 230 x 320,
// its foot at the bottom edge.
Canvas lightBeam();
// A round white flash, 300 x 300.
Canvas flash();

// The map's chapter chest, 120 x 110: shut (not yet earned: a padlock on
// the hasp), ready (glowing, light leaking under the lid) or open.
enum class MapChest { Shut, Ready, Open };
Canvas mapChest(MapChest state);
// A whole gift box drawn at `scale` with its hinge line at (cx, hingeY) in
// `cr`'s space (the menu bar's button uses it).
void drawGift(cairo_t* cr, double cx, double hingeY, double scale);

}  // namespace assetgen::boxart
