// The remote rewards of the tutorial missions, read at the point of use; none before a configuration exists.
#pragma once

#include "frame/RemoteConfig.h"
#include "frame/remote_config/ABTest_Missions_Economy.h"
#include "frame/remote_config/RemoteData.h"

namespace ZUNO::FTUE {

inline const ABTest_Missions_Economy* MissionsEconomy()
{
    const RemoteConfig* remote = RemoteConfig::instance();
    const RemoteData* data = remote ? remote->inGameData.get() : nullptr;
    return data ? &data->abtest_missions_economy : nullptr;
}

}  // namespace ZUNO::FTUE
