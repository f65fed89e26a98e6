#pragma once
// Internal to engine/platform: the drawing seam over SDL_Renderer, for a
// window or an offscreen surface. Design space (720 x 1280, y up) is mapped
// to the output with the show-all fit; nothing draws outside the design area.

#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TextureFactory.h"

namespace eng::sdl {

class SdlTexture;

class SdlRenderer : public Renderer, public TextureFactory {
public:
    // How untransformed-by-skew quads are sent to SDL.
    enum class QuadPath : uint8_t {
        CopyEx,    // SDL_RenderCopyExF (rotation and flips, no skew)
        Geometry,  // SDL_RenderGeometry for every quad
    };

    SdlRenderer(SDL_Renderer* renderer, Size design);
    ~SdlRenderer() override;

    SDL_Renderer* sdl() const { return renderer_; }
    // Recomputes the show-all fit after the output size changed.
    void updateOutputSize();
    void setQuadPath(QuadPath p) { quadPath_ = p; }
    QuadPath quadPath() const { return quadPath_; }
    // On SDL's software renderer: the surface it draws into (asked each time,
    // as a window's may change). Big turned pictures are then drawn straight
    // into it (render::drawPixelQuad) instead of through SDL's rotation, and
    // pages are made so their pixels can be read. Set before making pages;
    // an empty function, or any other renderer, keeps SDL's way.
    void setPixelTarget(std::function<SDL_Surface*()> target);
    bool drawsPixelsItself() const { return static_cast<bool>(pixelTarget_); }

    // Output pixel -> design space (for input).
    Vec2 outputToDesign(float px, float py) const;
    float scale() const { return scale_; }
    SDL_Rect designAreaOnOutput() const;

    // Renderer
    void clear(Color4B color) override;
    void drawQuad(const Texture& texture, const Rect& src, const Affine& toWorld, Size size, Color4B color,
                  BlendMode blend, bool grey) override;
    void drawTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const uint16_t> indices,
                       BlendMode blend, bool grey) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;

    // TextureFactory
    std::unique_ptr<DecodedImage> decode(const std::string& path, std::string& error) override;
    TexturePtr createTexture(std::unique_ptr<DecodedImage> image, const std::string& name,
                             const std::string& path) override;

    // Called at the start of each drawn frame: drops clips left by a fault.
    void resetFrameState();
    // Quads and meshes submitted since the last resetFrameState (for tests and benchmarks).
    uint64_t drawCallCount() const { return drawCalls_; }

private:
    friend class SdlTexture;
    SDL_Texture* sdlTextureFor(const Texture& texture, bool grey);
    // On the software renderer: a grey copy of the part of the page `src`
    // covers, made from the page's own pixels; `src` and the page size then
    // become the part's. nullptr where it cannot (the whole page's grey
    // copy is used then).
    SDL_Texture* greyPartFor(const Texture& texture, Rect& src, int& pageW, int& pageH);
    void applyClip();
    SDL_FPoint toOutput(Vec2 design) const {
        return {offsetX_ + design.x * scale_, offsetY_ + (design_.height - design.y) * scale_};
    }
    // A quad as two triangles (render::quadVertices' corners).
    void drawQuadGeometry(SDL_Texture* tex, const std::array<Vertex, 4>& quad);
    // False when it cannot (the caller draws through SDL then).
    bool drawQuadPixels(SDL_Texture* tex, int pageW, int pageH, const Rect& src, const std::array<Vertex, 4>& quad,
                        Color4B color, BlendMode blend);
    SDL_Texture* makeTexture(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    Size design_;
    float scale_ = 1.0f, offsetX_ = 0.0f, offsetY_ = 0.0f;
    int outW_ = 0, outH_ = 0;
    bool letterboxed_ = false;
    bool clipEmpty_ = false;
    SDL_Rect clipArea_{};  // what drawing may touch, output pixels
    std::function<SDL_Surface*()> pixelTarget_;
    QuadPath quadPath_ = QuadPath::CopyEx;
    std::vector<Rect> clips_;
    std::vector<float> scratchXY_;
    std::vector<Color4B> scratchColors_;
    uint64_t drawCalls_ = 0;
    // Every page made here, so they can be released before the renderer goes.
    std::vector<std::weak_ptr<SdlTexture>> made_;
};

// A page drawn by an SdlRenderer. Keeps where its pixels came from so the
// grey-scale copy can be made the first time it is needed.
class SdlTexture : public Texture {
public:
    SdlTexture(std::string name, int w, int h) : Texture(std::move(name), w, h) {}
    ~SdlTexture() override;
    SDL_Texture* texture = nullptr;
    SDL_Texture* grey = nullptr;
    std::string path;               // the file, when it came from one
    SDL_Surface* source = nullptr;  // kept for pages made from memory (labels)
    const SdlRenderer* owner = nullptr;
    bool greyFailed = false;
    // Grey copies of parts of the page (x, y, w, h), on the software
    // renderer: a page's grey look costs what it shows, not the page.
    std::map<std::array<int, 4>, SDL_Texture*> greyParts;
    void release();
};

}  // namespace eng::sdl
