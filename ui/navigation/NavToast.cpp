/*
 * Holds a toast's canvas back while a foreign screen is up and closes the toast when its wait
 * ends. The manager's static screen events drive the canvas while the component is enabled, and
 * restore_canvasState remembers that the canvas was on, or was asked to be on, when it was held
 * back. The flag is cleared when the toast's screen returns or the toast closes.
 */
#include "ui/navigation/NavToast.h"

#include "platform/engine.h"
#include "ui/navigation/UINavigationManager.h"

void NavToast::Awake()
{
    waitForSeconds = WaitForSeconds{timeToClose};
    NavPanel::Awake();
    JoinNavigation();
}

void NavToast::RegisterWith(UINavigationManager& manager)
{
    manager.AddToast(this);
}

void NavToast::OnEnable()
{
    UINavigationManager::ScreenShowed.Add(this, &NavToast::HandleScreenShowed);
    UINavigationManager::ScreenHidden.Add(this, &NavToast::HandleScreenHidden);
}

void NavToast::OnDisable()
{
    UINavigationManager::ScreenShowed.Remove(this, &NavToast::HandleScreenShowed);
    UINavigationManager::ScreenHidden.Remove(this, &NavToast::HandleScreenHidden);
}

bool NavToast::IsOwnScreen(const NavScreen* screen) const
{
    return screen && engine().types().Has(screenType_readOnly) && TypeNameOf(*screen) == screenType_readOnly;
}

void NavToast::ToggleCanvas(bool on)
{
    const UINavigationManager* manager = Manager();
    // Without a manager or a current screen the canvas is held back too, because IsOwnScreen
    // rejects null.
    if (on && !IsOwnScreen(manager ? manager->GetCurrentScreen() : nullptr)) {
        restore_canvasState = true;
        NavPanel::ToggleCanvas(false);
        return;
    }
    NavPanel::ToggleCanvas(on);
}

void NavToast::HandleScreenShowed(NavScreen* screen)
{
    if (!IsOwnScreen(screen)) return;
    if (restore_canvasState) {
        NavPanel::ToggleCanvas(true);
        restore_canvasState = false;
    }
    OnScreenShowed();
}

void NavToast::HandleScreenHidden(NavScreen* screen)
{
    if (!IsOwnScreen(screen)) return;
    if (canvas && canvas->enabled()) {
        restore_canvasState = true;
        NavPanel::ToggleCanvas(false);
    }
    OnScreenHidden();
}

void NavToast::PreHide()
{
    restore_canvasState = false;
    ConfigurePreHide();
}

void NavToast::StartTimeToClose()
{
    StopTimeToClose();
    WaitToClose_Routine = StartRoutine(WaitToClose());
}

void NavToast::StopTimeToClose()
{
    if (WaitToClose_Routine) StopRoutine(WaitToClose_Routine);
    WaitToClose_Routine = {};
}

Routine NavToast::WaitToClose()
{
    co_await waitForSeconds;
    // The handle is emptied before CloseToast, whose ConfigurePreHide leads by default to
    // StopTimeToClose; that would otherwise stop this routine from within itself.
    WaitToClose_Routine = {};
    if (timeToClose <= 0.0f) co_return;
    if (UINavigationManager* manager = Manager()) manager->CloseToast(this);
}
