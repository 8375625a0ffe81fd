// Moves chosen elements into the unsafe strips, following the orientation on a slow timer: one frame after it
// starts, then every 3 s of game time while enabled. The left inset is read once, at creation, and added to the
// anchored positions in screen pixels, without conversion to canvas units (the layouts are tuned against it).
// Lockable elements stay put while the collectible video-reward toast is on screen.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/math.h"
#include "ui/widgets/IphoneXUiModifier.h"

class IphoneXUiModifierAutoOrientate : public Component {
public:
    static constexpr float kRelayoutSeconds = 3.0f;

    void Lock() { locked = true; }
    void Unlock() { locked = false; }
    void ChangeElementPositions();
    void TestChangeElementPositions();

    std::vector<IphoneXUiModifier::OutOfSafeAreaStruct> elementsIWantOutOfSfeArea;
    Rect safeArea;
    bool locked = false;
    int amountOfElements = 0;
    std::vector<Vector2> anchoredPositions;
    float leftDiff = 0.0f;
    float rightDiff = 0.0f;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Routine FirstLayout();
    Routine RelayoutLoop();
    Vector2 Displacement(IphoneXUiModifier::OutOfSafeAreaStruct::Corner corner) const;
};
