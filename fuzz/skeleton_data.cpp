// Any bytes as a skeleton file, against a small atlas: parsing never
// crashes, and whatever loads can be posed and played, events, queues,
// skins and all, without reading outside its data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/skeleton/AnimationState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (eng::setLogSink([](std::string_view) {}), true);
    (void)quiet;
    static const eng::AtlasPtr atlas = eng::Atlas::parse(
        R"({"pages": [{"file": "a.png", "regions": {"a": {"rect": [0, 0, 8, 8]}, "b": {"rect": [8, 0, 4, 8], "rotated": true}}}]})",
        "spine/fuzz.atlas");
    std::string text(reinterpret_cast<const char*>(data), size);
    eng::SkeletonDataPtr sk = eng::SkeletonData::parse(text, atlas, "spine/fuzz.json");
    if (!sk) return 0;
    eng::Skeleton pose(sk);
    for (const eng::Skin& skin : sk->skins()) pose.setSkin(skin.name);
    eng::AnimationState state;
    int calls = 0;
    state.setEventListener([&](std::string_view, std::string_view, int) { ++calls; });
    state.setCompleteListener([&](std::string_view, int) {
        // Replacing the animation from inside a call-back is what bosses do.
        if (++calls % 7 == 0 && !sk->animations().empty()) state.setAnimation(sk->animations().front(), false);
    });
    const float steps[] = {0.0f, 1.0f / 60.0f, 0.25f, 3.0f};
    for (size_t i = 0; i < sk->animations().size() && i < 8; ++i) {
        const eng::SkeletalAnimation& a = sk->animations()[i];
        state.setAnimation(a, i % 2 == 0);
        state.addAnimation(a, false, i % 3 == 0 ? 0.0f : 0.1f);
        for (float dt : steps) {
            state.update(dt);
            state.apply(pose);
            pose.updateWorldTransform();
        }
        state.clearTracks();
    }
    for (const eng::BoneData& b : sk->bones()) (void)pose.findBone(b.name);
    return calls < 0;
}
