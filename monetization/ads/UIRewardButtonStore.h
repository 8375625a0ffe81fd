// The remote reward buttons of the store and other screens. A press that cannot play also tells the player why,
// for 3 s: no video available while online, no internet while offline.
#pragma once

#include "monetization/ads/UIRewardButtonRemote.h"

class UIRewardButtonStore : public UIRewardButtonRemote {
public:
    static constexpr const char* kNoVideoKey = "str_pop_up_no_video_available";
    static constexpr const char* kNoInternetKey = "str_pop_up_no_internet";
    static constexpr float kMessageSeconds = 3.0f;

    void ConsumeIncentivized() override;
};
