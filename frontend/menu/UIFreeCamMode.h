// The garage's free camera: the menus step aside, the menu photo camera takes over the garage camera's
// placement, a slider picks the time of day, and the photo button takes a picture for the preview screen.
// Touching the camera area returns to the simple controls; the advanced set is one button away.
//
// A picture that cannot be written leaves a breadcrumb; the controls come back and the preview shows the picture
// with no file to share. Without the day/night switcher the slider only moves its hour label.
#pragma once

#include <memory>
#include <string>

#include "platform/object.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/NavScreen.h"
#include "world/lighting/DayNightManagerHD.h"

class CanvasGroup;
class GarageDummiesReferences;
class PhotoModeRotateArea;
class Texture2D;
class ZavSequence;

class UIFreeCamMode : public NavScreen {
public:
    enum class AccessPlacement { home = 0, garage = 1, customization = 2 };
    static constexpr float kLatestTime = 0.999f;

    std::string photoModePrefab;
    Ref<GameObject> photoModeGameObjectInstance;
    Ref<GameObject> photoModeCreation;
    Ref<GameObject> addsGroup;
    Ref<Slider> timeSlider;
    Ref<Text> hourText;
    Ref<CanvasGroup> simpleMode, advanceMode;
    Ref<ZavSequence> simpleSequence, advanceSequence;
    Ref<Button> btnShowAdvance, btnPhoto;
    Ref<PhotoModeRotateArea> rotateArea;
    Ref<GarageDummiesReferences> garageDummies;
    bool started = false;
    DayNightManagerHD::ForceCycleState lastForceCycleMode = DayNightManagerHD::ForceCycleState::Cycle;
    AccessPlacement placement = AccessPlacement::garage;
    std::string filePath;

    void ConfigureTopBars() override {}
    void ConfigurePreShow(ScreenCallback callback) override;
    void ConfigurePostShow(ScreenCallback callback) override;
    void ConfigurePreHide(ScreenCallback callback) override;

    void ShowAdvanceClick();
    void ShareClick();
    void ShowSimple();
    void ChangeTime(float time);

    static const char* PlacementName(AccessPlacement placement);
    // The placement of the screen the free camera was entered from, by its type name.
    static AccessPlacement PlacementBehind(const std::string& previousScreenType);

protected:
    void Start() override;
    void OnDisable() override;

private:
    void SetUp();
    void OpenCamera();
    void SelectControls(bool simple);
    void HideForCapture(bool hidden);
    void Captured(const std::shared_ptr<Texture2D>& shot);
};
