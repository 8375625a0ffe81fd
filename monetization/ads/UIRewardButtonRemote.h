// A rewarded button whose reward is the remote "currency_reward" in soft currency, with a visibility of its own.
// While active it reads the remote value once the configuration is initialised (and again when a fetched set is
// read) into its amount label. Its visibility fades `Contents` in or out: shown, it takes taps; hidden, it
// neither shows nor blocks. A show plays the in sequence; a hide with an out sequence waits until that sequence
// next completes (the button does not start it). The first show after each showing of its own screen reports
// `RewardButtonShowed`.
#pragma once

#include <string>

#include "monetization/ads/UIRewardButton.h"
#include "platform/canvas.h"
#include "platform/ui_text.h"
#include "ui/animation/ZavSequence.h"

class UIRewardButtonRemote : public UIRewardButton {
public:
    static constexpr const char* kRewardKey = "currency_reward";

    void SubscriptionEvents() override;
    void UnsubscriptionEvents() override;
    void OnScreenShowed(NavScreen* screen) override;
    virtual void RemoteConfigReady();
    virtual void SetVisibility(bool visible);
    bool Visibility() const { return visibility; }

    // The remote reward: its value, and the text it is reported as.
    static float RemoteReward();
    static std::string RemoteRewardText();

    Ref<CanvasGroup> Contents;
    Ref<Text> lbAmount;
    Ref<ZavSequence> InSequence;
    Ref<ZavSequence> OutSequence;
    int lastVisible = -1;   // -1 undecided, 0 hidden, 1 shown

protected:
    virtual void FurtherConfigOnRemoteConfigReady() {}
    // Grants the remote reward and shows the reward popup.
    void SpecificIncentivizedCompleted() override;
    void StopWaitingForInitialization();

private:
    void ApplyVisibility();

    bool visibility = false;
};
