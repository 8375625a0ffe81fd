// The start-up service that sets up the interface animations' tween engine once. No dependencies; it finishes
// at once and holds nothing while paused.
#pragma once

#include "frame/IManagerable.h"
#include "platform/engine.h"

class ZAVSequenceManagerImpl : public Component, public ManagerableBase {
public:
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override {}
    void ApplicationResume() override {}

private:
    void SetUpTweenEngine();
};
