#pragma once
// A one-line message with a close button. Callers build the text, then post
// "popLayer" with the tip; the close button posts "clickBackBtn".

#include <memory>
#include <string>

#include "engine/scene/Layer.h"

namespace eng::ui { class Text; }

class TipLayer : public eng::Layer {
public:
    static std::shared_ptr<TipLayer> create();
    void setTipString(const std::string& text);
    std::string getTipString() const;
    void clickCloseBtn();

    // A tip with the string-table text of `key` ("%d" filled with `number`
    // when given), posted on "popLayer".
    static void show(const std::string& key);
    static void show(const std::string& key, long long number);

private:
    bool init();
    eng::ui::Text* tip_ = nullptr;
};
