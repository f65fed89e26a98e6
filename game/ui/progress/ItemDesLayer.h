#pragma once
// The guide to the twelve pickups (ids 6000..6011), one row each with its
// name, icon and description, in a scrolling list. Opened with "popLayer"
// from the map's menu bar; the close button posts "clickBackBtn".

#include <memory>

#include "engine/scene/Layer.h"

namespace eng::ui { class ListView; }

class ItemDesLayer : public eng::Layer {
public:
    static constexpr int kRows = 12;
    static constexpr int kFirstItemId = 6000;

    static std::shared_ptr<ItemDesLayer> create();
    // Row i: the panel holding "item_des_node.csb" for pickup 6000 + i.
    eng::NodePtr createItemNode(int i);
    void clickCloseBtn();

    eng::ui::ListView* getList() const { return list_; }

private:
    bool init();
    eng::ui::ListView* list_ = nullptr;
};
