// The pre-build step that names the application's ABI; it does nothing when run.
#pragma once

#include <string>

#include "reporting/devtools/BuildCreator_BuildTask.h"

class ABIPrebuildTask : public BuildCreator_BuildTask {
public:
    std::string applicationABI;

    std::string AppABI() const { return applicationABI.empty() ? "missing" : applicationABI; }
    void SetAppABI(const std::string&) {}
    void BuildStartHandler(const BuildCreatorProperties&) {}
};
