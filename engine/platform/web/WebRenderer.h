#pragma once
// Internal to engine/platform/web: the drawing seam over WebGL 1 (GLES 2).
// Quads and meshes are batched into one vertex stream (render::TriangleBatch)
// and sent when the page, blend mode or look changes. Design space (720 x 1280, y up) is
// mapped into the canvas with the show-all fit through the viewport, so
// nothing is drawn into the borders.

#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/QuadBatch.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureFactory.h"

namespace eng::web {

class WebTexture;

class WebRenderer : public Renderer, public TextureFactory {
public:
    explicit WebRenderer(Size design);
    ~WebRenderer() override;

    // False (logged) when the shaders cannot be built.
    bool init();
    // The canvas's drawing-buffer size in pixels; recomputes the fit.
    void setOutputSize(int width, int height);
    int outputWidth() const { return outW_; }
    int outputHeight() const { return outH_; }
    // Canvas pixel (origin top-left) -> design space.
    Vec2 outputToDesign(float px, float py) const;

    void beginFrame();
    // Sends what is batched.
    void flush();
    // The design area of the last frame as 720 x 1280 RGBA rows, top first.
    bool readDesignFrame(std::vector<uint8_t>& rgba);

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

private:
    struct State {
        GLuint texture = 0;
        BlendMode blend = BlendMode::Alpha;
        bool grey = false;
        bool operator==(const State&) const = default;
    };

    GLuint textureFor(const Texture& texture);
    // A page of w x h filled by `upload` (which sends the bound texture, named, its pixels).
    TexturePtr makeTexture(const std::string& name, int w, int h, const std::function<void(GLuint)>& upload);
    // Draws one batch.
    void send(const State& state, std::span<const Vertex> vertices, std::span<const uint16_t> indices);
    void applyClip();
    void applyState(const State& s);

    Size design_;
    int outW_ = 0, outH_ = 0;
    float scale_ = 1.0f, offsetX_ = 0.0f, offsetY_ = 0.0f;
    int vpX_ = 0, vpY_ = 0, vpW_ = 1, vpH_ = 1;  // design area in GL pixels (origin bottom-left)
    GLuint program_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    GLint locGrey_ = -1;
    GLint maxTextureSize_ = 2048;
    render::TriangleBatch<State> batch_{[this](const State& s, auto v, auto i) { send(s, v, i); }};
    State applied_;
    bool stateKnown_ = false;
    std::vector<Rect> clips_;
    bool clipEmpty_ = false;
    std::vector<std::weak_ptr<WebTexture>> made_;
};

class WebTexture : public Texture {
public:
    WebTexture(std::string name, int w, int h) : Texture(std::move(name), w, h) {}
    ~WebTexture() override { release(); }
    void release() {
        if (id) glDeleteTextures(1, &id);
        id = 0;
        owner = nullptr;
    }
    GLuint id = 0;
    const WebRenderer* owner = nullptr;
};

}  // namespace eng::web
