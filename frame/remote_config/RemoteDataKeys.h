// The configuration's keys, in the one place every reader and writer of them walks: each data object of a set
// with the name of its local default text, the key the service holds it under, where it stands in the fetched
// reading and its build step; and each single value of remoteParams with its key and text form.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/remote_config/RemoteObjectRead.h"

class Logger;
class RemoteData;
struct RemoteConfigValue;
class ABTest_RemoteParams;

struct RemoteDataKey {
    std::string_view localText;   // the name of its local default text
    std::string_view remoteKey;   // the service's key; empty for an object that is always local
    int fetchOrder = 0;           // its place in the fetched reading, from 1; 0 when never fetched
    // Reads `text` into a fresh object, runs its build step and gives the problems, listed under `key`. With
    // `keepPartial` what could be read replaces the set's object even with problems (the local texts have no
    // fallback); otherwise the set keeps its object then.
    std::vector<RemoteReadProblem> (*read)(RemoteData& set, std::string_view key, std::string_view text, Logger& log,
                                           bool keepPartial) = nullptr;
    // The object's text as the default handed to the service; null when the service is never asked for it.
    std::string (*writeDefault)(const RemoteData& set) = nullptr;
};

// In the order the local texts are read, each object's build step after the objects it needs.
extern const std::array<RemoteDataKey, 26> kRemoteDataKeys;
// The fetched objects, in the order they are read from the service.
std::vector<const RemoteDataKey*> FetchedRemoteDataKeys();

struct RemoteParamKey {
    std::string_view key;
    // Sets the value from the service's text; false, with `error` set, when the text is not of its form. Null
    // for a value never read from the service.
    bool (*read)(ABTest_RemoteParams& params, const RemoteConfigValue& value, std::string& error) = nullptr;
    // The default handed to the service; null for a value it is given none for.
    std::string (*writeDefault)(const ABTest_RemoteParams& params) = nullptr;
};

// The single values of remoteParams, in the order they are read from the service.
extern const std::array<RemoteParamKey, 14> kRemoteParamKeys;
