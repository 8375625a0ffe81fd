// A countdown on the real-time clock (real seconds since start-up, which run on in the background and while
// the game is paused). It moves only when its owner calls CheckTime, and calls back once when it expires.
#pragma once

#include <functional>
#include <string>

#include "platform/event.h"

namespace DAREdovu::Utils {

class Countdown {
public:
    Countdown(float length, std::function<void()> onExpired);
    virtual ~Countdown() = default;

    virtual void CheckTime();
    virtual void Restart();
    // "paused", "over", or the whole seconds left (0 once below zero).
    virtual std::string GetDebugTimer();

    void Pause();
    void Resume();
    void AddListener(const EventKey& key, std::function<void()> listener) { action.Add(key, std::move(listener)); }
    void RemoveListener(const EventKey& key) { action.Remove(key); }

    Event<> action;
    float time = 0.0f;
    float timeToAction = 0.0f;
    float pausedTime = 0.0f;
    bool paused = false;
    bool over = false;

protected:
    static float Now();
    std::string SecondsLeftText() const;
};

}  // namespace DAREdovu::Utils
