/*
 * Keeps the listeners in one process-wide list behind a mutex. Subscribing and unsubscribing edit
 * it under the lock, while raising the event works on a copy.
 */
#include "world/traffic/TrafficComunicationEvents.h"

#include <algorithm>
#include <mutex>

namespace {
struct Registry {
    std::mutex lock;
    std::vector<TrafficComunicationEvents::Listener> listeners;
    TrafficComunicationEvents::ListenerId nextId = 1;
};

Registry& registry()
{
    // Built on first use, which the language makes thread-safe, so static initialisers elsewhere
    // can subscribe too.
    static Registry instance;
    return instance;
}
}   // namespace

TrafficComunicationEvents::ListenerId TrafficComunicationEvents::Subscribe(OnTrafficContainerCreatedCallback listener)
{
    Registry& all = registry();
    const std::lock_guard<std::mutex> hold(all.lock);
    const ListenerId id = all.nextId++;
    all.listeners.push_back({id, std::move(listener)});
    return id;
}

void TrafficComunicationEvents::Unsubscribe(ListenerId id)
{
    Registry& all = registry();
    const std::lock_guard<std::mutex> hold(all.lock);
    std::erase_if(all.listeners, [id](const Listener& listener) { return listener.id == id; });
}

std::vector<TrafficComunicationEvents::Listener> TrafficComunicationEvents::Snapshot()
{
    Registry& all = registry();
    const std::lock_guard<std::mutex> hold(all.lock);
    return all.listeners;
}

void TrafficComunicationEvents::LaunchOnTrafficContainerCreated(GameObject* trafficCarContainer)
{
    // The lock is already released when the callbacks run, so a callback can subscribe or
    // unsubscribe without deadlock.
    for (const Listener& listener : Snapshot()) {
        if (listener.callback) listener.callback(trafficCarContainer);
    }
}
