#pragma once
// The drawing kit every family shares: paths, outlined fills, gradients,
// glows and text, so that every picture of the game has the same outline
// weight and lighting.

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "Color.h"

namespace assetgen {

struct Pt {
    double x = 0, y = 0;
};

// The one outline of the game: dark ink, weight scaled with the picture.
inline const Rgba kInk = Rgba::hex(0x1d1530);

void setColor(cairo_t* cr, const Rgba& c);

// Paths (replace the current path).
void circlePath(cairo_t* cr, double cx, double cy, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg = -90);
void polygonPath(cairo_t* cr, const std::vector<Pt>& pts);
// A closed smooth curve through the points (Catmull-Rom turned to Béziers).
void blobPath(cairo_t* cr, const std::vector<Pt>& pts);

// Fills the current path with a vertical gradient top -> bottom, then
// strokes it with the ink outline; the path is consumed.
void fillOutlined(cairo_t* cr, const Rgba& top, const Rgba& bottom, double outline, const Rgba& ink = kInk);
void fillFlat(cairo_t* cr, const Rgba& c);
// Radial fill: centre colour to edge colour, then the outline.
void fillRadialOutlined(cairo_t* cr, double cx, double cy, double r, const Rgba& centre, const Rgba& edge,
                        double outline, const Rgba& ink = kInk);

// Soft light falling off from the centre (additive-looking glow).
void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c);
// The glossy highlight that makes a round shape read as lit from top-left.
void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.55);

enum class Align { Left, Centre, Right };
// Text in the game's face (DejaVu Sans Bold), baseline at y, with an outline.
void drawText(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgba& fill,
              const Rgba& outline, double outlineWidth, Align align = Align::Centre);
// Width of a text in the game's face at a size.
double textWidth(cairo_t* cr, const std::string& text, double size);
// Loads the font face once, before any thread draws.
bool loadFontFace(const std::string& ttfPath);

}  // namespace assetgen
