/*
 * Draws projectile art on the caller's cairo context, layering each shape from back to front: a
 * soft halo or wide translucent stroke, then the coloured body, then a near-white core. The
 * functions share no state and don't call one another. Proportions follow from the size arguments,
 * with a minimum outline width on the filled bodies so that small shots keep a visible edge.
 */
#include "Shots.h"

#include <cmath>
#include <vector>

#include "../kit/Draw.h"
#include "../kit/Rng.h"

namespace assetgen {

void playerDart(cairo_t* cr, double cx, double cy, double w, double h, const Rgba& colour) {
    glow(cr, cx, cy, std::max(w, h) * 0.6, colour.withAlpha(0.55));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_curve_to(cr, cx + w / 2, cy - h * 0.15, cx + w / 2, cy + h * 0.3, cx, cy + h / 2);
    cairo_curve_to(cr, cx - w / 2, cy + h * 0.3, cx - w / 2, cy - h * 0.15, cx, cy - h / 2);
    cairo_close_path(cr);
    fillOutlined(cr, colour.lighter(0.5), colour, std::max(1.5, w * 0.08), colour.darker(0.45));
    ellipsePath(cr, cx, cy - h * 0.08, w * 0.2, h * 0.3);
    fillFlat(cr, Rgba{1, 1, 1, 0.95});
}

void dangerOrb(cairo_t* cr, double cx, double cy, double r, const Rgba& colour, int spikes, double turn) {
    glow(cr, cx, cy, r * 1.45, colour.withAlpha(0.5));
    if (spikes > 0) {
        // Goes under the disc: the star's inner radius 0.8 r lies within the disc's 0.85 r, so
        // just the points show past the rim.
        starPath(cr, cx, cy, r * 1.2, r * 0.8, spikes, turn);
        fillOutlined(cr, colour, colour.darker(0.35), std::max(2.0, r * 0.12), Rgba::hex(0x2a0610));
    }
    circlePath(cr, cx, cy, r * 0.85);
    fillRadialOutlined(cr, cx, cy, r, Rgba::hex(0xffffff), colour, std::max(2.0, r * 0.16), Rgba::hex(0x2a0610));
    circlePath(cr, cx, cy, r * 0.38);
    fillFlat(cr, Rgba{1, 1, 0.92, 0.95});
}

void flameDrop(cairo_t* cr, double cx, double cy, double w, double h, const Rgba& colour) {
    glow(cr, cx, cy + h * 0.15, std::max(w, h) * 0.6, colour.withAlpha(0.55));
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy - h / 2);
    cairo_curve_to(cr, cx + w * 0.2, cy - h * 0.2, cx + w / 2, cy + h * 0.05, cx + w / 2, cy + h * 0.22);
    // Cairo's angles grow from +x towards +y, which is down here, so 0 to M_PI runs round the
    // bottom from right to left and joins the two side curves.
    cairo_arc(cr, cx, cy + h * 0.22, w / 2, 0, M_PI);
    cairo_curve_to(cr, cx - w / 2, cy + h * 0.05, cx - w * 0.2, cy - h * 0.2, cx, cy - h / 2);
    cairo_close_path(cr);
    fillOutlined(cr, Rgba::hex(0xffe04a), colour, std::max(2.0, w * 0.1), Rgba::hex(0x3a0808));
    ellipsePath(cr, cx, cy + h * 0.22, w * 0.22, h * 0.16);
    fillFlat(cr, Rgba{1, 1, 0.9, 0.95});
}

void lightningStroke(cairo_t* cr, double x0, double y0, double x1, double y1, double width, const Rgba& colour,
                     unsigned seed, int segments, double jitter) {
    Rng rng(seed);
    std::vector<Pt> pts;
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // Unit normal of the line, so jitter moves points sideways only; a zero-length line gets a
    // zero normal instead of a division by zero.
    double nx = len > 0 ? -dy / len : 0, ny = len > 0 ? dx / len : 0;
    for (int i = 0; i <= segments; ++i) {
        double t = static_cast<double>(i) / segments;
        // The ends get no jitter, so the bolt meets its given points exactly.
        double off = (i == 0 || i == segments) ? 0 : rng.range(-jitter, jitter);
        pts.push_back({x0 + dx * t + nx * off, y0 + dy * t + ny * off});
    }
    for (int pass = 0; pass < 3; ++pass) {
        cairo_new_path(cr);
        for (size_t i = 0; i < pts.size(); ++i) {
            if (i == 0) cairo_move_to(cr, pts[i].x, pts[i].y); else cairo_line_to(cr, pts[i].x, pts[i].y);
        }
        // Later passes are narrower and lie on top: width 4 gives strokes of 12, 5.6 and 2.
        double widths[3] = {width * 3, width * 1.4, width * 0.5};
        Rgba colours[3] = {colour.withAlpha(0.3), colour, Rgba{1, 1, 1, 1}};
        setColor(cr, colours[pass]);
        cairo_set_line_width(cr, widths[pass]);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

}  // namespace assetgen
