#include "frame/ZAVSequenceManagerImpl.h"

void ZAVSequenceManagerImpl::Initialize(std::function<void()> onInitialize)
{
    CustomAwake();
    state = PluginState::READY;
    isInitialized = true;
    if (onInitialize) onInitialize();
}
