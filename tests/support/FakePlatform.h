/*
 * The platform owns the renderer and hands it out twice: as the engine's interface through
 * renderer(), and with its records through fakeRenderer(). A test queues input batches, lets the
 * engine run frames, then reads the counters, the clock and what was drawn. Time moves only when
 * the engine sleeps or ends a frame, or when the test writes `clock`, so runs do not depend on the
 * real time.
 */
#pragma once
// A platform and renderer without SDL: the renderer records what it is asked
// to draw, the platform hands out queued input and a clock the test moves.

#include <deque>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/render/Renderer.h"

namespace testsupport {

struct DrawnQuad {
    std::string texture;
    eng::Rect src;
    eng::Affine toWorld;
    eng::Size size;
    eng::Color4B color;
    eng::BlendMode blend;
    bool grey;
};

struct DrawnMesh {
    bool textured;
    std::vector<eng::Vertex> vertices;
    std::vector<uint16_t> indices;
    eng::BlendMode blend;
    bool grey;
};

class FakeRenderer : public eng::Renderer {
public:
    void clear(eng::Color4B) override {
        // The quads, meshes and order of the last picture go here, so a test sees what was drawn
        // since the latest clear. The counter and the clip depth carry on.
        ++clears;
        quads.clear();
        meshes.clear();
        order.clear();
    }
    void drawQuad(const eng::Texture& texture, const eng::Rect& src, const eng::Affine& toWorld, eng::Size size,
                  eng::Color4B color, eng::BlendMode blend, bool grey) override {
        quads.push_back({texture.name(), src, toWorld, size, color, blend, grey});
        order.push_back(texture.name());
    }
    void drawTriangles(const eng::Texture* texture, std::span<const eng::Vertex> vertices,
                       std::span<const uint16_t> indices, eng::BlendMode blend, bool grey) override {
        // The spans point at memory of the caller, so their contents are copied to outlive the
        // call.
        meshes.push_back({texture != nullptr, {vertices.begin(), vertices.end()}, {indices.begin(), indices.end()},
                          blend, grey});
        order.push_back(texture ? texture->name() : "mesh");
    }
    void pushClip(const eng::Rect&) override { ++clipDepth; }
    void popClip() override { --clipDepth; }

    int clears = 0;
    // Back at 0 when each pushed clip was popped; a negative value means more pops than pushes.
    int clipDepth = 0;
    std::vector<DrawnQuad> quads;
    std::vector<DrawnMesh> meshes;
    std::vector<std::string> order;  // texture names (or "mesh") as drawn
};

class FakePlatform : public eng::Platform {
public:
    explicit FakePlatform(bool headless = true) : headless_(headless) {}

    bool isHeadless() const override { return headless_; }
    eng::Renderer& renderer() override { return renderer_; }
    void pollEvents(std::vector<eng::InputEvent>& out) override {
        ++polls;
        // One batch is used up per poll. An empty batch queued in between therefore stands for a
        // frame without input.
        if (!queue.empty()) {
            for (auto& e : queue.front()) out.push_back(e);
            queue.pop_front();
        }
    }
    void beginFrame() override { ++begun; }
    void endFrame() override {
        ++presented;
        clock += frameWait;  // a display with vsync holds each frame this long
    }
    double now() const override { return clock; }
    void sleepSeconds(double s) override {
        slept += s;
        // Sleeping returns at once and just moves the clock: from 2.0, a sleep of 0.5 makes now()
        // answer 2.5 and adds 0.5 to `slept`.
        clock += s;
    }
    bool saveScreenshot(const std::string& path) override {
        screenshots.push_back(path);
        return true;
    }

    // Input for the next poll (one batch per frame).
    void queueFrame(std::vector<eng::InputEvent> events) { queue.push_back(std::move(events)); }

    FakeRenderer& fakeRenderer() { return renderer_; }

    std::deque<std::vector<eng::InputEvent>> queue;
    std::vector<std::string> screenshots;
    double clock = 0;
    double frameWait = 0;
    double slept = 0;
    int polls = 0, begun = 0, presented = 0;

private:
    bool headless_;
    FakeRenderer renderer_;
};

inline eng::InputEvent touchEvent(eng::InputEvent::Type type, float x, float y, int id = 0) {
    eng::InputEvent e;
    e.type = type;
    e.touchId = id;
    e.location = {x, y};
    return e;
}

inline eng::InputEvent keyEvent(eng::InputEvent::Type type, eng::KeyCode key) {
    eng::InputEvent e;
    e.type = type;
    e.key = key;
    return e;
}

}  // namespace testsupport
