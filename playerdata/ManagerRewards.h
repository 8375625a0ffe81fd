// The retention rewards as far as the driving reaches them: the distance reward, built from the configuration
// in use and bound to its saved record. The metres left count down on the player's total distance: at every
// change of the total, before every save and whenever the pause screen asks for them.
#pragma once

#include <functional>
#include <memory>

#include "frame/IManagerable.h"
#include "frame/Singleton.h"
#include "platform/event.h"
#include "playerdata/CarID.h"

class DistanceRewardInfo;

class ManagerRewards : public ZUNO::Singleton<ManagerRewards>, public ManagerableBase {
public:
    // A daily reward was claimed: the soft currency it paid and the car it gave (none for a currency day).
    static inline Event<int, CarID> OnDailyRewardClaim;

    bool CanInitialize() override;
    void Initialize(std::function<void()> onInitialize) override;

    // The metres still to drive, in the player's display unit.
    float GetDistanceFormatted();
    void UpdateDistanceLeft();

    std::shared_ptr<DistanceRewardInfo> distanceRewardInfo;   // the first distance reward of the configuration
    float lastPlayerDistance = 0.0f;                          // the player's total metres at the last count

protected:
    void OnDestroy() override;

private:
    void InitializeEvents();
    void InitializeRewards();
    void OnRemoteConfigReaded();
    void SumDistanceDriven(float totalMeters);
    static float PlayerTotalMeters();
};
