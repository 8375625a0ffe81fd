// The interface animations' sequence manager as a start-up service: it sets up the tween engine once, has no
// dependencies, finishes at once and holds nothing while paused.
#pragma once

#include "frame/IManagerable.h"
#include "ui/animation/ZavSequenceManager.h"

class ZAVSequenceManagerImpl : public ZavSequenceManager, public ManagerableBase {
public:
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override {}
    void ApplicationResume() override {}
};
