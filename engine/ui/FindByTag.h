#pragma once
// Finding the widgets of a loaded layout by their tags.

#include "engine/scene/Node.h"

namespace eng::ui {

// The shallowest node below `root` (root itself excluded) with the tag;
// siblings are searched in draw order. Null when none.
Node* findByTag(Node* root, int tag);
// The same, skipping nodes that are not a T.
template <class T>
T* findByTag(Node* root, int tag);

// A direct child of `parent` with the tag (and of type T); null when none.
template <class T = Node>
T* findChildByTag(Node* parent, int tag) {
    if (!parent) return nullptr;
    for (const NodePtr& c : parent->getChildren())
        if (c->getTag() == tag)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

namespace detail {
// Breadth-first over the subtree; `accept` decides which match counts.
Node* findByTagIf(Node* root, int tag, bool (*accept)(Node*));
}  // namespace detail

template <class T>
T* findByTag(Node* root, int tag) {
    return dynamic_cast<T*>(detail::findByTagIf(root, tag, [](Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

}  // namespace eng::ui
