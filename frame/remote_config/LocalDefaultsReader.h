// Reading the local defaults: the 26 texts shipped with the build, each named as its data object's local text
// ("remote_params", "exp_shop_order", ...). They are read in the order of kRemoteDataKeys, each object's build
// step right after its text, so the in-app catalogue finds the starter pack and the subscription read before it.
// The texts are part of the build and have no fallback: a missing or broken one is listed and its object
// keeps what could be read.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/remote_config/RemoteData.h"
#include "frame/remote_config/RemoteObjectRead.h"

class Logger;

struct LocalDefaultsRead {
    std::shared_ptr<RemoteData> data;
    std::vector<RemoteReadProblem> problems;   // keyed by text name
};

// `jsons` maps text name to text. Problems are also logged as errors.
LocalDefaultsRead ReadLocalDefaults(const std::map<std::string, std::string, std::less<>>& jsons, Logger& log);

