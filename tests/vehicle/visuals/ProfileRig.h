// A graphics-profile manager whose profile in force the test picks, raising the profile-change event itself.
#pragma once

#include <memory>
#include <vector>

#include "GameHarness.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/Profile.h"

class ProfileRig {
public:
    explicit ProfileRig(GameHarness& game) : manager(&game.Spawn<PerformanceManager>()) {}

    void Use(int index, std::vector<std::shared_ptr<ProfileModule>> modules)
    {
        auto profile = std::make_shared<Profile>();
        profile->modules = std::move(modules);
        // The manager is handed a bare pointer, so the rig keeps each profile it has put in force
        // alive here.
        profiles.push_back(profile);
        manager->actualProfile = profile.get();
        manager->actualProfileIndex = index;
        // Raised last, because listeners run inside this call and must find both the new profile
        // and its index.
        PerformanceManager::OnPerformanceProfileChanged.Raise();
    }

    PerformanceManager* manager;
    std::vector<std::shared_ptr<Profile>> profiles;
};
