/*
 * Runs the free camera from entry to picture. The pre-show step performs the one-time set-up if
 * Start has not, opens the camera rig and switches the light cycle to manual; the post-show step
 * connects the buttons, and the pre-hide step undoes the connections, closes the camera and
 * restores the cycle state. Taking a picture is asynchronous: ShareClick hides the controls and
 * requests a capture, and Captured later brings them back and opens the preview.
 */
#include "frontend/menu/UIFreeCamMode.h"

#include "actionphase/photo/PhotoModeCamLogic_Menu.h"
#include "actionphase/photo/PhotoModeRotateArea.h"
#include "actionphase/photo/ScreenshotFile.h"
#include "actionphase/photo/UIPhotoMode.h"
#include "actionphase/photo/UIPhotoPreview.h"
#include "frontend/garagescene/GarageDummiesReferences.h"
#include "frontend/menu/MainMenuLogic.h"
#include "monetization/store/ManagerPopups.h"
#include "monetization/ads/TorvaneAds.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rendering.h"
#include "platform/texture.h"
#include "ui/animation/ZavSequence.h"
#include "ui/animation/ZavSequenceManager.h"
#include "ui/navigation/UINavigationManager.h"
#include "vehicle/input/InputControllerManager.h"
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

// Raycasts switch at once even when animated, so the outgoing controls stop taking taps
// immediately. Alpha is set here only without animation; otherwise it is left to the sequence
// being played.
void SetGroup(const Ref<CanvasGroup>& group, bool shown, bool animated)
{
    CanvasGroup* target = group.get();
    if (!target) return;
    target->SetBlocksRaycasts(shown);
    if (!animated) target->SetAlpha(shown ? 1.0f : 0.0f);
}
}  // namespace

const char* UIFreeCamMode::PlacementName(AccessPlacement placement)
{
    switch (placement) {
    case AccessPlacement::home: return "home";
    case AccessPlacement::customization: return "customization";
    // Leaves the switch so that garage and any unlisted value share the final return.
    case AccessPlacement::garage: break;
    }
    return "garage";
}

// The strings must match the screens' type names exactly. Anything else, including the empty name
// passed when there is no previous screen, counts as the garage.
UIFreeCamMode::AccessPlacement UIFreeCamMode::PlacementBehind(const std::string& previousScreenType)
{
    if (previousScreenType == "UIMainMenu") return AccessPlacement::home;
    if (previousScreenType == "UIWorkshopNew") return AccessPlacement::customization;
    return AccessPlacement::garage;
}

void UIFreeCamMode::Start()
{
    NavScreen::Start();
    if (!started) SetUp();
}

// Called by Start or by the first pre-show, whichever comes first; started keeps it from running
// twice. References that are already assigned are kept, and only empty ones are searched for.
void UIFreeCamMode::SetUp()
{
    for (const Ref<ZavSequence>& sequence : {simpleSequence, advanceSequence}) {
        if (ZavSequence* target = sequence.get()) target->SetupSequence();
    }
    if (!rotateArea) rotateArea = GetComponentInChildren<PhotoModeRotateArea>(true);
    if (!garageDummies) garageDummies = engine().FindObjectOfType<GarageDummiesReferences>();
    if (!photoModeGameObjectInstance && !photoModePrefab.empty()) {
        photoModeGameObjectInstance = engine().Instantiate(photoModePrefab);
        // The rig waits inactive until OpenCamera activates it.
        SetActive(photoModeGameObjectInstance, false);
    }
    started = true;
}

void UIFreeCamMode::ConfigurePreShow(ScreenCallback callback)
{
    if (!started) SetUp();
    if (Refactor::TorvaneAds* ads = Refactor::TorvaneAds::instance()) ads->HideBanner();
    if (ManagerPopups* popups = ManagerPopups::instance()) popups->dontShowNow = true;
    SetActive(photoModeCreation, true);
    SelectControls(true);
    OpenCamera();
    // Removing first leaves a single subscription even if the screen is shown again without a hide
    // in between.
    PhotoModeRotateArea::BeginMoveCamera.Remove(this, &UIFreeCamMode::ShowSimple);
    PhotoModeRotateArea::BeginMoveCamera.Add(this, &UIFreeCamMode::ShowSimple);
    if (LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance()) {
        // Remembered before the switch to manual, because ConfigurePreHide puts this value back.
        lastForceCycleMode = switcher->forceCycleState;
        switcher->forceCycleState = DayNightManagerHD::ForceCycleState::ManualCycle;
        // Set without notification, so showing the current time on the slider does not run its
        // change handler.
        if (Slider* slider = timeSlider.get()) slider->SetValueWithoutNotify(switcher->LerpDayNighNormalized);
    }
    UINavigationManager* navigation = UINavigationManager::instance();
    const NavScreen* previous = navigation ? navigation->GetPreviousScreen() : nullptr;
    placement = PlacementBehind(previous ? TypeNameOf(*previous) : std::string());
    NavScreen::ConfigurePreShow(std::move(callback));
}

// The rig exists from the one-time set-up on; a set-up without a template leaves none to open.
void UIFreeCamMode::OpenCamera()
{
    GameObject* rig = photoModeGameObjectInstance.get();
    if (!rig) return;
    if (!rig->activeSelf()) {
        rig->SetActive(true);
        return;
    }
    // Activating a rig that is already active would change nothing, so its camera is told to run
    // its enable step directly.
    if (auto* camera = rig->GetComponent<PhotoModeCamLogic_Menu>()) camera->ForceOnEnable();
}

void UIFreeCamMode::ConfigurePostShow(ScreenCallback callback)
{
    // The same remove-then-add pattern as in the pre-show step keeps one tap from calling a
    // handler twice.
    if (Button* advance = btnShowAdvance.get()) {
        advance->onClick.Remove(this, &UIFreeCamMode::ShowAdvanceClick);
        advance->onClick.Add(this, &UIFreeCamMode::ShowAdvanceClick);
    }
    if (Button* photo = btnPhoto.get()) {
        photo->onClick.Remove(this, &UIFreeCamMode::ShareClick);
        photo->onClick.Add(this, &UIFreeCamMode::ShareClick);
    }
    NavScreen::ConfigurePostShow(std::move(callback));
}

void UIFreeCamMode::ConfigurePreHide(ScreenCallback callback)
{
    if (Button* advance = btnShowAdvance.get()) advance->onClick.Remove(this, &UIFreeCamMode::ShowAdvanceClick);
    if (Button* photo = btnPhoto.get()) photo->onClick.Remove(this, &UIFreeCamMode::ShareClick);
    GameObject* rig = photoModeGameObjectInstance.get();
    if (PhotoModeCamLogic* camera = rig ? rig->GetComponent<PhotoModeCamLogic>() : nullptr) camera->Close();
    PhotoModeRotateArea::BeginMoveCamera.Remove(this, &UIFreeCamMode::ShowSimple);
    if (LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance()) {
        switcher->forceCycleState = lastForceCycleMode;
    }
    NavScreen::ConfigurePreHide(std::move(callback));
}

// Covers a screen that is disabled without going through ConfigurePreHide, so the static event
// does not go on calling it.
void UIFreeCamMode::OnDisable()
{
    PhotoModeRotateArea::BeginMoveCamera.Remove(this, &UIFreeCamMode::ShowSimple);
}

// Sets the starting controls without animation, whichever set was left showing last time.
void UIFreeCamMode::SelectControls(bool simple)
{
    SetGroup(simpleMode, simple, false);
    SetGroup(advanceMode, !simple, false);
    if (PhotoModeRotateArea* area = rotateArea.get()) area->enableRoll = false;
}

void UIFreeCamMode::ShowAdvanceClick()
{
    // Animation needs both the sequence system and an assigned sequence; if either is absent,
    // SetGroup changes the alpha directly and the switch is instant.
    const bool animated = ZavSequenceManager::IsSystemEnabled() && advanceSequence;
    if (animated) advanceSequence->PlaySequence();
    SetGroup(simpleMode, false, animated);
    SetGroup(advanceMode, true, animated);
    if (PhotoModeRotateArea* area = rotateArea.get()) area->enableRoll = false;
}

void UIFreeCamMode::ShowSimple()
{
    // The simple group's raycast flag doubles as the record of which controls are showing. Without
    // this return, each new camera movement would replay the sequence.
    if (simpleMode && simpleMode->blocksRaycasts()) return;
    const bool animated = ZavSequenceManager::IsSystemEnabled() && simpleSequence;
    if (animated) simpleSequence->PlaySequence();
    SetGroup(simpleMode, true, animated);
    SetGroup(advanceMode, false, animated);
    if (PhotoModeRotateArea* area = rotateArea.get()) area->enableRoll = false;
}

void UIFreeCamMode::ChangeTime(float time)
{
    const float t = Mathf::Clamp01(time);
    if (Text* label = hourText.get()) label->SetText(UIPhotoMode::HourText(t));
    if (LightMapGlobalSwitcherHD* switcher = LightMapGlobalSwitcherHD::instance()) {
        // The label uses the full range, but the light stops at kLatestTime: an input of 1.3 is
        // clamped to 1.0 for the label and becomes 0.999 for the switcher.
        switcher->LerpDayNighNormalized = Mathf::Min(t, kLatestTime);
    }
}

void UIFreeCamMode::ShareClick()
{
    MainMenuLogic::Analytics_PhotoTaken.Raise(PlacementName(placement));
    RenderWorld* world = RenderWorld::Of(engine());
    // Leaves before anything is hidden, since without a capture no callback would bring the
    // controls back.
    if (!world) return;
    EnableCursor(false);
    HideForCapture(true);
    // The callback holds a Ref instead of a bare this, so a picture that arrives after the screen
    // is gone is dropped.
    const Ref<UIFreeCamMode> self(*this);
    world->CaptureScreen([self](std::shared_ptr<Texture2D> shot) {
        if (UIFreeCamMode* screen = self.get()) screen->Captured(shot);
    });
}

// Swaps two groups: addsGroup is active only while the picture is taken, and photoModeCreation the
// rest of the time.
void UIFreeCamMode::HideForCapture(bool hidden)
{
    SetActive(photoModeCreation, !hidden);
    SetActive(addsGroup, hidden);
}

void UIFreeCamMode::Captured(const std::shared_ptr<Texture2D>& shot)
{
    // A null shot skips the write and leaves the path empty; the steps below run either way, so
    // the controls and cursor always return before the preview opens.
    filePath = shot ? WriteScreenshotFile(*shot, "Free camera") : std::string();
    HideForCapture(false);
    EnableCursor(true);
    UINavigationManager* navigation = UINavigationManager::instance();
    if (UIPhotoPreview* preview = navigation ? navigation->ShowScreen<UIPhotoPreview>() : nullptr) {
        preview->ConfigurePreview(shot, filePath);
    }
}
