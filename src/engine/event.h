#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace korvane {

namespace detail {
// What a subscription list and the owners that subscribed to it share.
class EventListBase {
public:
    virtual ~EventListBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

// The subscriptions of one owner (usually a component member). Destroying it, or
// calling Clear, unsubscribes the owner from every event it subscribed to.
class Subscriptions {
public:
    Subscriptions() = default;
    ~Subscriptions() { Clear(); }
    // A copy (a copied component) starts with no subscriptions of its own.
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { return *this; }

    void Clear() {
        auto entries = std::move(entries_);
        entries_.clear();
        for (auto& [list, id] : entries)
            if (auto alive = list.lock()) alive->Remove(id);
    }
    bool Empty() const { return entries_.empty(); }

private:
    template <class...>
    friend class Event;
    void Add(std::weak_ptr<detail::EventListBase> list, std::uint64_t id) {
        entries_.emplace_back(std::move(list), id);
    }
    void Forget(const detail::EventListBase* list) {
        std::erase_if(entries_, [list](auto& entry) {
            auto alive = entry.first.lock();
            return !alive || alive.get() == list;
        });
    }
    std::vector<std::pair<std::weak_ptr<detail::EventListBase>, std::uint64_t>> entries_;
};

// A notification with subscribers called synchronously in subscription order.
// Raise walks a snapshot: a subscriber added during a raise is first called by the next
// raise; one removed during a raise is not called again, so a destroyed listener is never
// reached.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : list_(std::make_shared<List>()) {}
    // A copy (a copied component's event) starts with no subscribers.
    Event(const Event&) : Event() {}
    Event& operator=(const Event&) { return *this; }

    void Subscribe(Subscriptions& owner, Handler handler) {
        const std::uint64_t id = ++list_->nextId;
        list_->slots.push_back(Slot{id, &owner, std::move(handler), true});
        owner.Add(list_, id);
    }

    void Unsubscribe(Subscriptions& owner) {
        list_->RemoveIf([&owner](const Slot& slot) { return slot.owner == &owner; });
        owner.Forget(list_.get());
    }

    void Raise(Args... args) const {
        List& list = *list_;
        // The list object outlives the raise even if a handler destroys this event.
        const auto keepAlive = list_;
        ++list.raising;
        const std::size_t count = list.slots.size();
        for (std::size_t i = 0; i < count; ++i)
            if (list.slots[i].alive) list.slots[i].handler(args...);
        if (--list.raising == 0) list.Compact();
    }

    int SubscriberCount() const {
        int count = 0;
        for (const auto& slot : list_->slots) count += slot.alive ? 1 : 0;
        return count;
    }
    void Clear() {
        list_->RemoveIf([](const Slot&) { return true; });
    }

private:
    struct Slot {
        std::uint64_t id;
        const Subscriptions* owner;
        Handler handler;
        bool alive;
    };
    // A deque keeps every slot in place while handlers subscribe during a raise. Slots stay
    // in subscription order, so their ids rise and one is found by halving. A removed slot
    // lets go of its handler once no raise is walking the list; the dead slots are dropped
    // together when they make up half the list, so owners leaving one by one do not shift
    // the whole list each time.
    struct List final : detail::EventListBase {
        void Remove(std::uint64_t id) override {
            const auto at = std::lower_bound(slots.begin(), slots.end(), id,
                                             [](const Slot& slot, std::uint64_t key) { return slot.id < key; });
            if (at == slots.end() || at->id != id || !at->alive) return;
            at->alive = false;
            ++dead;
            // Let go after the list is settled: the handler's captures may reach this list.
            Handler gone;
            if (raising == 0) gone = std::move(at->handler);
            else unreleased = true;
            if (raising == 0) Compact();
        }
        template <class Pred>
        void RemoveIf(Pred pred) {
            for (auto& slot : slots) {
                if (!slot.alive || !pred(slot)) continue;
                slot.alive = false;
                ++dead;
                unreleased = true;
            }
            if (raising == 0) Compact();
        }
        // With no raise walking the list.
        void Compact() {
            if (dead * 2 > slots.size()) {
                std::erase_if(slots, [](const Slot& slot) { return !slot.alive; });
                dead = 0;
            } else if (unreleased) {
                for (auto& slot : slots)
                    if (!slot.alive) slot.handler = nullptr;
            }
            unreleased = false;
        }
        std::deque<Slot> slots;
        std::uint64_t nextId = 0;
        int raising = 0;
        std::size_t dead = 0;     // removed slots still in the list
        bool unreleased = false;  // a removed slot may still hold its handler
    };
    std::shared_ptr<List> list_;
};

}  // namespace korvane
