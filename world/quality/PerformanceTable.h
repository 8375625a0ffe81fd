// The profile table, a data asset: the profiles by index (Low 0, Medium 1, High 2, Ultra 3) and the module
// setup that says which module kinds take part. Without a setup every module of a profile takes part as the
// type it is.
#pragma once

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "world/quality/ModuleSetup.h"
#include "world/quality/Profile.h"

class PerformanceTable {
public:
    // None for a negative index or one past the end.
    const Profile* GetProfile(int profileIndex) const;
    // The index of the profile in the table; -1 when it is not one of the table's.
    int IndexOf(const Profile* profile) const;
    // Applies the profile's selected modules in list order; nothing for none.
    void ApplyProfile(const Profile* profile) const;
    // The module of the first selected setup entry of exact type T; none when that entry's module is of
    // another type. A derived type does not stand in for its base.
    template <class T>
    T* GetProfileModule(const Profile* profile) const
    {
        if (!profile) return nullptr;
        for (std::size_t i = 0; i < profile->modules.size(); ++i) {
            const ProfileModule* module = profile->modules[i].get();
            if (!Selected(i, module) || EntryType(i, module) != std::type_index(typeid(T))) continue;
            if (!module || typeid(*module) != typeid(T)) return nullptr;
            return static_cast<T*>(profile->modules[i].get());
        }
        return nullptr;
    }

    std::shared_ptr<ModuleSetup> moduleSetup;
    std::vector<std::shared_ptr<Profile>> profiles;
    int targetFPS = 0;   // informative
    int minFPS = 0;
    int maxFPS = 0;

private:
    bool Selected(std::size_t entry, const ProfileModule* module) const;
    std::type_index EntryType(std::size_t entry, const ProfileModule* module) const;
};
