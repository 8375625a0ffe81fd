#include "frame/ZAVSequenceManagerImpl.h"

void ZAVSequenceManagerImpl::Initialize(std::function<void()> onInitialize)
{
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}
