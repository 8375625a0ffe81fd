/*
 * Shows and hides the loading overlay and blocks input while it is up. Requests go through
 * ToggleLoading: showing takes effect at once, while hiding may first wait some frames in a
 * routine. The state and options are static, so a new overlay component picks up in Start where
 * the last one left off. Options must be set before the request that uses them.
 */
#include "frame/LV_LoadingManager.h"

#include "frame/TextForms.h"
#include "platform/canvas.h"
#include "world/quality/PerformanceManager.h"

LV_LoadingManager::LoadingData LV_LoadingManager::loadingData;

std::string LV_LoadingManager::LoadingData::ToString() const
{
    return "LoadingData:\n  extraFrames: " + std::to_string(extraFrames) + "\n  withScreenshot: " +
           BoolText(withScreenshot) + "\n  loadingTextEnabled: " + BoolText(loadingTextEnabled);
}

void LV_LoadingManager::ResetForNewRun()
{
    loadingState = LoadingState::none;
    loadingData = LoadingData();
    OnLoadingDisabled.Clear();
}

void LV_LoadingManager::SetActive(const Ref<GameObject>& object, bool active)
{
    if (object) object->SetActive(active);
}

void LV_LoadingManager::SetInputBlocked(bool blocked)
{
    if (canvas) canvas->SetEnabled(blocked);
    if (raycaster) raycaster->SetEnabled(blocked);
}

// A new overlay follows what the previous one was doing; a hide that was under way died with its scene.
void LV_LoadingManager::Start()
{
    switch (loadingState) {
    case LoadingState::none:
    case LoadingState::enabled:
        ToggleLoading(true);
        break;
    case LoadingState::disabled:
        // With no extra frames, the hide below completes within this call, so the fresh overlay
        // does not linger for the usual four frames.
        loadingData.extraFrames = 0;
        ToggleLoading(false);
        break;
    case LoadingState::disabling:
        break;
    }
}

void LV_LoadingManager::ToggleLoading(bool state)
{
    if (state) {
        Show();
        return;
    }
    loadingState = LoadingState::disabling;
    // A repeated hide request restarts the count: asking again two frames into a four-frame wait
    // gives four more frames.
    if (hiding.IsRunning()) StopRoutine(hiding);
    const int frames = loadingData.extraFrames;
    if (frames <= 0) {
        FinishHide();
        return;
    }
    hiding = StartRoutine(Hide(frames));
}

void LV_LoadingManager::Show()
{
    // A pending hide must be cancelled, or it would take down the overlay just shown.
    if (hiding.IsRunning()) StopRoutine(hiding);
    loadingState = LoadingState::enabled;
    SetActive(loadingText, loadingData.loadingTextEnabled);
    SetActive(standard, !loadingData.withScreenshot);
    SetInputBlocked(true);
    SetActive(parent, true);
    SetActive(screenshot, loadingData.withScreenshot);
}

Routine LV_LoadingManager::Hide(int frames)
{
    co_await WaitFrames{frames};
    FinishHide();
}

void LV_LoadingManager::FinishHide()
{
    SetInputBlocked(false);
    SetActive(parent, false);
    // Set before the event, so listeners already read the overlay as disabled.
    loadingState = LoadingState::disabled;
    OnLoadingDisabled.Raise();
    if (PerformanceManager* performance = PerformanceManager::instance()) performance->PausePerformanceChecker(false);
}

void LV_LoadingManager::ForceToggleLoading(bool toggleState)
{
    // Stored as well as applied, so the next Show keeps this choice instead of undoing it.
    loadingData.loadingTextEnabled = toggleState;
    SetActive(loadingText, toggleState);
}
