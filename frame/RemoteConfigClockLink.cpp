/*
 * Keeps the connectivity flag and the server list as static state, and joins the flag with
 * TimeDataInfo's upgrade state when asked.
 */
#include "frame/RemoteConfigClockLink.h"

#include "frame/TimeDataInfo.h"

RemoteConfigClockLink::CacheInputs RemoteConfigClockLink::ReadCacheInputs()
{
    return {lastKnownOnline, TimeDataInfo::upgradingSession()};
}

void RemoteConfigClockLink::SetTimeServers(const std::vector<std::string>& servers)
{
    if (servers.empty()) return;   // an empty list keeps the one in use
    timeServers = servers;
}

void RemoteConfigClockLink::ResetForNewRun()
{
    lastKnownOnline = true;
    // Cleared directly, because SetTimeServers ignores an empty list.
    timeServers.clear();
}
