/*
 * Draws textured quads and triangle meshes through an SDL_Renderer, turning design coordinates,
 * whose y grows upward, into output pixels, whose y grows downward. updateOutputSize works out the
 * scale and offsets that drawing and clipping share, and applyClip turns the top of the clip stack
 * into SDL's clip rectangle. drawQuad chooses between SDL's copy calls, SDL geometry and writing
 * pixels into the target surface itself. The renderer also makes the textures it draws and must be
 * destroyed before the SDL_Renderer; setPixelTarget has to come before the first texture, since it
 * decides which kind makeTexture creates.
 */
#include "engine/platform/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/SdlSurface.h"
#include "engine/render/PixelQuad.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderHelpers.h"

namespace eng::sdl {

static_assert(sizeof(Color4B) == sizeof(SDL_Color), "vertex colours are handed to SDL as they are");

namespace {
using render::greyTint;

// Turned pictures covering at least this many output pixels are drawn by
// drawPixelQuad on the software renderer (below it SDL's rotation is about
// as fast).
constexpr float kPixelQuadArea = 128.0f * 128.0f;

SDL_BlendMode toSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
    }
    return SDL_BLENDMODE_BLEND;
}
}  // namespace

SdlTexture::~SdlTexture() { release(); }

// Leaves the texture object usable for its name and size but no longer drawable: with owner null,
// sdlTextureFor refuses it. Clearing the pointers also makes a second call harmless, as when the
// renderer releases a texture whose destructor runs later.
void SdlTexture::release() {
    if (texture) SDL_DestroyTexture(texture);
    if (grey) SDL_DestroyTexture(grey);
    if (source) SDL_FreeSurface(source);
    for (auto& [box, part] : greyParts) SDL_DestroyTexture(part);
    greyParts.clear();
    texture = grey = nullptr;
    source = nullptr;
    owner = nullptr;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Size design) : renderer_(renderer), design_(design) {
    updateOutputSize();
}

// Textures may be held elsewhere for longer than the renderer lives. Their SDL parts are destroyed
// now, while the SDL_Renderer they belong to still exists.
SdlRenderer::~SdlRenderer() {
    for (auto& w : made_)
        if (auto t = w.lock()) t->release();
}

void SdlRenderer::setPixelTarget(std::function<SDL_Surface*()> target) {
    // Direct drawing stays off unless all the checks below pass; drawQuad then simply uses SDL for
    // turned pictures.
    pixelTarget_ = nullptr;
    SDL_RendererInfo info;
    if (!target || SDL_GetRendererInfo(renderer_, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) == 0) return;
    // The software renderer hands out a streaming page's own pixels when it
    // is locked; make sure of it once rather than read stale copies.
    const Uint32 probe[2] = {0x12345678u, 0x9abcdef0u};
    bool same = false;
    if (SDL_Texture* t = SDL_CreateTexture(renderer_, kSurfaceFormat, SDL_TEXTUREACCESS_STREAMING, 2, 1)) {
        void* px = nullptr;
        int pitch = 0;
        // Writes two known pixels with UpdateTexture and looks for them through LockTexture. SDL
        // promises only write access to locked pixels, so reading them back has to be proved for
        // this renderer.
        if (SDL_UpdateTexture(t, nullptr, probe, sizeof probe) == 0 && SDL_LockTexture(t, nullptr, &px, &pitch) == 0) {
            same = std::memcmp(px, probe, sizeof probe) == 0;
            SDL_UnlockTexture(t);
        }
        SDL_DestroyTexture(t);
    }
    if (!same) {
        log("the software renderer's pages cannot be read back; turned pictures go through SDL");
        return;
    }
    pixelTarget_ = std::move(target);
}

SDL_Texture* SdlRenderer::makeTexture(SDL_Surface* surface) {
    // Without a pixel target nobody reads the page, so SDL may pick the texture's kind. A surface
    // in another format needs SDL's conversion, and one that must be locked has no pixels ready to
    // pass on.
    if (!pixelTarget_ || surface->format->format != kSurfaceFormat || SDL_MUSTLOCK(surface))
        return SDL_CreateTextureFromSurface(renderer_, surface);
    // Streaming, so drawQuadPixels can read it (on the software renderer a
    // page is a surface either way).
    SDL_Texture* t = SDL_CreateTexture(renderer_, kSurfaceFormat, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
    if (!t) return nullptr;
    if (SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    // CreateTextureFromSurface takes the blend mode from the surface; a texture made by hand
    // starts without blending.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

void SdlRenderer::updateOutputSize() {
    // A failed query or a zero-sized output falls back to the design size, so the fit is never
    // computed from an empty area.
    if (SDL_GetRendererOutputSize(renderer_, &outW_, &outH_) != 0 || outW_ <= 0 || outH_ <= 0) {
        outW_ = static_cast<int>(design_.width);
        outH_ = static_cast<int>(design_.height);
    }
    const render::Letterbox fit = render::fitDesign(design_, outW_, outH_);
    scale_ = fit.scale;
    offsetX_ = fit.offsetX;
    offsetY_ = fit.offsetY;
    letterboxed_ = fit.letterboxed(outW_, outH_);
    // Clips are stored in design units, so the rectangle SDL holds is outdated once the scale or
    // offsets change.
    applyClip();
}

Vec2 SdlRenderer::outputToDesign(float px, float py) const {
    // Takes off the letterbox offset, undoes the scale and flips y. With scale 0.5, offsets (100,
    // 0) and a design 1280 high, pixel (280, 320) becomes (360, 640), and pixel (100, 0) is the
    // top left corner (0, 1280).
    return {(px - offsetX_) / scale_, design_.height - (py - offsetY_) / scale_};
}

SDL_Rect SdlRenderer::designAreaOnOutput() const {
    return {static_cast<int>(std::lround(offsetX_)), static_cast<int>(std::lround(offsetY_)),
            static_cast<int>(std::lround(design_.width * scale_)), static_cast<int>(std::lround(design_.height * scale_))};
}

// Also drops clips left over from a frame that did not pop all of its own.
void SdlRenderer::resetFrameState() {
    clips_.clear();
    drawCalls_ = 0;
    applyClip();
}

void SdlRenderer::clear(Color4B c) {
    // Clearing runs without a clip, so the letterbox bars get the colour as well.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
    applyClip();
}

void SdlRenderer::pushClip(const Rect& designRect) {
    Rect r = designRect;
    // A nested clip can only shrink the area. The stack holds the already intersected rectangle,
    // so applyClip needs to look at the top one only.
    if (!clips_.empty()) r = render::intersectClip(r, clips_.back());
    clips_.push_back(r);
    applyClip();
}

void SdlRenderer::popClip() {
    // A pop with no matching push is ignored.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    clipEmpty_ = false;
    if (clips_.empty()) {
        if (letterboxed_) {
            // With no clip pushed, a letterboxed picture is still limited to the design area, so
            // nothing is drawn onto the bars. clipArea_ is kept next to SDL's own rectangle
            // because drawQuadPixels goes around SDL and has to clip by itself.
            clipArea_ = designAreaOnOutput();
            SDL_RenderSetClipRect(renderer_, &clipArea_);
        } else {
            clipArea_ = {0, 0, outW_, outH_};
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        return;
    }
    const Rect& r = clips_.back();
    // The design's largest y is the top edge in output pixels, so the top left corner takes minX
    // with maxY.
    SDL_FPoint tl = toOutput({r.getMinX(), r.getMaxY()});
    SDL_FPoint br = toOutput({r.getMaxX(), r.getMinY()});
    SDL_Rect area = designAreaOnOutput();
    // Edges are rounded to the nearest pixel, with the far edge excluded. Two clips meeting at
    // 10.5 both round to 11, so one ends where the other begins, without a gap or an overlap.
    int x0 = std::max(area.x, static_cast<int>(std::floor(tl.x + 0.5f)));
    int y0 = std::max(area.y, static_cast<int>(std::floor(tl.y + 0.5f)));
    int x1 = std::min(area.x + area.w, static_cast<int>(std::floor(br.x + 0.5f)));
    int y1 = std::min(area.y + area.h, static_cast<int>(std::floor(br.y + 0.5f)));
    if (x1 <= x0 || y1 <= y0) {
        // SDL reads an empty clip rectangle as "no clipping"; we draw nothing instead.
        clipEmpty_ = true;
        return;
    }
    clipArea_ = {x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &clipArea_);
}

// Gives the SDL texture to draw with, or null for a picture this renderer did not make or has
// released. The grey copy is made on first use and then kept beside the coloured one.
SDL_Texture* SdlRenderer::sdlTextureFor(const Texture& texture, bool grey) {
    auto* t = dynamic_cast<const SdlTexture*>(&texture);
    if (!t || t->owner != this || !t->texture) {
        logOnce("picture " + texture.name() + " was not made by this renderer; not drawn");
        return nullptr;
    }
    if (!grey) return t->texture;
    auto* mt = const_cast<SdlTexture*>(t);
    if (!mt->grey && !mt->greyFailed) {
        SDL_Surface* src = mt->source;
        std::string error;
        bool loaded = false;
        // A picture that came from a file is decoded again for its grey copy instead of holding
        // its pixels in memory; one without a path kept its surface in `source`.
        if (!src && !mt->path.empty()) {
            src = loadSurface(mt->path, error);
            loaded = src != nullptr;
        }
        if (SDL_Surface* g = src ? greyCopy(src) : nullptr) {
            mt->grey = makeTexture(g);
            SDL_FreeSurface(g);
        }
        // Only a surface loaded just now is freed; `source` still belongs to the texture.
        if (loaded) SDL_FreeSurface(src);
        if (!mt->grey) {
            // Remembered so that a picture that cannot be turned grey is not loaded again each
            // frame. The coloured texture stands in for it.
            mt->greyFailed = true;
            logOnce("cannot make a grey copy of " + texture.name() + (error.empty() ? "" : ": " + error));
        }
    }
    return mt->grey ? mt->grey : mt->texture;
}

// Makes a grey copy of just the part of the page a quad uses, so a small picture on a large page
// does not cost a second full page. On success src, pageW and pageH are changed to describe the
// part; on null they are untouched and drawQuad falls back to sdlTextureFor.
SDL_Texture* SdlRenderer::greyPartFor(const Texture& texture, Rect& src, int& pageW, int& pageH) {
    auto* t = dynamic_cast<const SdlTexture*>(&texture);
    if (!pixelTarget_ || !t || t->owner != this || !t->texture) return nullptr;
    // The box grows outward to whole pixels and stays within the page. A source from x = 10.5 to
    // 30.2 takes pixels 10 to 30, 21 wide, and its origin then becomes 0.5 within the part.
    const int x0 = std::max(0, static_cast<int>(std::floor(src.getMinX())));
    const int y0 = std::max(0, static_cast<int>(std::floor(src.getMinY())));
    const int x1 = std::min(texture.width(), static_cast<int>(std::ceil(src.getMaxX())));
    const int y1 = std::min(texture.height(), static_cast<int>(std::ceil(src.getMaxY())));
    if (x1 <= x0 || y1 <= y0) return nullptr;
    auto* mt = const_cast<SdlTexture*>(t);
    const std::array<int, 4> box{x0, y0, x1 - x0, y1 - y0};
    // The lookup adds an empty entry for a new box. If the part cannot be made, the entry is
    // erased below, so the map holds only real textures.
    SDL_Texture*& part = mt->greyParts[box];
    if (!part) {
        SDL_Texture* made = SDL_CreateTexture(renderer_, kSurfaceFormat, SDL_TEXTUREACCESS_STREAMING, box[2], box[3]);
        void *from = nullptr, *to = nullptr;
        int fromPitch = 0, toPitch = 0;
        const SDL_Rect area{x0, y0, box[2], box[3]};
        // Reading the locked page works because setPixelTarget has tested it, and pixelTarget_ is
        // set only after that test.
        if (made && SDL_LockTexture(mt->texture, &area, &from, &fromPitch) == 0) {
            if (SDL_LockTexture(made, nullptr, &to, &toPitch) == 0) {
                for (int y = 0; y < box[3]; ++y) {
                    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(from) + y * fromPitch);
                    auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(to) + y * toPitch);
                    for (int x = 0; x < box[2]; ++x) out[x] = render::greyPixel(in[x]);
                }
                SDL_UnlockTexture(made);
                part = made;
                // The map owns the texture now; clearing `made` keeps the cleanup below from
                // destroying it.
                made = nullptr;
            }
            SDL_UnlockTexture(mt->texture);
        }
        if (made) SDL_DestroyTexture(made);
        if (!part) {
            mt->greyParts.erase(box);
            return nullptr;
        }
    }
    src.origin = {src.origin.x - static_cast<float>(x0), src.origin.y - static_cast<float>(y0)};
    pageW = box[2];
    pageH = box[3];
    return part;
}

void SdlRenderer::drawQuad(const Texture& texture, const Rect& pageSrc, const Affine& toWorld, Size size,
                           Color4B color, BlendMode blend, bool grey) {
    if (clipEmpty_ || color.a == 0 || size.width <= 0 || size.height <= 0) return;
    if (grey) color = greyTint(color);
    Rect src = pageSrc;
    int pageW = texture.width(), pageH = texture.height();
    SDL_Texture* tex = grey ? greyPartFor(texture, src, pageW, pageH) : nullptr;
    if (!tex) tex = sdlTextureFor(texture, grey);
    if (!tex) return;
    // Blend mode, colour and alpha stay on the SDL texture from one draw to the next, so each
    // drawing path sets what it depends on.
    SDL_SetTextureBlendMode(tex, toSdl(blend));
    // A node scaled to nothing, or a transform gone NaN or infinite, draws nothing.
    const auto quad = render::quadVertices(pageW, pageH, src, toWorld, size, color);
    if (!quad) return;
    if (quadPath_ == QuadPath::Geometry) {
        drawQuadGeometry(tex, *quad);
        return;
    }
    // The corners run bottom left, bottom right, top right, top left, so X is the picture's bottom
    // edge and Y its left edge, both in design space.
    const Vec2 X = (*quad)[1].pos - (*quad)[0].pos, Y = (*quad)[3].pos - (*quad)[0].pos;
    const float lx = X.length(), ly = Y.length();
    // Compares the cosine of the angle between the edges with 0.0001. SDL's copy calls can turn
    // and flip a rectangle but not slant it, so a slanted quad has to go another way.
    const bool skewed = std::fabs(X.dot(Y)) > 1e-4f * lx * ly;
    SDL_FPoint c = toOutput(toWorld.apply({size.width * 0.5f, size.height * 0.5f}));
    float dw = lx * scale_, dh = ly * scale_;
    // No corner lies further from the centre than half the sum of the sides, whatever the angle,
    // so a quad rejected here is surely off the output. For 30 x 40 the reach is 35, while the
    // corners are 25 away.
    float reach = 0.5f * (dw + dh);
    if (c.x + reach < 0 || c.y + reach < 0 || c.x - reach > outW_ || c.y - reach > outH_) return;
    // SDL turns clockwise on a y-down output, hence the minus: a quarter turn counterclockwise has
    // X pointing up and gives -90.
    double angle = std::atan2(-X.y, X.x) * 180.0 / 3.14159265358979323846;
    // A negative cross product means the picture is mirrored. A left-right mirror has X pointing
    // left: half a turn plus SDL's vertical flip gives just that.
    bool flip = X.cross(Y) < 0.0f;
    const bool upright = !skewed && !flip && std::fabs(angle) < 1e-3;
    // A false from drawQuadPixels is not an error; the quad then goes on to the SDL calls below.
    if (!upright && pixelTarget_ && blend != BlendMode::Opaque && dw * dh >= kPixelQuadArea &&
        drawQuadPixels(tex, pageW, pageH, src, *quad, color, blend))
        return;
    if (skewed) {
        drawQuadGeometry(tex, *quad);
        return;
    }
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    SDL_Rect s{static_cast<int>(std::lround(src.origin.x)), static_cast<int>(std::lround(src.origin.y)),
               static_cast<int>(std::lround(src.size.width)), static_cast<int>(std::lround(src.size.height))};
    if (s.w <= 0 || s.h <= 0) return;
    SDL_FRect d{c.x - dw * 0.5f, c.y - dh * 0.5f, dw, dh};
    ++drawCalls_;
    if (upright) {
        SDL_RenderCopyF(renderer_, tex, &s, &d);
    } else {
        SDL_RenderCopyExF(renderer_, tex, &s, &d, angle, nullptr, flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    }
}

void SdlRenderer::drawQuadGeometry(SDL_Texture* tex, const std::array<Vertex, 4>& quad) {
    SDL_Vertex v[4];
    for (size_t i = 0; i < 4; ++i) {
        const Color4B c = quad[i].color;
        v[i] = {toOutput(quad[i].pos), {c.r, c.g, c.b, c.a}, {quad[i].uv.x, quad[i].uv.y}};
    }
    int indices[6];
    std::copy(render::kQuadIndices.begin(), render::kQuadIndices.end(), indices);
    // The colour is already in the vertices. A tint left on the texture by an earlier copy call
    // would be multiplied in a second time.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    ++drawCalls_;
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

// Writes the quad straight into the frame's surface. False means nothing was drawn, so the caller
// can still use SDL; each early return undoes the locks taken before it.
bool SdlRenderer::drawQuadPixels(SDL_Texture* tex, int pageW, int pageH, const Rect& src,
                                 const std::array<Vertex, 4>& quad, Color4B color, BlendMode blend) {
    SDL_Surface* target = pixelTarget_();
    if (!target || (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888))
        return false;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
    // What SDL has queued lands first.
    if (SDL_RenderFlush(renderer_) != 0) return false;
    void* pixels = nullptr;
    int pitch = 0;
    // Fails for a page that is not a streaming texture, and the quad is then left to SDL.
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
        SDL_UnlockTexture(tex);
        return false;
    }
    const SDL_FPoint tl = toOutput(quad[3].pos), tr = toOutput(quad[2].pos), bl = toOutput(quad[0].pos);
    // One corner and two edges place the picture: the top left, the way along the top and the way
    // down the left side.
    const render::PixelPlace place{{tl.x, tl.y}, {tr.x - tl.x, tr.y - tl.y}, {bl.x - tl.x, bl.y - tl.y}};
    // pitch is in bytes and the pixels are 32 bits wide, so dividing by 4 gives the row step in
    // pixels.
    const render::PixelTarget out{static_cast<uint32_t*>(target->pixels), target->w, target->h, target->pitch / 4};
    const render::PixelPage page{static_cast<const uint32_t*>(pixels), std::min(tw, pageW), std::min(th, pageH),
                                 pitch / 4};
    const render::PixelBox clip{clipArea_.x, clipArea_.y, clipArea_.x + clipArea_.w, clipArea_.y + clipArea_.h};
    const bool drawn = render::drawPixelQuad(out, clip, page, src, place, color, blend);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    SDL_UnlockTexture(tex);
    if (drawn) ++drawCalls_;
    return drawn;
}

void SdlRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const uint16_t> indices, BlendMode blend, bool grey) {
    if (clipEmpty_ || vertices.empty() || indices.size() < 3) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = sdlTextureFor(*texture, grey);
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, toSdl(blend));
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
        // A flat rectangle (a colour layer, a flash, a dimming mask) is one
        // fill: SDL's software triangles blend through a picture of their
        // bounding box each.
        if (auto box = render::flatRectangle(vertices, indices)) {
            const Color4B c = grey ? greyTint(vertices[0].color) : vertices[0].color;
            const SDL_FPoint tl = toOutput({box->getMinX(), box->getMaxY()});
            const SDL_FPoint br = toOutput({box->getMaxX(), box->getMinY()});
            // A NaN or infinite corner draws nothing rather than reaching SDL.
            if (!std::isfinite(tl.x) || !std::isfinite(tl.y) || !std::isfinite(br.x) || !std::isfinite(br.y)) return;
            const SDL_FRect r{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            ++drawCalls_;
            SDL_RenderFillRectF(renderer_, &r);
            return;
        }
    }
    // The scratch arrays are members, so their memory is reused from one mesh to the next.
    scratchXY_.resize(vertices.size() * 2);
    for (size_t i = 0; i < vertices.size(); ++i) {
        SDL_FPoint p = toOutput(vertices[i].pos);
        // One bad vertex drops the whole mesh, before SDL has been given any of it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        scratchXY_[i * 2] = p.x;
        scratchXY_[i * 2 + 1] = p.y;
    }
    // Colours and texture coordinates are read straight from our vertices
    // (colours are copied only for the grey look).
    const auto* colors = reinterpret_cast<const SDL_Color*>(&vertices[0].color);
    // The stride is the size of a whole Vertex, so SDL steps from one colour to the next inside
    // our array. The static_assert at the top guards the cast.
    int colorStride = static_cast<int>(sizeof(Vertex));
    if (grey) {
        scratchColors_.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) scratchColors_[i] = greyTint(vertices[i].color);
        colors = reinterpret_cast<const SDL_Color*>(scratchColors_.data());
        colorStride = static_cast<int>(sizeof(Color4B));
    }
    const float* uv = tex ? &vertices[0].uv.x : nullptr;
    // Leftover indices that make no full triangle are cut off: 7 indices draw as 6. The final 2 in
    // the call below is the size of an index in bytes.
    size_t count = indices.size() - indices.size() % 3;
    ++drawCalls_;
    if (SDL_RenderGeometryRaw(renderer_, tex, scratchXY_.data(), 2 * sizeof(float), colors, colorStride, uv, static_cast<int>(sizeof(Vertex)),
                              static_cast<int>(vertices.size()), indices.data(), static_cast<int>(count), 2) != 0) {
        logOnce(std::string("cannot draw a mesh: ") + SDL_GetError());
    }
}

std::unique_ptr<DecodedImage> SdlRenderer::decode(const std::string& path, std::string& error) {
    SDL_Surface* s = loadSurface(path, error);
    if (!s) return nullptr;
    return std::make_unique<SurfaceImage>(s);
}

// Takes over a decoded picture and makes it drawable. Null means there was no image or SDL could
// not make the texture.
TexturePtr SdlRenderer::createTexture(std::unique_ptr<DecodedImage> image, const std::string& name,
                                      const std::string& path) {
    if (!image) return nullptr;
    auto tex = std::make_shared<SdlTexture>(name, image->width(), image->height());
    auto* surfaceImage = dynamic_cast<SurfaceImage*>(image.get());
    if (!surfaceImage) {
        logOnce("picture " + name + " has no pixels to draw");
        // The result still knows its size, so layout works, but it has no SDL texture and
        // sdlTextureFor will not draw it.
        return tex;
    }
    tex->texture = makeTexture(surfaceImage->surface());
    if (!tex->texture) {
        log("cannot make a texture of ", name, " (", image->width(), " x ", image->height(), "): ", SDL_GetError());
        return nullptr;
    }
    tex->path = path;
    tex->owner = this;
    if (path.empty()) tex->source = surfaceImage->release();  // kept for the grey copy
    // Entries for textures already gone are swept out at each creation, so the list does not keep
    // growing. The references are weak so that the renderer does not keep textures alive.
    made_.erase(std::remove_if(made_.begin(), made_.end(), [](const auto& w) { return w.expired(); }), made_.end());
    made_.push_back(tex);
    return tex;
}

}  // namespace eng::sdl
