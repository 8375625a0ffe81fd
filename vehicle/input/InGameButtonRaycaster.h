// The test pad: every frame it ray casts its canvas at every touch (or the held mouse) and ramps four values
// from the buttons hit: steering at directionSensibility a second (2 with the alternative physics variant),
// gas, brake and handbrake at 10 a second. Released, steering and gas fall back at directionGravity a second
// and brake and handbrake drop at once. Keyboard axes take over while they move and for as many frames after
// as they were held (at most 60); a touch or a click ends that at once. The values go to every button.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"

class GraphicRaycaster;
class InGameButton;

class InGameButtonRaycaster : public Component {
public:
    static constexpr int kMaxKeyboardFrames = 60;
    static constexpr float kPedalRate = 10.0f;          // per second while held
    static constexpr float kTestBSensibility = 2.0f;
    static constexpr float kAxisActive = 0.1f;

    Ref<GraphicRaycaster> m_Raycaster;
    std::vector<Ref<InGameButton>> inGameButtons;
    float directionSensibility = 3.0f;
    float directionGravity = 3.5f;
    bool isDirectionPressed = false;
    bool gasIsPressed = false;
    bool brakeIsPressed = false;
    bool handBrakeIsPressed = false;
    float directionValue = 0.0f;
    float gasValue = 0.0f;
    float brakeValue = 0.0f;
    float handBrakeValue = 0.0f;
    bool isTestB = false;
    int previousInputWasKeyboard = 0;

    // value moved towards 0 by amount x frame time, never past it.
    float LinearToZero(float value, float amount) const;

protected:
    void Start() override;
    void Update() override;

private:
    bool ReadPointers();
    bool ReadKeyboard();
    void SettleReleased();
    void PositionUpdate(Vector2 screenPoint);
    void SendToButtons();
};
