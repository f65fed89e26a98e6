#pragma once
// A walk over a list of nodes that the walk itself may change. The snapshot
// holds the list as it stood when it was taken: nodes that leave the list
// during the walk are still visited, nodes that join it are not. It holds
// plain pointers in a buffer reused from snapshot to snapshot (no reference
// counting, no allocation once warm), and keeps a RemovalScope open for its
// life, so a node removed during the walk, from the scene or from the list,
// stays valid until the walk (or the pass around it) is over.
//
//     const eng::NodeSnapshot foes(enemies);
//     for (size_t i = foes.size(); i-- > 0;) foes[i]->beHit(damage);

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

namespace detail {
// Buffers of node pointers lent to snapshots (the scene graph runs on one
// thread). A snapshot taken inside another's walk gets a buffer of its own.
std::vector<Node*>* borrowSnapshotBuffer();
void returnSnapshotBuffer(std::vector<Node*>* buffer);
}  // namespace detail

template <class T>
class NodeSnapshot {
public:
    explicit NodeSnapshot(const std::vector<std::shared_ptr<T>>& list) : nodes_(detail::borrowSnapshotBuffer()) {
        nodes_->reserve(list.size());
        for (const auto& node : list) nodes_->push_back(node.get());
    }
    ~NodeSnapshot() { detail::returnSnapshotBuffer(nodes_); }
    NodeSnapshot(const NodeSnapshot&) = delete;
    NodeSnapshot& operator=(const NodeSnapshot&) = delete;

    size_t size() const { return nodes_->size(); }
    bool empty() const { return nodes_->empty(); }
    T* operator[](size_t i) const { return static_cast<T*>((*nodes_)[i]); }

    class iterator {
    public:
        explicit iterator(Node* const* at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        iterator& operator++() {
            ++at_;
            return *this;
        }
        bool operator==(const iterator&) const = default;

    private:
        Node* const* at_;
    };
    iterator begin() const { return iterator(nodes_->data()); }
    iterator end() const { return iterator(nodes_->data() + nodes_->size()); }

private:
    RemovalScope scope_;
    std::vector<Node*>* nodes_;
};

template <class T>
NodeSnapshot(const std::vector<std::shared_ptr<T>>&) -> NodeSnapshot<T>;

}  // namespace eng
