#pragma once
// Zero-length steps; inside a sequence they run in the frame they are reached.

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace eng {

// Calls a function.
class CallFunc : public InstantAction {
public:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    static std::unique_ptr<CallFunc> create(std::function<void()> fn) { return std::make_unique<CallFunc>(std::move(fn)); }
    ActionPtr clone() const override { return create(fn_); }
    void update(float t) override;

private:
    std::function<void()> fn_;
};

// Calls a function with the node that runs the action.
class CallFuncN : public InstantAction {
public:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    static std::unique_ptr<CallFuncN> create(std::function<void(Node*)> fn) { return std::make_unique<CallFuncN>(std::move(fn)); }
    ActionPtr clone() const override { return create(fn_); }
    void update(float t) override;

private:
    std::function<void(Node*)> fn_;
};

// Removes the node from its parent (dropping its actions and timers unless
// `cleanup` is false). The node stays alive until the frame's pass is over.
class RemoveSelf : public InstantAction {
public:
    explicit RemoveSelf(bool cleanup = true) : cleanup_(cleanup) {}
    static std::unique_ptr<RemoveSelf> create(bool cleanup = true) { return std::make_unique<RemoveSelf>(cleanup); }
    ActionPtr clone() const override { return create(cleanup_); }
    void update(float t) override;

private:
    bool cleanup_;
};

class Show : public InstantAction {
public:
    static std::unique_ptr<Show> create() { return std::make_unique<Show>(); }
    ActionPtr clone() const override { return create(); }
    void update(float t) override;
};

class Hide : public InstantAction {
public:
    static std::unique_ptr<Hide> create() { return std::make_unique<Hide>(); }
    ActionPtr clone() const override { return create(); }
    void update(float t) override;
};

class ToggleVisibility : public InstantAction {
public:
    static std::unique_ptr<ToggleVisibility> create() { return std::make_unique<ToggleVisibility>(); }
    ActionPtr clone() const override { return create(); }
    void update(float t) override;
};

// Puts the node at a position.
class Place : public InstantAction {
public:
    explicit Place(Vec2 position) : position_(position) {}
    static std::unique_ptr<Place> create(Vec2 position) { return std::make_unique<Place>(position); }
    ActionPtr clone() const override { return create(position_); }
    void update(float t) override;

private:
    Vec2 position_;
};

}  // namespace eng
