// The remote configuration in use, as far as the player profile and the car catalogue read it. The
// remote-configuration service owns this set once it runs; until then whoever sets up the run (the app's
// content, a test) attaches a set here, typically the local defaults, and raises RemoteConfigReaded after
// attaching a newly applied one, so that the catalogue rebinds its cars to the new rows.
#pragma once

#include <memory>

#include "platform/event.h"

class ABTest_garage_config;
class RemoteData;

class RemoteConfigInUse {
public:
    static void Attach(std::shared_ptr<const RemoteData> data) { inGameData = std::move(data); }
    // Null while no set is attached.
    static const ABTest_garage_config* garageConfig();
    // Back to the state of a fresh process, for tests.
    static void ResetForNewRun();

    static inline std::shared_ptr<const RemoteData> inGameData;
    static inline Event<> RemoteConfigReaded;
};
