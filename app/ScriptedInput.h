// Where the key and touch actions of a --script run enter the game: the one seam between scripts and input.
// The input model's scripted device implements it; until the game reads devices, LoggedScriptedInput only
// writes each action to the log.
#pragma once

#include <string>
#include <string_view>

class Logger;

class ScriptedInput {
public:
    virtual ~ScriptedInput() = default;
    // false when the key name is not one of the engine's (W, S, A, D, Space, Escape, Up, Down, Left, Right, ...).
    virtual bool KeyDown(std::string_view key) = 0;
    virtual bool KeyUp(std::string_view key) = 0;
    // Screen pixels from the top-left corner.
    virtual void Touch(float x, float y) = 0;
};

class LoggedScriptedInput final : public ScriptedInput {
public:
    explicit LoggedScriptedInput(Logger& logger) : log(logger) {}
    bool KeyDown(std::string_view key) override;
    bool KeyUp(std::string_view key) override;
    void Touch(float x, float y) override;

    static bool IsKeyName(std::string_view key);

private:
    Logger& log;
};
