// platform/input.h: keyboard, mouse, touch, gamepads and the accelerometer as game code sees them, frame by
// frame. The Input system reads its backend's device events at the start of each frame (the engine's input
// step) and keeps, for the rest of the frame, what is held and what went down or up in it. The device under
// it is chosen once by the app: the scripted backend (tests, the server, --headless) or SDL (the window). No
// SDL include here: only input/sdl_*.cpp.
//
// Positions are pixels from the bottom-left corner of the screen. Stick y is up-positive; stick values arrive
// with the device's dead zone already taken out, triggers as 0..1.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine.h"
#include "platform/event.h"
#include "platform/key_code.h"
#include "platform/math.h"
#include "platform/source_location.h"

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;    // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

enum class GamepadButton {
    South, East, North, West, LeftShoulder, RightShoulder, Start, Select,
    DpadUp, DpadDown, DpadLeft, DpadRight, LeftStickPress, RightStickPress, Count
};
enum class GamepadAxis { LeftStickX, LeftStickY, RightStickX, RightStickY, LeftTrigger, RightTrigger, Count };

struct ButtonState {
    bool isPressed = false;
    bool wasPressedThisFrame = false;
    bool wasReleasedThisFrame = false;
};

class Gamepad {
public:
    int deviceId() const { return id; }
    const std::string& name() const { return label; }
    Vector2 leftStick() const { return {Axis(GamepadAxis::LeftStickX), Axis(GamepadAxis::LeftStickY)}; }
    Vector2 rightStick() const { return {Axis(GamepadAxis::RightStickX), Axis(GamepadAxis::RightStickY)}; }
    float leftTrigger() const { return Axis(GamepadAxis::LeftTrigger); }
    float rightTrigger() const { return Axis(GamepadAxis::RightTrigger); }
    const ButtonState& button(GamepadButton which) const { return buttons[static_cast<std::size_t>(which)]; }
    // A button held, a trigger off zero or a stick off centre.
    bool anyControlActuated() const;

private:
    friend class Input;
    float Axis(GamepadAxis which) const { return axes[static_cast<std::size_t>(which)]; }

    int id = 0;
    std::string label;
    std::array<ButtonState, static_cast<std::size_t>(GamepadButton::Count)> buttons{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> axes{};
};

// One pointer as the UI event system reads it: a touch (id = finger id) or the mouse (id kMousePointerId,
// its left button).
struct PointerState {
    static constexpr int kMousePointerId = -1;
    int id = kMousePointerId;
    Vector2 position;
    Vector2 delta;
    bool isPressed = false;
    bool wasPressedThisFrame = false;
    bool wasReleasedThisFrame = false;
    Vector2 scrollDelta;
};

enum class InputEventKind {
    KeyDown, KeyUp,                 // key; mouse buttons are KeyCode::Mouse0..Mouse2
    MouseMove,                      // position
    MouseScroll,                    // position holds the delta (one notch = 1.0 on y)
    TouchDown, TouchMove, TouchUp, TouchCancel,   // device = finger id, position
    GamepadAdded, GamepadRemoved,   // device = gamepad id, name
    GamepadButtonDown, GamepadButtonUp,           // device, button
    GamepadAxisMove,                // device, axis, value
    Acceleration,                   // acceleration in g
    Text,                           // name holds typed text, UTF-8
};

struct InputEvent {
    InputEventKind kind = InputEventKind::KeyDown;
    KeyCode key = KeyCode::None;
    int device = 0;
    Vector2 position;
    GamepadButton button = GamepadButton::South;
    GamepadAxis axis = GamepadAxis::LeftStickX;
    float value = 0.0f;
    Vector3 acceleration;
    std::string name;
};

// What a device must do, and nothing it may decide.
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Appends the device events since the last call, oldest first.
    virtual void Collect(std::vector<InputEvent>& out) = 0;
};

// Events queued by tests, scripts and the headless game; they arrive at the next input step.
class ScriptedInputBackend final : public InputBackend {
public:
    void Push(InputEvent event) { queued.push_back(std::move(event)); }
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    void MoveMouse(Vector2 position);
    void PressMouseButton(int button);     // 0 left, 1 right, 2 middle
    void ReleaseMouseButton(int button);
    void Scroll(Vector2 delta);
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);
    void ConnectGamepad(int id, std::string name = "Scripted Gamepad");
    void DisconnectGamepad(int id);
    void SetGamepadButton(int id, GamepadButton button, bool pressed);
    void SetGamepadAxis(int id, GamepadAxis axis, float value);
    void SetAcceleration(Vector3 acceleration);
    void TypeText(std::string utf8);

    void Collect(std::vector<InputEvent>& out) override;

private:
    std::vector<InputEvent> queued;
};

std::unique_ptr<ScriptedInputBackend> MakeScriptedInputBackend();
// Null (and whyNot says why) when SDL's event and game-controller parts cannot start. Reads every event that
// enters SDL's queue (also those pushed with SDL_PushEvent); the window's event pump empties the queue.
std::unique_ptr<InputBackend> MakeSdlInputBackend(std::string& whyNot);

// A named axis: keys pull it towards -1 or 1, a stick axis reads through directly.
struct InputAxis {
    std::string name;
    std::vector<KeyCode> negativeKeys;
    std::vector<KeyCode> positiveKeys;
    int stickAxis = -1;          // a GamepadAxis, or -1 for none
    float sensitivity = 3.0f;    // per second towards the keys' target
    float gravity = 3.0f;        // per second back to 0 with no key held
    bool snap = true;            // a reversed key jumps to 0 first, so the value passes straight through it
};

class Input final : public EngineSystem {
public:
    // The backend is required: the app chooses it (scripted or SDL) and no one else.
    Input(Engine& engine, std::unique_ptr<InputBackend> backend);
    ~Input() override;
    // Adds the system to the engine; the app calls it once at start-up. A second call returns the first system,
    // its backend dropped with an error that names the caller.
    static Input& Install(Engine& engine, std::unique_ptr<InputBackend> backend,
                          SourceLocation caller = SourceLocation::current());
    // Null when no input is installed.
    static Input* Of(const Engine& engine);
    InputBackend& backend() { return *device; }
    // An event from outside the device (a script steering a windowed run): applied at the next input step,
    // after the device's own events.
    void Inject(InputEvent event) { injected.push_back(std::move(event)); }

    // Keys and mouse buttons: held now, went down or up this frame. An unknown key name reads false.
    bool GetKey(KeyCode key) const { return Key(key).isPressed; }
    bool GetKeyDown(KeyCode key) const { return Key(key).wasPressedThisFrame; }
    bool GetKeyUp(KeyCode key) const { return Key(key).wasReleasedThisFrame; }
    bool GetKey(std::string_view name) const;
    bool GetKeyDown(std::string_view name) const;
    bool GetKeyUp(std::string_view name) const;
    // Any key, mouse button or touch held / gone down this frame.
    bool anyKey() const;
    bool anyKeyDown() const;

    Vector3 mousePosition() const { return mouse; }
    bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
    Vector2 mouseScrollDelta() const { return scroll; }
    // The text typed this frame, UTF-8 (what the keyboard layout and input method produced).
    const std::string& inputString() const { return typed; }

    // Touches of this frame, in the order their fingers went down; ended ones stay for the frame they end in.
    int touchCount() const { return static_cast<int>(touchList.size()); }
    const Touch& GetTouch(int index) const { return touchList.at(static_cast<std::size_t>(index)); }
    const std::vector<Touch>& touches() const { return touchList; }
    // The touches when any finger is down, else the mouse (or the virtual mouse while it is added).
    std::vector<PointerState> pointers() const;

    // In g along the device axes; zero on a desktop unless scripted.
    Vector3 acceleration() const { return accel; }

    // The gamepad used last (or connected last when none was used); null when none is connected.
    const Gamepad* currentGamepad() const;
    std::vector<const Gamepad*> gamepads() const;
    Event<int> gamepadAdded;     // gamepad id, raised during the input step
    Event<int> gamepadRemoved;
    // Raised at the end of each input step, before the engine's afterInputUpdate: game code that drives a
    // device itself (a stick moving the virtual mouse) writes here, so every afterInputUpdate reader, the UI's
    // pointer feed among them, sees the write in the same frame.
    Event<> updated;

    // "Horizontal" (A/D, Left/Right, left stick x), "Vertical" (S/W, Down/Up, left stick y), "Jump" (Space):
    // -1..1. GetAxis follows the keys at the axis's rates; GetAxisRaw is -1, 0 or 1 from keys, else the stick.
    // An unknown name reads 0.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    void SetAxis(InputAxis axis);   // replaces an axis of the same name

    // A pointer device the game moves itself (a cursor driven by a stick): each write moves the mouse and sets
    // its left button at once, so the UI receives it as real pointer input in the same frame.
    void AddVirtualMouse();
    void RemoveVirtualMouse();
    bool hasVirtualMouse() const { return virtualMouse.added; }
    void WriteVirtualMouse(Vector2 position, Vector2 delta, bool leftButton);
    // Pointer positions the device reports are multiplied by this before use: the window sets it when the screen
    // is drawn smaller than the window and shown scaled up, so positions stay in screen pixels.
    void SetPointerScale(Vector2 scale) { pointerScale = scale; }
    Vector2 virtualMousePosition() const { return virtualMouse.position; }

    void OnInputUpdate() override;

private:
    struct AxisState {
        InputAxis settings;
        float value = 0.0f;
    };
    struct VirtualMouse {
        bool added = false;
        Vector2 position;
    };

    static KeyCode MouseKey(int button);
    const ButtonState& Key(KeyCode key) const;
    void BeginFrame();
    void ScaleToScreen(InputEvent& event) const;
    void Apply(const InputEvent& event);
    void SetKey(KeyCode key, bool pressed);
    void ApplyTouch(const InputEvent& event);
    void ApplyGamepad(const InputEvent& event);
    Gamepad& GamepadFor(int id, const std::string& name);
    void UpdateAxes(float deltaSeconds);
    float KeyTarget(const InputAxis& axis) const;
    float StickValue(const InputAxis& axis) const;
    const AxisState* FindAxis(std::string_view name) const;

    Engine& owner;
    std::unique_ptr<InputBackend> device;
    std::vector<InputEvent> events;
    std::vector<InputEvent> injected;
    std::array<ButtonState, kKeyCodeCount> keys{};
    Vector3 mouse;
    Vector2 pointerScale{1.0f, 1.0f};
    Vector2 mouseDelta;
    Vector2 scroll;
    std::string typed;
    std::vector<Touch> touchList;
    Vector3 accel;
    std::vector<std::unique_ptr<Gamepad>> pads;
    int currentPad = 0;       // id; 0 with none
    bool hasCurrentPad = false;
    std::vector<AxisState> axes;
    VirtualMouse virtualMouse;
};
