// The one place that chooses the devices: headless runs get the null renderer, scripted input and null audio;
// windowed runs the SDL window, the OpenGL renderer, SDL input and SDL audio (null audio when there is no sound
// device). Game code sees only the models (RenderWorld, Input, UiSystem, AudioSystem).
#pragma once

#include <memory>
#include <string>

#include "AppOptions.h"
#include "platform/input.h"
#include "platform/window.h"

class Engine;

struct AppBackends {
    std::unique_ptr<Window> window;                 // null headless
    ScriptedInputBackend* scriptedInput = nullptr;  // headless: where scripts press keys and touch
};

// Windowed runs open the window (with its OpenGL context) before anything else, so a machine without a display
// is told at once. False, with a message for the player, when that fails.
bool OpenDisplay(const AppOptions& options, AppBackends& backends, std::string& whyNot);
// Installs the render world, input, UI and audio on the chosen devices; false (with the reason) when the
// renderer cannot start. Call once, after the engine and before the content.
bool InstallBackends(Engine& engine, const AppOptions& options, AppBackends& backends, std::string& whyNot);
