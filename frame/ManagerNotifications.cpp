/*
 * Starts the notification facade, then marks the service ready before the optional callback runs.
 */
#include "frame/ManagerNotifications.h"

#include "frame/ZavLocalNotification.h"

void ManagerNotifications::Initialize(std::function<void()> onInitialize)
{
    ZavLocalNotification::Init();
    SetPluginState(PluginState::READY);
    SetInitialized(true);
    if (onInitialize) onInitialize();
}
