// Reading the values the service holds into a configuration set. The reading starts from a fresh local set,
// so keys not read here (the shop order, game-mode order, toast timers, default car inventory, and the
// physics and GA-event values of the single values) keep their local values.
//
// Each key is read on its own: a key whose text does not parse, whose values have the wrong type or whose
// rows a build step refuses keeps its local value, and the keys after it still take their fetched values.
// Every such key is logged ("Cannot 2 Parse RemoteConfig_ " + why) and listed, so the caller can send one
// non-fatal report per key.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frame/remote_config/RemoteData.h"
#include "frame/remote_config/RemoteObjectRead.h"

class Logger;
class RemoteConfigService;

struct FetchedValuesRead {
    std::shared_ptr<RemoteData> data;
    // stage 1: the first read of the version; stage 2: every key, the version's second read included
    struct Problem {
        int stage = 2;
        RemoteReadProblem problem;
    };
    std::vector<Problem> problems;
};

// `freshLocal` is a newly read local set (never the set in use: it is changed in place and handed back).
FetchedValuesRead ReadFetchedValues(const RemoteConfigService& service, std::shared_ptr<RemoteData> freshLocal,
                                    Logger& log);
