// The entry panel of an open-world challenge: its name, the player's best result and the entry button, which
// shows an interstitial at the challenge start and then loads the challenge scene. The entry continues the same
// way whether the ad closed, failed or was not there; when it loads nothing, input is given back.
#pragma once

#include <memory>
#include <string>

#include "platform/ads.h"
#include "platform/sprite.h"
#include "platform/ui_text.h"
#include "playerdata/ChallengeID.h"
#include "ui/toasts/UIEntryToast.h"

class ChallengeInfo;

class UIChallengeToast : public UIEntryToast {
public:
    void FillInfo(ChallengeID challengeID);
    void ClickEntryButton();
    void ClickEntryCallback();
    void InterstitialRequestFailedCallback(const AdError& error);

    // The best-result line: the label's text for the kind, followed by the result or its never-played form.
    static std::string BestResultText(ChallengeType type, float score, bool completed, const std::string& labelBefore);

    ChallengeID currentChallengeID() const { return _currentChallengeID; }

    Ref<Text> lbTrial;
    Ref<Text> lbTrialTime;
    std::shared_ptr<Sprite> radarSprite, destructionSprite, trialSprite;

private:
    void StopListening();
    void GiveInputBack();
    void Breadcrumb(const std::string& message) const;
    std::string ChallengeName() const;

    ChallengeID _currentChallengeID = ChallengeID::none;
};
