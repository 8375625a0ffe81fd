// The stored final graphics profile: two plain preferences written and deleted together. The profile manager
// writes them when a choice becomes final; the start-up and the benchmark delete them so that the profile is
// chosen again.
#pragma once

#include <string_view>

class SavePerfomanceProfiles {
public:
    static constexpr std::string_view kGraphicProfileKey = "graphic_profile";   // int: the profile index
    static constexpr std::string_view kGraphicStateKey = "graphic_state";       // int: 1 manual, 0 measured

    static void SaveFinalProfile(int profileIndex, bool manual);
    // Hands the saved choice to the profile manager: state 1 as the player's choice, 0 (or no state) as a
    // measured result; another state, no saved profile or no manager restores nothing.
    static void LoadFinalProfile();
    static bool HasFinalProfile();
    static void RemoveSaveProfile();
};
