#include "world/quality/PerformanceTable.h"

const Profile* PerformanceTable::GetProfile(int profileIndex) const
{
    if (profileIndex < 0 || static_cast<std::size_t>(profileIndex) >= profiles.size()) return nullptr;
    return profiles[static_cast<std::size_t>(profileIndex)].get();
}

int PerformanceTable::IndexOf(const Profile* profile) const
{
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        if (profile && profiles[i].get() == profile) return static_cast<int>(i);
    }
    return -1;
}

void PerformanceTable::ApplyProfile(const Profile* profile)
{
    if (!profile) return;
    for (const auto& module : profile->modules) {
        if (module) module->Apply();
    }
}
