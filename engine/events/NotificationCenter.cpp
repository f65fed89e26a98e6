/*
 * Keeps a list of observers for each event name and, beside it, a count of observers per owner, so
 * that an owner with none is recognised without a search. Both maps must change together whenever
 * an observer comes or goes. Observers are shared objects with an alive flag: removal clears the
 * flag as well as dropping the list entry, which is how a post already walking its own copy of the
 * list learns of it. Subscriptions use the same machinery, with a private heap address as the
 * owner.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace eng {

const std::shared_ptr<Node>& Payload::nodePtr() const {
    static const std::shared_ptr<Node> none;
    // The result is a reference, so the null case needs an object that outlives the call; the
    // static supplies it.
    return isNode() ? std::get<std::shared_ptr<Node>>(value_) : none;
}

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter* instance = new NotificationCenter();
    return *instance;
}

bool NotificationCenter::addObserver(const void* owner, EventName name, Handler handler) {
    // Calling an empty std::function throws, so one is refused here rather than found out during a
    // post.
    if (!handler) return false;
    if (hasObserver(owner, name)) return false;
    auto it = observers_.find(name.view());
    if (it == observers_.end()) it = observers_.emplace(name.str(), List{}).first;
    it->second.push_back(std::make_shared<Observer>(Observer{owner, std::move(handler), true}));
    countOwner(owner, 1);
    return true;
}

void NotificationCenter::countOwner(const void* owner, int delta) {
    auto it = owners_.find(owner);
    if (it == owners_.end()) {
        if (delta > 0) owners_.emplace(owner, delta);
        return;
    }
    it->second += delta;
    // Counts that reach zero are erased, because hasOwner() only asks whether the key exists.
    if (it->second <= 0) owners_.erase(it);
}

void NotificationCenter::removeObserver(const void* owner, EventName name) {
    auto it = observers_.find(name.view());
    if (it == observers_.end()) return;
    std::erase_if(it->second, [this, owner](const std::shared_ptr<Observer>& o) {
        if (o->owner != owner) return false;
        // A running post may still hold this observer in its snapshot; the cleared flag makes it
        // skip the call.
        o->alive = false;
        countOwner(owner, -1);
        return true;
    });
    if (it->second.empty()) observers_.erase(it);
}

void NotificationCenter::removeAllObservers(const void* owner) {
    if (!hasOwner(owner)) return;
    for (auto it = observers_.begin(); it != observers_.end();) {
        std::erase_if(it->second, [owner](const std::shared_ptr<Observer>& o) {
            if (o->owner != owner) return false;
            o->alive = false;
            return true;
        });
        it = it->second.empty() ? observers_.erase(it) : std::next(it);
    }
    // The whole count goes at once, since the loop has visited each name and left nothing of this
    // owner.
    owners_.erase(owner);
}

void NotificationCenter::post(EventName name, const Payload& payload) {
    auto it = observers_.find(name.view());
    if (it == observers_.end()) return;
    // A local copy of the list: handlers may change the centre, and nested
    // posts need their own. The payload is copied too, so a node it carries
    // lives until every handler is done with it, and a node a handler removes
    // lives until the post is over.
    std::vector<std::shared_ptr<Observer>> snapshot = it->second;
    Payload held = payload;
    RemovalScope handling;
    for (const auto& o : snapshot)
        if (o->alive) o->handler(held);
}

Subscription NotificationCenter::subscribe(EventName name, Handler handler) {
    Subscription s;
    // The byte's value is unused; its address is a unique owner key for as long as it stays
    // allocated.
    s.token_ = std::make_unique<char>();
    if (!addObserver(s.token_.get(), name, std::move(handler))) s.token_.reset();
    return s;
}

void Subscription::reset() {
    if (!token_) return;
    // The observer goes before the byte is freed, or a later allocation could get the same address
    // while the old entry still used it.
    NotificationCenter::getInstance().removeAllObservers(token_.get());
    token_.reset();
}

void NotificationCenter::reset() {
    for (auto& [name, list] : observers_)
        for (auto& o : list) o->alive = false;
    observers_.clear();
    owners_.clear();
}

bool NotificationCenter::hasObserver(const void* owner, EventName name) const {
    auto it = observers_.find(name.view());
    if (it == observers_.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [owner](const std::shared_ptr<Observer>& o) { return o->owner == owner; });
}

size_t NotificationCenter::observerCount(EventName name) const {
    auto it = observers_.find(name.view());
    return it == observers_.end() ? 0 : it->second.size();
}

}  // namespace eng
