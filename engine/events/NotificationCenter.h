#pragma once
// Named events with at most one payload, delivered synchronously: post()
// calls every observer of the name, in the order they were added, before it
// returns. Observers are (owner, handler) pairs; the owner only identifies
// them for removal. Handlers may add or remove observers, or reset the whole
// centre, while a post runs: observers removed meanwhile are not called, and
// observers added meanwhile first hear the next post. A node that is
// destroyed drops the observers it owns, so no handler runs on a dead node.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace eng {

class Node;

// The name of an event. It is made only explicitly, from a named constant
// (`inline constexpr eng::EventName kPopLayer{"popLayer"};`), so a string
// literal at a post or an observer does not compile and every name has
// one spelling.
class EventName {
public:
    explicit constexpr EventName(std::string_view name) : name_(name) {}
    constexpr std::string_view view() const { return name_; }
    std::string str() const { return std::string(name_); }
    friend constexpr bool operator==(EventName a, EventName b) { return a.name_ == b.name_; }
    friend constexpr bool operator<(EventName a, EventName b) { return a.name_ < b.name_; }

private:
    std::string_view name_;
};

// The one object an event may carry: nothing, a node (held for the
// duration of the post, so a freshly made pop-up survives) or an integer.
class Payload {
public:
    Payload() = default;
    Payload(std::shared_ptr<Node> node) : value_(std::move(node)) {}
    // Any node kind posts as is: post(ev::kPopLayer, myLayer).
    template <class T>
        requires(std::is_base_of_v<Node, T> && !std::is_same_v<T, Node>)
    Payload(std::shared_ptr<T> node) : value_(std::shared_ptr<Node>(std::move(node))) {}
    Payload(int value) : value_(value) {}

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    bool isNode() const { return std::holds_alternative<std::shared_ptr<Node>>(value_); }
    bool isInt() const { return std::holds_alternative<int>(value_); }
    // The node, or null.
    Node* node() const { return isNode() ? std::get<std::shared_ptr<Node>>(value_).get() : nullptr; }
    const std::shared_ptr<Node>& nodePtr() const;
    template <class T>
    T* nodeAs() const { return dynamic_cast<T*>(node()); }
    // The integer, or `fallback` when the payload holds none.
    int intValue(int fallback = 0) const { return isInt() ? std::get<int>(value_) : fallback; }

private:
    std::variant<std::monostate, std::shared_ptr<Node>, int> value_;
};

class Subscription;

class NotificationCenter {
public:
    using Handler = std::function<void(const Payload&)>;

    // The one centre; never destroyed.
    static NotificationCenter& getInstance();

    // Adds an observer. A second observer with the same owner and name is
    // ignored (returns false), so a handler never runs twice for one post.
    bool addObserver(const void* owner, EventName name, Handler handler);
    // Removes the owner's observer of one name.
    void removeObserver(const void* owner, EventName name);
    // Removes every observer of the owner.
    void removeAllObservers(const void* owner);
    // Delivers the event to its observers now.
    void post(EventName name, const Payload& payload = {});
    // Drops every observer (a new scene starts with none).
    void reset();
    // An observer owned by the returned subscription, which removes it when
    // it goes (for owners that are not nodes; a node's observers go with it).
    [[nodiscard]] Subscription subscribe(EventName name, Handler handler);

    bool hasObserver(const void* owner, EventName name) const;
    // True when the owner has any observer.
    bool hasOwner(const void* owner) const { return owners_.count(owner) > 0; }
    size_t observerCount(EventName name) const;

private:
    NotificationCenter() = default;
    struct Observer {
        const void* owner;
        Handler handler;
        bool alive = true;
    };
    using List = std::vector<std::shared_ptr<Observer>>;
    void countOwner(const void* owner, int delta);
    std::map<std::string, List, std::less<>> observers_;
    std::map<const void*, int> owners_;  // observers per owner
};

// One observer held by its owner: it hears the event until the
// subscription is destroyed, reset or replaced (movable, not copyable).
class Subscription {
public:
    Subscription() = default;
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            token_ = std::move(other.token_);
        }
        return *this;
    }
    ~Subscription() { reset(); }
    void reset();
    bool active() const { return token_ != nullptr; }

private:
    friend class NotificationCenter;
    // The observer's owner: an address of its own that outlives moves.
    std::unique_ptr<char> token_;
};

}  // namespace eng
