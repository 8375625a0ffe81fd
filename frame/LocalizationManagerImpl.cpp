/*
 * Init runs behind a re-entry flag, which is cleared before READY is reported.
 */
#include "frame/LocalizationManagerImpl.h"

void LocalizationManagerImpl::Initialize(std::function<void()> onInitialize)
{
    if (initializing) return;
    initializing = true;
    Init();
    initializing = false;
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}
