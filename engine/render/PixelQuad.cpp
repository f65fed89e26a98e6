#include "engine/render/PixelQuad.h"

#include <algorithm>
#include <cmath>

namespace eng::render {
namespace {

// Narrows the pixels [from, to) of a row to those where lo <= v0 + x * dv <= hi
// (v0: the value at pixel 0's centre, dv: its change a pixel).
void narrow(float v0, float dv, float lo, float hi, int& from, int& to) {
    if (std::fabs(dv) < 1e-9f) {
        if (v0 < lo || v0 > hi) to = from;
        return;
    }
    float a = (lo - v0) / dv, b = (hi - v0) / dv;
    if (a > b) std::swap(a, b);
    // Beyond an int's reach the row is cut by the clip anyway.
    a = std::max(a, -1e8f);
    b = std::min(b, 1e8f);
    from = std::max(from, static_cast<int>(std::ceil(a)));
    to = std::min(to, static_cast<int>(std::floor(b)) + 1);
}

// Filters four texels (weights from the 8-bit fractions fx, fy), tints the
// result, takes the part `cover` of it (a pixel on the quad's edge) and
// blends it into one output pixel.
class Shade {
public:
    // Tint and 1/255 scales folded into one factor per channel: the sums
    // below are texel colour x alpha x 65536 (weights sum to 65536).
    Shade(Color4B tint, bool additive) : additive_(additive) {
        const float ta = tint.a / 255.0f;
        const float kc = ta / (255.0f * 255.0f * 65536.0f);
        fr = tint.r * kc, fg = tint.g * kc, fb = tint.b * kc;
        fa = ta / 65536.0f;
    }
    void operator()(uint32_t& d, uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t fx,
                    uint32_t fy, float cover) const {
        // Each texel's weight times its alpha, then colour x alpha sums:
        // at most 255 x 255 x 65536 in all, inside 32 bits.
        uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
        auto add = [&](uint32_t p, uint32_t w) {
            const uint32_t wa = w * (p >> 24);
            sa += wa;
            sr += wa * ((p >> 16) & 255u);
            sg += wa * ((p >> 8) & 255u);
            sb += wa * (p & 255u);
        };
        add(p00, (256u - fx) * (256u - fy));
        add(p10, fx * (256u - fy));
        add(p01, (256u - fx) * fy);
        add(p11, fx * fy);
        const float a = static_cast<float>(sa) * fa * cover;  // 0..255, tinted
        if (a <= 0.0f) return;
        const float r = static_cast<float>(sr) * fr * cover, g = static_cast<float>(sg) * fg * cover,
                    b = static_cast<float>(sb) * fb * cover;  // premultiplied, 0..255
        float dr = static_cast<float>((d >> 16) & 255u), dg = static_cast<float>((d >> 8) & 255u),
              db = static_cast<float>(d & 255u);
        uint32_t da = d >> 24;
        if (additive_) {
            dr += r, dg += g, db += b;
        } else {
            const float keep = 1.0f - a / 255.0f;
            dr = r + dr * keep, dg = g + dg * keep, db = b + db * keep;
            da = static_cast<uint32_t>(std::min(255.0f, a + static_cast<float>(da) * keep + 0.5f));
        }
        auto q = [](float v) { return static_cast<uint32_t>(std::min(255.0f, v + 0.5f)); };
        d = (da << 24) | (q(dr) << 16) | (q(dg) << 8) | q(db);
    }

private:
    float fr, fg, fb, fa;
    bool additive_;
};

}  // namespace

bool drawPixelQuad(const PixelTarget& target, PixelBox clip, const PixelPage& page, const Rect& region,
                   const PixelPlace& place, Color4B tint, BlendMode blend) {
    if (blend != BlendMode::Alpha && blend != BlendMode::Additive) return false;
    if (tint.a == 0 || !target.pixels || !page.pixels) return true;
    // The region in whole texels, inside the page.
    const int rx0 = std::max(0, static_cast<int>(std::lround(region.origin.x)));
    const int ry0 = std::max(0, static_cast<int>(std::lround(region.origin.y)));
    const int rx1 = std::min(page.width, static_cast<int>(std::lround(region.origin.x + region.size.width)));
    const int ry1 = std::min(page.height, static_cast<int>(std::lround(region.origin.y + region.size.height)));
    if (rx1 <= rx0 || ry1 <= ry0) return true;
    const float rw = static_cast<float>(rx1 - rx0), rh = static_cast<float>(ry1 - ry0);

    const Vec2 tl = place.topLeft, A = place.across, D = place.down;
    const float det = A.cross(D);
    if (!std::isfinite(det) || std::fabs(det) < 1e-6f || !std::isfinite(tl.x) || !std::isfinite(tl.y)) return true;

    // The quad's box on the output, a pixel wider for the soft edge.
    float minX = std::min({tl.x, tl.x + A.x, tl.x + D.x, tl.x + A.x + D.x}) - 1.0f;
    float maxX = std::max({tl.x, tl.x + A.x, tl.x + D.x, tl.x + A.x + D.x}) + 1.0f;
    float minY = std::min({tl.y, tl.y + A.y, tl.y + D.y, tl.y + A.y + D.y}) - 1.0f;
    float maxY = std::max({tl.y, tl.y + A.y, tl.y + D.y, tl.y + A.y + D.y}) + 1.0f;
    clip.x0 = std::max({clip.x0, 0, static_cast<int>(std::max(minX, -1e8f))});
    clip.y0 = std::max({clip.y0, 0, static_cast<int>(std::max(minY, -1e8f))});
    clip.x1 = std::min({clip.x1, target.width, static_cast<int>(std::min(maxX, 1e8f)) + 1});
    clip.y1 = std::min({clip.y1, target.height, static_cast<int>(std::min(maxY, 1e8f)) + 1});
    if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) return true;

    // Output point p = tl + s * A + t * D, so s = ((p - tl) x D) / det and
    // t = (A x (p - tl)) / det; s and t run 0..1 across and down the region.
    const float dsdx = D.y / det, dsdy = -D.x / det;
    const float dtdx = -A.y / det, dtdy = A.x / det;
    // The quad's width across s and its height across t, in output pixels:
    // the edges are smoothed over one pixel, so pixels whose centres lie
    // within half a pixel outside an edge are partly covered.
    const float hS = std::fabs(det) / D.length(), hT = std::fabs(det) / A.length();
    const float es = 0.5f / hS, et = 0.5f / hT;

    // Sample positions in 16.16 texels, less half a texel (texel centres).
    const float kFix = 65536.0f;
    const auto dU = static_cast<int32_t>(std::lround(dsdx * rw * kFix));
    const auto dV = static_cast<int32_t>(std::lround(dtdx * rh * kFix));

    const Shade shade(tint, blend == BlendMode::Additive);

    // The region's edge texels repeat beyond it (nothing of the page around it is read).
    auto texel = [&](int x, int y) -> uint32_t {
        x = std::clamp(x, rx0, rx1 - 1);
        y = std::clamp(y, ry0, ry1 - 1);
        return page.pixels[static_cast<size_t>(y) * static_cast<size_t>(page.stride) + static_cast<size_t>(x)];
    };
    auto cover = [](float d, float h) { return std::clamp(std::min(d, h - d) + 0.5f, 0.0f, 1.0f); };

    // In strips of output columns, so the texels one row reads are still
    // in the cache for the next (a turned picture's rows cross its page
    // slantwise).
    constexpr int kStrip = 64;
    for (int sx0 = clip.x0; sx0 < clip.x1; sx0 += kStrip)
    for (int y = clip.y0; y < clip.y1; ++y) {
        const float yc = static_cast<float>(y) + 0.5f - tl.y;
        const float s0 = (-tl.x) * dsdx + yc * dsdy;  // s at x = 0 (a centre's x is x + 0.5)
        const float t0 = (-tl.x) * dtdx + yc * dtdy;
        int from = sx0, to = std::min(clip.x1, sx0 + kStrip);
        narrow(s0 + 0.5f * dsdx, dsdx, -es, 1.0f + es, from, to);
        narrow(t0 + 0.5f * dtdx, dtdx, -et, 1.0f + et, from, to);
        if (to <= from) continue;
        const float xc = static_cast<float>(from) + 0.5f;
        const float s = s0 + xc * dsdx, t = t0 + xc * dtdx;
        auto U = static_cast<int32_t>(std::lround((static_cast<float>(rx0) + s * rw - 0.5f) * kFix));
        auto V = static_cast<int32_t>(std::lround((static_cast<float>(ry0) + t * rh - 0.5f) * kFix));
        // Distances from the region's left and top edges, output pixels.
        float sp = s * hS, tp = t * hT;
        const float dsp = dsdx * hS, dtp = dtdx * hT;
        uint32_t* out = target.pixels + static_cast<size_t>(y) * static_cast<size_t>(target.stride);
        for (int x = from; x < to; ++x, U += dU, V += dV, sp += dsp, tp += dtp) {
            const int ix = U >> 16, iy = V >> 16;
            uint32_t p00, p10, p01, p11;
            if (ix >= rx0 && ix + 1 < rx1 && iy >= ry0 && iy + 1 < ry1) {
                const uint32_t* row = page.pixels + static_cast<size_t>(iy) * static_cast<size_t>(page.stride) + ix;
                p00 = row[0];
                p10 = row[1];
                p01 = row[page.stride];
                p11 = row[page.stride + 1];
            } else {
                p00 = texel(ix, iy);
                p10 = texel(ix + 1, iy);
                p01 = texel(ix, iy + 1);
                p11 = texel(ix + 1, iy + 1);
            }
            if (((p00 | p10 | p01 | p11) >> 24) == 0) continue;
            shade(out[x], p00, p10, p01, p11, (static_cast<uint32_t>(U) >> 8) & 255u,
                  (static_cast<uint32_t>(V) >> 8) & 255u, cover(sp, hS) * cover(tp, hT));
        }
    }
    return true;
}

}  // namespace eng::render
