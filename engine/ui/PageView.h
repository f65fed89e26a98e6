#pragma once
// Pages side by side, one page wide window. The player drags between pages
// (unless touch is off) or the game scrolls to one; when an animated turn
// ends, the listener hears the page-turning event (type 0).

#include <functional>
#include <vector>

#include "engine/ui/Layout.h"

namespace eng::ui {

class PageView : public Layout {
public:
    enum class EventType { Turning = 0 };
    using EventCallback = std::function<void(Widget* sender, int type)>;

    PageView();
    static std::shared_ptr<PageView> create() { return make<PageView>(); }

    // Pages take the view's size and sit left to right.
    void addPage(std::shared_ptr<Layout> page);
    void insertPage(std::shared_ptr<Layout> page, size_t index);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    const std::vector<std::shared_ptr<Layout>>& getPages() const { return pages_; }
    Layout* getPage(size_t index) const { return index < pages_.size() ? pages_[index].get() : nullptr; }

    // Turns to the page over kTurnTime, then reports the turning event.
    void scrollToPage(size_t index);
    // Shows the page at once, without an event.
    void setCurrentPageIndex(size_t index);
    size_t getCurrentPageIndex() const { return current_; }
    bool isScrolling() const { return scrolling_; }

    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    Layout* getInnerContainer() const { return inner_.get(); }

    static constexpr float kTurnTime = 0.3f;
    // A drag further than this share of the width turns the page.
    static constexpr float kTurnShare = 0.25f;
    static constexpr float kDragThreshold = 10.0f;

    void setContentSize(Size size) override;
    void update(float dt) override;

protected:
    bool onTouchBegan(const Touch& t) override;
    void onTouchMoved(const Touch& t) override;
    void onTouchEnded(const Touch& t) override;
    void onTouchCancelled(const Touch& t) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, const Touch& t) override;

private:
    void layoutPages();
    void drag(TouchEventType type, Widget* sender, const Touch& t);
    float pageX(size_t index) const { return -static_cast<float>(index) * getContentSize().width; }

    LayoutPtr inner_;
    std::vector<std::shared_ptr<Layout>> pages_;
    size_t current_ = 0;
    EventCallback callback_;
    bool scrolling_ = false;
    float scrollFrom_ = 0, scrollTo_ = 0, scrollTime_ = 0;
    bool pressed_ = false, dragging_ = false;
    float dragStartX_ = 0;
};

using PageViewPtr = std::shared_ptr<PageView>;

}  // namespace eng::ui
