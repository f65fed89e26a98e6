/*
 * Draws heroines, pets, enemies and bosses from vector shapes. An id selects a style (colours,
 * body shape, wing kind), and a builder turns it into a Figure: a list of parts, each with a
 * canvas size, a pivot, a joint position and a function that draws it, plus named points on some
 * figures. Nothing is painted while a figure is built; renderPart, renderPartScaled and drawFigure
 * call the stored functions later. Parts are painted in list order, so the wings, added first, lie
 * behind the body. y grows downwards, and joints and points are measured from the figure's centre.
 */
#include "Figures.h"

#include <cmath>

#include "../kit/Draw.h"
#include "Look.h"

namespace assetgen {

namespace {

// ---------------------------------------------------------------- faces

void cuteEyes(cairo_t* cr, double cx, double cy, double gap, double r, const Rgba& iris) {
    // Both eyes are drawn from the same offsets, not mirrored, so the highlights sit on the upper
    // left of each and the light seems to come from one side. The order ink, iris, highlights
    // matters, as each covers part of the one before.
    for (int s : {-1, 1}) {
        double x = cx + s * gap;
        ellipsePath(cr, x, cy, r * 0.8, r);
        fillFlat(cr, kInk);
        ellipsePath(cr, x, cy + r * 0.25, r * 0.55, r * 0.6);
        fillFlat(cr, iris);
        circlePath(cr, x - r * 0.28, cy - r * 0.4, r * 0.3);
        fillFlat(cr, look::white);
        circlePath(cr, x + r * 0.25, cy + r * 0.35, r * 0.14);
        fillFlat(cr, look::white.withAlpha(0.8));
    }
}

void blushes(cairo_t* cr, double cx, double cy, double gap, double r) {
    for (int s : {-1, 1}) {
        ellipsePath(cr, cx + s * gap, cy, r, r * 0.55);
        fillFlat(cr, look::blush.withAlpha(0.6));
    }
}

void smile(cairo_t* cr, double cx, double cy, double w) {
    cairo_new_path(cr);
    // With y pointing down, the angles from 0.2 to 0.8 pi run along the bottom of the circle,
    // which makes the mouth curve upwards at its ends. The lowest point is at cy + 0.2 w.
    cairo_arc(cr, cx, cy - w * 0.4, w * 0.6, M_PI * 0.2, M_PI * 0.8);
    setColor(cr, kInk);
    // The floor keeps small mouths readable: on a heroine's head w is about 5.9, so 0.22 w would
    // be 1.3 px and 1.5 is used instead.
    cairo_set_line_width(cr, std::max(1.5, w * 0.22));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Angry eyes: slanted brows over glowing slits; opponents always get these.
void angryEyes(cairo_t* cr, double cx, double cy, double gap, double r, int count, const Rgba& glowColour) {
    std::vector<double> xs;
    if (count == 1) xs = {cx};
    else if (count == 3) xs = {cx - gap, cx, cx + gap};
    else xs = {cx - gap, cx + gap};
    for (size_t i = 0; i < xs.size(); ++i) {
        double x = xs[i];
        // A single eye is drawn half as large again, since it has the face to itself.
        double rr = (count == 1) ? r * 1.5 : r;
        ellipsePath(cr, x, cy, rr, rr * 0.85);
        fillOutlined(cr, look::white, Rgba::hex(0xffe0c0), std::max(1.5, r * 0.3));
        // The coloured disc moves towards the nose on the outer eyes and stays centred on a single
        // one, which gives a pair of eyes a fixed, cross-eyed stare.
        circlePath(cr, x + (count == 1 ? 0 : (x < cx ? rr * 0.2 : -rr * 0.2)), cy + rr * 0.1, rr * 0.5);
        fillFlat(cr, glowColour);
        circlePath(cr, x + (x < cx ? rr * 0.2 : -rr * 0.2), cy + rr * 0.1, rr * 0.25);
        fillFlat(cr, kInk);
        // brow
        double dir = (count == 1) ? 0 : (x < cx ? 1 : (x > cx ? -1 : 0));
        cairo_new_path(cr);
        cairo_move_to(cr, x - rr * 1.1, cy - rr * 1.0 - dir * rr * 0.45);
        cairo_line_to(cr, x + rr * 1.1, cy - rr * 1.0 + dir * rr * 0.45);
        setColor(cr, kInk);
        cairo_set_line_width(cr, std::max(2.0, r * 0.45));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

void fangs(cairo_t* cr, double cx, double cy, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w, cy);
    // The upper lip is the straight closing line at cy. The curve below it reaches a depth of 0.45
    // w at the middle, three quarters of its control points' 0.6 w.
    cairo_curve_to(cr, cx - w * 0.5, cy + w * 0.6, cx + w * 0.5, cy + w * 0.6, cx + w, cy);
    cairo_close_path(cr);
    fillOutlined(cr, Rgba::hex(0x5a0f1f), Rgba::hex(0x2a0610), std::max(1.5, w * 0.15));
    for (int s : {-1, 1}) {
        // Each tooth hangs from the lip line down to 0.45 w. The mouth is only about 0.39 w deep
        // at that x, so the tips poke out slightly below it.
        polygonPath(cr, {{cx + s * w * 0.55, cy}, {cx + s * w * 0.25, cy}, {cx + s * w * 0.4, cy + w * 0.45}});
        fillFlat(cr, look::white);
    }
}

// ---------------------------------------------------------------- wings

void featherWing(cairo_t* cr, double w, double h, const Rgba& c, const Rgba& tip, bool left) {
    // Drawn with the joint at the inner edge, fanning outwards.
    cairo_save(cr);
    // All the wing shapes are laid out as the left wing, with the joint at the right-hand edge.
    // For the right wing this maps x to w - x, so a joint at w - 4 lands at 4, the pivot that
    // addWings gives that side.
    if (!left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    for (int i = 0; i < 4; ++i) {
        double t = i / 3.0;
        // The four feathers get shorter from 0.95 w to 0.77 w as their roots step down from 0.35 h
        // to 0.71 h. Each is painted over the one above it.
        double len = w * (0.95 - 0.18 * t);
        double y0 = h * (0.35 + 0.12 * i);
        std::vector<Pt> pts = {{w - 4, y0 - h * 0.08}, {w - len * 0.5, y0 - h * (0.32 - 0.06 * i)},
                               {w - len, y0 - h * (0.18 - 0.12 * i)}, {w - len * 0.75, y0 + h * 0.08},
                               {w - 6, y0 + h * 0.1}};
        blobPath(cr, pts);
        fillOutlined(cr, c.lighter(0.3), tip, std::max(2.0, w * 0.03));
    }
    cairo_restore(cr);
}

void butterflyWing(cairo_t* cr, double w, double h, const Rgba& c, const Rgba& spot, bool left) {
    cairo_save(cr);
    if (!left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // The large upper lobe is painted first and the lower one over it. Both start near x = w - 4,
    // close to the pivot, so the wing stays attached to the body when it turns.
    blobPath(cr, {{w - 4, h * 0.45}, {w * 0.45, h * 0.05}, {w * 0.05, h * 0.2}, {w * 0.2, h * 0.5}});
    fillOutlined(cr, c.lighter(0.35).withAlpha(0.95), c.withAlpha(0.95), std::max(2.0, w * 0.035));
    blobPath(cr, {{w - 4, h * 0.55}, {w * 0.3, h * 0.6}, {w * 0.22, h * 0.92}, {w * 0.65, h * 0.85}});
    fillOutlined(cr, c.withAlpha(0.95), c.darker(0.25).withAlpha(0.95), std::max(2.0, w * 0.035));
    circlePath(cr, w * 0.35, h * 0.3, w * 0.1);
    fillFlat(cr, spot);
    circlePath(cr, w * 0.45, h * 0.75, w * 0.07);
    fillFlat(cr, spot.withAlpha(0.8));
    cairo_restore(cr);
}

void crystalWing(cairo_t* cr, double w, double h, const Rgba& c, const Rgba& tip, bool left) {
    cairo_save(cr);
    if (!left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // The outline goes out to three sharp tips with notches between them, and starts and ends at x
    // = w - 3 to leave a straight edge at the joint.
    polygonPath(cr, {{w - 3, h * 0.42}, {w * 0.3, h * 0.02}, {w * 0.04, h * 0.34}, {w * 0.4, h * 0.5},
                     {w * 0.12, h * 0.8}, {w * 0.6, h * 0.72}, {w - 3, h * 0.6}});
    fillOutlined(cr, c.lighter(0.45).withAlpha(0.95), c.withAlpha(0.95), std::max(2.0, w * 0.03));
    // The sparkles sit on the three outer tips, pulled slightly inwards from the polygon's
    // corners.
    for (Pt p : {Pt{w * 0.3, h * 0.06}, Pt{w * 0.06, h * 0.34}, Pt{w * 0.14, h * 0.78}}) {
        starPath(cr, p.x, p.y, w * 0.08, w * 0.03, 4);
        fillFlat(cr, tip);
    }
    cairo_restore(cr);
}

void batWing(cairo_t* cr, double w, double h, const Rgba& c, bool left) {
    cairo_save(cr);
    if (!left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, w - 2, h * 0.4);
    cairo_line_to(cr, w * 0.55, h * 0.08);
    cairo_line_to(cr, w * 0.05, h * 0.25);
    // The first curve is the outer edge. The next three make the scalloped lower edge: their
    // control points lie higher than the points they join, so the skin arches up between the
    // finger tips.
    cairo_curve_to(cr, w * 0.15, h * 0.45, w * 0.12, h * 0.55, w * 0.08, h * 0.7);
    cairo_curve_to(cr, w * 0.25, h * 0.6, w * 0.3, h * 0.62, w * 0.35, h * 0.8);
    cairo_curve_to(cr, w * 0.45, h * 0.65, w * 0.55, h * 0.65, w * 0.62, h * 0.82);
    cairo_curve_to(cr, w * 0.7, h * 0.65, w * 0.85, h * 0.62, w - 2, h * 0.62);
    cairo_close_path(cr);
    fillOutlined(cr, c.lighter(0.15), c.darker(0.3), std::max(2.0, w * 0.035));
    cairo_restore(cr);
}

void bugWing(cairo_t* cr, double w, double h, const Rgba& c, bool left) {
    cairo_save(cr);
    if (!left) {
        cairo_translate(cr, w, 0);
        cairo_scale(cr, -1, 1);
    }
    // Two translucent ellipses, the upper one larger, let whatever lies behind the wing show
    // through. The upper one spans 0.02 w to 0.98 w, so it nearly fills the canvas width.
    ellipsePath(cr, w * 0.5, h * 0.35, w * 0.48, h * 0.22);
    cairo_save(cr);
    fillOutlined(cr, c.lighter(0.6).withAlpha(0.75), c.withAlpha(0.6), std::max(1.5, w * 0.03));
    cairo_restore(cr);
    ellipsePath(cr, w * 0.55, h * 0.65, w * 0.38, h * 0.16);
    fillOutlined(cr, c.lighter(0.6).withAlpha(0.7), c.withAlpha(0.55), std::max(1.5, w * 0.03));
    cairo_restore(cr);
}

// None is a real choice: addWings then adds no parts at all, so such a figure has neither "wing_l"
// nor "wing_r".
enum class WingKind { Feather, Butterfly, Crystal, Bat, Bug, None };

// c2 is the tip or spot colour and is used by the feather, butterfly and crystal wings; bat and
// bug wings take their shades from c alone. A new kind needs its own case here, as there is no
// default to fall back on.
void drawWing(cairo_t* cr, WingKind k, double w, double h, const Rgba& c, const Rgba& c2, bool left) {
    switch (k) {
        case WingKind::Feather: featherWing(cr, w, h, c, c2, left); break;
        case WingKind::Butterfly: butterflyWing(cr, w, h, c, c2, left); break;
        case WingKind::Crystal: crystalWing(cr, w, h, c, c2, left); break;
        case WingKind::Bat: batWing(cr, w, h, c, left); break;
        case WingKind::Bug: bugWing(cr, w, h, c, left); break;
        case WingKind::None: break;
    }
}

// Adds a mirrored pair hinged at (-jointX, jointY) and (jointX, jointY). It must run before the
// body is added, because list order is paint order and the wings belong behind.
void addWings(Figure& f, WingKind k, int w, int h, double jointX, double jointY, const Rgba& c, const Rgba& c2) {
    if (k == WingKind::None) return;
    // The pivot is 4 px in from the inner edge. For a heroine, w = 96 and jointX = 14: the pivot
    // is at 92, so the left wing covers x from -106 to -10, and the right wing covers 10 to 106.
    FigurePart l{"wing_l", w, h, w - 4.0, h * 0.45, -jointX, jointY,
                 [=](cairo_t* cr) { drawWing(cr, k, w, h, c, c2, true); }};
    FigurePart r{"wing_r", w, h, 4.0, h * 0.45, jointX, jointY,
                 [=](cairo_t* cr) { drawWing(cr, k, w, h, c, c2, false); }};
    f.parts.push_back(l);
    f.parts.push_back(r);
}

// ---------------------------------------------------------------- heroines

struct HeroineStyle {
    // hair and dress each have a deeper partner that shades the same piece. The styles are filled
    // by position, so a field inserted here shifts the values after it in heroineStyle.
    Rgba hair, hairDeep, dress, dressDeep, eyes, wing, wingTip;
    WingKind wings;
    int hairStyle;  // 0 twin tails + tiara, 1 bob + flower, 2 long + star hat
};

// Ids other than 1002 and 1003 take the default: golden hair, pink dress and feather wings. An
// unknown id therefore yields a complete figure and no error.
HeroineStyle heroineStyle(int id) {
    switch (id) {
        case 1002:
            return {Rgba::hex(0x59c8ff), Rgba::hex(0x2476d8), Rgba::hex(0x2fd6b5), Rgba::hex(0x128a86),
                    Rgba::hex(0x1d7fe0), Rgba::hex(0x7ff3ff), Rgba::hex(0xfff27a), WingKind::Butterfly, 1};
        case 1003:
            return {Rgba::hex(0xe6d2ff), Rgba::hex(0x9b78e8), Rgba::hex(0x8b55e6), Rgba::hex(0x4f2aa8),
                    Rgba::hex(0x9b3fe0), Rgba::hex(0xc9a6ff), Rgba::hex(0xfff6a0), WingKind::Crystal, 2};
        default:
            return {Rgba::hex(0xffd65c), Rgba::hex(0xe0921c), Rgba::hex(0xff7fb0), Rgba::hex(0xd13f7f),
                    Rgba::hex(0xe0527f), Rgba::hex(0xffffff), Rgba::hex(0xd6ecff), WingKind::Feather, 0};
    }
}

void heroineBody(cairo_t* cr, const HeroineStyle& s, double w, double h) {
    // Dress: a bell that flares at the hem, with a white collar and sash.
    double cx = w / 2;
    cairo_new_path(cr);
    // The outline is symmetric about cx and goes from the neckline down the right side, along the
    // hem and back up the left. At 96 px the neckline is at y = 7.7, close to the pivot at y = 8
    // that heroineFigure sets.
    cairo_move_to(cr, cx - w * 0.16, h * 0.08);
    cairo_line_to(cr, cx + w * 0.16, h * 0.08);
    cairo_curve_to(cr, cx + w * 0.22, h * 0.45, cx + w * 0.46, h * 0.7, cx + w * 0.46, h * 0.88);
    cairo_curve_to(cr, cx + w * 0.2, h * 0.98, cx - w * 0.2, h * 0.98, cx - w * 0.46, h * 0.88);
    cairo_curve_to(cr, cx - w * 0.46, h * 0.7, cx - w * 0.22, h * 0.45, cx - w * 0.16, h * 0.08);
    cairo_close_path(cr);
    fillOutlined(cr, s.dress.lighter(0.25), s.dressDeep, 3);
    // hem frill
    for (int i = 0; i < 5; ++i) {
        // Five dots 0.18 w apart cover -0.36 w to 0.36 w, centred under the dress. Their count,
        // start and step belong together.
        double x = cx - w * 0.36 + i * w * 0.18;
        circlePath(cr, x, h * 0.9, w * 0.07);
        fillFlat(cr, look::white.withAlpha(0.85));
    }
    roundRectPath(cr, cx - w * 0.2, h * 0.36, w * 0.4, h * 0.08, 3);
    fillFlat(cr, look::white.withAlpha(0.9));
    // arms held forward
    for (int sd : {-1, 1}) {
        ellipsePath(cr, cx + sd * w * 0.26, h * 0.32, w * 0.08, h * 0.16);
        fillOutlined(cr, look::skin, look::skin.darker(0.08), 2.5);
    }
    // The collar comes after the dress and the arms so that it lies over the neckline and the tops
    // of the shoulders.
    ellipsePath(cr, cx, h * 0.12, w * 0.17, h * 0.06);
    fillOutlined(cr, look::white, Rgba::hex(0xdde6ff), 2.5);
    shine(cr, cx - w * 0.12, h * 0.55, w * 0.1, h * 0.18, 0.35);
}

void heroineHead(cairo_t* cr, const HeroineStyle& s, double w, double h) {
    // At 110 px this gives cx = 55, cy = 60.5 and r = 33. The rest of the head is measured in r
    // from this centre, so the face scales as one piece.
    double cx = w / 2, cy = h * 0.55, r = w * 0.3;
    // hair behind
    if (s.hairStyle == 0) {
        for (int sd : {-1, 1}) {
            blobPath(cr, {{cx + sd * r * 0.9, cy - r * 0.3}, {cx + sd * r * 1.65, cy + r * 0.1},
                          {cx + sd * r * 1.45, cy + r * 1.15}, {cx + sd * r * 1.05, cy + r * 0.5}});
            fillOutlined(cr, s.hair, s.hairDeep, 3);
        }
    } else if (s.hairStyle == 2) {
        blobPath(cr, {{cx - r * 1.15, cy - r * 0.2}, {cx, cy - r * 1.2}, {cx + r * 1.15, cy - r * 0.2},
                      {cx + r * 1.25, cy + r * 1.2}, {cx, cy + r * 1.0}, {cx - r * 1.25, cy + r * 1.2}});
        fillOutlined(cr, s.hair, s.hairDeep, 3);
    }
    // face
    circlePath(cr, cx, cy, r);
    fillOutlined(cr, look::skin.lighter(0.3), look::skin, 3);
    // fringe
    cairo_new_path(cr);
    // The fringe starts and ends 1.08 r from the centre, a little wider than the face, so it
    // covers the face's edge at the temples. Two curves lead back across the forehead and form the
    // uneven lower edge.
    cairo_move_to(cr, cx - r * 1.08, cy + r * 0.15);
    cairo_curve_to(cr, cx - r * 1.2, cy - r * 1.3, cx + r * 1.2, cy - r * 1.3, cx + r * 1.08, cy + r * 0.15);
    cairo_curve_to(cr, cx + r * 0.7, cy - r * 0.35, cx + r * 0.35, cy - r * 0.15, cx + r * 0.1, cy - r * 0.5);
    cairo_curve_to(cr, cx - r * 0.2, cy - r * 0.1, cx - r * 0.6, cy - r * 0.3, cx - r * 1.08, cy + r * 0.15);
    cairo_close_path(cr);
    fillOutlined(cr, s.hair.lighter(0.2), s.hair, 3);
    shine(cr, cx - r * 0.35, cy - r * 0.75, r * 0.35, r * 0.15, 0.6);
    cuteEyes(cr, cx, cy + r * 0.2, r * 0.42, r * 0.22, s.eyes);
    blushes(cr, cx, cy + r * 0.55, r * 0.62, r * 0.16);
    smile(cr, cx, cy + r * 0.78, r * 0.18);
    // ornament
    if (s.hairStyle == 0) {
        polygonPath(cr, {{cx - r * 0.5, cy - r * 0.85}, {cx - r * 0.35, cy - r * 1.35}, {cx - r * 0.12, cy - r * 1.0},
                         {cx, cy - r * 1.5}, {cx + r * 0.12, cy - r * 1.0}, {cx + r * 0.35, cy - r * 1.35},
                         {cx + r * 0.5, cy - r * 0.85}});
        fillOutlined(cr, look::gold.lighter(0.3), look::goldDeep, 2.5);
        circlePath(cr, cx, cy - r * 1.05, r * 0.1);
        fillFlat(cr, Rgba::hex(0xff4f8b));
    } else if (s.hairStyle == 1) {
        for (int i = 0; i < 5; ++i) {
            // Five petals 72 degrees apart, the first pointing straight up because of the - M_PI /
            // 2. The flower sits at the upper right of the head, and its centre is painted last to
            // cover where the petals meet.
            double a = i * 2 * M_PI / 5 - M_PI / 2;
            circlePath(cr, cx + r * 0.8 + std::cos(a) * r * 0.2, cy - r * 0.75 + std::sin(a) * r * 0.2, r * 0.16);
            fillOutlined(cr, Rgba::hex(0xfff6a0), Rgba::hex(0xffd34d), 2);
        }
        circlePath(cr, cx + r * 0.8, cy - r * 0.75, r * 0.1);
        fillFlat(cr, Rgba::hex(0xff8a1f));
    } else {
        // Any style other than 0 and 1 gets the hat here, while the long hair behind the face is
        // drawn for style 2 alone.
        polygonPath(cr, {{cx - r * 1.3, cy - r * 0.7}, {cx + r * 1.3, cy - r * 0.7}, {cx + r * 0.5, cy - r * 0.95},
                         {cx + r * 0.2, cy - r * 2.0}, {cx - r * 0.5, cy - r * 0.95}});
        fillOutlined(cr, s.dress.lighter(0.2), s.dressDeep, 3);
        starPath(cr, cx + r * 0.2, cy - r * 2.0, r * 0.28, r * 0.12, 5);
        fillOutlined(cr, look::gold.lighter(0.3), look::goldDeep, 2);
    }
}

// ---------------------------------------------------------------- pets

struct PetStyle {
    // wing and wing2 are passed on to addWings as the main and the second wing colour. The styles
    // in petStyle are filled by position, so the order of these fields counts.
    Rgba body, deep, belly, eyes;
    WingKind wings;
    Rgba wing, wing2;
};

// The default serves 2005 and any unknown id. petBody tests the id again for its shapes, so a new
// pet needs entries in both places.
PetStyle petStyle(int id) {
    switch (id) {
        case 2001: return {Rgba::hex(0xffe14d), Rgba::hex(0xf0a81c), Rgba::hex(0xfff7c9), Rgba::hex(0x3a2a10), WingKind::Feather, Rgba::hex(0xfff27a), Rgba::hex(0xffc34d)};
        case 2002: return {Rgba::hex(0xbfeaff), Rgba::hex(0x5fb0e8), Rgba::hex(0xffffff), Rgba::hex(0x1a4f8a), WingKind::Crystal, Rgba::hex(0x9fe8ff), Rgba::hex(0xffffff)};
        case 2003: return {Rgba::hex(0xff6a5a), Rgba::hex(0xc0302a), Rgba::hex(0xffd0b0), Rgba::hex(0x3a1010), WingKind::Feather, Rgba::hex(0xffb0a0), Rgba::hex(0xff7a5a)};
        case 2004: return {Rgba::hex(0x7be36a), Rgba::hex(0x2f9a4a), Rgba::hex(0xe8ffd0), Rgba::hex(0x10381a), WingKind::Bug, Rgba::hex(0xc8ffe8), Rgba::hex(0x7be36a)};
        default: return {Rgba::hex(0xd59bff), Rgba::hex(0x8a4fd0), Rgba::hex(0xf6e6ff), Rgba::hex(0x3a1a5a), WingKind::Butterfly, Rgba::hex(0xffb0f0), Rgba::hex(0xfff6a0)};
    }
}

void petBody(cairo_t* cr, int id, const PetStyle& s, double w, double h) {
    // With a 110 px canvas the centre is (55, 60.5) and r is 39.6, so the pivot (55, 60) in
    // petFigure is practically the middle of the body.
    double cx = w / 2, cy = h * 0.55, r = w * 0.36;
    // ears / crest per kind
    if (id == 2001) {  // lightning fox: pointed ears and a bolt tail
        for (int sd : {-1, 1}) {
            polygonPath(cr, {{cx + sd * r * 0.35, cy - r * 0.7}, {cx + sd * r * 0.95, cy - r * 1.45}, {cx + sd * r * 0.95, cy - r * 0.35}});
            fillOutlined(cr, s.body, s.deep, 3);
        }
        polygonPath(cr, {{cx + r * 0.8, cy + r * 0.3}, {cx + r * 1.35, cy - r * 0.1}, {cx + r * 1.15, cy + r * 0.25},
                         {cx + r * 1.45, cy + r * 0.2}, {cx + r * 0.95, cy + r * 0.75}});
        fillOutlined(cr, look::gold.lighter(0.4), look::goldDeep, 2.5);
    } else if (id == 2002) {  // snow seal with an ice crystal
        starPath(cr, cx, cy - r * 1.05, r * 0.42, r * 0.16, 6);
        fillOutlined(cr, Rgba::hex(0xe8fbff), Rgba::hex(0x7fd8ff), 2.5);
    } else if (id == 2003) {  // bomb bird with a lit fuse
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - r * 0.9);
        cairo_curve_to(cr, cx + r * 0.1, cy - r * 1.3, cx + r * 0.45, cy - r * 1.2, cx + r * 0.5, cy - r * 1.45);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        // The fuse ends at this same point, and the glow and the spark are centred on it; move all
        // three together.
        glow(cr, cx + r * 0.5, cy - r * 1.45, r * 0.45, Rgba::hex(0xffe080, 0.9));
        starPath(cr, cx + r * 0.5, cy - r * 1.45, r * 0.22, r * 0.09, 6);
        fillFlat(cr, Rgba::hex(0xfff6c0));
    } else if (id == 2004) {  // rocket frog with a little antenna
        for (int sd : {-1, 1}) {
            circlePath(cr, cx + sd * r * 0.5, cy - r * 0.75, r * 0.32);
            fillOutlined(cr, s.body, s.deep, 3);
        }
    } else {  // mimic: a swirl-tipped ghost tail
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.2, cy - r * 0.9);
        cairo_curve_to(cr, cx - r * 0.1, cy - r * 1.6, cx + r * 0.7, cy - r * 1.5, cx + r * 0.45, cy - r * 1.1);
        setColor(cr, s.deep);
        cairo_set_line_width(cr, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        circlePath(cr, cx + r * 0.45, cy - r * 1.1, r * 0.14);
        fillFlat(cr, look::gold);
    }
    // The ghost shape is for 2005 alone. Other ids get the ellipse with a belly patch, even those
    // that took the swirl in the last branch above.
    if (id == 2005) {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r, cy);
        // With y pointing down, the arc from pi to 2 pi passes over the top of the body, from the
        // left side to the right.
        cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
        cairo_line_to(cr, cx + r, cy + r * 0.9);
        for (int i = 0; i < 4; ++i) {
            // Four waves of 0.5 r each lead back across the full 2 r, so the last one ends exactly
            // under the left side and closing the path draws a straight edge up. The control
            // points lie above the ends, so the hem arches upwards.
            double x0 = cx + r - i * r * 0.5;
            cairo_curve_to(cr, x0 - r * 0.1, cy + r * 0.6, x0 - r * 0.4, cy + r * 0.6, x0 - r * 0.5, cy + r * 0.9);
        }
        cairo_close_path(cr);
        fillOutlined(cr, s.body.lighter(0.25), s.deep, 3);
    } else {
        ellipsePath(cr, cx, cy, r, r * 0.92);
        fillOutlined(cr, s.body.lighter(0.25), s.deep, 3);
        ellipsePath(cr, cx, cy + r * 0.35, r * 0.6, r * 0.45);
        fillFlat(cr, s.belly.withAlpha(0.9));
    }
    shine(cr, cx - r * 0.4, cy - r * 0.45, r * 0.35, r * 0.22, 0.6);
    cuteEyes(cr, cx, cy - r * 0.05, r * 0.38, r * 0.2, s.eyes);
    blushes(cr, cx, cy + r * 0.25, r * 0.62, r * 0.14);
    // The bomb bird gets a beak in place of the mouth. It is drawn after the cheeks, as are the
    // smiles of the others.
    if (id == 2003) {
        polygonPath(cr, {{cx - r * 0.18, cy + r * 0.2}, {cx + r * 0.18, cy + r * 0.2}, {cx, cy + r * 0.45}});
        fillOutlined(cr, look::gold, look::goldDeep, 2);
    } else {
        smile(cr, cx, cy + r * 0.35, r * 0.16);
    }
}

// ---------------------------------------------------------------- opponents

struct CreatureStyle {
    // body and deep are the light centre and dark rim of the body's gradient. belly fills the
    // patch, which shapes 5 and 6 don't have, and eye is the colour inside the whites.
    Rgba body, deep, belly, eye;
    int shape;   // 0 round, 1 tall egg, 2 wide, 3 spiky, 4 diamond, 5 jelly, 6 beetle
    WingKind wings;
    Rgba wing;
    // Zero is used as well, by 3019: creatureBody then draws cracks in place of a face.
    int eyes;    // 1..3
    bool horns, fangsOn, crown, armour;
};

// The last four flags are horns, fangs, crown and armour, in that order. Ids from 3101 to 3108 all
// wear the crown and no id from 3001 to 3019 does. Where the wings are None, the empty wing colour
// is never read, because addWings returns first. Unknown ids give a grey, round, two-eyed
// creature.
CreatureStyle creatureStyle(int id) {
    // Nineteen enemy looks and eight little bosses: warm or poisonous hues,
    // angry eyes, and shapes that never match the round, smiling pets.
    switch (id) {
        // The first enemy the player meets flies over green meadows: warm
        // red-orange with bat wings, so it stands out from the grass.
        case 3001: return {Rgba::hex(0xff7a4a), Rgba::hex(0xa0301a), Rgba::hex(0xffd0a0), Rgba::hex(0xfff27a), 0, WingKind::Bat, Rgba::hex(0xc0402a), 2, false, true, false, false};
        case 3002: return {Rgba::hex(0x8a5ad8), Rgba::hex(0x4a2a8a), Rgba::hex(0xc8a8ff), Rgba::hex(0xffd34d), 0, WingKind::Bat, Rgba::hex(0x6a3ab8), 2, false, true, false, false};
        case 3003: return {Rgba::hex(0xff7a4a), Rgba::hex(0xb03a1a), Rgba::hex(0xffd0a0), Rgba::hex(0xfff27a), 3, WingKind::None, {}, 1, false, true, false, false};
        case 3004: return {Rgba::hex(0xffc21f), Rgba::hex(0x9a5a0a), Rgba::hex(0x3a2a10), Rgba::hex(0xff3b30), 1, WingKind::Bug, Rgba::hex(0xd8f0ff), 2, false, false, false, false};
        case 3005: return {Rgba::hex(0x4fc0c0), Rgba::hex(0x1f6a7a), Rgba::hex(0xb0f0e8), Rgba::hex(0xff3fa4), 5, WingKind::None, {}, 3, false, false, false, false};
        case 3006: return {Rgba::hex(0xd84a6a), Rgba::hex(0x7a1a3a), Rgba::hex(0xffb0c0), Rgba::hex(0xfff27a), 2, WingKind::Bat, Rgba::hex(0x9a2a4a), 2, true, true, false, false};
        case 3007: return {Rgba::hex(0x6a7ae0), Rgba::hex(0x2a3a8a), Rgba::hex(0xc0c8ff), Rgba::hex(0xff8a1f), 4, WingKind::None, {}, 1, false, false, false, true};
        case 3008: return {Rgba::hex(0xa0d83a), Rgba::hex(0x4a7a10), Rgba::hex(0xe8ffb0), Rgba::hex(0xff3b30), 6, WingKind::Bug, Rgba::hex(0xe0ffd0), 2, true, false, false, false};
        case 3009: return {Rgba::hex(0xff8ad0), Rgba::hex(0xa02a7a), Rgba::hex(0xffe0f4), Rgba::hex(0x6a0a2a), 1, WingKind::Bat, Rgba::hex(0xc04a9a), 1, true, true, false, false};
        case 3010: return {Rgba::hex(0x3ad0a0), Rgba::hex(0x0a6a5a), Rgba::hex(0xc0ffe8), Rgba::hex(0xff3b30), 3, WingKind::None, {}, 2, false, true, false, false};
        case 3011: return {Rgba::hex(0x9a4ae0), Rgba::hex(0x4a1a8a), Rgba::hex(0xe0c0ff), Rgba::hex(0x7fffff), 0, WingKind::Butterfly, Rgba::hex(0xff5ab0), 3, true, false, false, false};
        case 3012: return {Rgba::hex(0x7a8a9a), Rgba::hex(0x3a4a5a), Rgba::hex(0xc8d0d8), Rgba::hex(0xff3b30), 2, WingKind::Bug, Rgba::hex(0xd0e0ff), 1, false, false, false, true};
        case 3013: return {Rgba::hex(0xffa64a), Rgba::hex(0xa0501a), Rgba::hex(0xffe0b0), Rgba::hex(0x3a1a5a), 0, WingKind::Feather, Rgba::hex(0xffd0a0), 2, true, true, false, false};
        case 3014: return {Rgba::hex(0x5a5a6a), Rgba::hex(0x2a2a3a), Rgba::hex(0xff3b30), Rgba::hex(0xfff27a), 0, WingKind::None, {}, 1, false, false, false, true};
        case 3015: return {Rgba::hex(0xe04a4a), Rgba::hex(0x8a1010), Rgba::hex(0xffc0a0), Rgba::hex(0xfff27a), 6, WingKind::Bug, Rgba::hex(0xffe0d0), 2, true, false, false, true};
        case 3016: return {Rgba::hex(0x4a9ae0), Rgba::hex(0x1a4a8a), Rgba::hex(0xc0e0ff), Rgba::hex(0xff8a1f), 4, WingKind::Bat, Rgba::hex(0x2a6ab0), 2, true, true, false, false};
        case 3017: return {Rgba::hex(0xc0a04a), Rgba::hex(0x6a501a), Rgba::hex(0xfff0c0), Rgba::hex(0xff3b30), 3, WingKind::Bat, Rgba::hex(0x8a6a2a), 3, true, true, false, false};
        case 3018: return {Rgba::hex(0x6ac04a), Rgba::hex(0x2a6a1a), Rgba::hex(0xe0ffc0), Rgba::hex(0xff3fa4), 6, WingKind::None, {}, 1, false, false, false, true};
        case 3019: return {Rgba::hex(0x8a7a6a), Rgba::hex(0x4a3a2a), Rgba::hex(0xb0a090), Rgba::hex(0xff6a1f), 3, WingKind::None, {}, 0, false, false, false, false};
        case 3101: return {Rgba::hex(0xe05a3a), Rgba::hex(0x7a1a10), Rgba::hex(0xffd0a0), Rgba::hex(0xfff27a), 0, WingKind::Bat, Rgba::hex(0xa02a1a), 2, true, true, true, false};
        case 3102: return {Rgba::hex(0x5ad0e0), Rgba::hex(0x1a6a8a), Rgba::hex(0xd0f8ff), Rgba::hex(0xff3b30), 5, WingKind::None, {}, 3, false, false, true, false};
        case 3103: return {Rgba::hex(0xb05ae0), Rgba::hex(0x5a1a8a), Rgba::hex(0xf0d0ff), Rgba::hex(0xfff27a), 4, WingKind::Butterfly, Rgba::hex(0xff7ad0), 2, true, false, true, false};
        case 3104: return {Rgba::hex(0x8ac03a), Rgba::hex(0x3a6a10), Rgba::hex(0xe8ffc0), Rgba::hex(0xff3b30), 6, WingKind::Bug, Rgba::hex(0xe0ffd0), 2, true, true, true, true};
        case 3105: return {Rgba::hex(0xffb03a), Rgba::hex(0xa0601a), Rgba::hex(0xfff0c0), Rgba::hex(0x6a0a2a), 3, WingKind::Feather, Rgba::hex(0xffe0a0), 3, true, true, true, false};
        case 3106: return {Rgba::hex(0x4a6ae0), Rgba::hex(0x1a2a8a), Rgba::hex(0xc0d0ff), Rgba::hex(0xff8a1f), 2, WingKind::Bat, Rgba::hex(0x2a3ab0), 1, true, true, true, true};
        case 3107: return {Rgba::hex(0xff5a8a), Rgba::hex(0x8a1a3a), Rgba::hex(0xffd0e0), Rgba::hex(0xfff27a), 1, WingKind::Butterfly, Rgba::hex(0xffa0c0), 2, false, true, true, false};
        case 3108: return {Rgba::hex(0x3ac0a0), Rgba::hex(0x0a5a4a), Rgba::hex(0xd0fff0), Rgba::hex(0xff3fa4), 0, WingKind::Bat, Rgba::hex(0x1a8a7a), 3, true, true, true, true};
        default: return {Rgba::hex(0xa0a0a0), Rgba::hex(0x505050), Rgba::hex(0xe0e0e0), Rgba::hex(0xff3b30), 0, WingKind::None, {}, 2, false, false, false, false};
    }
}

void creatureBody(cairo_t* cr, const CreatureStyle& s, double w, double h) {
    // The half-width of a square canvas is 1.25 r, which leaves room around the body for horns,
    // crown and outline. r is 44 for an enemy, 68 for a little boss and 96 for a boss.
    double cx = w / 2, cy = h / 2, r = std::min(w, h) * 0.4;
    // Outlines grow with the body but never get thinner than 2.5 px: about 3.1 at r = 44 and 6.7
    // at r = 96.
    double line = std::max(2.5, r * 0.07);
    // Horns come before the body, so its fill covers their roots.
    if (s.horns)
        for (int sd : {-1, 1}) {
            polygonPath(cr, {{cx + sd * r * 0.3, cy - r * 0.7}, {cx + sd * r * 0.85, cy - r * 1.25}, {cx + sd * r * 0.7, cy - r * 0.45}});
            fillOutlined(cr, Rgba::hex(0xfff0d0), Rgba::hex(0xc0a080), line);
        }
    // Each case leaves one finished path and paints nothing; the single fill after the switch
    // colours whichever shape was built. A new case must leave its path current in the same way.
    // Shape 0 and unknown values become a circle.
    switch (s.shape) {
        case 1: ellipsePath(cr, cx, cy, r * 0.78, r); break;
        case 2: ellipsePath(cr, cx, cy, r, r * 0.72); break;
        case 3: {
            std::vector<Pt> pts;
            // Sixteen corners 22.5 degrees apart alternate between 1.02 r and 0.82 r, which makes
            // eight blunt spikes.
            for (int i = 0; i < 16; ++i) {
                double a = i * M_PI / 8;
                double rr = (i % 2) ? r * 0.82 : r * 1.02;
                pts.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
            }
            polygonPath(cr, pts);
            break;
        }
        case 4: polygonPath(cr, {{cx, cy - r}, {cx + r * 0.95, cy - r * 0.1}, {cx + r * 0.4, cy + r}, {cx - r * 0.4, cy + r}, {cx - r * 0.95, cy - r * 0.1}}); break;
        case 5: {
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r, M_PI, 2 * M_PI);
            cairo_line_to(cr, cx + r, cy + r * 0.55);
            // Five lobes of 0.4 r each add up to the full width of 2 r, so the hem ends under the
            // left side. Here the control points lie below the ends, so the lobes hang down.
            for (int i = 0; i < 5; ++i) {
                double x0 = cx + r - i * r * 0.4;
                cairo_curve_to(cr, x0 - r * 0.05, cy + r * 0.95, x0 - r * 0.35, cy + r * 0.95, x0 - r * 0.4, cy + r * 0.55);
            }
            cairo_close_path(cr);
            break;
        }
        case 6: {
            ellipsePath(cr, cx, cy + r * 0.05, r * 0.85, r * 0.95);
            break;
        }
        default: circlePath(cr, cx, cy, r); break;
    }
    // The gradient reaches 1.1 r, a little past a round body, so the darkest tone is not quite
    // reached at its edge.
    fillRadialOutlined(cr, cx, cy, r * 1.1, s.body.lighter(0.3), s.deep, line);
    if (s.shape == 6) {  // beetle shell seam
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy - r * 0.55);
        cairo_line_to(cr, cx, cy + r * 0.95);
        setColor(cr, kInk);
        cairo_set_line_width(cr, line);
        cairo_stroke(cr);
    } else if (s.shape != 5) {
        ellipsePath(cr, cx, cy + r * 0.45, r * 0.55, r * 0.35);
        fillFlat(cr, s.belly.withAlpha(0.85));
    }
    if (s.armour) {
        // The plate spans from cy - 0.6 r to cy - 0.3 r and the rivets sit on its middle line at
        // cy - 0.45 r. Eyes and brows are painted later and lie over its lower part.
        roundRectPath(cr, cx - r * 0.75, cy - r * 0.6, r * 1.5, r * 0.3, r * 0.12);
        fillOutlined(cr, Rgba::hex(0xd0d8e8), Rgba::hex(0x7a8498), line * 0.8);
        for (int i = -1; i <= 1; ++i) {
            circlePath(cr, cx + i * r * 0.5, cy - r * 0.45, r * 0.06);
            fillFlat(cr, Rgba::hex(0x4a5468));
        }
    }
    shine(cr, cx - r * 0.4, cy - r * 0.45, r * 0.3, r * 0.2, 0.5);
    // The test also keeps zero from reaching angryEyes, which would draw a pair of eyes for it.
    if (s.eyes > 0) angryEyes(cr, cx, cy - r * 0.05, r * 0.38, r * 0.2, s.eyes, s.eye);
    if (s.eyes == 0) {  // a rock: cracks, no face
        cairo_new_path(cr);
        cairo_move_to(cr, cx - r * 0.5, cy - r * 0.3);
        cairo_line_to(cr, cx - r * 0.1, cy);
        cairo_line_to(cr, cx - r * 0.3, cy + r * 0.4);
        // This second move_to starts a separate crack in the same path, so a single stroke draws
        // both.
        cairo_move_to(cr, cx + r * 0.2, cy - r * 0.6);
        cairo_line_to(cr, cx + r * 0.4, cy - r * 0.1);
        setColor(cr, kInk.withAlpha(0.7));
        cairo_set_line_width(cr, line * 0.8);
        cairo_stroke(cr);
    }
    // The mouth comes after the belly patch, which it overlaps.
    if (s.fangsOn) fangs(cr, cx, cy + r * 0.35, r * 0.32);
    if (s.crown) {
        // The crown's middle height is just below the top of a round body, so its lower part
        // covers the forehead. The jewel sits on the band at top + 0.05 r.
        double top = cy - r * 0.95;
        polygonPath(cr, {{cx - r * 0.5, top + r * 0.25}, {cx - r * 0.55, top - r * 0.25}, {cx - r * 0.25, top},
                         {cx, top - r * 0.35}, {cx + r * 0.25, top}, {cx + r * 0.55, top - r * 0.25}, {cx + r * 0.5, top + r * 0.25}});
        fillOutlined(cr, Rgba::hex(0xffe07a), Rgba::hex(0xc08a1a), line * 0.8);
        circlePath(cr, cx, top + r * 0.05, r * 0.08);
        fillFlat(cr, look::danger);
    }
}

}  // namespace

// ---------------------------------------------------------------- builders

Figure heroineFigure(int id) {
    HeroineStyle s = heroineStyle(id);
    Figure f;
    f.name = "princess_" + std::to_string(id);
    f.w = 220;
    f.h = 220;
    addWings(f, s.wings, 96, 110, 14, -30, s.wing, s.wingTip);
    // The origin of the figure is near the waistless neck: pivot y = 8 is placed at -6, so the 96
    // px body runs from y = -14 to y = 82. The style is captured by value because s ends with this
    // function.
    f.parts.push_back({"body", 96, 96, 48, 8, 0, -6, [s](cairo_t* cr) { heroineBody(cr, s, 96, 96); }});
    // The head turns about a point near the chin. Its pivot y = 86 is placed at -8; the chin at
    // 93.5 on the canvas therefore comes to -0.5, overlapping the body's neckline at about -6 so
    // that no gap opens.
    f.parts.push_back({"head", 110, 110, 55, 86, 0, -8, [s](cairo_t* cr) { heroineHead(cr, s, 110, 110); }});
    // The head's canvas starts at y = -94, so this point lies just above her, on the centre line.
    f.points = {{"muzzle", {0, -100}}};
    return f;
}

Figure petFigure(int id) {
    PetStyle s = petStyle(id);
    Figure f;
    f.name = "pet_" + std::to_string(id);
    f.w = 150;
    f.h = 140;
    // The left wing reaches from x = -74 to -18, just inside half of the 150 px width, and the
    // right wing mirrors it.
    addWings(f, s.wings, 56, 62, 22, -6, s.wing, s.wing2);
    f.parts.push_back({"body", 110, 110, 55, 60, 0, 0, [id, s](cairo_t* cr) { petBody(cr, id, s, 110, 110); }});
    return f;
}

Figure enemyFigure(int id) {
    CreatureStyle s = creatureStyle(id);
    // The little bosses share this builder and are recognised by id alone; 3100 and above get the
    // larger body and frame.
    bool little = id >= 3100;
    int size = little ? 170 : 110;
    Figure f;
    f.name = "enemy_" + std::to_string(id);
    f.w = little ? 300 : 200;
    f.h = little ? 220 : 150;
    // Wings scale with the body, and the casts cut off the fraction: 0.62 * 110 = 68.2 becomes 68.
    // Their joints are 24.2 px from the centre, well behind the body's edge at 44, so the inner
    // ends stay hidden.
    addWings(f, s.wings, static_cast<int>(size * 0.62), static_cast<int>(size * 0.7), size * 0.22, -size * 0.1,
             s.wing, s.wing);
    f.parts.push_back({"body", size, size, size / 2.0, size / 2.0, 0, 0, [s, size](cairo_t* cr) { creatureBody(cr, s, size, size); }});
    return f;
}

Figure bossFigure(int id) {
    // The five bosses: a queen, a diving beast, a fire demon, a butterfly
    // empress and a serpent witch, each far larger than any enemy.
    CreatureStyle s;
    // Bosses keep their wings apart from the style: addWings below is given these two values, and
    // the style's own wing fields stay None and empty. Changing those inside s has no effect here.
    WingKind wings = WingKind::Bat;
    Rgba wingColour;
    switch (id) {
        case 4001: s = {Rgba::hex(0xb05ae0), Rgba::hex(0x4a1a7a), Rgba::hex(0xf0d8ff), Rgba::hex(0xfff27a), 1, WingKind::None, {}, 2, false, true, true, false}; wings = WingKind::Bat; wingColour = Rgba::hex(0x6a2a9a); break;
        case 4002: s = {Rgba::hex(0x3a7ad0), Rgba::hex(0x1a2a6a), Rgba::hex(0xc0e0ff), Rgba::hex(0xff3b30), 2, WingKind::None, {}, 2, true, true, false, true}; wings = WingKind::Bat; wingColour = Rgba::hex(0x2a4a9a); break;
        case 4003: s = {Rgba::hex(0xff5a2a), Rgba::hex(0x8a1a0a), Rgba::hex(0xffd08a), Rgba::hex(0xfff27a), 3, WingKind::None, {}, 3, true, true, false, false}; wings = WingKind::Bat; wingColour = Rgba::hex(0xb02a10); break;
        case 4004: s = {Rgba::hex(0xff7ad0), Rgba::hex(0x8a1a6a), Rgba::hex(0xffe0f4), Rgba::hex(0x7fffff), 1, WingKind::None, {}, 2, true, false, true, false}; wings = WingKind::Butterfly; wingColour = Rgba::hex(0xd04ab0); break;
        // 4005 and unknown ids share this look, but the staff and the points further down are
        // added for 4005 alone.
        default: s = {Rgba::hex(0x5ac04a), Rgba::hex(0x1a5a2a), Rgba::hex(0xe0ffc0), Rgba::hex(0xff3fa4), 4, WingKind::None, {}, 3, true, true, true, true}; wings = WingKind::Bat; wingColour = Rgba::hex(0x2a7a3a); break;
    }
    Figure f;
    f.name = "boss_" + std::to_string(id);
    f.w = 420;
    f.h = 320;
    // This has to stay a compile-time constant: the lambda below uses it without capturing it. In
    // enemyFigure the size depends on the id, so it is captured there.
    const int size = 240;
    // The yellow second colour shows on 4004's butterfly wings; the bat wings of the others ignore
    // it.
    addWings(f, wings, 170, 190, 60, -30, wingColour, Rgba::hex(0xfff27a));
    f.parts.push_back({"body", size, size, size / 2.0, size / 2.0, 0, 0, [s](cairo_t* cr) { creatureBody(cr, s, size, size); }});
    // The bones the fight code looks up, and what hangs on them.
    switch (id) {
        // The point is level with the crown: with r = 96 the crown's middle height is -0.95 * 96,
        // about -91.
        case 4001: f.points = {{"queen_jinquan", {0, -95}}}; break;
        case 4003:
            f.points = {{"ml_xiahe", {0, 35}}, {"ml_chazi", {70, 190}}};
            // The fork is added after the body and so lies in front of it. Pivot y = 10 is placed
            // at y = 10, so canvas and figure heights agree: the prongs end at 188, right by the
            // "ml_chazi" point at (70, 190). Move the two together.
            f.parts.push_back({"fork", 60, 190, 30, 10, 70, 10, [](cairo_t* cr) {
                                   roundRectPath(cr, 25, 0, 10, 150, 4);
                                   fillOutlined(cr, Rgba::hex(0x8a5a3a), Rgba::hex(0x5a3a1a), 2.5);
                                   cairo_new_path(cr);
                                   cairo_move_to(cr, 6, 140);
                                   cairo_line_to(cr, 54, 140);
                                   cairo_line_to(cr, 54, 160);
                                   cairo_line_to(cr, 44, 188);
                                   cairo_line_to(cr, 40, 160);
                                   cairo_line_to(cr, 34, 188);
                                   cairo_line_to(cr, 26, 188);
                                   cairo_line_to(cr, 20, 160);
                                   cairo_line_to(cr, 16, 188);
                                   cairo_line_to(cr, 6, 160);
                                   cairo_close_path(cr);
                                   fillOutlined(cr, Rgba::hex(0xffd04a), Rgba::hex(0xc06a10), 2.5);
                               }});
            break;
        case 4004: f.points = {{"Butterfly_head5", {0, -60}}}; break;
        case 4005:
            f.points = {{"sn_xiong", {0, 20}}, {"sn_ghg", {0, 125}}};
            // The orb's pivot is its centre, and its joint (0, 125) is the same as the "sn_ghg"
            // point, so a change to one needs the same change to the other.
            f.parts.push_back({"staff", 70, 70, 35, 35, 0, 125, [](cairo_t* cr) {
                                   glow(cr, 35, 35, 35, Rgba::hex(0xd05aff, 0.8));
                                   circlePath(cr, 35, 35, 16);
                                   fillRadialOutlined(cr, 35, 35, 18, Rgba::hex(0xffffff), Rgba::hex(0xb03aff), 3);
                               }});
            break;
        default: break;
    }
    return f;
}

// The canvas is exactly the part's own size, so anything its function draws outside w by h is cut
// off.
Canvas renderPart(const FigurePart& part) {
    Canvas c(part.w, part.h);
    part.draw(c.cr());
    return c;
}

// Paints the figure with its centre at (cx, cy). Each part is first rendered at its natural size
// and then scaled as an image, so a scale above 1 enlarges pixels; renderPartScaled redraws the
// shapes instead.
void drawFigure(cairo_t* cr, const Figure& figure, double cx, double cy, double scale) {
    for (const auto& p : figure.parts) {
        Canvas img = renderPart(p);
        img.flush();
        cairo_save(cr);
        // The origin moves to the joint, then the image is offset by its pivot so that the two
        // coincide. With scale 1 and centre (110, 110), the heroine's head has its joint at (110,
        // 102) and its top left corner at (55, 16).
        cairo_translate(cr, cx + p.x * scale, cy + p.y * scale);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, img.surface(), -p.pivotX, -p.pivotY);
        cairo_paint(cr);
        // Without the restore, each part's shift and scale would add to those of the next.
        cairo_restore(cr);
    }
}

// The caller chooses the canvas size; the figure's own w and h are not consulted, and whatever
// does not fit at this scale is cut off.
Canvas renderFigure(const Figure& figure, int width, int height, double scale) {
    Canvas c(width, height);
    drawFigure(c.cr(), figure, width / 2.0, height / 2.0, scale);
    return c;
}

}  // namespace assetgen

namespace assetgen {

Canvas renderPartScaled(const FigurePart& part, double scale) {
    // Rounding up keeps the last partly covered pixel: 110 px at 0.33 is 36.3 and gets 37. The
    // minimum of 1 avoids an empty canvas when the scale is tiny.
    Canvas c(std::max(1, static_cast<int>(std::ceil(part.w * scale))), std::max(1, static_cast<int>(std::ceil(part.h * scale))));
    cairo_scale(c.cr(), scale, scale);
    part.draw(c.cr());
    // The scale is removed again so that further drawing on the returned canvas is measured in its
    // real pixels.
    cairo_identity_matrix(c.cr());
    return c;
}

}  // namespace assetgen
