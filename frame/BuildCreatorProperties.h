// The build's settings asset. Only `debugFeaturesActives` is read at run time, from
// assets/build/BuildCreatorProperties.json ({"debugFeaturesActives": [feature names]}), by developer builds only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/DebugFeatures.h"

class Logger;

struct BuildCreatorProperties {
    bool showDebugModules = false;
    std::map<DebugFeatures, bool> debugModules;
    std::vector<DebugFeatures> debugFeaturesActives;
    std::vector<std::string> PreBuildTask;

    // The build data in `path`. A file that cannot be read or parsed, or that names a feature this build does
    // not know, logs one error and gives no feature at all.
    static BuildCreatorProperties Read(const std::string& path, Logger& log);
    // The file's place under the game's data files.
    static constexpr const char* kAssetPath = "build/BuildCreatorProperties.json";
};
