#pragma once
// A loaded layout as a screen uses it: the tree plus checked lookups. A
// screen asks for the widgets it needs with require<T>(tag); a missing tag
// (or a node of another kind) is logged naming the layout and the tag, the
// screen gets a harmless stand-in (a hidden node in the tree) so nothing
// crashes, and ok() turns false so the screen can refuse to build:
//
//     LayoutRef ui = LayoutRef::load("role_layer.csb");
//     auto& close = ui.require<ui::Button>(110);
//     if (!ui.ok()) return false;

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/ui/FindByTag.h"
#include "engine/ui/LayoutReader.h"

namespace eng::ui {

class LayoutRef {
public:
    LayoutRef() = default;
    LayoutRef(NodePtr root, std::string fileName, bool ok = true)
        : root_(std::move(root)), fileName_(std::move(fileName)), ok_(ok) {}
    static LayoutRef load(const std::string& name);

    const NodePtr& root() const { return root_; }
    const std::string& fileName() const { return fileName_; }
    // False once the file failed to load or any require() failed.
    bool ok() const { return ok_; }

    // Anywhere below the root (or below `under`); null when missing.
    template <class T = Node>
    T* find(int tag) const { return findByTag<T>(root_.get(), tag); }

    template <class T = Node>
    T& require(int tag) { return require<T>(root_.get(), tag); }
    template <class T = Node>
    T& require(Node* under, int tag) {
        if (T* t = findByTag<T>(under, tag)) return *t;
        missing(tag, findByTag(under, tag) != nullptr, typeid(T).name());
        auto stand = make<T>();
        T& ref = *stand;
        // Hidden in the tree, it lives as long as the screen that keeps a
        // pointer to it, not only as long as this lookup's LayoutRef.
        stand->setVisible(false);
        if (root_) root_->addChild(std::move(stand));
        else standIns_.push_back(std::move(stand));
        return ref;
    }

private:
    void missing(int tag, bool wrongKind, const char* typeName);

    NodePtr root_;
    std::string fileName_;
    bool ok_ = false;
    std::vector<NodePtr> standIns_;
};

}  // namespace eng::ui
