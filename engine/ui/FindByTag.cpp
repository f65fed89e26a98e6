/*
 * Searches a node's descendants by tag, level by level, using a queue.
 */
#include "engine/ui/FindByTag.h"

#include <deque>

namespace eng::ui {

Node* detail::findByTagIf(Node* root, int tag, bool (*accept)(Node*)) {
    if (!root) return nullptr;
    std::deque<Node*> queue{root};
    while (!queue.empty()) {
        Node* n = queue.front();
        queue.pop_front();
        for (const NodePtr& c : n->getChildren()) {
            // Testing children as they are queued keeps the root out and finds shallower matches
            // first; a rejected match is still searched below.
            if (c->getTag() == tag && (!accept || accept(c.get()))) return c.get();
            queue.push_back(c.get());
        }
    }
    return nullptr;
}

Node* findByTag(Node* root, int tag) { return detail::findByTagIf(root, tag, nullptr); }

}  // namespace eng::ui
