/*
 * Start-up runs straight into OnInitializeFailed, which marks the manager initialised and queues
 * the follow-up work; Update then runs one queued action per frame while not paused.
 */
#include "monetization/InAppsManager.h"

#include "frame/InitializationController.h"
#include "frame/ManagerErrors.h"

InAppsManager::InAppsManager()
{
    coppaDependency = true;
}

void InAppsManager::Initialize(std::function<void()> onInitialize)
{
    initializing = true;
    onInitializeCached = std::move(onInitialize);
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::InApps, PluginState::INITIALIZING);
    ManagerErrors::SetCustomKey(Name + Initialization, "_Initialize");
    OnInitializeFailed();
}

void InAppsManager::OnInitializeFailed()
{
    state = PluginState::NOT_INITIALIZED;
    ManagerErrors::UpdatePluginState(ManagerErrors::Plugin::InApps, PluginState::NOT_INITIALIZED);
    ManagerErrors::SetCustomKey(Name + Initialization, "OnInitializeFailed");
    // Queued ahead of the ready event, so the start-up callback runs at least one frame before the
    // InAppsAreReady listeners.
    if (onInitializeCached) actionsOnResume.push_back(std::exchange(onInitializeCached, nullptr));
    isInitialized = true;
    initializing = false;
    InitializationController::mainControllersStatus[kStatusDigit] = 1;
    actionsOnResume.push_back([] { InAppsAreReady.Raise(); });
}

void InAppsManager::Update()
{
    if (isPaused || actionsOnResume.empty()) return;
    auto action = std::move(actionsOnResume.front());
    // Removed before it runs, so an action may queue further ones.
    actionsOnResume.pop_front();
    action();
}
