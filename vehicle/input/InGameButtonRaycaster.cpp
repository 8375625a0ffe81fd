/*
 * Turns touches, the mouse or the keyboard into four driving values and hands them to the
 * on-screen buttons each frame. Pointers come first and the keyboard is read only without them.
 * Pointer input builds the values up over time, while the keyboard sets them directly. Whatever is
 * not pressed then settles back, and the values are kept between frames.
 */
#include "vehicle/input/InGameButtonRaycaster.h"

#include <algorithm>

#include "frame/RemoteConfig.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/ui_events.h"
#include "vehicle/input/InGameButton.h"
#include "vehicle/input/InputReading.h"

namespace {
// Without a remote configuration or its game data the answer is false, the same as for the default
// physics.
bool AlternativePhysicsVariant()
{
    const RemoteConfig* config = RemoteConfig::instance();
    return config && config->inGameData && config->inGameData->abtest_physics.physics != "default";
}
}   // namespace

void InGameButtonRaycaster::Start()
{
    if (!m_Raycaster) m_Raycaster = GetComponent<GraphicRaycaster>();
    inGameButtons.clear();
    for (InGameButton* button : gameObject().GetComponentsInChildren<InGameButton>(true)) inGameButtons.push_back(button);
    // Read once here, so a configuration that arrives later does not change the steering rate of
    // this object.
    isTestB = AlternativePhysicsVariant();
}

float InGameButtonRaycaster::LinearToZero(float value, float amount) const
{
    return InputReading::LinearToZero(value, amount * engine().time().deltaTime());
}

void InGameButtonRaycaster::Update()
{
    isDirectionPressed = gasIsPressed = brakeIsPressed = handBrakeIsPressed = false;
    const bool keyboard = !ReadPointers() && ReadKeyboard();
    // Keyboard values must skip this step: the pressed flags are set by pointers only, so brake
    // and handbrake would be zeroed at once.
    if (!keyboard) SettleReleased();
    SendToButtons();
}

// Touches, else the held left mouse button; either ends keyboard precedence.
bool InGameButtonRaycaster::ReadPointers()
{
    const Input* input = Input::Of(engine());
    if (!input) return false;
    if (input->touchCount() > 0) {
        for (const Touch& touch : input->touches()) PositionUpdate(touch.position);
    } else if (input->GetMouseButton(0)) {
        const Vector3 mouse = input->mousePosition();
        PositionUpdate({mouse.x, mouse.y});
    } else {
        return false;
    }
    // A later key press therefore has to build up its count again from zero.
    previousInputWasKeyboard = 0;
    return true;
}

bool InGameButtonRaycaster::ReadKeyboard()
{
    const Input* input = Input::Of(engine());
    if (!input) return false;
    const float horizontal = input->GetAxis("Horizontal");
    const float vertical = input->GetAxis("Vertical");
    const float jump = input->GetAxis("Jump");
    const bool moving = Mathf::Abs(horizontal) > kAxisActive || Mathf::Abs(vertical) > kAxisActive ||
                        Mathf::Abs(jump) > kAxisActive;
    // Counts up on frames with movement and down on idle ones. After three moving frames, with a
    // cap of at least three, the keyboard keeps control for two idle frames and lets go on the
    // third.
    previousInputWasKeyboard = std::clamp(previousInputWasKeyboard + (moving ? 1 : -1), 0, kMaxKeyboardFrames);
    if (previousInputWasKeyboard == 0) return false;
    directionValue = horizontal;
    // One axis serves both pedals: -0.6 gives gas 0 and brake 0.6.
    gasValue = Mathf::Clamp01(vertical);
    brakeValue = Mathf::Clamp01(-vertical);
    handBrakeValue = jump;
    return true;
}

void InGameButtonRaycaster::SettleReleased()
{
    // Steering and gas glide back to zero, while a released brake or handbrake drops at once.
    if (!isDirectionPressed) directionValue = LinearToZero(directionValue, directionGravity);
    if (!gasIsPressed) gasValue = LinearToZero(gasValue, directionGravity);
    if (!brakeIsPressed) brakeValue = 0.0f;
    if (!handBrakeIsPressed) handBrakeValue = 0.0f;
    // Pointer input adds up without a limit in PositionUpdate, so the ranges are enforced here
    // before the values are sent.
    directionValue = Mathf::Clamp(directionValue, -1.0f, 1.0f);
    gasValue = Mathf::Clamp01(gasValue);
    brakeValue = Mathf::Clamp01(brakeValue);
    handBrakeValue = Mathf::Clamp01(handBrakeValue);
}

void InGameButtonRaycaster::PositionUpdate(Vector2 screenPoint)
{
    if (!m_Raycaster) return;
    std::vector<RaycastResult> results;
    m_Raycaster->Raycast(screenPoint, results);
    std::vector<const InGameButton*> hits;   // a button's label or icon counts as the button
    for (const RaycastResult& result : results) {
        // An object outside any button adds a null, which matches nothing because empty button
        // references are skipped below.
        if (result.gameObject) hits.push_back(result.gameObject->GetComponentInParent<InGameButton>());
    }
    const float dt = engine().time().deltaTime();
    // Looping over the buttons rather than the hits counts a button once per screen point, even if
    // both its label and its image were hit. Two fingers on one button still add twice.
    for (const Ref<InGameButton>& button : inGameButtons) {
        if (!button) continue;
        if (isTestB) directionSensibility = kTestBSensibility;
        if (std::find(hits.begin(), hits.end(), button.get()) == hits.end()) continue;
        switch (button->kind) {
        case InGameButtonKind::Left: directionValue -= directionSensibility * dt; isDirectionPressed = true; break;
        case InGameButtonKind::Right: directionValue += directionSensibility * dt; isDirectionPressed = true; break;
        case InGameButtonKind::Gas: gasValue += kPedalRate * dt; gasIsPressed = true; break;
        case InGameButtonKind::Brake: brakeValue += kPedalRate * dt; brakeIsPressed = true; break;
        case InGameButtonKind::HandBrake: handBrakeValue += kPedalRate * dt; handBrakeIsPressed = true; break;
        default: break;
        }
    }
}

// Zeros are sent as well, so the car input learns that a control was released.
void InGameButtonRaycaster::SendToButtons()
{
    for (const Ref<InGameButton>& button : inGameButtons) {
        if (!button) continue;
        button->Steel_Update(directionValue);
        button->Gas_Update(gasValue);
        button->Brake_Update(brakeValue);
        button->HandBrake_Update(handBrakeValue);
    }
}
