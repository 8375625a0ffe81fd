// The game clock as a start-up service: it loads the application record, starts the internet-time machine
// beside it and writes the last recorded time back into the record (the file is written at the next save).
#pragma once

#include <functional>
#include <memory>

#include "frame/IManagerable.h"
#include "frame/TimeDataInfo.h"
#include "frame/TimeManager.h"

class TimeManagerImpl : public TimeManager, public ManagerableBase {
public:
    // None when the clock is of another kind.
    static TimeManagerImpl* instance() { return dynamic_cast<TimeManagerImpl*>(TimeManager::instance()); }

    void Initialize(std::function<void()> onInitialize) override;
    void ApplicationPause() override {}
    void ApplicationResume() override {}

    // Before initialisation Save does nothing and Load reads the record.
    void Save() override;
    void Load() override;
    TimeDataInfo* GetData() override { return timeDataInfo.get(); }

    std::unique_ptr<TimeDataInfo> timeDataInfo;

protected:
    void OnDisable() override;

private:
    void AddPlayedDay();
};
