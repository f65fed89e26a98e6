#include "engine/scene/NodeSnapshot.h"

namespace eng::detail {
namespace {
// Never destroyed: a snapshot may be taken while statics go away.
std::vector<std::vector<Node*>*>& spareBuffers() {
    static auto* spare = new std::vector<std::vector<Node*>*>();
    return *spare;
}
}  // namespace

std::vector<Node*>* borrowSnapshotBuffer() {
    auto& spare = spareBuffers();
    if (spare.empty()) return new std::vector<Node*>();
    std::vector<Node*>* buffer = spare.back();
    spare.pop_back();
    return buffer;
}

void returnSnapshotBuffer(std::vector<Node*>* buffer) {
    buffer->clear();
    spareBuffers().push_back(buffer);
}

}  // namespace eng::detail
