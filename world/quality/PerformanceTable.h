// The profile table, a data asset: the profiles by index (Low 0, Medium 1, High 2, Ultra 3). Every module of a
// profile takes part; a module type the table has no row for is simply absent from it.
#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "world/quality/Profile.h"

class PerformanceTable {
public:
    // None for a negative index or one past the end.
    const Profile* GetProfile(int profileIndex) const;
    // The index of the profile in the table; -1 when it is not one of the table's.
    int IndexOf(const Profile* profile) const;
    // Applies the profile's modules in list order; nothing for none.
    static void ApplyProfile(const Profile* profile);
    // The first module whose exact type is T; a derived type does not stand in for its base.
    template <class T>
    static T* GetProfileModule(const Profile* profile)
    {
        if (!profile) return nullptr;
        for (const auto& module : profile->modules) {
            if (module && typeid(*module) == typeid(T)) return static_cast<T*>(module.get());
        }
        return nullptr;
    }

    std::vector<std::shared_ptr<Profile>> profiles;
};
