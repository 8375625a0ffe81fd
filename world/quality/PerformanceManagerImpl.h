// The graphics-profile manager as a start-up service: it is ready at once; pausing, resuming and restarting the
// service change nothing.
#pragma once

#include <functional>

#include "frame/IManagerable.h"
#include "world/quality/PerformanceManager.h"

class PerformanceManagerImpl : public PerformanceManager, public ManagerableBase {
public:
    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override {}
    void ApplicationResume() override {}
};
