// Where the key, touch and tilt actions of a --script run enter the game: the one seam between scripts and
// input. HeadlessScriptedInput sends touches to the interface's event system, and writes each key and tilt to
// the log and hands it to the input model (Input::Inject), headless or windowed; so do the scripted gamepad's
// controls, the first of them connecting the gamepad.
#pragma once

#include <string>
#include <string_view>

#include "ScriptPad.h"
#include "platform/math.h"

class Engine;

class ScriptedInput {
public:
    virtual ~ScriptedInput() = default;
    // false when the key name is not one of the engine's (W, S, A, D, Space, Escape, Up, Down, Left, Right, ...).
    virtual bool KeyDown(std::string_view key) = 0;
    virtual bool KeyUp(std::string_view key) = 0;
    // Screen pixels from the bottom-left corner, as the engine's screen counts them.
    virtual void Touch(float x, float y) = 0;
    // The device acceleration in g along the device axes, until the next call.
    virtual void Tilt(const Vector3& acceleration) = 0;
    // The scripted gamepad, connected by its first use.
    virtual void PadButton(GamepadButton button, bool pressed) = 0;
    virtual void PadAxes(const ScriptPad::Axes& axes, float x, float y) = 0;
};

class HeadlessScriptedInput final : public ScriptedInput {
public:
    explicit HeadlessScriptedInput(Engine& owner) : engine(owner) {}
    bool KeyDown(std::string_view key) override;
    bool KeyUp(std::string_view key) override;
    void Touch(float x, float y) override;
    void Tilt(const Vector3& acceleration) override;
    void PadButton(GamepadButton button, bool pressed) override;
    void PadAxes(const ScriptPad::Axes& axes, float x, float y) override;

    static bool IsKeyName(std::string_view key);
    static constexpr int kScriptedGamepadId = 9001;

private:
    void ConnectGamepadOnce();
    void InjectPad(InputEvent event);

    Engine& engine;
    bool gamepadConnected = false;
};
