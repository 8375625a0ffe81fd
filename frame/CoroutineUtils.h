// Runs an action on the next frame, as a routine of whoever starts it.
#pragma once

#include <functional>

#include "platform/routine.h"

namespace DAREdovu::Utils {

class CoroutineUtils {
public:
    static Routine DoOnNextFrame(std::function<void()> action)
    {
        co_await NextFrame{};
        if (action) action();
    }
};

}  // namespace DAREdovu::Utils
