/*
 * Drives a virtual mouse and some menu shortcuts from the gamepad. Init adds the mouse and
 * subscribes to input updates, and Disable undoes both; the started flag keeps the two paired.
 * Each update moves the cursor first, then handles back, tabs and the right stick. Which tabs or
 * scrollers respond depends on the switches in InputControllerManager, and the screens are looked
 * up on first use and then remembered.
 */
#include "vehicle/input/InputReading.h"
#include "vehicle/input/MenuPadController.h"

#include "customization/workshop/UIWorkshopTabs.h"
#include "frontend/garage/UIGarageScroll.h"
#include "frontend/menu/UISettings.h"
#include <cmath>

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/rect_transform.h"
#include "platform/screen.h"
#include "platform/ui_scroll_snap.h"
#include "platform/ui_toolkit.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/IngamePadController.h"
#include "vehicle/input/InputControllerManager.h"

namespace {
Vector2 ScreenSize(const Engine& engine)
{
    UiSystem* ui = UiSystem::Of(engine);
    const Resolution size = ui ? ui->screen().currentResolution() : Resolution{};
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}
}   // namespace

void MenuPadController::OnEnable()
{
    InputControllerManager* manager = InputControllerManager::instance();
    if (!manager) return;
    manager->OnGamepadConnected.Add(this, &MenuPadController::Init);
    manager->OnGamepadDisconnected.Add(this, &MenuPadController::Disable);
    // A gamepad that connected before this component was enabled raises no further event, so the
    // cursor is started directly.
    if (manager->gamepadConnected) Init();
}

void MenuPadController::OnDisable()
{
    if (InputControllerManager* manager = InputControllerManager::instance()) {
        manager->OnGamepadConnected.Remove(this, &MenuPadController::Init);
        manager->OnGamepadDisconnected.Remove(this, &MenuPadController::Disable);
    }
    Disable();
}

void MenuPadController::Init()
{
    const InputControllerManager* manager = InputControllerManager::instance();
    // Refused while a driving HUD is shown, where the same buttons drive the car's actions. Since
    // started is set only after the input system is found, a failed attempt can be repeated.
    if (started || IngamePadController::isInHud || !manager || !manager->gamepadConnected) return;
    playerInput = Input::Of(engine());
    if (!playerInput) return;
    started = true;
    if (cursorRender) cursorRender->SetActive(true);
    playerInput->AddVirtualMouse();
    const Vector2 screen = ScreenSize(engine());
    // Rounded down to whole pixels: a 1125 pixel wide screen gives 562, not 562.5.
    const Vector2 centre{std::floor(screen.x / 2.0f), std::floor(screen.y / 2.0f)};
    previousMouseState = false;
    playerInput->WriteVirtualMouse(centre, Vector2::zero(), false);
    PlaceCursorImage(centre);
    playerInput->updated.Add(this, &MenuPadController::OnInputUpdated);
}

void MenuPadController::Disable()
{
    if (!started) return;
    started = false;
    if (cursorRender) cursorRender->SetActive(false);
    if (playerInput) {
        playerInput->RemoveVirtualMouse();
        playerInput->updated.Remove(this, &MenuPadController::OnInputUpdated);
    }
    // Stops a pending garage repeat, which would otherwise still change previousRightStickState
    // after the cursor is gone.
    StopRoutine(garageScrolling);
}

void MenuPadController::OnInputUpdated()
{
    if (!playerInput || !playerInput->hasVirtualMouse()) return;
    const Gamepad* pad = playerInput->currentGamepad();
    if (!pad) return;
    MoveCursor(*pad);
    Back(*pad);
    SwitchTabs(*pad);
    RightStick(*pad);
}

void MenuPadController::MoveCursor(const Gamepad& pad)
{
    // Unscaled time keeps the cursor moving while the game is stopped. Half stick at speed 1000
    // over 0.016 s gives 8 pixels.
    const Vector2 delta = pad.leftStick() * (cursorSpeed * engine().time().unscaledDeltaTime());
    const Vector2 screen = ScreenSize(engine());
    const Vector2 from = playerInput->virtualMousePosition();
    const Vector2 to{Mathf::Clamp(from.x + delta.x, 0.0f, screen.x), Mathf::Clamp(from.y + delta.y, 0.0f, screen.y)};
    previousMouseState = pad.button(GamepadButton::South).isPressed;
    // The movement reported is the one left after clamping: from x = 1916 on a 1920 wide screen, a
    // step of 8 is written as 4.
    playerInput->WriteVirtualMouse(to, to - from, previousMouseState);
    PlaceCursorImage(to);
}

void MenuPadController::PlaceCursorImage(Vector2 screenPoint)
{
    if (!cursorTransform || !canvasRectTrasnform) return;
    Vector2 local;
    // If the point cannot be converted, only the image stays behind; the virtual mouse has already
    // moved.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRectTrasnform, screenPoint, mainCamera.get(), local)) return;
    anchoredPosition = local;
    cursorTransform->SetAnchoredPosition(local);
}

void MenuPadController::Back(const Gamepad& pad)
{
    if (!InputReading::PressEdge(previousBackActionState, pad.button(GamepadButton::East).isPressed)) return;
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->Back();
}

void MenuPadController::SwitchTabs(const Gamepad& pad)
{
    const InputControllerManager* manager = InputControllerManager::instance();
    if (!manager || (!manager->enableWorkshopTabs && !manager->enableSettingsTabs)) return;
    const bool right = pad.button(GamepadButton::RightShoulder).isPressed;
    // Any change of the right shoulder, release included, ends this update before the left one is
    // read. If both go down together, the right press acts now and the left one on the next
    // update, as its state is still untouched.
    if (right != previousTabRightState) {
        previousTabRightState = right;
        if (right) NextTab(true);
        return;
    }
    if (InputReading::PressEdge(previousTabLeftState, pad.button(GamepadButton::LeftShoulder).isPressed)) NextTab(false);
}

void MenuPadController::NextTab(bool next)
{
    const InputControllerManager* manager = InputControllerManager::instance();
    // The manager is not checked here because SwitchTabs has done so. Workshop tabs win if both
    // switches are on.
    if (manager->enableWorkshopTabs) {
        if (!workshopTabs) workshopTabs = engine().FindObjectOfType<UIWorkshopTabs>();
        if (workshopTabs) workshopTabs->NextTab(next);
        return;
    }
    if (!settings) settings = engine().FindObjectOfType<UISettings>();
    if (settings) settings->NextTab(next);
}

void MenuPadController::RightStick(const Gamepad& pad)
{
    const float x = pad.rightStick().x;
    const bool offCentre = x != 0.0f;
    // Only leaving the centre counts as a push. Swinging from right to left without an update at
    // exactly 0 is not a new one.
    if (offCentre == previousRightStickState) return;
    previousRightStickState = offCentre;
    if (!offCentre) return;
    const InputControllerManager* manager = InputControllerManager::instance();
    if (!manager) return;
    if (manager->enableGarageScroll) {
        // A second push within the 0.3 s wait replaces the first routine; two running at once
        // would each flip the remembered state.
        StopRoutine(garageScrolling);
        garageScrolling = StartRoutine(ScrollGarage(x > 0.0f));
    }
    if (manager->enableMenuSlider) {
        if (!menuSlider) menuSlider = engine().FindObjectOfType<ScrollSnap>();
        if (!menuSlider) return;
        if (x > 0.0f) {
            menuSlider->NextScreen();
        } else {
            menuSlider->PreviousScreen();
        }
    }
}

Routine MenuPadController::ScrollGarage(bool right)
{
    if (!garageScroll) garageScroll = engine().FindObjectOfType<UIGarageScroll>();
    if (garageScroll) {
        if (right) {
            garageScroll->RightScrollElement();
        } else {
            garageScroll->LeftScrollElement();
        }
    }
    // If the stick is still held, the flip turns true into false and the next update scrolls
    // again. If it was released, false becomes true, and the next update sees a return to the
    // centre and merely resets it.
    co_await WaitForSecondsRealtime{kGarageScrollRepeatSeconds};
    // Forgetting the held stick makes the next input update see a fresh push while it is still held.
    previousRightStickState = !previousRightStickState;
}
