#pragma once
// A vertical list: items stacked top to bottom in an inner container that
// the player drags up and down, clamped to the ends, with a thin scroll
// bar that can be hidden. A drag that starts on a button cancels the press.

#include <vector>

#include "engine/ui/Layout.h"

namespace eng::ui {

class ListView : public Layout {
public:
    enum class Gravity { Left, Center, Right };

    ListView();
    static std::shared_ptr<ListView> create() { return make<ListView>(); }

    // Items are laid out in order, top first, `itemsMargin` apart.
    void pushBackCustomItem(NodePtr item);
    void insertCustomItem(NodePtr item, size_t index);
    void removeItem(size_t index);
    void removeAllItems();
    const std::vector<NodePtr>& getItems() const { return items_; }
    Node* getItem(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    // Adds a node to the scrolled content where it stands (not laid out).
    void addToContainer(NodePtr node, int z = 0);

    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    void setGravity(Gravity g);

    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }

    Layout* getInnerContainer() const { return inner_.get(); }
    // The container's y: 0 shows its bottom, getMinScrollY() its top.
    float getScrollY() const;
    float getMinScrollY() const;
    void jumpToTop();
    void jumpToBottom();
    // 0 = top, 100 = bottom.
    void jumpToPercentVertical(float percent);
    // Moves the content by dy (positive scrolls towards the bottom), clamped.
    void scrollBy(float dy);

    // A finger must travel this far before the list takes the touch.
    static constexpr float kDragThreshold = 10.0f;

    // A flick keeps the content gliding after the finger lifts, slowing
    // each frame by this factor until it stops or meets an end.
    static constexpr float kGlideFriction = 0.92f;
    bool isGliding() const { return glide_ != 0; }

    void setContentSize(Size size) override;
    void update(float dt) override;
    using Layout::visit;
    void visit(Renderer& renderer, const DrawState& parent) override;

    void doLayout();

protected:
    bool onTouchBegan(const Touch& t) override;
    void onTouchMoved(const Touch& t) override;
    void onTouchEnded(const Touch& t) override;
    void onTouchCancelled(const Touch& t) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& t) override;

private:
    void drag(TouchEventType type, Widget* sender, const Touch& t);

    LayoutPtr inner_;
    std::vector<NodePtr> items_;
    float margin_ = 0;
    Gravity gravity_ = Gravity::Left;
    bool scrollBar_ = true;
    bool dragging_ = false;
    bool pressed_ = false;
    float lastDelta_ = 0;  // the finger's last movement, pixels per move
    float glide_ = 0;      // pixels per frame while gliding
};

using ListViewPtr = std::shared_ptr<ListView>;

}  // namespace eng::ui
