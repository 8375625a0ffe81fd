/*
 * Applies the remote flag to the icon once per enable, after a short frame delay, and tells
 * listeners the outcome through two static events. Separately, the navigation manager's toast
 * events switch the button's interactability, without touching the icon's visibility.
 */
#include "actionphase/driving/DisableHUDRemoteConfig.h"

#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/UIAdToastGoogle_A.h"

void DisableHUDRemoteConfig::OnEnable()
{
    StartRoutine(CheckAfterFrames());
    UINavigationManager::ToastShowed.Add(this, &DisableHUDRemoteConfig::OnToastShowed);
    UINavigationManager::ToastHidden.Add(this, &DisableHUDRemoteConfig::OnToastHidden);
}

void DisableHUDRemoteConfig::OnDisable()
{
    UINavigationManager::ToastShowed.Remove(this, &DisableHUDRemoteConfig::OnToastShowed);
    UINavigationManager::ToastHidden.Remove(this, &DisableHUDRemoteConfig::OnToastHidden);
}

Routine DisableHUDRemoteConfig::CheckAfterFrames()
{
    co_await WaitFrames{kCheckDelayFrames};
    ApplyRemoteSwitch();
}

void DisableHUDRemoteConfig::ApplyRemoteSwitch()
{
    GameObject* icon = objetToDisable.get();
    const RemoteConfig* config = RemoteConfig::instance();
    // With no config or game data yet, the icon keeps its state and neither event is raised.
    if (!icon || !icon->activeInHierarchy() || !config || !config->inGameData) return;
    const bool present = config->inGameData->abtest_hud_icon_present.hud_icon_present;
    // Past the guard the icon is visible, so a true flag changes nothing on screen but still
    // raises buttonEnabled. Listeners run before SetActive, and therefore see the icon still
    // active.
    if (present) {
        buttonEnabled.Raise();
    } else {
        buttonDisabled.Raise();
    }
    icon->SetActive(present);
}

void DisableHUDRemoteConfig::OnToastShowed(NavToast* toast) { SetButtonInteractable(toast, false); }

void DisableHUDRemoteConfig::OnToastHidden(NavToast* toast) { SetButtonInteractable(toast, true); }

void DisableHUDRemoteConfig::SetButtonInteractable(NavToast* toast, bool interactable)
{
    // Other toast types, and a null toast, fail the cast and leave the button alone.
    if (!dynamic_cast<UIAdToastGoogle_A*>(toast)) return;
    if (Button* button = hudButton.get()) button->SetInteractable(interactable);
}
