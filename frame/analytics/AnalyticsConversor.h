// Conversions between the game's own values and the older vocabulary of analytics and of the saved profile:
// distance milestones, the old challenge and unlock names, reference prices and the camera use.
#pragma once

#include <string>
#include <string_view>

#include "frame/analytics/ManagerAnalytics.h"
#include "playerdata/ChallengeID.h"
#include "playerdata/RewardsInfo_DAO.h"
#include "vehicle/car/GameplayCameraView.h"

enum class ChallengeType_Original : std::int32_t { Radar = 0, Crashable = 1, Trial = 2 };
enum class Rewards_Original : std::int32_t { daily = 0, km = 1, hourly = 2 };

class AnalyticsConversor {
public:
    // The largest milestone (0, 5, 10, 25, 50, 100, 250, 500, 1000 km) the distance is strictly past.
    static int ConvertMetersToZUNOMilestones(double meters);
    // By the challenge's kind in the catalogue: trial, destruction, or the default.
    static CarUnlockedBy_Original ConvertChallengeCarUnlockedFromChallengeRMKtoOriginal(ChallengeID challengeID);
    static ChallengeType_Original ChallengeTypeToOriginal(ChallengeType challengeType);
    // "01" to "04" within each kind; "def" for anything else.
    static std::string ChallengeIDToOriginalChallengeID(ChallengeID challengeID);
    // The reference price of a store product id, compared exactly; 0 for an id not in the table.
    static double GetPriceReferenceFromProductID(std::string_view productID);
    static Rewards_Original GetRewardsOriginal(RewardType rewardType);

    // Interior use gives the interior camera, exterior-with-effects use the action camera; any other value,
    // including one no member names, gives the exterior camera.
    static GameplayCameraView GetCameraViewFromCameraUse(ManagerAnalytics::Camera_Use cameraUse)
    {
        switch (cameraUse) {
        case ManagerAnalytics::Camera_Use::interior: return GameplayCameraView::NewInteriorCamera;
        case ManagerAnalytics::Camera_Use::exterior_effects: return GameplayCameraView::Exterior_Effects;
        default: return GameplayCameraView::exterior;
        }
    }
    // Any other view, including one no member names, gives default_exterior.
    static ManagerAnalytics::Camera_Use GetCameraUseFromCameraView(GameplayCameraView view)
    {
        switch (view) {
        case GameplayCameraView::exterior: return ManagerAnalytics::Camera_Use::exterior;
        case GameplayCameraView::NewInteriorCamera: return ManagerAnalytics::Camera_Use::interior;
        case GameplayCameraView::Exterior_Effects: return ManagerAnalytics::Camera_Use::exterior_effects;
        }
        return ManagerAnalytics::Camera_Use::default_exterior;
    }
};
