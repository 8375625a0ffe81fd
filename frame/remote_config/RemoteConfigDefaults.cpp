/*
 * Turns a local set into the service's text defaults, using the writers in the two key tables.
 */
#include "frame/remote_config/RemoteConfigDefaults.h"

#include "frame/remote_config/RemoteData.h"
#include "frame/remote_config/RemoteDataKeys.h"

std::map<std::string, std::string, std::less<>> BuildRemoteDefaults(const RemoteData& local)
{
    // The version has a row in neither table, so it is seeded here.
    std::map<std::string, std::string, std::less<>> defaults{
        {"remote_config_version", std::to_string(local.remoteParams.remote_config_version)}};
    // Local-only rows have a null writer and are skipped, so their empty remote key does not enter
    // the map.
    for (const RemoteDataKey& key : kRemoteDataKeys)
        if (key.writeDefault) defaults.emplace(key.remoteKey, key.writeDefault(local));
    for (const RemoteParamKey& key : kRemoteParamKeys)
        if (key.writeDefault) defaults.emplace(key.key, key.writeDefault(local.remoteParams));
    return defaults;
}
