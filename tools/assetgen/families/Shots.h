#pragma once
// Shot shapes shared by the bullets and the effects: the heroine side's
// bright upward darts, and the opponents' round, dark-ringed danger orbs.

#include <cairo.h>

#include "../kit/Color.h"

namespace assetgen {

// A vertical energy dart pointing up, centred at (cx, cy).
void playerDart(cairo_t* cr, double cx, double cy, double w, double h, const Rgba& colour);
// A round enemy shot: dark ring, hot colour, white core; `spikes` > 0 adds points.
void dangerOrb(cairo_t* cr, double cx, double cy, double r, const Rgba& colour, int spikes = 0, double turn = 0);
// A flame pointing down (fire shots), centred at (cx, cy).
void flameDrop(cairo_t* cr, double cx, double cy, double w, double h, const Rgba& colour);
// A jagged lightning stroke from (x0, y0) to (x1, y1).
void lightningStroke(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& colour,
                     unsigned seed, int segments = 8, double jitter = 10);

}  // namespace assetgen
