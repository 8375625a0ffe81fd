// The base of the steering controls of the driving HUD. Exactly one variant (steering wheel, tilt or arrows)
// is active, chosen by the player's saved control type. All of them also read the keyboard (A/Left, D/Right)
// and the current gamepad (left stick, d-pad) into directionValue: a held direction ramps it, none returns it
// to 0, and an off-centre stick sets it directly.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

class GameObject;

class ZAV_SteerControl : public Component {
public:
    std::vector<Ref<GameObject>> visualElements;
    float directionSensibility = 3.0f;   // per second, while a direction is held
    float directionGravity = 3.5f;       // per second back towards 0
    float directionValue = 0.0f;         // -1..1, keyboard and gamepad
    bool rightPressed_gamepad = false;
    bool leftPressed_gamepad = false;
    bool rightPressed_key = false;
    bool leftPressed_key = false;
    bool isTestB = false;                // the remote physics variant is not the default one

    // Shows or hides the visual elements, enables or disables the component and its object.
    void EnableSteerControl(bool enable);
    // The keyboard, the gamepad and the ramp of directionValue, in that order.
    void RunSteerBase();
    // value moved towards 0 by amount x frame time, never past 0.
    float LinearToZero(float value, float amount) const;

protected:
    void Start() override;
    virtual void GamepadControls();
    virtual void KeyboardControls();
    virtual void UpdateSteerInput();

    float FrameDelta() const;
};
