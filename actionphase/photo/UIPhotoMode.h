// The photo-mode screen of the driving scene, opened from the pause screens. Showing it opens the photo camera
// (its rig made once from photoModePrefab) and puts the day/night look under the time slider; hiding it closes
// the camera and gives the cycle back. "Share" takes the picture: the controls and the top bar hidden and
// addsGroup shown for the one frame read back, written to "torvane_screenshot.png" in the cache folder, then
// shown on the preview screen.
//
// A picture that cannot be written leaves a breadcrumb; the screen comes back as before and the preview shows
// the picture with no file to share.
#pragma once

#include <memory>
#include <string>

#include "platform/object.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/NavScreen.h"
#include "world/lighting/DayNightManagerHD.h"

class Engine;
class Texture2D;

class UIPhotoMode : public NavScreen {
public:
    static constexpr const char* kTitleKey = "str_photo_mode";
    static constexpr const char* kAnalyticsPlacement = "pause";
    static constexpr float kLatestTime = 0.999f;   // the blend stays short of 1, which is the day again

    std::string photoModePrefab;   // the template of the camera rig
    Ref<GameObject> photoModeGameObjectInstance;
    Ref<GameObject> photoModeCreation;
    Ref<GameObject> addsGroup;
    Ref<Text> shareText;
    Ref<Slider> timeSlider;
    Ref<Text> hourText;
    Ref<GameObject> repairButton;
    DayNightManagerHD::ForceCycleState lastForceCycleMode = DayNightManagerHD::ForceCycleState::Cycle;
    std::string filePath;

    void ConfigureTopBars() override;
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

    void ChangeTime(float t);
    void RepairClick();
    void ShareClick();

    // The label of a slider position: noon at 0, 18:00 at 0.25, midnight at 0.5, 06:00 at 0.75, noon at 1.
    static std::string HourText(float t);
    // The slider position that shows a time of day (hours since midnight, 0..24): the inverse of HourText.
    static float SliderAtHour(float hours);
    // Puts the day/night look at that time of day as the slider does (the cycle in hand mode, the open screen's
    // slider and label following); false when the scene has no day/night switcher
    // that has run a frame.
    static bool ShowTimeOfDay(Engine& engine, float hours);

private:
    void OpenCamera();
    void ForceManualCycle();
    void HideForCapture(bool hidden);
    void Captured(const std::shared_ptr<Texture2D>& shot);
};
