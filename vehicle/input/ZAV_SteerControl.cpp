/*
 * Turns keys, stick and d-pad into one steering value that derived controls read after calling
 * RunSteerBase from their own update. The input steps set direction flags, and UpdateSteerInput
 * then moves directionValue by them, so the flags must be read first to act in the same frame.
 */
#include "vehicle/input/ZAV_SteerControl.h"

#include "frame/RemoteConfig.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "vehicle/input/InputReading.h"

namespace {
// The alternative physics variant steers with a slower keyboard ramp.
constexpr float kTestBSensibility = 2.0f;

// Missing configuration or game data counts as the default variant.
bool AlternativePhysicsVariant()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData && config->inGameData->abtest_physics.physics != "default";
}
}   // namespace

void ZAV_SteerControl::Start()
{
    isTestB = AlternativePhysicsVariant();
}

void ZAV_SteerControl::EnableSteerControl(bool enable)
{
    for (const Ref<GameObject>& element : visualElements) {
        if (element) element->SetActive(enable);
    }
    SetEnabled(enable);
    gameObject().SetActive(enable);
}

float ZAV_SteerControl::FrameDelta() const
{
    return engine().time().deltaTime();
}

float ZAV_SteerControl::LinearToZero(float value, float amount) const
{
    return InputReading::LinearToZero(value, amount * FrameDelta());
}

void ZAV_SteerControl::RunSteerBase()
{
    KeyboardControls();
    GamepadControls();
    UpdateSteerInput();
}

void ZAV_SteerControl::KeyboardControls()
{
    rightPressed_key = InputReading::KeyHeld(engine(), KeyCode::D, KeyCode::RightArrow);
    leftPressed_key = InputReading::KeyHeld(engine(), KeyCode::A, KeyCode::LeftArrow);
}

void ZAV_SteerControl::GamepadControls()
{
    // Cleared before the gamepad check, so a pad that disconnects cannot leave a direction held.
    rightPressed_gamepad = false;
    leftPressed_gamepad = false;
    const Gamepad* pad = InputReading::CurrentGamepad(engine());
    if (!pad) return;
    const float x = pad->leftStick().x;
    // One direction at a time, right first: a d-pad rocked from right to left steers left in the same frame.
    rightPressed_gamepad = x > 0.0f || pad->button(GamepadButton::DpadRight).isPressed;
    if (!rightPressed_gamepad) leftPressed_gamepad = x < 0.0f || pad->button(GamepadButton::DpadLeft).isPressed;
}

void ZAV_SteerControl::UpdateSteerInput()
{
    // Repeated every frame because derived controls may write their own rate into the same field.
    if (isTestB) directionSensibility = kTestBSensibility;
    const float dt = FrameDelta();
    const bool right = rightPressed_key || rightPressed_gamepad;
    const bool left = leftPressed_key || leftPressed_gamepad;
    // Opposite directions from different sources cancel out: the value stays where it is and does
    // not return to 0.
    if (right) directionValue += directionSensibility * dt;
    if (left) directionValue -= directionSensibility * dt;
    if (!right && !left) directionValue = LinearToZero(directionValue, directionGravity);
    // An analogue stick overrides the ramp.
    const Gamepad* pad = InputReading::CurrentGamepad(engine());
    // A stick at 0.4 gives 0.4 at once; when it centres, the value returns to 0 from there at
    // directionGravity.
    if (pad && pad->leftStick().x != 0.0f) directionValue = pad->leftStick().x;
    // Without the limit a long hold would build up excess that counter-steering must first undo.
    directionValue = Mathf::Clamp(directionValue, -1.0f, 1.0f);
}
