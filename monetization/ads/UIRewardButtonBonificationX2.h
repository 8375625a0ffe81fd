// The x2 rewarded-video button of the shared reward popup: it shows the multiplier and reports the extra amount
// the popup offers; the popup grants that amount through its own rewarded listener.
#pragma once

#include <string>

#include "monetization/ads/UIRewardButton.h"

class Text;

class UIRewardButtonBonificationX2 : public UIRewardButton {
public:
    static constexpr const char* kLabelKey = "str_general_claim";

    void SubscriptionEvents() override;
    void UnsubscriptionEvents() override;
    // The extra amount the video adds and the multiplier's text ("2" shows "x2").
    void Setup(int currency, const std::string& multiplierLabel);

    Ref<Text> lbMainText;
    Ref<Text> lbx2Text;

private:
    void UpdateLabel();
};
