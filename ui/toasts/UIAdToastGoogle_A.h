// The countdown before an in-game interstitial: it counts 5 to 0 over the driving HUD, holds its number while a
// scene loads, then closes and asks for the countdown interstitial. A rewarded ad opening, the driving state
// leaving play or a zone cinematic starting end it early. It belongs to the driving HUD (or the online HUD) and
// has no close timer of its own.
#pragma once

#include <string>

#include "actionphase/driving/ActionPhaseGameState.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "ui/animation/ZavSequence.h"
#include "ui/navigation/NavToast.h"

class CinematicTrigger;

class UIAdToastGoogle_A : public NavToast {
public:
    void ConfigurePreShow() override;
    void ConfigurePostShow() override {}
    void ConfigurePreHide() override;
    void ToggleCanvas(bool on) override;
    void OnScreenShowed() override {}
    void OnScreenHidden() override {}
    virtual void ShowToast();
    void CloseToast();

    static constexpr float kNotLoadedCountdownSeconds = 15.0f;
    static constexpr float kCinematicCountdownSeconds = 5.0f;

    int wait = 5;
    std::string KEY_AD_COUNTDOWN = "str_action_phase_ad_countdown";
    WaitForSeconds waitCoundtdown{1.0f};
    RoutineHandle routine;
    int coundtdown = 0;
    Ref<Text> lbText;
    Ref<Text> lbTextCountdown;
    Ref<ZavSequence> sequenceIN;
    Ref<ZavSequence> sequenceOUT;
    Ref<ZavSequence> textSequence;
    Ref<ZavSequence> fillSequence;
    Ref<Image> sequenceFillImage;
    float fillTimeStart = -1.0f;   // below 0 until the first showing remembers the authored fill time
    int stepFillSequenceTimer = 0;

protected:
    void OnDestroy() override;

private:
    void OnSequenceInComplete();
    void OnSequenceOutComplete() { outCompleted = true; }
    Routine Countdown();
    void StopCountdown();
    void ShowNumber(int number);
    bool OutSequenceStillComing() const;
    void OnVROpened();
    void OnPauseButtonPressed(ActionPhaseGameState state);
    void OnCinematicStart(CinematicTrigger* cinematic);
    void StopListening();

    bool outCompleted = false;
};
