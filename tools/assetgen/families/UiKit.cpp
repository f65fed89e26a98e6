/*
 * Draws the interface shapes shared by the screens, each on a new canvas that the caller receives
 * by value. Depth comes from painting order: a dark shape goes down first, the coloured face
 * covers all but its lower edge, and a translucent highlight or text goes on last. Sizes are whole
 * pixels, while most insets are fixed, so very small pictures lose their proportions.
 */
#include "UiKit.h"

#include <cmath>

#include "../kit/Draw.h"
#include "Look.h"

namespace assetgen {

Canvas buttonPicture(int w, int h, const Rgba& colour, const std::string& caption, double fontSize) {
    Canvas img(w, h);
    cairo_t* cr = img.cr();
    double r = h * 0.42;
    // The shadow ends at h - 2 and the face at h - 8, so a 6 px dark lip stays visible below the
    // face.
    roundRectPath(cr, 3, 8, w - 6, h - 10, r);
    fillFlat(cr, colour.darker(0.45));
    roundRectPath(cr, 3, 3, w - 6, h - 11, r);
    fillOutlined(cr, colour.lighter(0.3), colour.darker(0.1), 3.5);
    roundRectPath(cr, 12, 7, w - 24, (h - 11) * 0.42, r * 0.7);
    fillFlat(cr, Rgba{1, 1, 1, 0.3});
    if (!caption.empty()) {
        // A fontSize of zero or less derives the size from the height: h = 100 gives 42.
        double size = fontSize > 0 ? fontSize : h * 0.42;
        drawText(cr, caption, w / 2.0, h * 0.5 + size * 0.36, size, look::white, colour.darker(0.55), size * 0.09);
    }
    return img;
}

Canvas roundButton(int size, const Rgba& colour) {
    Canvas img(size, size);
    cairo_t* cr = img.cr();
    double c = size / 2.0, r = size * 0.44;
    circlePath(cr, c, c + 3, r);
    fillFlat(cr, colour.darker(0.45));
    circlePath(cr, c, c, r);
    fillRadialOutlined(cr, c, c, r * 1.1, colour.lighter(0.45), colour.darker(0.05), 3.5);
    shine(cr, c - r * 0.3, c - r * 0.45, r * 0.45, r * 0.25, 0.45);
    return img;
}

Canvas captionPicture(const std::string& text, double size, const Rgba& fill, const Rgba& outline,
                      double outlineWidth) {
    // Measuring text needs a cairo context before the final size is known, hence the throwaway
    // canvas.
    Canvas probe(4, 4);
    double w = textWidth(probe.cr(), text, size);
    int iw = static_cast<int>(std::ceil(w + outlineWidth * 2 + 8));
    int ih = static_cast<int>(std::ceil(size * 1.3 + outlineWidth * 2));
    Canvas img(iw, ih);
    drawText(img.cr(), text, iw / 2.0, outlineWidth + size * 0.98, size, fill, outline, outlineWidth);
    return img;
}

Canvas starPicture(int size, bool lit) {
    Canvas img(size, size);
    cairo_t* cr = img.cr();
    double c = size / 2.0;
    if (lit) glow(cr, c, c, c, look::gold.withAlpha(0.5));
    // An upright five-pointed star reaches further above its centre than below, so moving it down
    // 4 % evens the margins.
    starPath(cr, c, c + size * 0.04, size * 0.44, size * 0.2, 5);
    if (lit)
        fillOutlined(cr, Rgba::hex(0xfff6a0), look::goldDeep, std::max(2.0, size * 0.06));
    else
        fillOutlined(cr, Rgba::hex(0x8a82a8), Rgba::hex(0x4a4266), std::max(2.0, size * 0.06));
    if (lit) shine(cr, c - size * 0.1, c - size * 0.08, size * 0.12, size * 0.08, 0.7);
    return img;
}

Canvas barFrame(int w, int h, const Rgba& colour) {
    Canvas img(w, h);
    cairo_t* cr = img.cr();
    roundRectPath(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    fillOutlined(cr, colour.darker(0.55), colour.darker(0.7), 3, colour.lighter(0.4));
    return img;
}

Canvas barFill(int w, int h, const Rgba& top, const Rgba& bottom) {
    Canvas img(w, h);
    cairo_t* cr = img.cr();
    roundRectPath(cr, 0, 0, w, h, h / 2.0);
    fillOutlined(cr, top, bottom, 0);
    roundRectPath(cr, h * 0.3, h * 0.12, w - h * 0.6, h * 0.3, h * 0.15);
    fillFlat(cr, Rgba{1, 1, 1, 0.4});
    return img;
}

Canvas panel(int w, int h, const Rgba& frame, const Rgba& inner, double radius) {
    Canvas img(w, h);
    cairo_t* cr = img.cr();
    roundRectPath(cr, 4, 8, w - 8, h - 10, radius);
    fillFlat(cr, Rgba{0, 0, 0, 0.3});
    roundRectPath(cr, 3, 3, w - 6, h - 10, radius);
    fillOutlined(cr, frame.lighter(0.25), frame.darker(0.2), 5);
    // The inner plate leaves a 15 px rim on all four sides of the frame, so w must exceed 36 and h
    // 40.
    roundRectPath(cr, 18, 18, w - 36, h - 40, radius * 0.7);
    fillOutlined(cr, inner, inner.darker(0.08), 3, frame.darker(0.35));
    return img;
}

}  // namespace assetgen
