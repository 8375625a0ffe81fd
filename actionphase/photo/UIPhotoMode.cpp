/*
 * Runs the photo screen from opening to shared picture, borrowing the camera rig and the day/night
 * switcher meanwhile. ConfigurePreShow opens the rig and puts the switcher in manual mode, and
 * ConfigurePreHide closes the camera and returns the saved mode. In between, ChangeTime maps the
 * slider to the blend and the hour label. ShareClick hides the controls and requests a capture,
 * whose callback, Captured, writes the file, brings the controls back and opens the preview.
 */
#include "actionphase/photo/UIPhotoMode.h"

#include <cstdio>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/photo/PhotoModeCamLogic.h"
#include "actionphase/photo/ScreenshotFile.h"
#include "actionphase/photo/UIPhotoPreview.h"
#include "frontend/menu/MainMenuLogic.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/texture.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/InputControllerManager.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

namespace {
void EnableCursor(bool enable)
{
    if (InputControllerManager* pads = InputControllerManager::instance()) pads->EnableCursor(enable);
}

void SetActive(const Ref<GameObject>& object, bool active)
{
    if (GameObject* target = object.get()) target->SetActive(active);
}
}  // namespace

void UIPhotoMode::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::top_bar_photo_mode, UITopbar::TopLeftButtonState::BACK, false,
                                false, false, false, false, kTitleKey, topBarSequenceType);
    }
}

void UIPhotoMode::ConfigurePreShow(ScreenCallback callback)
{
    // Repairing acts on the driven car's input, so the button shows only where the driving logic
    // exists.
    SetActive(repairButton, ActionPhaseLogic::instance() != nullptr);
    SetActive(photoModeCreation, true);
    OpenCamera();
    ForceManualCycle();
    NavScreen::ConfigurePreShow(std::move(callback));
}

void UIPhotoMode::OpenCamera()
{
    // The rig is kept after a hide and switched on again at the next show instead of being made
    // anew.
    if (!photoModeGameObjectInstance && !photoModePrefab.empty()) {
        photoModeGameObjectInstance = engine().Instantiate(photoModePrefab);
    }
    GameObject* rig = photoModeGameObjectInstance.get();
    if (rig && !rig->activeSelf()) rig->SetActive(true);
}

void UIPhotoMode::ForceManualCycle()
{
    LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance();
    if (!switcher) return;
    // Saved before the override below, so that ConfigurePreHide can put it back.
    lastForceCycleMode = switcher->forceCycleState;
    switcher->forceCycleState = DayNightManagerHD::ForceCycleState::ManualCycle;
    const float current = switcher->LerpDayNighNormalized;
    // Set silently, as the direct ChangeTime call below updates the label and the blend.
    if (Slider* slider = timeSlider.get()) slider->SetValueWithoutNotify(current);
    ChangeTime(current);
}

void UIPhotoMode::ConfigurePreHide(ScreenCallback callback)
{
    GameObject* rig = photoModeGameObjectInstance.get();
    if (PhotoModeCamLogic* camera = rig ? rig->GetComponent<PhotoModeCamLogic>() : nullptr) camera->Close();
    if (LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance()) {
        switcher->forceCycleState = lastForceCycleMode;
        switcher->RestoreDayNightCicle();
    }
    NavScreen::ConfigurePreHide(std::move(callback));
}

std::string UIPhotoMode::HourText(float t)
{
    float hour = 12.0f;
    if (t >= 0.0f && t <= 1.0f) {
        // The first half of the slider runs from noon to midnight, the second from midnight to
        // noon: 0.125 gives 12 + 12 * 0.25 = 15:00, and 0.75 gives 12 * 0.5 = 06:00. Positions
        // outside 0..1 keep the noon default.
        hour = t < 0.5f ? 12.0f + 12.0f * Mathf::Clamp01(2.0f * t) : 12.0f * Mathf::Clamp01(2.0f * (t - 0.5f));
    }
    int whole = Mathf::RoundToInt(hour);
    // Just before the middle, 0.49 gives 23.76, which rounds to 24 and must read 00:00.
    if (whole == 24) whole = 0;
    char text[8];
    std::snprintf(text, sizeof text, "%02d:00", whole);
    return text;
}

float UIPhotoMode::SliderAtHour(float hours)
{
    const float h = Mathf::Repeat(hours, 24.0f);
    // 18 gives 6 / 24 = 0.25 and 6 gives 0.5 + 0.25 = 0.75. An hour of 24 wraps to 0 and gives
    // 0.5; noon gives 0, not 1.
    return h >= 12.0f ? (h - 12.0f) / 24.0f : 0.5f + h / 24.0f;
}

bool UIPhotoMode::ShowTimeOfDay(Engine& engine, float hours)
{
    LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance();
    // Before its first frame the switcher's start still puts the look back to day.
    if (!switcher || switcher->last_forceCycleState == LightMapGlobalSwitcherHD::kNoFrameYet) return false;
    const float t = SliderAtHour(hours);
    // Hand mode at once: leaving the running cycle saves its position and would overwrite one set before.
    switcher->forceCycleState = DayNightManagerHD::ForceCycleState::ManualCycle;
    switcher->ForceCycle(switcher->forceCycleState);
    switcher->LerpDayNighNormalized = Mathf::Clamp(t, 0.0f, kLatestTime);
    UIPhotoMode* screen = engine.FindObjectOfType<UIPhotoMode>();
    // The look is already set by now, so a missing screen still counts as success.
    if (!screen) return true;
    if (Slider* slider = screen->timeSlider.get()) slider->SetValueWithoutNotify(t);
    if (Text* label = screen->hourText.get()) label->SetText(HourText(t));
    return true;
}

void UIPhotoMode::ChangeTime(float t)
{
    if (Text* label = hourText.get()) label->SetText(HourText(t));
    if (LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance()) {
        switcher->LerpDayNighNormalized = Mathf::Clamp(t, 0.0f, kLatestTime);
    }
}

void UIPhotoMode::RepairClick()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    ZAV_CarInput* input = driver ? driver->currentCarInput.get() : nullptr;
    if (input) input->RepairBehaviour();
}

void UIPhotoMode::ShareClick()
{
    MainMenuLogic::Analytics_PhotoTaken.Raise(kAnalyticsPlacement);
    RenderWorld* world = RenderWorld::Of(engine());
    // Leaves before anything is hidden, because the controls come back only in Captured, which
    // needs a capture.
    if (!world) return;
    EnableCursor(false);
    HideForCapture(true);
    // The frame is read back once drawn, at the end of this one, with the controls already gone from it.
    const Ref<UIPhotoMode> self(*this);
    world->CaptureScreen([self](std::shared_ptr<Texture2D> shot) {
        // The screen may be gone when the frame arrives; the reference then gives null and the
        // picture is dropped.
        if (UIPhotoMode* screen = self.get()) screen->Captured(shot);
    });
}

void UIPhotoMode::HideForCapture(bool hidden)
{
    SetActive(photoModeCreation, !hidden);
    SetActive(addsGroup, hidden);
    for (const Ref<NavTopBar>& bar : topBars) {
        if (NavTopBar* topbar = bar.get()) topbar->gameObject().SetActive(!hidden);
    }
}

void UIPhotoMode::Captured(const std::shared_ptr<Texture2D>& shot)
{
    filePath = WriteScreenshotFile(*shot, "Photo mode");
    HideForCapture(false);
    UINavigationManager* navigation = UINavigationManager::instance();
    if (UIPhotoPreview* preview = navigation ? navigation->ShowScreen<UIPhotoPreview>() : nullptr) {
        // The preview draws the picture from memory, so an empty filePath does not stop it from
        // showing.
        preview->ConfigurePreview(shot, filePath);
    }
    // Outside the preview branch, so the cursor returns even when no preview opened.
    EnableCursor(true);
}
