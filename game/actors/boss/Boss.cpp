/*
 * Runs the life the bosses share: build from the user data, slide in, run timed skills, take hits,
 * die and scatter loot. initWithId comes first and calls the virtual hooks that size the boxes and
 * name the main bone. moveIn hands over to the per-frame step, playSkill stops that step, and
 * resetBossSkillData starts it again, so a kind that plays a skill must end it with that call.
 * skillIndex, skillTimer and inLoop carry the place in the tables from one step to the next.
 */
#include "game/actors/boss/Boss.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Random.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/actors/ActorArt.h"
#include "game/actors/ActorFigure.h"
#include "game/actors/FightField.h"
#include "game/actors/item/Item.h"
#include "game/core/GameInfo.h"
#include "game/core/GameSkeletonCache.h"
#include "game/data/UserDataManager.h"
#include "game/fight/FightFx.h"

namespace {
constexpr const char* kHpBarKey = "setHpBarPosition";
constexpr const char* kMoveInKey = "moveIn";
}  // namespace

bool Boss::initWithId(int id) {
    bossId = id;
    skeleton = actorfigure::make(GameSkeletonCache::getInstance()->getBossSkeletonDataById(id), "idle", true);
    addChild(skeleton);

    const auto& data = UserDataManager::getInstance();
    hp = data.getBossHp(id);
    maxHp = static_cast<float>(hp);
    moveSpeed = data.getBossMoveSpeed(id);
    isDie = false;
    inLoop = false;
    skillIndex = 0;
    skillTimer = 0.0f;
    hitEnable = false;
    attackOver = true;
    dropIds.clear();
    dropCounts.clear();
    data.getBossDropData(id, dropIds, dropCounts);

    hpFrame = actorart::picture("fight_layer/boss_hp_frame.png");
    addChild(hpFrame);
    hpBar = actorart::picture("fight_layer/boss_hp_bar.png");
    eng::Size f = hpFrame->getContentSize();
    eng::Size b = hpBar->getContentSize();
    // A horizontal bar that empties towards its left end.
    hpBar->setAnchorPoint({0.0f, 0.5f});
    hpBar->setPosition((f.width - b.width) / 2, f.height / 2 + 1);
    hpFrame->addChild(hpBar);
    hpPercent = 100.0f;

    // The hooks run after the frame and bar exist, because an override may place the frame;
    // Boss4002 does so in setBossRect.
    setBossRect();
    setMainBone();
    startHpBarStep();
    return true;
}

// Looked up afresh at each call, so it turns null once the boss has left its field.
FightField* Boss::field() const { return FightField::of(this); }

eng::Vec2 Boss::bonePosition(const std::string& bone) const {
    if (bone.empty() || !skeleton) return {};
    auto* figure = dynamic_cast<eng::SkeletonAnimation*>(skeleton.get());
    // A name the skeleton lacks gives zero, and boxes built on it are then measured from the
    // boss's own position.
    if (!figure || !figure->findBone(bone)) return {};
    return figure->getBonePosition(bone);
}

// `half` holds a full extent, halved here, and sets only the origin; unless it equals `size`, the
// box is not centred on `centre`.
eng::Rect Boss::boxAt(eng::Vec2 centre, eng::Size half, eng::Size size) {
    return {centre.x - half.width / 2, centre.y - half.height / 2, size.width, size.height};
}

std::vector<eng::Vec2> Boss::corners(eng::Vec2 centre, eng::Size size) const {
    const float w = size.width / 2, h = size.height / 2;
    const eng::Vec2 local[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    // Rotations turn clockwise on screen.
    const float a = -eng::degToRad(getRotation());
    const float cs = std::cos(a), sn = std::sin(a);
    std::vector<eng::Vec2> out;
    for (const auto& p : local) out.push_back({centre.x + p.x * cs - p.y * sn, centre.y + p.x * sn + p.y * cs});
    return out;
}

eng::Rect Boss::getBossRect() {
    bossRect = boxAt(shotBoxCentre(), bodySize, bossRect.size);
    return bossRect;
}

eng::Rect Boss::getBossHitRoleRect() {
    touchRect = boxAt(touchBoxCentre(), touchSize, touchSize);
    return touchRect;
}

std::vector<eng::Vec2> Boss::getBossRectData() { return {}; }
std::vector<eng::Vec2> Boss::getBossHitRoleRectData() { return {}; }

int Boss::beHit(int, bool) { return hp; }

void Boss::setBossHp(float v) {
    maxHp = v;
    hp = static_cast<int>(v);
}

void Boss::setDropData(std::vector<int> ids, std::vector<int> counts) {
    dropIds = std::move(ids);
    dropCounts = std::move(counts);
}

void Boss::moveBossIn() { schedule([this](float dt) { moveIn(dt); }, 0.0f, kMoveInKey); }

void Boss::moveIn(float) {
    // The step is scrollSpeed per call, whatever the frame time. The last one may overshoot, so y
    // is pinned to the hold line below.
    setPositionY(getPositionY() - g_GameInfo.scrollSpeed);
    if (getPositionY() > kHoldY) return;
    setPositionY(kHoldY);
    hitEnable = true;
    unschedule(kMoveInKey);
    scheduleUpdate();
}

void Boss::stopMove() {
    unscheduleUpdate();
    if (skeleton) skeleton->pause();
}

void Boss::startMove() {
    if (skeleton) skeleton->resume();
    // Still entering: the entry starts the per-frame step when it ends.
    if (isDie || !hitEnable) return;
    scheduleUpdate();
}

Boss::Skill Boss::currentSkill() const {
    auto table = inLoop ? loopTable() : openingTable();
    if (table.empty()) return {0, 0.0f};
    // An index past the end wraps; an empty table gives skill 0 with no wait.
    return table[static_cast<size_t>(skillIndex) % table.size()];
}

bool Boss::skillDue(float dt) {
    skillTimer += dt;
    return skillTimer >= currentSkill().delay;
}

void Boss::resetBossSkillData() {
    skillTimer = 0.0f;
    const auto table = inLoop ? loopTable() : openingTable();
    // With nine opening entries, index 8 is the last: it goes to 0 and switches to the loop table
    // for good. In a loop of five, index 4 just wraps to 0.
    if (skillIndex + 1 >= static_cast<int>(table.size())) {
        skillIndex = 0;
        inLoop = true;
    } else {
        ++skillIndex;
    }
    if (!isDie) scheduleUpdate();
}

void Boss::patrol() {
    setPositionX(getPositionX() + static_cast<float>(moveSpeed));
    // The step may pass a limit before the sign flips: from 619 at speed 3 the boss reaches 622,
    // then returns to 619.
    if (getPositionX() < 100 || getPositionX() > 620) moveSpeed = -moveSpeed;
}

void Boss::playSkill(const std::string& animation) {
    unscheduleUpdate();
    if (!skeleton) return;
    actorfigure::clearTracks(*skeleton);
    actorfigure::play(*skeleton, animation, false);
    actorfigure::queue(*skeleton, "idle", true);
}

bool Boss::takeHit(int damage, bool withSound) {
    if (withSound) actorart::playEffect("sound/hit_monster.mp3");
    hp -= damage;
    updateHpBar();
    if (FightField* layer = field())
        if (FightFx* fx = layer->getFx()) fx->hitFlash(skeleton.get());
    return hp < 1;
}

void Boss::updateHpBar() {
    // At 30 of 120 points the bar is scaled to 0.25. Damage beyond the last point makes the share
    // negative, so the scale is held at 0 rather than mirroring the bar.
    hpPercent = maxHp > 0 ? static_cast<float>(hp) / maxHp * 100.0f : 0.0f;
    if (hpBar) hpBar->setScaleX(std::fmax(hpPercent, 0.0f) / 100.0f);
}

void Boss::removeHpFrame() {
    if (!hpFrame) return;
    hpFrame->removeFromParent();
    hpFrame.reset();
    hpBar.reset();
}

void Boss::startHpBarStep() {
    schedule([this](float dt) { setHpBarPosition(dt); }, 0.0f, kHpBarKey);
}

void Boss::stopHpBarStep() { unschedule(kHpBarKey); }

void Boss::playBossDieEffect() {
    if (skeleton) {
        actorfigure::clearTracks(*skeleton);
        if (auto* figure = dynamic_cast<eng::SkeletonAnimation*>(skeleton.get())) figure->setToSetupPose();
    }
    if (FightField* layer = field())
        if (FightFx* fx = layer->getFx()) {
            const float width = std::max(bodySize.width, bodySize.height) * std::fabs(getScaleX());
            fx->killBurst(getPosition(), std::max(width, 240.0f), true);
            fx->shake(14.0f, 36);
        }
    // A dark flash over the whole field, behind the boss.
    auto flash = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0), 800, 1300);
    addChild(flash, -2);
    // The flash is a child of the boss, so the world corner is converted into the boss's own
    // space.
    flash->setPosition(convertToNodeSpace({-40, -10}));
    flash->runAction(eng::Sequence::create(eng::FadeIn::create(0.1f), eng::FadeOut::create(0.1f)));

    auto burst = actorfigure::make(GameSkeletonCache::getInstance()->getBossDieData(), "animation", false);
    addChild(burst);
    // The flag lives in the closure, so only the burst's first event fades the body and plays the
    // sound.
    bool faded = false;
    actorfigure::onEvent(*burst, [this, faded](std::string_view, std::string_view) mutable {
        if (faded) return;
        faded = true;
        if (skeleton) skeleton->runAction(eng::FadeOut::create(0.2f));
        actorart::playEffect("sound/boss_die.mp3");
    });
    bool done = false;
    actorfigure::onComplete(*burst, [this, done](std::string_view) mutable {
        if (done) return;
        done = true;
        runAction(eng::Sequence::create(eng::DelayTime::create(0.2f), eng::CallFunc::create([this] {
            // The drop comes before the removal: it finds the field through the parent chain,
            // which leaving the screen cuts.
            drop();
            if (FightField* layer = field()) {
                layer->removeBoss(this);
            } else {
                removeFromParent();
            }
        })));
    });
}

void Boss::drop() { dropWithin(200, 100); }

void Boss::dropWithin(int spreadX, int spreadY) {
    FightField* layer = field();
    const eng::Vec2 at = getPosition();
    // Ids and counts pair up by index, and a longer list's tail is ignored: ids {7, 9} with counts
    // {2, 1} give two of 7 and one of 9. An id that cannot be made ends only its own run.
    for (size_t k = 0; k < dropIds.size() && k < dropCounts.size(); ++k) {
        for (int n = 0; n < dropCounts[k]; ++n) {
            auto item = Item::create(dropIds[k]);
            if (!item) break;
            // Popping up while it glides out; the fall waits for the pop-up.
            item->startMoveUp();
            if (layer) layer->addItem(item);
            item->setPosition(at);
            const float dx = static_cast<float>(eng::randomInt(-spreadX, spreadX));
            const float dy = static_cast<float>(eng::randomInt(-spreadY, spreadY));
            item->runDropAction(at + eng::Vec2{dx, dy}, 0.2f);
        }
    }
}
