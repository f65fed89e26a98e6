#pragma once
// Actions built from other actions: one after another, side by side, and
// repeated.

#include <vector>

#include "engine/actions/Action.h"

namespace eng {

// Runs its actions one after another; an action's left-over time within a
// frame carries into the next one, so the lengths add up exactly.
class Sequence : public FiniteTimeAction {
public:
    explicit Sequence(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::unique_ptr<Sequence> create(A&&... actions) {
        std::vector<FiniteActionPtr> list;
        (list.push_back(FiniteActionPtr(std::forward<A>(actions))), ...);
        return std::make_unique<Sequence>(std::move(list));
    }
    static std::unique_ptr<Sequence> createWithList(std::vector<FiniteActionPtr> actions) {
        return std::make_unique<Sequence>(std::move(actions));
    }
    ActionPtr clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

private:
    void runTo(double time);
    std::vector<FiniteActionPtr> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool currentStarted_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    explicit Spawn(std::vector<FiniteActionPtr> actions);
    template <class... A>
    static std::unique_ptr<Spawn> create(A&&... actions) {
        std::vector<FiniteActionPtr> list;
        (list.push_back(FiniteActionPtr(std::forward<A>(actions))), ...);
        return std::make_unique<Spawn>(std::move(list));
    }
    static std::unique_ptr<Spawn> createWithList(std::vector<FiniteActionPtr> actions) {
        return std::make_unique<Spawn>(std::move(actions));
    }
    ActionPtr clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

private:
    void runTo(double time);
    std::vector<FiniteActionPtr> actions_;
    std::vector<bool> done_;
};

// Runs an action `times` times in a row.
class Repeat : public FiniteTimeAction {
public:
    Repeat(FiniteActionPtr action, unsigned times);
    static std::unique_ptr<Repeat> create(FiniteActionPtr action, unsigned times) {
        return std::make_unique<Repeat>(std::move(action), times);
    }
    ActionPtr clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

private:
    void runTo(double time);
    FiniteActionPtr inner_;
    unsigned times_;
    unsigned count_ = 0;
};

// Runs an action again and again until stopped.
class RepeatForever : public Action {
public:
    explicit RepeatForever(FiniteActionPtr action);
    static std::unique_ptr<RepeatForever> create(FiniteActionPtr action) {
        return std::make_unique<RepeatForever>(std::move(action));
    }
    ActionPtr clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    FiniteActionPtr inner_;
};

}  // namespace eng
