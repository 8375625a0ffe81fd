// The reward-obtained popup, opened after a reward has been added to the balance. Set up for a currency amount it
// shows the gain and the balance before it; a close runs once (its buttons stop taking taps, its particle burst
// plays, then the popup closes); further calls while it closes are ignored, and the set-up's close action runs
// once after it has hidden.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "frame/audio/SoundTypes.h"
#include "frame/audio/UI_AudioEvent_Panel.h"
#include "monetization/store/StoreItem.h"
#include "platform/particles.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/NavPopUp.h"

class UIBonification : public NavPopUp {
public:
    enum class currencyType : int { softCurrency = 0, hardCurrency = 1 };
    enum class BonificationTrigger : int {
        none = 0,
        Distance_Reward = 1,
        Daily_Reward = 2,
        IAP_Purchase = 3,
        Video_Reward = 4,
        Challenge_Reward = 5,
        VIP_daily_Reward = 6,
        Starter_Pack = 8,
        Mission_Reward = 9,
        ActionPhase = 10,
        StorePurchase = 11,
    };

    static constexpr float kDelayedShowSeconds = 0.4f;
    static constexpr float kSoundDelaySeconds = 0.3f;   // of real time after a set-up
    // Raised each time the popup has hidden, after its close action.
    static inline Event<> OnCloseBonificationPopUp;

    // For `currency` already added to the balance; `index` picks the soft-currency picture.
    void SetupCurrency(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                       bool videoReward, int index, std::function<void()> onClose);
    // The reward of a store product already granted: a currency pack's hard currency, the starter pack's soft
    // currency; any other product shows the soft balance with nothing gained.
    void SetupIAP(StoreItem item, BonificationTrigger trigger);
    // The sound of a closing popup by its gain: none up to 1, low up to 100, medium up to 900, high above.
    static std::optional<UI_SOUND_TYPE> CurrencySound(int gain);
    // Opens the popup kDelayedShowSeconds of game time from now, set up for the amount: a paused game holds it
    // back, a slow motion stretches it.
    void SetupCurrencyDelayed(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                              bool videoReward, int index, std::function<void()> onClose);
    void Close();
    bool isClosing() const { return closing; }

    std::vector<Ref<Button>> buttons;
    Ref<ParticleSystem> closeParticles;
    Ref<Text> lbBonificationText;   // the gain
    Ref<Text> lbCreditCountText;    // the balance
    Ref<GameObject> vipLabel;       // shown for the VIP daily reward, with vipText
    Ref<GameObject> vipText;
    Ref<UI_AudioEvent_Panel> audioEvent;   // played kSoundDelaySeconds after each set-up
    int cur_currency = 0;
    int cur_currency_before = 0;
    int currencyGain = 0;
    int rewardedMultiplier = 2;
    bool isVideoReward = false;

protected:
    void ConfigurePreShow(PopUpCallback callback) override;
    void ConfigurePostHide(PopUpCallback callback) override;

private:
    Routine PlaySoundDelayed();
    Routine ShowDelayed(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                        bool videoReward, int index, std::function<void()> onClose);

    bool closing = false;
    std::function<void()> currentOnCloseCallback;
};
