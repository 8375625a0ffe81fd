// What the remote configuration exchanges with the game clock: the fetcher's cache expiry depends on whether
// the device is online and whether this session follows an application update, and every load hands the time
// servers of the set in use to the internet-time utility.
//
// The game clock and its application record are not part of this build yet, so these are the stand-ins:
// online is the last known connectivity (true until something reports otherwise), a session never counts as
// the first after an update, and the time servers are kept here. Joining the clock replaces the three
// function bodies and nothing else.
#pragma once

#include <string>
#include <vector>

#include "platform/run_wide_state.h"

class RemoteConfigClockLink {
public:
    struct CacheInputs {
        bool online = true;
        bool upgradingSession = false;
    };

    static CacheInputs ReadCacheInputs();
    static void SetTimeServers(const std::vector<std::string>& timeServers);
    static void ResetForNewRun();
    TORVANE_RUN_WIDE_STATE(RemoteConfigClockLink);

    static inline bool lastKnownOnline = true;
    static inline std::vector<std::string> timeServers;   // the last list handed over
};
