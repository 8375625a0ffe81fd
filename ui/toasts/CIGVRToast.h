// The collectible video-reward offer: after a coin pick-up it offers to multiply the coins by watching a
// rewarded video. It slides in, waits 1.5 s, then empties its circle over the data's duration while it ticks,
// and slides out. A press (with internet) plays the pressed animation, hides the offer and plays the video; the
// bonus is paid only for a reward earned at the offer's own button, and closing the video drops the offers
// still queued.
#pragma once

#include <memory>
#include <string>

#include "monetization/ads/UIRewardButton.h"
#include "platform/event.h"
#include "platform/rect_transform.h"
#include "platform/run_wide_state.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/animation/ZavSequence.h"
#include "ui/toasts/AdvancedToast.h"

class UIRewardButtonCIG;

class CIGVRToast : public AdvancedToast {
public:
    class CIGVRToastData : public ToastData {
    public:
        CIGVRToastData(int multiplierOffered, int bonusCoins, float seconds)
            : ToastData(::TypeName<CIGVRToast>(), seconds, ToastPlacement::CIGVR), multiplier(multiplierOffered),
              bonus(bonusCoins)
        {
        }

        int multiplier = 0;
        int bonus = 0;
    };

    static constexpr const char* kNoInternetTipKey = "str_activate_internet_cig_multiplier_toast";
    static constexpr float kNoInternetTipSeconds = 3.0f;
    static constexpr float kEntranceSeconds = 1.5f;
    static constexpr float kSlideDistance = 800.0f;
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kTiktakSeconds = 2.0f;

    // Raised when the offer has started its entrance, and when it hides.
    static inline Event<> onToastShow;
    static inline Event<> ToastFinished;
    static void ResetForNewRun()
    {
        onToastShow.Clear();
        ToastFinished.Clear();
    }
    TORVANE_RUN_WIDE_STATE(CIGVRToast);

    // Internet, a loaded rewarded video and the offer switched on remotely.
    static bool ShouldBeVisible();

    void Hide() override;
    void OnButtonPressed();
    void PlaySounds();
    void PlaySoundPressed();

    const std::shared_ptr<CIGVRToastData>& offer() const { return cigData; }
    bool clicked = false;
    int indexSound = 0;

    Ref<Text> textMultiplier;
    Ref<Text> textBonus, textWatchAd;
    Ref<Text> textNoInternet01, textNoInternet02;
    Ref<Image> progressCircle;
    Ref<Button> button;
    Ref<RectTransform> shine;
    float shineRotationSpeed = 1.0f;
    Ref<ZavSequence> sequenceIn, sequenceOut, sequencePressed, sequenceLoopMultiplier;
    Ref<UIRewardButtonCIG> rewardButton;
    Ref<RectTransform> rt;
    Vector2 initialPos;
    float tiktakTime = 0.0f;
    float lastTiktakTime = 0.0f;

protected:
    void PostAwake() override;
    bool CanShow() override;
    void PostShow(const std::shared_ptr<ToastData>& data) override;
    void HideAnimation() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine Timer();
    void OnPressedSequenceCompleted();
    void OnSequenceOutCompleted();
    void UnSuscribe();
    void OnRewardedEarned(UIRewardButton::CurrencyRewardPlacement placement, UIRewardButton::RewardedType type,
                          std::string value, int index);
    void OnRewardedClosed();
    void SetInternetTexts(bool online);
    void PayBonus();

    std::shared_ptr<CIGVRToastData> cigData;
    RoutineHandle timerRoutine;
};
