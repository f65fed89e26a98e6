/*
 * Fills a panel with one row per achievement and pays out tiers on request. The type index ties
 * everything together: it picks the row, its title picture, the counter, the targets and the
 * rewards. A claim raises the stored tier, pays, redraws the row and saves, and only then starts
 * the animation. The tagged blocker put up for that animation doubles as the state that refuses
 * further claims until it is removed.
 */
#include "game/ui/progress/AchievementLayer.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/CharMapLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/FindByTag.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LayoutRef.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/core/GameEvents.h"
#include "game/core/GameSkeletonCache.h"
#include "game/core/GameSound.h"
#include "game/data/StringTable.h"
#include "game/data/UserDataManager.h"
#include "game/ui/MaskLayer.h"
#include "game/ui/progress/GalleryParts.h"
#include "game/ui/progress/ProgressHelpers.h"

namespace {

// Seconds that the blocker and the finished animation stay after the new balance is shown.
constexpr float kLeaveDelay = 0.2f;
// getDiamondText returns a reference, so its fallback must be an object that outlives the call.
const std::string kEmpty;

void rewardSound() { GameSound::getInstance()->playEffect("sound/get_reward.mp3", false); }

}  // namespace

std::shared_ptr<AchievementLayer> AchievementLayer::create() {
    auto layer = eng::make<AchievementLayer>();
    layer->init();
    return layer;
}

bool AchievementLayer::init() {
    addChild(MaskLayer::create(200));
    eng::ui::LayoutRef ui = eng::ui::LayoutRef::load("achievement_layer.csb");
    addChild(ui.root());
    gallery::onEnded(ui.require<eng::ui::Button>(101), [this] { clickCloseBtn(); });
    // Has to be set before the loop, because createAchieveNode adds each row to this panel.
    panel_ = &ui.require(100);
    for (int type = 0; type < kTypes; ++type) {
        createAchieveNode(type);
        updateAchieveNode(type);
    }
    auto diamonds = eng::CharMapLabel::create(progress::num(UserDataManager::getInstance().getDiamond()),
                                              "bmfont/choose_level_money.png", 28, 54, '/');
    diamonds->setPosition(574.0f, 1235.0f);
    diamonds->setExtraKerning(-3.0f);
    diamonds_ = diamonds.get();
    addChild(diamonds);
    return ui.ok();
}

// Rows are spaced 150 apart downwards: type 0 sits at y 680 and type 4 at y 80. If the row's
// layout doesn't load, root stays null and updateAchieveNode skips that type. The button, reward
// text and decoration are looked up with find and may be null, so their users check them.
void AchievementLayer::createAchieveNode(int type) {
    if (type < 0 || type >= kTypes) return;
    Row& row = rows_[static_cast<size_t>(type)];
    eng::NodePtr node = eng::ui::LayoutReader::createNode("achieve_node.csb");
    if (!node) {
        eng::log("AchievementLayer: achieve_node.csb did not load; achievement ", type, " has no row");
        return;
    }
    node->setPosition(260.0f, 680.0f - 150.0f * static_cast<float>(type));
    panel_->addChild(node);
    row.root = node.get();
    eng::ui::LayoutRef ui(node, "achieve_node.csb");
    row.icon = &ui.require<eng::Sprite>(100);
    row.title = &ui.require<eng::Sprite>(101);
    row.description = &ui.require<eng::ui::Text>(102);
    row.receive = ui.find<eng::ui::Button>(103);
    row.reward = ui.find<eng::ui::TextBMFont>(104);
    row.bar = &ui.require<eng::ui::LoadingBar>(105);
    row.progress = &ui.require<eng::ui::TextBMFont>(106);
    row.decoration = ui.find(44);
    row.title->setSpriteFrame("prepare_layer/achieve_" + std::to_string(7001 + type) + ".png");
    if (row.receive) {
        // Replaces the layout tag 103 with the type, which the listener reads back from the
        // sender. It must therefore come after the lookup by 103.
        row.receive->setTag(type);
        row.receive->addTouchEventListener([this](eng::ui::Widget* sender, eng::ui::TouchEventType event) {
            if (event == eng::ui::TouchEventType::Ended) clickReceiveBtn(sender, sender->getTag());
        });
    }
}

// The case numbers are the shared type index, so reordering them here alone would measure the
// wrong counter for a row.
int AchievementLayer::getCurCounter(int type) {
    const UserDataManager& save = UserDataManager::getInstance();
    switch (type) {
        case 0: return save.getCompleteLevel();
        case 1: return save.getPrincessLv();
        case 2: return save.getKillNum();
        case 3: return save.getPetMaxLv();
        case 4: return save.getStarNum();
        default: return 0;
    }
}

bool AchievementLayer::checkAchieveComplete(int type) {
    if (type < 0 || type >= kTypes) return false;
    const UserDataManager& save = UserDataManager::getInstance();
    // The stored level is the number of tiers already collected, and the next target sits one slot
    // further on. With two collected, the target is slot 3. At five collected that slot would be
    // 6, past the end of the six-entry array, so the guard below returns first.
    int tier = save.getAchieveLv(type);
    if (tier < 0 || tier >= kTiers) return false;
    return getCurCounter(type) >= save.getAchieveData(type)[static_cast<size_t>(tier + 1)];
}

// Redraws a row from the saved data and can be called repeatedly. Below the last tier it shows the
// next goal and its reward, and the button is enabled only when the goal is reached. After the
// last tier it swaps the button, reward and decoration for a completion mark.
void AchievementLayer::updateAchieveNode(int type) {
    if (type < 0 || type >= kTypes) return;
    Row& row = rows_[static_cast<size_t>(type)];
    if (!row.root) return;
    const UserDataManager& save = UserDataManager::getInstance();
    const int tier = std::clamp(save.getAchieveLv(type), 0, kTiers);
    const std::array<int, 6> data = save.getAchieveData(type);
    row.icon->setSpriteFrame("icon/achieve_icon_" + std::to_string(tier) + ".png");
    int goal = 0;
    if (tier < kTiers) {
        goal = data[static_cast<size_t>(tier + 1)];
        std::string text = save.getStringTextByKey("achieve_des_[" + std::to_string(type) + "]");
        row.description->setString(fillNumber(text, goal));
        if (row.reward) row.reward->setString(progress::num(tables::achieveReward(type, tier)));
        if (row.receive) {
            bool ready = checkAchieveComplete(type);
            row.receive->setEnabled(ready);
            row.receive->setGrey(!ready);
        }
    } else {
        // Slot 5, the last tier's target, stays as the goal so that a finished row still shows a
        // full count.
        goal = data[static_cast<size_t>(kTiers)];
        row.description->setString("achievement complete");
        // Takes the pointer by reference and clears it after detaching the node. The next redraw
        // then finds null instead of a node that may be gone. The check on row.finished likewise
        // keeps a second mark from being added.
        auto drop = [](auto*& node) {
            if (node) node->removeFromParent();
            node = nullptr;
        };
        drop(row.receive);
        drop(row.decoration);
        drop(row.reward);
        if (!row.finished) {
            auto mark = eng::Sprite::create("common/accomplish.png");
            mark->setPosition(170.0f, 0.0f);
            row.finished = mark.get();
            row.root->addChild(mark);
        }
    }
    // A counter past its goal reads as the goal reached ("3/3", a full bar);
    // the stored counter keeps its real value.
    int counter = std::min(getCurCounter(type), goal);
    row.progress->setString(progress::num(counter) + "/" + progress::num(goal));
    // With a goal of 50, a counter of 20 gives 40 percent, and a counter of 70 was already cut to
    // 50 and gives 100. A goal of zero shows a full bar and avoids the division.
    row.bar->setPercent(goal > 0 ? static_cast<float>(counter) / static_cast<float>(goal) * 100.0f : 100.0f);
}

void AchievementLayer::clickReceiveBtn(eng::Node*, int type) {
    // The button is disabled below the target; a call from elsewhere must
    // not pay early either.
    if (!checkAchieveComplete(type) || isBlocked()) return;
    rewardSound();
    UserDataManager& save = UserDataManager::getInstance();
    // Takes no level: the code relies on it moving the type up by one tier. Going from 2 to 3, the
    // reward paid below is entry 2, the same one the row displayed before the claim.
    save.setAchieveLv(type);
    int tier = save.getAchieveLv(type);
    // Passes the reward alone, not a new total, because setDiamond adds to the balance, as bankRun
    // also relies on.
    save.setDiamond(tables::achieveReward(type, tier - 1));
    updateAchieveNode(type);
    // Saved before the animation starts, so the payment doesn't depend on the animation finishing.
    save.saveUserData();
    showGetReward(type, tier);
    eng::NotificationCenter::getInstance().post(ev::kUpdateAchieveTip);
}

// Only presents a reward that clickReceiveBtn has already paid. Every path ends in rewardShown,
// which is what takes the blocker down again. The animation is added at 101, just above the
// blocker at 100.
void AchievementLayer::showGetReward(int, int) {
    auto blocker = MaskLayer::create(0);
    blocker->setTag(kBlockerTag);
    addChild(blocker, 100);
    rewardSound();
    eng::SkeletonDataPtr data = GameSkeletonCache::getInstance()->getAchieveData();
    if (!data) {
        eng::log("AchievementLayer: no skeleton data for the reward; paying without the animation");
        rewardShown(nullptr);
        return;
    }
    auto animation = eng::SkeletonAnimation::createWithData(std::move(data));
    animation->setPosition(360.0f, 640.0f);
    if (!animation->setAnimation(0, "cj", false)) {
        // Its end would never come and the blocker would stay for good.
        eng::log("AchievementLayer: the reward skeleton has no \"cj\"; paying without the animation");
        rewardShown(nullptr);
        return;
    }
    // The listener captures a plain pointer, since a shared one stored inside the animation would
    // keep it alive through itself.
    eng::SkeletonAnimation* raw = animation.get();
    animation->setCompleteListener([this, raw](std::string_view name, int) {
        if (name == "cj") rewardShown(raw);
    });
    addChild(animation, 101);
}

// Runs when the animation completes, or at once with null when there is none to play. The
// on-screen balance changes here, not at the moment of the claim.
void AchievementLayer::rewardShown(eng::Node* animation) {
    eng::NotificationCenter::getInstance().post(ev::kUpdateDiamond);
    if (diamonds_) diamonds_->setString(progress::num(UserDataManager::getInstance().getDiamond()));
    auto finish = [this, animation] {
        if (animation) animation->removeFromParent();
        if (eng::Node* blocker = getChildByTag(kBlockerTag)) blocker->removeFromParent();
    };
    // The delay also means the animation isn't removed from inside its own completion callback.
    runAction(eng::Sequence::create(eng::DelayTime::create(kLeaveDelay), eng::CallFunc::create(finish)));
}

// Only announces the click; the layer doesn't remove itself here.
void AchievementLayer::clickCloseBtn() {
    gallery::clickSound();
    eng::NotificationCenter::getInstance().post(ev::kClickBackBtn);
}

const std::string& AchievementLayer::getDiamondText() const { return diamonds_ ? diamonds_->getString() : kEmpty; }
