// Runs the game without a window on simulated time: fixed 60 frames per second, as fast as the machine allows.
#pragma once

#include "AppOptions.h"

class Engine;

// Returns the process exit code.
int RunHeadless(Engine& engine, const AppOptions& options);
