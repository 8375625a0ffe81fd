// The states of a challenge run, in order: the kinds test for a state at or after Playing.
#pragma once

#include <cstdint>

enum class ChallengeState : std::int32_t {
    TravellingCam = 0,
    PreChallenge = 1,
    WaitForGas = 2,
    Playing = 3,
    PostChallenge = 4,
    CarStationary = 5,
};
