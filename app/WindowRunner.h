// Runs the game in its window on real time: each pass pumps the window's events, runs one frame with the time
// since the last one (a steady clock), then waits for the next frame at the engine's target frame rate. While
// minimised the engine is paused: real time keeps running and no frame is drawn.
#pragma once

#include <functional>

#include "AppOptions.h"
#include "RunSummary.h"

class Engine;
class Window;

// Returns the process exit code. beforeFrame (may be empty) runs before each frame (a script's next actions).
// With --stats the run ends with its summary line, which counts the traffic cars with trafficCars.
int RunWindowed(Engine& engine, Window& window, const AppOptions& options,
                const std::function<void()>& beforeFrame = {}, RunSummary::CarCount trafficCars = {});
