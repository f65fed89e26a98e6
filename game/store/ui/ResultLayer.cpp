/*
 * Shows the text of a purchase that is already decided, with an OK button that only posts the back
 * event.
 */
#include "game/store/ui/ResultLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/Text.h"

std::shared_ptr<ResultLayer> ResultLayer::create(const std::string& text, int productId) {
    auto layer = eng::make<ResultLayer>(text, productId);
    layer->init();
    return layer;
}

bool ResultLayer::init() {
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("result_layer.csb");
    addChild(ui.root());
    ui.require<eng::ui::Text>(kTextTag).setString(text_);
    eng::ui::Button& ok = ui.require<eng::ui::Button>(kOkTag);
    // Replaces the x from the layout file; 360 is half of the 720 that the mask behind it spans.
    ok.setPositionX(360.0f);
    onTap(ok, [this] { clickOkBtn(); });
    return ui.ok();
}

void ResultLayer::clickOkBtn() { postBack(); }
