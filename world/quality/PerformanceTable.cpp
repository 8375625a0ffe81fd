/*
 * Looks up profiles by index or by pointer and runs Apply on the modules of a profile that take
 * part. Selected makes that choice for ApplyProfile and GetProfileModule alike, reading setup
 * entries and profile modules at the same position.
 */
#include "world/quality/PerformanceTable.h"

const Profile* PerformanceTable::GetProfile(int profileIndex) const
{
    if (profileIndex < 0 || static_cast<std::size_t>(profileIndex) >= profiles.size()) return nullptr;
    return profiles[static_cast<std::size_t>(profileIndex)].get();
}

int PerformanceTable::IndexOf(const Profile* profile) const
{
    // The null test keeps a null profile from matching an empty slot of the table.
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        if (profile && profiles[i].get() == profile) return static_cast<int>(i);
    }
    return -1;
}

// A module past the end of the setup is not described by it and takes no part.
bool PerformanceTable::Selected(std::size_t entry, const ProfileModule* module) const
{
    if (!moduleSetup) return module != nullptr;
    return entry < moduleSetup->fullModuleConfiguration.size() && moduleSetup->fullModuleConfiguration[entry].selected;
}

// With a setup the entry is read unchecked, so Selected must have accepted it first, as
// GetProfileModule ensures.
std::type_index PerformanceTable::EntryType(std::size_t entry, const ProfileModule* module) const
{
    if (moduleSetup) return moduleSetup->fullModuleConfiguration[entry].moduleType;
    return module ? std::type_index(typeid(*module)) : std::type_index(typeid(void));
}

void PerformanceTable::ApplyProfile(const Profile* profile) const
{
    if (!profile) return;
    for (std::size_t i = 0; i < profile->modules.size(); ++i) {
        ProfileModule* module = profile->modules[i].get();
        if (module && Selected(i, module)) module->Apply();
    }
}
