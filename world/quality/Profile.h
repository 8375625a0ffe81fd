// One row of the profile table: a name and its quality modules. The frame-rate fields are informative; the
// switching works with its own fixed thresholds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world/quality/ProfileModule.h"

struct Profile {
    std::string nameId = "New profile";   // written in the "Set graphic profile" breadcrumb
    std::vector<std::shared_ptr<ProfileModule>> modules;
    int minFPS = 30;
    int maxFPS = 40;
};
