// --dump-ui: the scene tree written after a chosen frame, run through the
// real program.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/FileUtils.h"
#include "support/RunProgram.h"
#include "support/ScratchDir.h"

namespace {

using testsupport::ProgramResult;
using testsupport::velmora;

// One run of the program writes two dumps, and each is parsed and walked node by node, so a field
// missing deep in the tree fails with the file and the kind of node that lacks it.
TEST(ProgramRun, SceneDumpsDescribeTheTreeAfterTheirFrame) {
    testsupport::ScratchDir dir("cli");
    // The @5 suffix picks the frame to dump after. Without a suffix the dump shows the last frame,
    // so with --frames 30 end.json must say 30.
    ProgramResult r = velmora("--headless --frames 30 --data-dir " + dir.file("data") + " --dump-ui " +
                              dir.file("early.json") + "@5 --dump-ui " + dir.file("end.json"));
    ASSERT_EQ(r.status, 0) << r.out;
    struct Want {
        const char* file;
        uint64_t frame;
    };
    for (Want w : {Want{"early.json", 5}, Want{"end.json", 30}}) {
        auto text = eng::FileUtils::readFile(dir.file(w.file));
        ASSERT_TRUE(text) << w.file;
        // With exceptions off, malformed text gives a discarded value rather than a throw, so the
        // assertion below can name the file.
        auto doc = nlohmann::json::parse(*text, nullptr, false);
        ASSERT_FALSE(doc.is_discarded()) << w.file;
        EXPECT_EQ(doc["frame"], w.frame) << w.file;
        const auto& scene = doc["scene"];
        EXPECT_EQ(scene["kind"], "LoadingScene");  // the logo shows first
        ASSERT_TRUE(scene["children"].is_array()) << w.file;
        // Every node carries the same fields, all the way down.
        std::vector<const nlohmann::json*> todo{&scene};
        size_t nodes = 0;
        while (!todo.empty()) {
            // The reference is to a node inside doc, not to the vector's slot, so it outlives the
            // pop and the pushes below.
            const nlohmann::json& n = *todo.back();
            todo.pop_back();
            ++nodes;
            for (const char* key : {"kind", "tag", "position", "anchor", "size", "scale", "rotation", "z", "visible",
                                    "opacity", "world"})
                EXPECT_TRUE(n.contains(key)) << w.file << " node " << n.value("kind", "?") << " lacks " << key;
            if (n.contains("children"))
                for (const auto& c : n["children"]) todo.push_back(&c);
        }
        EXPECT_GE(nodes, 2u);  // the scene and its logo
    }
}

}  // namespace
