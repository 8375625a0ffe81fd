// The reward-obtained popup, opened after a reward has been added to the balance. Set up for a currency amount it
// shows the gain and the balance before it; with a multiplier above 1 it offers a claim button and an x2 button
// whose rewarded video multiplies the gain (the extra goes to the soft balance and the popup closes by itself).
// Its two particle effects start when the opening animation ends, in the colour of the currency gained. A close runs
// once: its buttons stop taking taps, the particles fall towards the balance, the gain's sound plays, a gain counts
// the balance up over a second and the popup waits one more second (both of real time) before it goes; further
// calls while it closes are ignored, and the set-up's close action runs once after it has hidden. While it shows,
// the gamepad's action button closes it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/audio/SoundTypes.h"
#include "frame/audio/UI_AudioEvent_Panel.h"
#include "monetization/store/StoreItem.h"
#include "platform/particles.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/NavPopUp.h"

class Image;
class Sprite;
class UIParticleSystemFX;
class UIRewardButtonBonificationX2;
struct AdError;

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
    static constexpr float kCountUpSeconds = 1.0f;      // the balance counts up to its new value (real time)
    static constexpr float kAfterCountSeconds = 1.0f;   // then the popup waits this long before it goes
    static constexpr const char* kNoVideoKey = "str_pop_up_no_video_available";
    static constexpr const char* kNoInternetKey = "str_pop_up_no_internet";
    static constexpr float kMessageSeconds = 3.0f;
    // Raised each time the popup has hidden, after its close action.
    static inline Event<> OnCloseBonificationPopUp;

    // For `currency` already added to the balance; `index` picks the soft-currency picture.
    void SetupCurrency(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                       bool videoReward, int index, std::function<void()> onClose);
    // The reward of a store product already granted: a currency pack's hard currency, the starter pack's soft
    // currency; any other product shows the soft balance with nothing gained.
    void SetupIAP(StoreItem item, BonificationTrigger trigger);
    // The title's text key for a reward source; "" for a source without a title of its own.
    static std::string LocalizationLabelID(BonificationTrigger trigger);
    // The end of the opening animation: both particle effects start.
    void OnMainAnimationCompleted();
    // The sound of a closing popup by its gain: none up to 1, low up to 100, medium up to 900, high above.
    static std::optional<UI_SOUND_TYPE> CurrencySound(int gain);
    // Opens the popup kDelayedShowSeconds of game time from now, set up for the amount: a paused game holds it
    // back, a slow motion stretches it.
    void SetupCurrencyDelayed(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                              bool videoReward, int index, std::function<void()> onClose);
    void Close();
    // The x2 button's action: plays the rewarded video when one can play, else says why for kMessageSeconds.
    void ClickRewardedButton();
    int GetCurrentCurrencyReward() const { return currencyGain * rewardedMultiplier; }
    bool isClosing() const { return closing; }

    std::vector<Ref<Button>> buttons;   // every button of the popup: taps are taken between a set-up and a close
    Ref<GameObject> button;             // the single close button
    Ref<GameObject> claimButton;        // the plain claim beside the x2 button
    Ref<UIRewardButtonBonificationX2> claimx2Button;
    Ref<Text> lbTitle;              // the reward source's title; the layout's own text for a source without one
    std::string defaultTitleKey;
    Ref<Image> spCreditImage;       // the currency picture
    // The pictures of the soft packs (by a set-up's index) and of the hard packs (by their place in the store order),
    // the same the store's cards show.
    std::vector<std::shared_ptr<Sprite>> packImages;
    std::vector<std::shared_ptr<Sprite>> packImagesHard;
    Ref<UIParticleSystemFX> particlesFX;         // the burst around the gain
    Ref<UIParticleSystemFX> constantParticles;   // the sparkle that goes on while the popup shows
    ColorOverLifetime currencyColor;
    ColorOverLifetime ticketColor;
    ColorOverLifetime hardColor;
    Ref<Text> lbBonificationText;   // the gain
    Ref<Text> lbCreditCountText;    // the balance
    Ref<GameObject> videoTokenContainer;   // the video-token balance, shown for a video reward
    Ref<Text> lbVideoTokensCountText;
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
    // The post-show answer comes when the opening animation has ended (at once without one).
    void ConfigurePostShow(PopUpCallback callback) override;
    void ConfigurePostHide(PopUpCallback callback) override;
    void OnDisable() override { RemoveAdListeners(); }

private:
    void SetupButtons(int currency, int multiplier);
    void Setup(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger, bool videoReward,
               int pictureIndex, std::function<void()> onClose);
    void ShowCurrency(currencyType type, int pictureIndex);
    void ShowTitle(BonificationTrigger trigger);
    void ShowPicture(const std::vector<std::shared_ptr<Sprite>>& pictures, int index);
    std::vector<UIParticleSystemFX*> Particles() const;
    void ColourParticles(const ColorOverLifetime& colour);
    void SetMissionRewardPad(bool enabled);
    void ShowVideoTokens();
    void SetX2Interactable(bool interactable);
    void RemoveAdListeners();
    void OnRewardedEarned();
    void OnRewardedClosed();
    void OnRewardedShowFailed(const AdError& error);
    Routine CloseRoutine();
    Routine PlaySoundDelayed();
    Routine ShowDelayed(currencyType type, int currency, int rewardMultiplier, BonificationTrigger trigger,
                        bool videoReward, int index, std::function<void()> onClose);

    bool closing = false;
    std::function<void()> currentOnCloseCallback;
};
