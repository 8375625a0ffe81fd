/*
 * Adds a freeze to the base countdown: while frozen, CheckTime does nothing, and UnFreeze moves
 * the deadline by the frozen span.
 */
#include "frame/AdCountdown.h"

namespace DAREdovu::Utils {

void AdCountdown::CheckTime()
{
    if (isFrozen) return;
    Countdown::CheckTime();
}

void AdCountdown::Restart()
{
    Countdown::Restart();
    // Cleared directly rather than through UnFreeze, so the frozen span is not added to the
    // deadline here.
    isFrozen = false;
}

std::string AdCountdown::GetDebugTimer()
{
    if (isFrozen) return "frozen";
    return Countdown::GetDebugTimer();
}

void AdCountdown::Freeze()
{
    if (isFrozen) return;
    isFrozen = true;
    freezedTime = Now();
}

void AdCountdown::UnFreeze()
{
    if (!isFrozen) return;
    isFrozen = false;
    timeToAction += Now() - freezedTime;
}

void AdCountdown::AddSeconds(float seconds)
{
    const float now = Now();
    const float remaining = timeToAction - now;
    // With 10 s left, adding 30 gives 30 s, while adding 5 leaves 10.
    if (remaining < 0.0f || seconds > remaining) timeToAction = now + seconds;
    over = false;
}

}  // namespace DAREdovu::Utils
