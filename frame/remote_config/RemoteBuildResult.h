// What a data object's build step reports. A row it cannot understand (an unknown product, placement or mode
// name) stops the reading of that text; the reader then takes its fallback for the key.
#pragma once

#include <string>
#include <utility>

struct RemoteBuildResult {
    std::string error;   // empty when every row was understood
    bool ok() const { return error.empty(); }
    static RemoteBuildResult Ok() { return {}; }
    static RemoteBuildResult Fail(std::string why) { return {std::move(why)}; }
};
