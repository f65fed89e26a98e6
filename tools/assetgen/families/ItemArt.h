#pragma once
// Pictures of the pickups and the equipment, drawn at any size; the icons,
// the falling pickups and the lottery wheel all use them.

#include <cairo.h>

namespace assetgen {

// Item 6000..6013 centred at (cx, cy), fitting a square of `size`.
void drawItem(cairo_t* cr, int id, double cx, double cy, double size);
// Equipment 8001..8005 at tier 1..3 (bronze, silver, gold frame).
void drawEquipment(cairo_t* cr, int id, int tier, double cx, double cy, double size);
void drawCoin(cairo_t* cr, double cx, double cy, double r, double squash = 1.0);
void drawGem(cairo_t* cr, double cx, double cy, double r, unsigned colour);

}  // namespace assetgen
