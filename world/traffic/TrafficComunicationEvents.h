// Announces that a traffic spawner has made all its cars, with the object that holds them. Listeners may come
// and go from any thread; a listener added or removed while the event is raised sees the next raise.
#pragma once

#include <functional>
#include <vector>

#include "platform/component.h"

class GameObject;

class TrafficComunicationEvents : public Component {
public:
    using OnTrafficContainerCreatedCallback = std::function<void(GameObject* trafficCarContainer)>;
    using ListenerId = int;

    // Returns the id that unsubscribes the listener.
    static ListenerId Subscribe(OnTrafficContainerCreatedCallback listener);
    static void Unsubscribe(ListenerId id);
    static void LaunchOnTrafficContainerCreated(GameObject* trafficCarContainer);

    struct Listener {
        ListenerId id;
        OnTrafficContainerCreatedCallback callback;
    };

private:
    static std::vector<Listener> Snapshot();
};
