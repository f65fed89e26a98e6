/*
 * Stacks items in an inner container and scrolls by moving that container's y between
 * getMinScrollY(), which is zero or less, and 0. Changes to the items, margin, gravity or size run
 * doLayout, which keeps the container at least as tall as the view. Touches on the list itself and
 * those passed on by children meet in drag, which scrolls and may leave a glide for update to
 * finish frame by frame. The content is drawn first, then the scroll bar.
 */
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Picture.h"

namespace eng::ui {

ListView::ListView() : inner_(Layout::create()) {
    setClippingEnabled(true);
    setTouchEnabled(true);
    // The container is the list's own child; a node added straight to the list would not scroll
    // with the items.
    Layout::addChild(inner_);
    scheduleUpdate();
}

void ListView::pushBackCustomItem(NodePtr item) { insertCustomItem(std::move(item), items_.size()); }

// Null is ignored, and an index past the end appends.
void ListView::insertCustomItem(NodePtr item, size_t index) {
    if (!item) return;
    index = std::min(index, items_.size());
    inner_->addChild(item);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
    doLayout();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    // items_ still holds the item here, so it outlives its removal from the container.
    items_[index]->removeFromParent();
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    doLayout();
}

void ListView::removeAllItems() {
    // Nodes from addToContainer are not in items_ and stay.
    for (auto& i : items_) i->removeFromParent();
    items_.clear();
    doLayout();
}

void ListView::addToContainer(NodePtr node, int z) {
    if (node) inner_->addChild(std::move(node), z);
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    doLayout();
}

void ListView::setContentSize(Size size) {
    Layout::setContentSize(size);
    if (inner_) doLayout();
}

void ListView::doLayout() {
    Size view = getContentSize();
    float total = 0;
    for (size_t i = 0; i < items_.size(); ++i) total += items_[i]->getContentSize().height * items_[i]->getScaleY();
    // Gaps lie only between items: three items 40 high with margin 10 need 140.
    if (!items_.empty()) total += margin_ * static_cast<float>(items_.size() - 1);
    float height = std::max(view.height, total);
    // Keep the distance from the top across a relayout (new items go below).
    float fromTop = inner_->getContentSize().height + inner_->getPositionY();
    bool first = inner_->getContentSize().height == 0;
    inner_->setContentSize({view.width, height});
    float top = height;
    for (const NodePtr& item : items_) {
        Size s{item->getContentSize().width * item->getScaleX(), item->getContentSize().height * item->getScaleY()};
        Vec2 a = item->getAnchorPoint();
        float x = gravity_ == Gravity::Left ? 0 : gravity_ == Gravity::Center ? (view.width - s.width) * 0.5f
                                                                              : view.width - s.width;
        item->setPosition(x + a.x * s.width, top - s.height + a.y * s.height);
        top -= s.height + margin_;
    }
    // With view 100, content 300 and y -150, the container's top edge is at 150. If the content
    // grows to 350, y becomes 150 - 350 = -200, still 50 away from the top position. The first
    // layout opens at the top.
    float y = first ? view.height - height : fromTop - height;
    inner_->setPositionY(std::clamp(y, view.height - height, 0.0f));
}

float ListView::getScrollY() const { return inner_->getPositionY(); }
float ListView::getMinScrollY() const { return getContentSize().height - inner_->getContentSize().height; }

void ListView::jumpToTop() { inner_->setPositionY(getMinScrollY()); }
void ListView::jumpToBottom() { inner_->setPositionY(0); }

void ListView::jumpToPercentVertical(float percent) {
    float p = std::clamp(percent, 0.0f, 100.0f) / 100.0f;
    // With a minimum of -200, 25 percent gives -150.
    inner_->setPositionY(getMinScrollY() * (1 - p));
}

void ListView::scrollBy(float dy) {
    inner_->setPositionY(std::clamp(inner_->getPositionY() + dy, getMinScrollY(), 0.0f));
}

void ListView::drag(TouchEventType type, Widget* sender, const Touch& t) {
    switch (type) {
        case TouchEventType::Began:
            pressed_ = true;
            dragging_ = false;
            glide_ = 0;
            lastDelta_ = 0;
            break;
        case TouchEventType::Moved:
            if (!pressed_) break;
            if (dragging_) {
                lastDelta_ = t.location.y - t.previousLocation.y;
                scrollBy(lastDelta_);
            } else if (std::fabs(t.location.y - t.startLocation.y) > kDragThreshold) {
                // From here the content follows the finger, from where it went down.
                dragging_ = true;
                // The list's own touch must go on, since it brings the further moves.
                if (sender && sender != this) sender->cancelTouch();
                // The first step makes up for the whole travel: down at 100 and now at 112 scrolls
                // by 12, not just by the last move.
                lastDelta_ = t.location.y - t.startLocation.y;
                scrollBy(lastDelta_);
            }
            break;
        case TouchEventType::Ended:
        case TouchEventType::Cancelled:
            // Only a drag that was still moving when lifted glides on.
            if (dragging_ && std::fabs(lastDelta_) > 2.0f) glide_ = lastDelta_;
            pressed_ = false;
            dragging_ = false;
            break;
    }
}

void ListView::update(float) {
    if (glide_ == 0) return;
    float before = getScrollY();
    scrollBy(glide_);
    glide_ *= kGlideFriction;
    // The time step is ignored, so a glide counts frames: one of 10 fades below 0.5 after 36
    // frames, about 119 pixels in all. An unchanged position means an end was met.
    if (std::fabs(glide_) < 0.5f || getScrollY() == before) glide_ = 0;
}

bool ListView::onTouchBegan(const Touch& t) {
    if (!Layout::onTouchBegan(t)) return false;
    drag(TouchEventType::Began, this, t);
    return true;
}

void ListView::onTouchMoved(const Touch& t) {
    Layout::onTouchMoved(t);
    drag(TouchEventType::Moved, this, t);
}

void ListView::onTouchEnded(const Touch& t) {
    Layout::onTouchEnded(t);
    drag(TouchEventType::Ended, this, t);
}

void ListView::onTouchCancelled(const Touch& t) {
    Layout::onTouchCancelled(t);
    drag(TouchEventType::Cancelled, this, t);
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& t) {
    // A list that is disabled or not touchable ignores its children's touches too.
    if (isTouchEnabled() && isEnabled()) drag(type, sender, t);
}

void ListView::visit(Renderer& renderer, const DrawState& parent) {
    // This comes first so that the bar lies over the content and outside its clip.
    Layout::visit(renderer, parent);
    if (!isVisible() || !scrollBar_) return;
    float view = getContentSize().height, content = inner_->getContentSize().height;
    if (content <= view + 0.5f) return;
    // A thin bar at the right edge: its length is the visible share, its
    // place the scroll position.
    DrawState self = parent;
    self.transform = parent.transform * getNodeToParentTransform();
    float length = std::max(20.0f, view * view / content);
    float range = getMinScrollY();
    // View 100 and content 400 give a bar 25 long; at y -150 of -300 the share is 0.5 and the bar
    // starts at 37.5.
    float share = range < 0 ? inner_->getPositionY() / range : 0;  // 1 at the top, 0 at the bottom
    float y = (view - length) * share;
    drawColorRect(renderer, Color4B(255, 255, 255, 150), Rect(getContentSize().width - 6, y, 4, length), self);
}

}  // namespace eng::ui
