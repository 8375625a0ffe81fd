#include "platform/run_wide_state.h"

#include <map>

namespace {
// Built on first use: members join while static objects are made, in no fixed order across files.
std::map<std::string, RunWideState::Reset>& Registry()
{
    static std::map<std::string, RunWideState::Reset> members;
    return members;
}
}  // namespace

bool RunWideState::Join(const char* name, Reset reset)
{
    Registry().emplace(name, reset);
    return true;
}

void RunWideState::ResetAll()
{
    for (const auto& [name, reset] : Registry()) reset();
}

std::vector<std::string> RunWideState::Members()
{
    std::vector<std::string> names;
    for (const auto& [name, reset] : Registry()) names.push_back(name);
    return names;
}
