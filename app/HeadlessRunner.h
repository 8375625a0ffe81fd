// Runs the game without a window on simulated time: fixed 60 frames per second, as fast as the machine allows,
// until the game quits, a quit signal comes or its --frames or --seconds are over (RunEnd.h).
#pragma once

#include <functional>

#include "AppOptions.h"
#include "RunSummary.h"

class Engine;

// Returns the process exit code. beforeFrame (may be empty) runs before every frame, e.g. a script's actions.
// The run's summary line counts the traffic cars with trafficCars (may be empty).
int RunHeadless(Engine& engine, const AppOptions& options, const std::function<void()>& beforeFrame = {},
                RunSummary::CarCount trafficCars = {});
