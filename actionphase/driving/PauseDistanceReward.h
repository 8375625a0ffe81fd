// The distance reward block both pause screens show: what it pays, how far is left and its full distance, or,
// once reached, the claim button in its place. A claim pays only while the reward's record is ready, so a second
// tap before the button hides pays nothing.
#pragma once

#include "platform/object.h"
#include "platform/ui_text.h"

class DistanceRewardInfo;
class GameObject;

struct PauseDistanceReward {
    Ref<Text> distanceRewardCurrent;
    Ref<Text> distanceRewardTotal;
    Ref<Text> distanceRewardCredits;
    Ref<GameObject> distanceRewardClaimButton;
    Ref<GameObject> distanceRewardGO;

    void UpdateTexts() const;
    void UpdateStatus() const;
    // The ready reward, or none (not configured, or not reached yet).
    static DistanceRewardInfo* ReadyReward();
};
