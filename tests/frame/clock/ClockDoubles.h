// A concrete clock that counts its saves and loads.
#pragma once

#include "frame/TimeManager.h"

class CountingClock : public TimeManager {
public:
    void Save() override { ++saves; }
    void Load() override { ++loads; }
    TimeDataInfo* GetData() override { return nullptr; }
    using TimeManager::ApplyElapsedTime;
    int saves = 0;
    int loads = 0;
};
