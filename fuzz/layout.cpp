// Any bytes as a layout file: the reader always answers a tree, the tree
// can be searched by tag, stepped and drawn, and it tears down cleanly.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/LayoutReader.h"

namespace {

class CountingRenderer : public eng::Renderer {
public:
    void clear(eng::Color4B) override {}
    void drawQuad(const eng::Texture&, const eng::Rect&, const eng::Affine&, eng::Size, eng::Color4B, eng::BlendMode,
                  bool) override {
        ++drawn;
    }
    void drawTriangles(const eng::Texture*, std::span<const eng::Vertex> vertices, std::span<const uint16_t> indices,
                       eng::BlendMode, bool) override {
        // An index equal to the vertex count is already one past the end, hence >= in the test.
        for (uint16_t i : indices)
            if (i >= vertices.size()) std::abort();
        ++drawn;
    }
    void pushClip(const eng::Rect&) override { ++depth; }
    // Catches a pop that comes before its push at once, which the final balance alone would miss:
    // a pop followed by a push also ends at 0.
    void popClip() override {
        if (--depth < 0) std::abort();
    }
    int drawn = 0;
    int depth = 0;
};

// Steps a node before its children and returns the number of nodes in the subtree, itself
// included. The root is at depth 0, so a node at depth 501 aborts.
size_t walk(eng::Node* node, int depth) {
    if (depth > 500) std::abort();
    node->update(1.0f / 60.0f);
    size_t n = 1;
    for (const eng::NodePtr& c : node->getChildren()) n += walk(c.get(), depth + 1);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    // The size is passed explicitly, so NUL bytes inside the input stay in the text instead of
    // ending it.
    std::string text(reinterpret_cast<const char*>(data), size);
    bool ok = false;
    eng::NodePtr root = eng::ui::LayoutReader::createNodeFromText(text, "ui/fuzz.json", &ok);
    if (!root) std::abort();
    walk(root.get(), 0);
    // Finding nothing is a valid answer, since the tree need not hold these tags; only a node
    // carrying a different tag aborts.
    for (int tag : {-1, 0, 1, 5, 100, 101, 102})
        if (eng::Node* found = eng::ui::findByTag(root.get(), tag); found && found->getTag() != tag) std::abort();
    CountingRenderer renderer;
    root->visit(renderer);
    // A depth above 0 here means a clip was pushed and never popped during the visit.
    if (renderer.depth != 0) std::abort();
    return 0;
}
