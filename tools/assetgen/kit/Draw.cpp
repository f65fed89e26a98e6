/*
 * Drawing helpers on top of a Cairo context: one group builds a path, another fills and outlines
 * it, and the rest paint glows, highlights and text. A path function starts afresh and leaves its
 * shape as the current path, which the next fill call uses up, so the two go in pairs. Text uses
 * the font loaded by loadFontFace, kept in globals for the whole process, or a system font when
 * none is loaded.
 */
#include "Draw.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

namespace assetgen {

namespace {
FT_Library g_ft = nullptr;
FT_Face g_face = nullptr;
cairo_font_face_t* g_cairoFace = nullptr;
}  // namespace

// Once a font is loaded, later calls return true and keep it, whatever path they pass. The
// FreeType face is kept open because the Cairo face draws from it.
bool loadFontFace(const std::string& ttfPath) {
    if (g_cairoFace) return true;
    if (FT_Init_FreeType(&g_ft) != 0) return false;
    if (FT_New_Face(g_ft, ttfPath.c_str(), 0, &g_face) != 0) return false;
    g_cairoFace = cairo_ft_font_face_create_for_ft_face(g_face, 0);
    return g_cairoFace != nullptr;
}

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void circlePath(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    // Undoing the scale before any stroke keeps the outline equally wide all round; the path
    // itself keeps its stretched shape.
    cairo_restore(cr);
    cairo_close_path(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the corners to half the shorter side: for 40 x 10 a radius of 8 becomes 5, which
    // gives round ends. Cairo joins the four arcs with straight edges.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turnDeg) {
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner corners take turns, 180 / points degrees apart, so 36 for five points.
        // As y grows downwards, turnDeg = -90 puts the first tip at the top.
        double a = (turnDeg + 180.0 * i / points) * M_PI / 180.0;
        double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Pt>& pts) {
    cairo_new_path(cr);
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, pts[i].x, pts[i].y);
        else
            cairo_line_to(cr, pts[i].x, pts[i].y);
    }
    cairo_close_path(cr);
}

// Draws a smooth closed curve through all the points, a Catmull-Rom spline turned into Bézier
// pieces. Fewer than three points leave an empty path.
void blobPath(cairo_t* cr, const std::vector<Pt>& p) {
    cairo_new_path(cr);
    size_t n = p.size();
    if (n < 3) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    for (size_t i = 0; i < n; ++i) {
        // The indices wrap round, so the curve closes without a corner; adding n first keeps the
        // unsigned index from going below zero.
        const Pt& p0 = p[(i + n - 1) % n];
        const Pt& p1 = p[i];
        const Pt& p2 = p[(i + 1) % n];
        const Pt& p3 = p[(i + 2) % n];
        // Each control point lies a sixth of the way between the neighbours' positions: if p2 - p0
        // is (12, 6), the first one sits at p1 + (2, 1). Pieces that meet at a point share this
        // direction, which makes the joint smooth.
        cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                       p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
    }
    cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, const Rgba& top, const Rgba& bottom, double outline, const Rgba& ink) {
    double x1, y1, x2, y2;
    // The gradient runs over the height of the shape itself, so top and bottom colours land on its
    // edges whatever its size.
    cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y1, 0, y2);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, g);
    if (outline > 0) {
        // The path must survive the fill for the stroke. The stroke is centred on the edge, so
        // half of the outline covers the fill and half lies outside.
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    // The context holds its own reference to the pattern, so this drops just ours.
    cairo_pattern_destroy(g);
}

void fillFlat(cairo_t* cr, const Rgba& c) {
    setColor(cr, c);
    cairo_fill(cr);
}

void fillRadialOutlined(cairo_t* cr, double cx, double cy, double r, const Rgba& centre, const Rgba& edge,
                        double outline, const Rgba& ink) {
    // The bright centre sits 0.3 r up and to the left, as if lit from there. Parts of the path
    // beyond r take the edge colour.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, r * 0.05, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, centre.r, centre.g, centre.b, centre.a);
    cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, edge.a);
    cairo_set_source(cr, g);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_pattern_destroy(g);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    if (r <= 0) return;
    cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(g, 0, c.r, c.g, c.b, c.a);
    // The extra stop makes the light drop quickly and then trail off: at 35% of the radius, 45% of
    // the alpha is left.
    cairo_pattern_add_color_stop_rgba(g, 0.35, c.r, c.g, c.b, c.a * 0.45);
    cairo_pattern_add_color_stop_rgba(g, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, g);
    circlePath(cr, cx, cy, r);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, alpha);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
    // Set while the scale is active, so the round gradient stretches to the same ellipse as the
    // shape.
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

static void useFace(cairo_t* cr, double size) {
    if (g_cairoFace)
        cairo_set_font_face(cr, g_cairoFace);
    else
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
}

// Returns the advance, which is how far the pen moves, not the width of the ink; an outline is not
// counted. The save and restore keep the caller's font.
double textWidth(cairo_t* cr, const std::string& text, double size) {
    cairo_save(cr);
    useFace(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    cairo_restore(cr);
    return ext.x_advance;
}

// x is the left end, middle or right end according to align, and y is the baseline. A centred text
// 40 wide at x = 100 starts at 80. A current path set up by the caller is lost.
void drawText(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgba& fill,
              const Rgba& outline, double outlineWidth, Align align) {
    cairo_save(cr);
    useFace(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    double sx = x;
    if (align == Align::Centre) sx = x - ext.x_advance / 2;
    if (align == Align::Right) sx = x - ext.x_advance;
    cairo_new_path(cr);
    cairo_move_to(cr, sx, y);
    cairo_text_path(cr, text.c_str());
    if (outlineWidth > 0) {
        setColor(cr, outline);
        // The stroke is centred on the letter edge and the fill then covers its inner half, so
        // doubling the width leaves outlineWidth visible outside.
        cairo_set_line_width(cr, outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
    }
    // A soft top-to-bottom sheen keeps captions lively without a second colour.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.8, 0, y);
    Rgba top = fill.lighter(0.35);
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, fill.a);
    cairo_pattern_add_color_stop_rgba(g, 1, fill.r, fill.g, fill.b, fill.a);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace assetgen
