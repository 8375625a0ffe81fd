// A wait of real seconds, checked frame by frame from the routine's first step on.
#pragma once

#include "frame/GameHost.h"
#include "platform/engine.h"
#include "platform/routine.h"

namespace DAREdovu::Utils {

class CoroutineUtil {
public:
    static Routine WaitForUnscaledSeconds(float time)
    {
        const Time& clock = GameHost::engine().time();
        const double start = clock.realtimeSinceStartup();
        while (clock.realtimeSinceStartup() - start < time) co_await NextFrame{};
    }
};

}  // namespace DAREdovu::Utils
