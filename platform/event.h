// platform/event.h: keyed multicast events.
//
// A subscription is keyed by (subscriber, member function), or by an explicit key for free callables. Adding
// appends (a handler added twice runs twice), removing takes away the last occurrence, so the game's "remove,
// then add" idiom always leaves exactly one. Raise calls a snapshot taken at the raise, oldest first: handlers
// added meanwhile wait for the next raise, handlers removed meanwhile are still called once, handlers whose
// subscriber object was destroyed are skipped. Raising is re-entrant. The snapshot is shared copy-on-write, so
// a raise costs no allocation unless a handler edits the list during it; a member handler fits the handler's
// own storage, so adding one allocates only when the list must grow.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <vector>

#include "platform/object.h"

struct EventKey {
    const void* subscriber = nullptr;
    std::array<unsigned char, 16> method{};
    std::uint64_t id = 0;

    friend bool operator==(const EventKey&, const EventKey&) = default;

    template <class C, class M>
    static EventKey Member(const C* subscriber, M method)
    {
        static_assert(sizeof(M) <= 16, "member function pointer too large for an event key");
        EventKey key;
        key.subscriber = subscriber;
        std::memcpy(key.method.data(), &method, sizeof(M));
        return key;
    }
    // For lambdas and free functions: the owner plus a number the owner chooses.
    static EventKey Explicit(const void* owner, std::uint64_t id = 0)
    {
        EventKey key;
        key.subscriber = owner;
        key.id = id;
        return key;
    }
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    template <class C>
    using MemberFunction = void (C::*)(Args...);

    struct Listener {
        EventKey key;
        Handler handler;
        std::uint32_t aliveSlot = 0;   // subscriber's object slot, 0 when it is no engine object
        std::uint32_t aliveGeneration = 0;
        bool authored = false;         // set up by content; run-time removal of all listeners keeps it
    };

    template <class C>
    void Add(C* subscriber, void (C::*method)(Args...))
    {
        Listener listener{EventKey::Member(subscriber, method), MemberCall<C>{subscriber, Interned(method)}};
        Track(listener, subscriber);
        Append(std::move(listener));
    }
    template <class C>
    void Remove(C* subscriber, void (C::*method)(Args...))
    {
        Remove(EventKey::Member(subscriber, method));
    }

    void Add(EventKey key, Handler handler, bool authored = false)
    {
        Listener listener{key, std::move(handler)};
        listener.authored = authored;
        Append(std::move(listener));
    }
    // Ties an explicit-key handler to an engine object, so it is skipped once that object is destroyed.
    void Add(const Object& owner, std::uint64_t id, Handler handler)
    {
        Listener listener{EventKey::Explicit(&owner, id), std::move(handler)};
        listener.aliveSlot = owner.slot();
        listener.aliveGeneration = owner.generation();
        Append(std::move(listener));
    }
    void AddAuthored(EventKey key, Handler handler) { Add(key, std::move(handler), true); }

    void Remove(const EventKey& key)
    {
        if (!listeners) return;
        auto& list = Writable();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            if (it->key == key) {
                list.erase(std::next(it).base());
                return;
            }
        }
    }

    void Raise(Args... args) const
    {
        const std::shared_ptr<const std::vector<Listener>> snapshot = listeners;
        if (!snapshot) return;
        for (const Listener& listener : *snapshot) {
            if (listener.aliveSlot != 0 && !detail::ResolveObject(listener.aliveSlot, listener.aliveGeneration)) continue;
            listener.handler(args...);
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    bool HasListeners() const { return listeners && !listeners->empty(); }
    std::size_t Count() const { return listeners ? listeners->size() : 0; }
    bool Contains(const EventKey& key) const
    {
        return listeners && std::any_of(listeners->begin(), listeners->end(),
                                        [&](const Listener& l) { return l.key == key; });
    }
    // The ordered list, oldest first; callers may walk it newest-first.
    std::vector<Listener> Snapshot() const { return listeners ? *listeners : std::vector<Listener>{}; }
    bool HasAuthoredListeners() const
    {
        return listeners && std::any_of(listeners->begin(), listeners->end(),
                                        [](const Listener& l) { return l.authored; });
    }
    // Removes every run-time listener; listeners set up by content stay.
    void RemoveAllListeners()
    {
        if (!listeners) return;
        std::erase_if(Writable(), [](const Listener& l) { return !l.authored; });
    }
    void MakeOnlyListener(EventKey key, Handler handler)
    {
        Clear();
        Add(key, std::move(handler));
    }
    void Clear() { listeners.reset(); }

private:
    // A member handler held in the function's own storage: the subscriber and the one stored copy of its
    // method, so adding one costs no allocation.
    template <class C>
    struct MemberCall {
        C* subscriber;
        const MemberFunction<C>* method;
        void operator()(Args... args) const { (subscriber->**method)(args...); }
    };
    // Every method added to an event of this kind, each kept once for good (there are as many as handler
    // methods in the program).
    template <class C>
    static const MemberFunction<C>* Interned(MemberFunction<C> method)
    {
        static std::mutex guard;
        static std::deque<MemberFunction<C>> known;
        const std::lock_guard lock(guard);
        for (const MemberFunction<C>& stored : known) {
            if (stored == method) return &stored;
        }
        return &known.emplace_back(method);
    }
    template <class C>
    static void Track(Listener& listener, C* subscriber)
    {
        const Object* object = nullptr;
        if constexpr (std::is_base_of_v<Object, C>) {
            object = subscriber;
        } else if constexpr (std::is_polymorphic_v<C>) {
            object = dynamic_cast<const Object*>(subscriber);
        }
        if (!object) return;
        listener.aliveSlot = object->slot();
        listener.aliveGeneration = object->generation();
    }
    void Append(Listener listener) { Writable().push_back(std::move(listener)); }
    // Copy-on-write: a raise in progress holds the old list, so editing gets a fresh copy.
    std::vector<Listener>& Writable()
    {
        if (!listeners) {
            listeners = std::make_shared<std::vector<Listener>>();
        } else if (listeners.use_count() > 1) {
            listeners = std::make_shared<std::vector<Listener>>(*listeners);
        }
        return *std::const_pointer_cast<std::vector<Listener>>(listeners);
    }

    std::shared_ptr<const std::vector<Listener>> listeners;
};
