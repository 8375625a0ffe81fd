/*
 * Hands out a pointer into the attached set, usable only while that set lives, and drops both set
 * and listeners on a reset.
 */
#include "playerdata/RemoteConfigInUse.h"

#include "frame/remote_config/RemoteData.h"

const ABTest_garage_config* RemoteConfigInUse::garageConfig()
{
    return inGameData ? &inGameData->abtest_garage_config : nullptr;
}

void RemoteConfigInUse::ResetForNewRun()
{
    inGameData.reset();
    RemoteConfigReaded.Clear();
}
