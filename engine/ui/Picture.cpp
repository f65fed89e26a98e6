/*
 * Finds pictures by name and turns them into renderer calls. An image file is wrapped in a sprite
 * frame that covers its whole texture, so the drawing code treats files and sheet frames alike.
 * drawNineSlice cuts a picture into nine parts and hands each to drawPicturePart, which maps
 * picture pixels to a local rectangle and deals with frames stored turned. drawColorRect goes
 * without a texture.
 */
#include "engine/ui/Picture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteSource.h"

namespace eng::ui {

SpriteFramePtr loadPicture(const std::string& name, TextureResType type, const std::string& context) {
    // An empty name gives null without a log entry, unlike a name that is not found.
    if (name.empty()) return nullptr;
    if (type != TextureResType::Local) {
        if (SpriteFramePtr f = findSpriteFrame(name)) return f;
    }
    if (type != TextureResType::Plist) {
        if (TexturePtr t = findTexture(name)) {
            auto f = std::make_shared<SpriteFrame>();
            f->texture = t;
            f->rect = Rect({0, 0}, t->size());
            f->originalSize = t->size();
            f->name = name;
            return f;
        }
    }
    logOnce(context + ": missing picture \"" + name + "\"");
    return nullptr;
}

Size pictureSize(const SpriteFrame& f) {
    // Frames without an original size fall back to their stored rectangle.
    if (f.originalSize.width > 0 && f.originalSize.height > 0) return f.originalSize;
    return f.rect.size;
}

void drawPicture(Renderer& r, const SpriteFrame& f, Size size, const DrawState& s, BlendMode blend) {
    if (!f.texture || s.color.a == 0) return;
    Size pic = pictureSize(f);
    if (pic.width <= 0 || pic.height <= 0) return;
    Size quad;
    Affine local = Sprite::frameQuadTransform(f, pic, false, false, &quad);
    // The scale is measured against the untrimmed size, the same size the frame's quad was placed
    // in.
    Affine stretch = Affine::scaling(size.width / pic.width, size.height / pic.height);
    Rect src = f.rect;
    // The rectangle keeps the upright size, so a turned frame needs its width and height swapped
    // to match the page.
    if (f.rotated) src.size = {f.rect.size.height, f.rect.size.width};
    r.drawQuad(*f.texture, src, s.transform * stretch * local, quad, s.color, blend, s.grey);
}

void drawPicturePart(Renderer& r, const SpriteFrame& f, const Rect& part, const Rect& dst, const DrawState& s,
                     BlendMode blend) {
    if (!f.texture || part.size.width <= 0 || part.size.height <= 0 || dst.size.width <= 0 ||
        dst.size.height <= 0)
        return;
    const float fx = f.rect.origin.x, fy = f.rect.origin.y;
    const float pw = part.size.width, ph = part.size.height;
    // Scaling comes first, then the move: the part's own pixel size is stretched to dst and
    // shifted to its origin.
    Affine place = Affine::translation(dst.origin.x, dst.origin.y) *
                   Affine::scaling(dst.size.width / pw, dst.size.height / ph);
    if (!f.rotated) {
        Rect src(fx + part.origin.x, fy + part.origin.y, pw, ph);
        r.drawQuad(*f.texture, src, s.transform * place, {pw, ph}, s.color, blend, s.grey);
        return;
    }
    // Stored turned clockwise: upright (u, v) sits at (h - v, u) in the page.
    const float h = f.rect.size.height;
    // For an upright height of 20, a part at (10, 5) sized 8 by 6 is read from (fx + 9, fy + 10),
    // sized 6 by 8.
    Rect src(fx + h - part.origin.y - ph, fy + part.origin.x, ph, pw);
    // Maps (x, y) to (pw - y, x), a quarter turn that stands the ph by pw quad upright as pw by ph
    // before it is placed.
    Affine turn{0, 1, -1, 0, pw, 0};
    r.drawQuad(*f.texture, src, s.transform * place * turn, {ph, pw}, s.color, blend, s.grey);
}

void drawNineSlice(Renderer& r, const SpriteFrame& f, const Rect& caps, Size size, const DrawState& s,
                   BlendMode blend) {
    if (!f.texture || s.color.a == 0) return;
    const float W = f.rect.size.width, H = f.rect.size.height;
    // Columns and rows of the picture, from the left and from the top.
    float cx = std::clamp(caps.origin.x, 0.0f, W), cw = std::clamp(caps.size.width, 0.0f, W - cx);
    // Clamping keeps the caps inside the picture, so no row or column gets a negative source size.
    float cy = std::clamp(caps.origin.y, 0.0f, H), ch = std::clamp(caps.size.height, 0.0f, H - cy);
    float srcX[4] = {0, cx, cx + cw, W};
    float srcY[4] = {0, cy, cy + ch, H};
    float left = cx, right = W - cx - cw, top = cy, bottom = H - cy - ch;
    // Corners of 20 and 20 in a width of 30 give kx 0.75: each becomes 15 wide and the middle
    // column has no width left.
    float kx = left + right > size.width && left + right > 0 ? size.width / (left + right) : 1.0f;
    float ky = top + bottom > size.height && top + bottom > 0 ? size.height / (top + bottom) : 1.0f;
    // Destination columns left to right, rows top to bottom (y up).
    float dstX[4] = {0, left * kx, size.width - right * kx, size.width};
    float dstY[4] = {size.height, size.height - top * ky, bottom * ky, 0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect part(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            // dstY falls from row to row, so a row's lower edge is the next entry.
            Rect dst(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
            // Parts with no width or height are skipped in there.
            drawPicturePart(r, f, part, dst, s, blend);
        }
    }
}

void drawColorRect(Renderer& r, Color4B color, const Rect& rect, const DrawState& s) {
    Color4B c = modulate(color, s.color);
    if (c.a == 0 || rect.size.width <= 0 || rect.size.height <= 0) return;
    // The corners are transformed here because drawTriangles is given no transform.
    Vertex v[4] = {{s.transform.apply({rect.getMinX(), rect.getMinY()}), {0, 0}, c},
                   {s.transform.apply({rect.getMaxX(), rect.getMinY()}), {0, 0}, c},
                   {s.transform.apply({rect.getMaxX(), rect.getMaxY()}), {0, 0}, c},
                   {s.transform.apply({rect.getMinX(), rect.getMaxY()}), {0, 0}, c}};
    const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(nullptr, v, idx, BlendMode::Alpha, s.grey);
}

}  // namespace eng::ui
