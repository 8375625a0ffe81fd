// The reward popup of the driving scene: a car or a megaskin with a freshly rendered miniature of the car in the
// rewarded look and a localised headline. It closes itself after 5 s of real time with taps off meanwhile
// (auto-hide), or waits for its skip button with taps on; while it is on screen it tells the gamepad that a
// reward popup waits, so the south button can skip it. Without a miniature renderer in the scene it makes its
// own from the display-car template and removes it, cars and all, after closing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/routine.h"
#include "platform/run_wide_state.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/NavPopUp.h"

class RewardItemPopUp;
class UI_AudioEvent_Panel;

class AdvancedRewardPopUp : public NavPopUp {
public:
    static constexpr float kAutoHideSeconds = 5.0f;
    static constexpr float kSoundDelaySeconds = 0.3f;
    static constexpr int kPhotoWidth = 512;
    static constexpr int kPhotoHeight = 256;

    void Setup(std::shared_ptr<RewardItemPopUp> reward, std::function<void()> onClose, bool autoHideOn);
    // Closes the popup: the skip button lets go of its listeners, taps are on again, the navigator goes back and
    // the blank backdrop screen leaves the back stack.
    void Hide();

    static bool IsSowing() { return isSowing; }
    static void ResetForNewRun() { isSowing = false; }
    TORVANE_RUN_WIDE_STATE(AdvancedRewardPopUp);

    std::shared_ptr<RewardItemPopUp> data;
    bool setupIsReady = false;
    bool isHide = false;
    bool autoHide = false;
    Ref<RawImage> rawIcon;
    Ref<Text> text;
    std::string keyMegaSkin = "str_bonification_panel_megasking";
    std::string keyCarUnlock = "str_bonification_panel_car";
    Ref<Button> skipButton;
    std::string P_Garage_Dummies = "P_Garage_Dummies";   // the display-car set's template
    Ref<GameObject> cachedGarageDummies;
    Ref<UI_AudioEvent_Panel> audioPanel;

protected:
    void ConfigurePopUp(PopUpCallback callback) override;
    void ConfigurePostShow(PopUpCallback callback) override;
    void ConfigurePreHide(PopUpCallback callback) override;
    void ConfigurePostHide(PopUpCallback callback) override;

private:
    Routine Miniature(std::shared_ptr<RewardItemPopUp> reward);
    Routine Sound();
    Routine AutoHide(float seconds);
    void OnRewardPopUpHide();
    void StartOwnRoutine(Routine routine);

    static inline bool isSowing = false;
};
