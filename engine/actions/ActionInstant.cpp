/*
 * Each update does its whole step at once and ignores t; empty functions and missing targets are
 * skipped, though CallFuncN passes its target on without testing it for null.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace eng {

void CallFunc::update(float) {
    if (fn_) fn_();
}

void CallFuncN::update(float) {
    if (fn_) fn_(target_);
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParent(cleanup_);
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace eng
