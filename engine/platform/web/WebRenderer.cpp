/*
 * Draws textured quads and meshes given in design coordinates with one WebGL program, and makes
 * textures from decoded pictures. Draw calls drop what cannot show and add the rest to batch_;
 * send turns one state with its vertices and indices into a GL draw. Whatever changes the clip,
 * clears, reads the frame or binds a new texture flushes the batch first, so earlier draws keep
 * the state they were made under. init must succeed and setOutputSize must set the viewport before
 * a frame begins. Pictures load in two steps, decode and then createTexture, and either may give
 * the browser a turn.
 */
#include "engine/platform/web/WebRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/web/WebImage.h"
#include "engine/render/RenderHelpers.h"
#include "engine/resources/FileUtils.h"

namespace eng::web {
namespace {

// Maps design coordinates to clip space with uScale = 2 / design size. For a design 800 wide, x =
// 0 gives -1, x = 400 gives 0 and x = 800 gives 1; y goes up in both.
const char* kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uScale;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_Position = vec4(aPos * uScale - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Greys the texel before the vertex colour tints it, so a greyed picture still takes its tint and
// fade. Alpha is straight here; the blend factors in applyState multiply by it.
const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTex;
uniform float uGrey;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec4 t = texture2D(uTex, vUv);
    float l = dot(t.rgb, vec3(0.299, 0.587, 0.114));
    t.rgb = mix(t.rgb, vec3(l), uGrey);
    gl_FragColor = t * vColor;
}
)";


// Only starts the compile; the result must be asked for with compiled before the shader is used.
GLuint compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// False (logged, the shader deleted) when it did not compile.
bool compiled(GLuint s) {
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char info[512] = {};
    glGetShaderInfoLog(s, sizeof info, nullptr, info);
    log("WebGL shader does not compile: ", info);
    glDeleteShader(s);
    return false;
}

bool finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

WebRenderer::WebRenderer(Size design) : design_(design) {}

// Textures may outlive the renderer, as made_ holds only weak references. Those still alive are
// released here, while the GL context exists: WebPlatform resets the renderer before it destroys
// the context. The zero checks cover an init that stopped early.
WebRenderer::~WebRenderer() {
    for (auto& w : made_)
        if (auto t = w.lock()) t->release();
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    if (program_) glDeleteProgram(program_);
}

bool WebRenderer::init() {
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    // The browser compiles them meanwhile; asking how it went waits for it.
    giveTurnIfBusy();
    bool vsOk = compiled(vs);
    if (!compiled(fs) || !vsOk) {
        if (vsOk) glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Locations take effect at the link, so they are bound before it; the attribute pointers below
    // rely on 0, 1 and 2.
    glBindAttribLocation(program_, 0, "aPos");
    glBindAttribLocation(program_, 1, "aUv");
    glBindAttribLocation(program_, 2, "aColor");
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    giveTurnIfBusy();
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        log("WebGL shaders do not link");
        return false;
    }
    // glUniform calls act on the program in use, so this comes before them.
    glUseProgram(program_);
    glUniform2f(glGetUniformLocation(program_, "uScale"), 2.0f / design_.width, 2.0f / design_.height);
    glUniform1i(glGetUniformLocation(program_, "uTex"), 0);
    locGrey_ = glGetUniformLocation(program_, "uGrey");

    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // Both buffers stay bound from here on. send fills and draws from them without binding, so
    // code that binds another buffer must put these back.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // The batch's vertices go to GL as they are.
    auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));

    // Flat colour draws sample a white texel.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter needs mipmaps; without this the one-level texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    return true;
}

void WebRenderer::setOutputSize(int width, int height) {
    outW_ = std::max(1, width);
    outH_ = std::max(1, height);
    const render::Letterbox fit = render::fitDesign(design_, outW_, outH_);
    scale_ = fit.scale;
    offsetX_ = fit.offsetX;
    offsetY_ = fit.offsetY;
    vpX_ = static_cast<int>(std::lround(offsetX_));
    vpW_ = std::max(1, fit.width);
    vpH_ = std::max(1, fit.height);
    // offsetY_ counts from the top of the canvas, GL's viewport from the bottom. With outH_ 1000,
    // an offset of 150 and a height of 800, the viewport starts at 1000 - 150 - 800 = 50.
    vpY_ = outH_ - static_cast<int>(std::lround(offsetY_)) - vpH_;
}

// Takes canvas pixels with y down and returns design units with y up. With a design height of 800,
// scale 2 and offsetY_ 100, py = 300 gives 800 - 200 / 2 = 700. Points in the letterbox bars fall
// outside the design.
Vec2 WebRenderer::outputToDesign(float px, float py) const {
    return {(px - offsetX_) / scale_, design_.height - (py - offsetY_) / scale_};
}

// Starts from nothing assumed: clips left over from the last frame are dropped, and the first draw
// sets its whole GL state again.
void WebRenderer::beginFrame() {
    clips_.clear();
    stateKnown_ = false;
    batch_.clear();
    glUseProgram(program_);
    glViewport(vpX_, vpY_, vpW_, vpH_);
    applyClip();
}

// The scissor goes off so that the letterbox bars are cleared too, then applyClip restores it. The
// colour's alpha is ignored.
void WebRenderer::clear(Color4B c) {
    flush();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    applyClip();
}

// Draws already queued belong to the old clip, so they are flushed before it changes. A nested
// clip is intersected with the one around it, so the top of clips_ is the only one applyClip
// needs.
void WebRenderer::pushClip(const Rect& designRect) {
    flush();
    Rect r = designRect;
    if (!clips_.empty()) r = render::intersectClip(r, clips_.back());
    clips_.push_back(r);
    applyClip();
}

void WebRenderer::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

// Turns the top clip into a pixel scissor, or the whole viewport when there is none. Edges, not
// sizes, are rounded, so clips sharing an edge meet without gap or overlap. At scale 1.5 and vpX_
// 40, an x range of 10 to 20 becomes pixels 55 to 70.
void WebRenderer::applyClip() {
    clipEmpty_ = false;
    glEnable(GL_SCISSOR_TEST);
    if (clips_.empty()) {
        glScissor(vpX_, vpY_, vpW_, vpH_);
        return;
    }
    const Rect& r = clips_.back();
    // Design y is up, like GL's window y: only the viewport's offset remains.
    int x0 = std::max(vpX_, vpX_ + static_cast<int>(std::floor(r.getMinX() * scale_ + 0.5f)));
    int y0 = std::max(vpY_, vpY_ + static_cast<int>(std::floor(r.getMinY() * scale_ + 0.5f)));
    int x1 = std::min(vpX_ + vpW_, vpX_ + static_cast<int>(std::floor(r.getMaxX() * scale_ + 0.5f)));
    int y1 = std::min(vpY_ + vpH_, vpY_ + static_cast<int>(std::floor(r.getMaxY() * scale_ + 0.5f)));
    if (x1 <= x0 || y1 <= y0) {
        // The GL scissor keeps its former box in this case; it is the flag that makes drawQuad and
        // drawTriangles draw nothing.
        clipEmpty_ = true;
        return;
    }
    glScissor(x0, y0, x1 - x0, y1 - y0);
}

// Returns 0 for a texture that must not be drawn. The owner is checked because a GL name means
// something only to the renderer that made it.
GLuint WebRenderer::textureFor(const Texture& texture) {
    auto* t = dynamic_cast<const WebTexture*>(&texture);
    if (!t || t->owner != this || !t->id) {
        logOnce("picture " + texture.name() + " was not made by this renderer; not drawn");
        return 0;
    }
    return t->id;
}

void WebRenderer::applyState(const State& s) {
    // Skips GL calls when nothing changed. Code that binds a texture elsewhere must clear
    // stateKnown_, or a draw could use the wrong picture.
    if (stateKnown_ && s == applied_) return;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s.texture);
    glUniform1f(locGrey_, s.grey ? 1.0f : 0.0f);
    switch (s.blend) {
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own source factor so that an opaque target stays opaque: drawing 0.5
            // over 1 gives 0.5 + 1 * 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light to the colours and leaves the target's alpha alone.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case BlendMode::Opaque: glDisable(GL_BLEND); break;
    }
    applied_ = s;
    stateKnown_ = true;
}

void WebRenderer::flush() { batch_.flush(); }

void WebRenderer::send(const State& state, std::span<const Vertex> vertices, std::span<const uint16_t> indices) {
    applyState(state);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)),
                 indices.data(), GL_STREAM_DRAW);
    // The null pointer means offset 0 in the bound index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
}

void WebRenderer::drawQuad(const Texture& texture, const Rect& src, const Affine& toWorld, Size size, Color4B color,
                           BlendMode blend, bool grey) {
    if (clipEmpty_ || color.a == 0 || size.width <= 0 || size.height <= 0) return;
    if (src.size.width <= 0 || src.size.height <= 0) return;
    // A node scaled to nothing, or a transform gone NaN or infinite, draws nothing.
    const auto quad = render::quadVertices(texture.width(), texture.height(), src, toWorld, size, color);
    if (!quad || !render::touchesDesign(*quad, design_)) return;
    GLuint tex = textureFor(texture);
    if (!tex) return;
    batch_.add({tex, blend, grey}, *quad, render::kQuadIndices, grey);
}

void WebRenderer::drawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                std::span<const uint16_t> indices, BlendMode blend, bool grey) {
    if (clipEmpty_ || vertices.empty() || indices.size() < 3) return;
    // One vertex that is NaN or infinite drops the whole mesh.
    for (const Vertex& v : vertices)
        if (!finite(v.pos)) return;
    GLuint tex = white_;
    if (texture) {
        tex = textureFor(*texture);
        if (!tex) return;
    }
    // The state's grey is left off without a texture: the white texel's luminance is 0.299 + 0.587
    // + 0.114 = 1, so uGrey would not change it, and flat draws need no state of their own for it.
    if (!batch_.add({tex, blend, grey && texture}, vertices, indices, grey))
        logOnce("a mesh names a vertex it does not have, or has too many; not drawn");
}

// Reads the viewport, without the bars, and resamples it to design size by picking single pixels.
// WebPlatform's context does not preserve its drawing buffer, so this must run before the browser
// gets its turn to show the frame.
bool WebRenderer::readDesignFrame(std::vector<uint8_t>& rgba) {
    flush();
    std::vector<uint8_t> grab(static_cast<size_t>(vpW_) * vpH_ * 4);
    glReadPixels(vpX_, vpY_, vpW_, vpH_, GL_RGBA, GL_UNSIGNED_BYTE, grab.data());
    if (glGetError() != GL_NO_ERROR) return false;
    const int dw = static_cast<int>(design_.width), dh = static_cast<int>(design_.height);
    rgba.assign(static_cast<size_t>(dw) * dh * 4, 255);
    // With vpH_ 1200 and dh 800, the top row y = 0 reads GL row 1199 and y = 799 reads row 1199 -
    // 1198 = 1.
    for (int y = 0; y < dh; ++y) {
        // GL rows run bottom to top.
        int sy = vpH_ - 1 - std::min(vpH_ - 1, y * vpH_ / dh);
        for (int x = 0; x < dw; ++x) {
            int sx = std::min(vpW_ - 1, x * vpW_ / dw);
            const uint8_t* s = &grab[(static_cast<size_t>(sy) * vpW_ + sx) * 4];
            uint8_t* d = &rgba[(static_cast<size_t>(y) * dw + x) * 4];
            d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
        }
    }
    return true;
}

// On the browser's path only an unreadable file fails here; a picture it cannot decode shows up
// later, in createTexture. The other path decodes fully before it returns, so it offers a turn
// first.
std::unique_ptr<DecodedImage> WebRenderer::decode(const std::string& path, std::string& error) {
    if (browserDecodesPictures()) {
        auto bytes = FileUtils::readFile(path);
        if (!bytes) {
            error = "cannot read the file";
            return nullptr;
        }
        return std::make_unique<BrowserImage>(*bytes, path);
    }
    giveTurnIfBusy();
    return loadPixels(path, error);
}

TexturePtr WebRenderer::createTexture(std::unique_ptr<DecodedImage> image, const std::string& name,
                                      const std::string&) {
    if (!image) return nullptr;
    if (auto* b = dynamic_cast<BrowserImage*>(image.get())) {
        std::string why;
        // The lambda keeps a bare pointer, which holds because makeTexture runs it before
        // returning, while image still owns the picture.
        if (b->wait(why)) return makeTexture(name, b->pixelWidth(), b->pixelHeight(), [b](GLuint id) { b->upload(id); });
        // What the browser cannot decode our own decoder may; if not, it names the problem.
        std::string error;
        auto px = loadPixels(b->path(), error);
        if (!px) {
            logOnce("cannot load picture " + name + " (" + b->path() + "): " + error + " (the browser: " + why + ")");
            return nullptr;
        }
        // This destroys the BrowserImage and its browser copy, so b must not be used from here on.
        image = std::move(px);
    }
    auto* px = dynamic_cast<PixelImage*>(image.get());
    if (!px) {
        logOnce("picture " + name + " has no pixels to draw");
        // Such a texture keeps its name and size for layout, but textureFor refuses to draw it.
        return std::make_shared<WebTexture>(name, image->width(), image->height());
    }
    return makeTexture(name, px->width(), px->height(), [px](GLuint) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, px->width(), px->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     px->rgba.data());
    });
}

TexturePtr WebRenderer::makeTexture(const std::string& name, int w, int h,
                                    const std::function<void(GLuint)>& upload) {
    // Checked here rather than with glGetError after the upload: asking
    // WebGL for its errors waits for the whole upload to finish.
    if (w <= 0 || h <= 0 || w > maxTextureSize_ || h > maxTextureSize_) {
        log("cannot make a texture of ", name, " (", w, " x ", h, "): this browser's pages are at most ",
            maxTextureSize_, " pixels a side");
        return nullptr;
    }
    auto tex = std::make_shared<WebTexture>(name, w, h);
    flush();
    // The bind below changes what applyState last set, so the next draw must set its state afresh.
    stateKnown_ = false;
    glGenTextures(1, &tex->id);
    glBindTexture(GL_TEXTURE_2D, tex->id);
    // Pages of any size: WebGL 1 allows that with clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The upload writes to the texture bound above. The owner is set only afterwards, once the
    // pixels have been sent.
    upload(tex->id);
    tex->owner = this;
    // Drops entries whose textures are gone, so the list does not grow with each picture ever
    // loaded.
    made_.erase(std::remove_if(made_.begin(), made_.end(), [](const auto& m) { return m.expired(); }), made_.end());
    made_.push_back(tex);
    return tex;
}

}  // namespace eng::web
