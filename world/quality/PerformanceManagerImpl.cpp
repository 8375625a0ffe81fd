/*
 * Completes start-up inside the Initialize call, passing READY and the callback to
 * FinishInitialize.
 */
#include "world/quality/PerformanceManagerImpl.h"

void PerformanceManagerImpl::Initialize(std::function<void()> onInitialize)
{
    FinishInitialize(PluginState::READY, std::move(onInitialize));
}
