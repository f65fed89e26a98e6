/*
 * Lines pages up inside one wide inner container and shows one of them by moving that container to
 * a negative x. Adding, removing or resizing lays the row out again, while a timed turn or a drag
 * moves only the container. Touches reach the shared drag handler from this widget's own touch
 * methods, or from interceptTouchEvent when they began on a descendant. Letting go after a drag
 * starts a timed turn, which update finishes and reports.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

PageView::PageView() : inner_(Layout::create()) {
    setClippingEnabled(true);
    setTouchEnabled(true);
    Layout::addChild(inner_);
    scheduleUpdate();
}

void PageView::addPage(std::shared_ptr<Layout> page) { insertPage(std::move(page), pages_.size()); }

void PageView::insertPage(std::shared_ptr<Layout> page, size_t index) {
    if (!page) return;
    index = std::min(index, pages_.size());
    inner_->addChild(page);
    pages_.insert(pages_.begin() + static_cast<std::ptrdiff_t>(index), std::move(page));
    layoutPages();
}

void PageView::removePageAtIndex(size_t index) {
    if (index >= pages_.size()) return;
    pages_[index]->removeFromParent();
    pages_.erase(pages_.begin() + static_cast<std::ptrdiff_t>(index));
    // With 3 pages and current_ at 2, removing one leaves 2 pages, so current_ steps back to 1.
    if (current_ >= pages_.size() && current_ > 0) current_ = pages_.empty() ? 0 : pages_.size() - 1;
    layoutPages();
    inner_->setPositionX(pageX(current_));
}

void PageView::removeAllPages() {
    for (auto& p : pages_) p->removeFromParent();
    pages_.clear();
    current_ = 0;
    scrolling_ = false;
    inner_->setPositionX(0);
    layoutPages();
}

void PageView::setContentSize(Size size) {
    Layout::setContentSize(size);
    if (!inner_) return;
    layoutPages();
    inner_->setPositionX(pageX(current_));
}

void PageView::layoutPages() {
    Size s = getContentSize();
    // An empty view still gets a container one page wide.
    inner_->setContentSize({s.width * static_cast<float>(std::max<size_t>(1, pages_.size())), s.height});
    for (size_t i = 0; i < pages_.size(); ++i) {
        Layout& p = *pages_[i];
        p.setAnchorPoint({0, 0});
        p.setContentSize(s);
        // At width 300, page 2 sits at x 600 and pageX(2) is -600, which brings it into the
        // window.
        p.setPosition(static_cast<float>(i) * s.width, 0);
    }
}

void PageView::scrollToPage(size_t index) {
    if (pages_.empty()) return;
    // The index changes at once, so during the turn getCurrentPageIndex already gives the target.
    current_ = std::min(index, pages_.size() - 1);
    scrolling_ = true;
    // Starting from the present position avoids a jump when a drag or another turn left the
    // container between pages.
    scrollFrom_ = inner_->getPositionX();
    scrollTo_ = pageX(current_);
    scrollTime_ = 0;
}

void PageView::setCurrentPageIndex(size_t index) {
    if (pages_.empty()) return;
    current_ = std::min(index, pages_.size() - 1);
    scrolling_ = false;
    inner_->setPositionX(pageX(current_));
}

void PageView::update(float dt) {
    if (!scrolling_) return;
    scrollTime_ += dt;
    float f = std::min(1.0f, scrollTime_ / kTurnTime);
    // Halfway through the time, f is 0.5 and eased is 0.75.
    float eased = 1 - (1 - f) * (1 - f);  // eases out: quick start, soft landing
    inner_->setPositionX(scrollFrom_ + (scrollTo_ - scrollFrom_) * eased);
    // The small tolerance absorbs rounding in the summed time; the exact target is then set below.
    if (f < 1.0f - 1e-4f) return;
    inner_->setPositionX(scrollTo_);
    scrolling_ = false;
    if (callback_) {
        // The copy keeps the function alive if the listener replaces itself, and scrolling_ is
        // already false, so it may start another turn.
        EventCallback cb = callback_;
        cb(this, static_cast<int>(EventType::Turning));
    }
}

void PageView::drag(TouchEventType type, Widget* sender, const Touch& t) {
    switch (type) {
        case TouchEventType::Began:
            pressed_ = true;
            dragging_ = false;
            dragStartX_ = inner_->getPositionX();
            break;
        case TouchEventType::Moved: {
            if (!pressed_) break;
            float dx = t.location.x - t.startLocation.x;
            if (!dragging_ && std::fabs(dx) > kDragThreshold) {
                dragging_ = true;
                scrolling_ = false;
                // The pressed descendant gives up its press, so lifting the finger does not count
                // as a click, but it keeps passing moves up to this view.
                if (sender && sender != this) sender->cancelTouch();
            }
            if (dragging_) {
                float minX = pageX(pages_.empty() ? 0 : pages_.size() - 1);
                // The container stops at the first page (x 0) and at the last one (minX).
                inner_->setPositionX(std::clamp(dragStartX_ + dx, minX, 0.0f));
            }
            break;
        }
        case TouchEventType::Ended:
        case TouchEventType::Cancelled: {
            bool wasDragging = dragging_;
            pressed_ = false;
            dragging_ = false;
            if (!wasDragging || pages_.empty()) break;
            float moved = inner_->getPositionX() - pageX(current_);
            float w = getContentSize().width;
            size_t target = current_;
            // At width 400 the limit is 100: a drag of -120 goes to the next page, one of -80
            // stays. One drag turns one page at most.
            if (moved < -w * kTurnShare && current_ + 1 < pages_.size()) ++target;
            else if (moved > w * kTurnShare && current_ > 0) --target;
            // An unchanged target also gets a timed turn, which slides the page back and reports
            // the event.
            scrollToPage(target);
            break;
        }
    }
}

bool PageView::onTouchBegan(const Touch& t) {
    if (!Layout::onTouchBegan(t)) return false;
    drag(TouchEventType::Began, this, t);
    return true;
}

void PageView::onTouchMoved(const Touch& t) {
    Layout::onTouchMoved(t);
    drag(TouchEventType::Moved, this, t);
}

void PageView::onTouchEnded(const Touch& t) {
    Layout::onTouchEnded(t);
    drag(TouchEventType::Ended, this, t);
}

void PageView::onTouchCancelled(const Touch& t) {
    Layout::onTouchCancelled(t);
    drag(TouchEventType::Cancelled, this, t);
}

void PageView::interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& t) {
    if (isTouchEnabled() && isEnabled()) drag(type, sender, t);
}

}  // namespace eng::ui
