/*
 * Keeps one persistent object that mirrors the options panel's open state through its visibility
 * event. Awake settles which copy survives and only then subscribes; OnDestroy unsubscribes.
 */
#include "reporting/devtools/SRDebuggerManager.h"

#include "platform/engine.h"
#include "platform/input.h"
#include "reporting/devtools/DebugOptionsPanel.h"

void SRDebuggerManager::Awake()
{
    if (instance && instance.get() != this) {
        engine().Destroy(gameObject());
        // Leaves before Init, so a surplus copy never subscribes and the open state is not logged
        // twice.
        return;
    }
    engine().DontDestroyOnLoad(gameObject());
    instance = this;
    Init();
}

void SRDebuggerManager::OnDestroy()
{
    DebugOptionsPanel::PanelVisibilityChanged.Remove(this, &SRDebuggerManager::Instance_PanelVisibilityChanged);
}

void SRDebuggerManager::Init()
{
    DebugOptionsPanel::PanelVisibilityChanged.Add(this, &SRDebuggerManager::Instance_PanelVisibilityChanged);
}

void SRDebuggerManager::Instance_PanelVisibilityChanged(bool isVisible)
{
    engine().log().Info(std::string("SRDebugger ") + (isVisible ? "True" : "False"));
    srDebuggerIsOpened = isVisible;
}

void SRDebuggerManager::OnBannerShowed()
{
    // Recorded only while the panel is closed, so a banner hidden while it is open does not erase
    // the state to restore.
    if (!srDebuggerIsOpened) bannerRestoreState = true;
}

void SRDebuggerManager::OnBannerHidden()
{
    if (!srDebuggerIsOpened) bannerRestoreState = false;
}

void SRDebuggerManager::Update()
{
    const Input* input = Input::Of(engine());
    if (!input) return;
    const int touches = input->touchCount();
    // Set at four touches and cleared only at zero: going 4, 2, 0 the flag reads true, true,
    // false.
    if (touches > 3 && !fourthFingersDown) fourthFingersDown = true;
    if (touches == 0 && fourthFingersDown) fourthFingersDown = false;
}
