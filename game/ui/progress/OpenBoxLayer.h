#pragma once
// The opening of the map's coin reward box and of the chapter chests: a
// box animation plays "open" then "loop" and the reward is paid as it ends,
// then a BoxRewardLayer names what it held.
// The caller adds the pop-up to the running scene directly (it is not put
// on the pop-up stack); its clear mask blocks the screen until it removes
// itself.

#include <memory>

#include "engine/scene/Layer.h"

namespace eng { class SkeletonAnimation; }

class OpenBoxLayer : public eng::Layer {
public:
    static std::shared_ptr<OpenBoxLayer> create();

    // What the map calls: the opening put on the running scene. Without a
    // running scene there is nothing to watch and the reward is paid at once.
    static void showCoinBox(int coins);
    // Chests 100..103 not yet taken; any other tag opens nothing.
    static void showDiamondBox(int chestTag);

    // The reward box: `coins` are paid and "updateCoin" posted after the
    // animation (also for 0 coins, so the menu bar refreshes its countdown).
    void openCoinBox(int coins);
    // Chapter chest 100..103: the chest's diamonds are paid once, then
    // "updateDiamond". The chest stays on the scene in its last pose.
    void openDiamondBox(int chestTag);

    // The pause after the box animation before the pop-up goes.
    static constexpr float kLeaveDelay = 0.2f;
    // The opened chest stays this much longer in view, then fades out.
    static constexpr float kChestLinger = 0.8f;
    static constexpr float kChestFadeTime = 0.4f;

    // A box taken off the screen before its animation ends pays then.
    void onExit() override;

private:
    enum class Box { None, Coins, Chest };
    bool init();
    void payCoins();
    void payChest();
    // Pays what the box holds, once.
    void pay();

    Box box_ = Box::None;
    std::weak_ptr<eng::Node> chestBox_;

    int coins_ = 0;
    int chestTag_ = 0;
    bool paid_ = false;
};
