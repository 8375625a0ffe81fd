// The gamepad's menu cursor: a virtual mouse that the UI reads as a real pointer. The left stick moves it
// (cursorSpeed pixels a second at full stick, kept on the screen), the south button is its left button, the
// east button goes back, the shoulders switch workshop or settings tabs, and the right stick scrolls the
// garage (again every 0.3 s while held) or steps the main-menu slider. It runs after each update of the input
// system while started.
#pragma once

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/routine.h"

class Camera;
class Canvas;
class Gamepad;
class Input;
class RectTransform;
class ScrollSnap;
class UIGarageScroll;
class UISettings;
class UIWorkshopTabs;

class MenuPadController : public Component {
public:
    static constexpr float kGarageScrollRepeatSeconds = 0.3f;

    void Init();
    void Disable();
    bool isStarted() const { return started; }

    Input* playerInput = nullptr;   // the engine's input system, found at Init
    Ref<RectTransform> cursorTransform;
    Ref<GameObject> cursorRender;
    float cursorSpeed = 1000.0f;
    Ref<Canvas> canvas;
    Ref<RectTransform> canvasRectTrasnform;
    Ref<Camera> mainCamera;
    bool previousMouseState = false;
    bool started = false;
    Vector2 anchoredPosition;
    bool previousBackActionState = false;
    bool previousTabRightState = false;
    bool previousTabLeftState = false;
    bool previousRightStickState = false;
    Ref<UIWorkshopTabs> workshopTabs;
    Ref<UISettings> settings;
    Ref<UIGarageScroll> garageScroll;
    Ref<ScrollSnap> menuSlider;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInputUpdated();
    void MoveCursor(const Gamepad& pad);
    void PlaceCursorImage(Vector2 screenPoint);
    void Back(const Gamepad& pad);
    void SwitchTabs(const Gamepad& pad);
    void NextTab(bool next);
    void RightStick(const Gamepad& pad);
    Routine ScrollGarage(bool right);

    RoutineHandle garageScrolling;
};
