// The main menu's video-chain button: it offers the chain's current step (its reward picture and amount), shows
// the wait before the next step, and once every step is claimed offers the remote currency reward like its base.
// A press plays the step's video when one is loaded and no wait runs, and always opens the store on its free
// tab. A step whose reward is neither soft nor hard currency has no grant: the press treats it as waiting.
#pragma once

#include "frame/remote_config/ABTest_store.h"
#include "monetization/ads/UIRewardButtonRemote.h"
#include "platform/datetime.h"

class GameObject;

class UIRewardButtonHome : public UIRewardButtonRemote {
public:
    void SubscriptionEvents() override;
    void UnsubscriptionEvents() override;
    void ConsumeIncentivized() override;
    void Init();
    void UpdateCooldown(TimeSpan remaining);
    // A press would play the chain step's video: no wait runs, a step is left and it has a grant.
    bool OffersChainStep() const;

    Ref<GameObject> softItems;
    Ref<GameObject> hardItems;
    Ref<GameObject> counterObject;
    Ref<Text> lbAmountSoft;
    Ref<Text> lbAmountHard;
    Ref<Text> lbCountdown;
    ABTest_store::VideoChainItem item;
    int index = 0;
    bool timeLocked = false;
    bool chainMaxedOut = false;

protected:
    void IncentivizedChange(bool) override {}

private:
    void ChainRewardStep();
    void OpenStoreOnFree();
};
