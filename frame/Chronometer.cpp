/*
 * Accumulates elapsed time by adding the span since the previous reading each time it is asked;
 * Start resets the total.
 */
#include "frame/Chronometer.h"

#include "frame/GameHost.h"
#include "platform/engine.h"

float Chronometer::Now() const
{
    const Time& clock = GameHost::engine().time();
    return static_cast<float>(unscaledTime ? clock.unscaledTime() : clock.time());
}

void Chronometer::Start()
{
    elapsedTime = 0.0f;
    lastTime = Now();
    running = true;
}

void Chronometer::UpdateElapsed()
{
    if (!running) return;
    const float now = Now();
    elapsedTime += now - lastTime;
    lastTime = now;
}

void Chronometer::Stop()
{
    // Must come before running is cleared, or the span since the last reading would be lost.
    UpdateElapsed();
    running = false;
}

float Chronometer::GetElapsedTime()
{
    UpdateElapsed();
    return elapsedTime;
}
