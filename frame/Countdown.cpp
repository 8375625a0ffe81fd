/*
 * Keeps a deadline, `timeToAction`, on the real-time clock and compares it with the present time
 * on each CheckTime; pausing and restarting work by moving that deadline.
 */
#include "frame/Countdown.h"

#include <cmath>

#include "frame/GameHost.h"
#include "platform/engine.h"

namespace DAREdovu::Utils {

float Countdown::Now()
{
    return static_cast<float>(GameHost::engine().time().realtimeSinceStartup());
}

Countdown::Countdown(float length, std::function<void()> onExpired) : time(length), timeToAction(Now() + length)
{
    if (onExpired) action.Add(EventKey::Explicit(this), std::move(onExpired));
}

void Countdown::CheckTime()
{
    if (over || paused) return;
    if (Now() <= timeToAction) return;
    // Set before the raise, so a listener may call Restart and its cleared flag survives.
    over = true;
    action.Raise();
}

void Countdown::Pause()
{
    if (paused) return;
    paused = true;
    pausedTime = Now();
}

void Countdown::Resume()
{
    if (!paused) return;
    paused = false;
    // Started at 100 for 10 seconds, paused at 104 and resumed at 109, the deadline moves from 110
    // to 115 and 6 seconds remain.
    timeToAction += Now() - pausedTime;
}

void Countdown::Restart()
{
    paused = false;
    over = false;
    timeToAction = Now() + time;
}

std::string Countdown::SecondsLeftText() const
{
    const float left = std::floor(timeToAction - Now());
    return std::to_string(left < 0.0f ? 0 : static_cast<long long>(left));
}

std::string Countdown::GetDebugTimer()
{
    if (paused) return "paused";
    if (over) return "over";
    return SecondsLeftText();
}

}  // namespace DAREdovu::Utils
