// The build's settings asset. Only `debugFeaturesActives` is read at run time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/DebugFeatures.h"

struct BuildCreatorProperties {
    bool showDebugModules = false;
    std::map<DebugFeatures, bool> debugModules;
    std::vector<DebugFeatures> debugFeaturesActives;
    std::vector<std::string> PreBuildTask;
};
