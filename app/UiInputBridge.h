// Hands the pointers and keys of the input model to the UI event system after each input step: moves, presses and
// releases of the mouse (every button) or of each touch, scrolling, typed text, and Escape, Return and Backspace
// as the back, submit and erase keys; Tab (Shift+Tab) and the arrows as the keys that move the menus' selection.
#pragma once

#include <map>

#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui_events.h"

class UiInputBridge final : public EngineSystem {
public:
    UiInputBridge(Input& inputModel, UiInputSource& uiSource) : input(inputModel), source(uiSource) {}
    // Adds a bridge to the engine, fed by the engine's after-input-update event: before the game's own
    // subscribers, and for as long as the engine lives.
    static UiInputBridge& Install(Engine& engine, Input& input, UiInputSource& source);

    void Feed();

private:
    void FeedPointer(const PointerState& pointer);
    void FeedMouseButton(int button, PointerButton as, Vector2 position);
    void FeedNavigationKeys();

    Input& input;
    UiInputSource& source;
    std::map<int, Vector2> lastPositions;
};
