// One step card of the store's video-gift chain: its reward picture and amount, and its state from the stored
// progress: claimed (grey, inert), next (tappable once the wait before it is over, counting it down in minutes
// and seconds) or locked. A step whose reward is neither soft nor hard currency has no grant, so it is never
// offered a video and stays locked.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/datetime.h"

class Button;
class GameObject;
class RectTransform;
class Text;

class UIVideoRewardChainItem : public Component {
public:
    static constexpr const char* kSoftCurrency = "soft_currency";
    static constexpr const char* kHardCurrency = "hard_currency";
    static constexpr const char* kTickets = "tle_tickets";
    static constexpr const char* kNextVideoKey = "str_tle_nextad_timer";
    static constexpr float kRaisedBottom = -106.79f;   // the next step's card stands out of the row
    static constexpr float kRestingBottom = 40.0f;

    // Whether a step of this reward kind can be granted.
    static bool HasGrant(const std::string& currencyType) { return currencyType == kSoftCurrency || currencyType == kHardCurrency; }
    // The stored progress: the number of steps claimed in the current cycle.
    static int StoredProgress();

    void Init(std::string type, int rewardAmount, int waitSeconds, int step);
    void UpdateElements();
    void UpdateCooldown(TimeSpan remaining);
    void ShowVideoReward();
    void RewardedEarnedCallback();
    void OnClose() {}

    Ref<GameObject> lockedStatus;
    Ref<GameObject> spDarker;
    Ref<GameObject> claimedStatus;
    Ref<GameObject> lbReady;
    Ref<Text> lbCooldown;
    Ref<GameObject> softCurrency;
    Ref<GameObject> hardCurrency;
    Ref<GameObject> tickets;
    Ref<Text> lbSoftAmount;
    Ref<Text> lbHardAmount;
    Ref<Text> lbTicketsAmount;
    Ref<GameObject> shinyEffect;
    Ref<GameObject> goldenBorder;
    Ref<RectTransform> scalableBase;
    int index = -1;
    int cooldown = -1;
    int amount = -1;
    std::string currencyType;
    Ref<Button> uiButton;

protected:
    void OnDestroy() override;

private:
    void ShowReward();
    void ShowState(bool claimed, bool next);
    void FollowCountdown(bool follow);
};
