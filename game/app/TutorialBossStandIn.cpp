/*
 * Answers two tutorial events by posting the events that move the fight on, so nothing waits for a
 * talk to end.
 */
#include "game/app/TutorialBossStandIn.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/NotificationCenter.h"
#include "game/app/GameEvents.h"

namespace tutorialstandin {

// The first callback keeps a bare pointer to the owner, which must be alive whenever
// kShowBossDieGuide is posted.
void answerBossTalks(eng::Node& owner) {
    auto& nc = eng::NotificationCenter::getInstance();
    eng::Node* node = &owner;
    nc.addObserver(node, ev::kShowBossDieGuide, [node](const eng::Payload&) {
        // The wait is an action on the owner, so it passes only while the owner's actions run.
        node->runAction(eng::Sequence::create(eng::DelayTime::create(2.0f), eng::CallFunc::create([] {
            eng::NotificationCenter::getInstance().post(ev::kBossMoveOut);
        })));
    });
    nc.addObserver(node, ev::kShowFightOverTalk, [](const eng::Payload&) {
        eng::NotificationCenter::getInstance().post(ev::kGuideStopOver);
    });
}

}  // namespace tutorialstandin
