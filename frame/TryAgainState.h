// Waits before the next attempt: 10 s after the first failure, 30 s after the second, 60 s after every later
// one, in real time (the background counts).
#pragma once

#include <array>

#include "frame/InternetState.h"

namespace ZUNO::Managers::InternetState {

class TryAgainState : public InternetState {
public:
    std::optional<Routine> Execute() override { return Wait(); }
    void Exit() override;

    int triesCount = 0;
    std::array<float, 3> tryAgainTimes{10.0f, 30.0f, 60.0f};

private:
    Routine Wait();
};

}  // namespace ZUNO::Managers::InternetState
