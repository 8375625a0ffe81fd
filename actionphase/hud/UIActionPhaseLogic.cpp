/*
 * Gives the driving scene one front for its interface: Initialize creates the interface root,
 * caches the HUD and sets up the controllers, and later calls are passed on to whichever
 * controller exists. Calls that take over the screen set isInCinematic, inScreen or inTipbox, and
 * their counterparts or close callbacks clear it. ToggleToasts obeys the first two flags and
 * RestoreMissionBoard all three, so a flag must be cleared before toasts or board are asked back.
 * Mission board and toasts take turns through the toast queue's and the board's events.
 */
#include "actionphase/hud/UIActionPhaseLogic.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/hud/AdvancedRewardPopUp.h"
#include "actionphase/hud/UIHUD.h"
#include "monetization/store/UIBonification.h"
#include "platform/engine.h"
#include "platform/rect_transform.h"
#include "platform/tween_ui_shortcuts.h"
#include "tutorial/cinematics/CinematicCanvas.h"
#include "tutorial/cinematics/CinematicController.h"
#include "tutorial/missions/FTUEUIMiniTipBox.h"
#include "tutorial/missions/ManagerFTUE.h"
#include "tutorial/missions/TutorialMissions.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"
#include "tutorial/cinematics/UICinematicBars.h"
#include "tutorial/screens/UIMissionBoard.h"
#include "tutorial/screens/UIMissionController.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/toasts/CIGVRToast.h"
#include "ui/toasts/StoreAccessAnimation.h"
#include "ui/widgets/BeaconManager.h"
#include "ui/widgets/DeviceScreen.h"
#include "ui/widgets/UIMiniTipBoxController.h"
#include "ui/widgets/UITipBoxController.h"
#include "ui/widgets/UIUtils.h"
#include "vehicle/input/ZAV_CarInput.h"

using ZUNO::FTUE::UIMissionBoard;
using ZUNO::FTUE::UIMissionController;

void UIActionPhaseLogic::Initialize()
{
    // A second call would create a second interface root under this object.
    if (isInitialized) return;
    InstantiateParams params;
    params.parent = &transform();
    _uiRoot = engine().Instantiate(kActionPhaseUIResource, params);
    // Looked up only after the root is made, because the navigation manager comes with the
    // interface.
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        _uiHUD = navigation->GetScreen<UIHUD>();
        navigation->ShowScreen<UIHUD>();
    }
    // A button assigned beforehand is kept; otherwise it is searched for in the new interface,
    // inactive objects included.
    if (!storeAccessButton && _uiRoot) {
        if (const StoreAccess* access = _uiRoot->GetComponentInChildren<StoreAccess>(true)) {
            storeAccessButton = access->GetComponent<RectTransform>();
        }
    }
    StartRoutine(UserInputBreath());
    InitializeTipBoxes();
    InitializeCinematicBars();
    InitializeMissionUI();
    isInitialized = true;
}

void UIActionPhaseLogic::InitializeCinematicBars()
{
    const UIHUD* hud = uiHud();
    UICinematicBars* bars = hud ? hud->GetComponentInChildren<UICinematicBars>(true) : nullptr;
    // Without bars cinematicBars stays empty, and the cinematic methods test for that before they
    // use it.
    if (!bars) return;
    cinematicBars = *bars;
    bars->Initialize();
}

// The mission interface exists only while the missions tutorial is the one pending.
void UIActionPhaseLogic::InitializeMissionUI()
{
    const ManagerFTUE* ftue = ManagerFTUE::instance();
    const ZUNO::FTUE::ITutorial* pending = ftue ? ftue->GetTutorialPending() : nullptr;
    // The cast of a null pointer is null, so a missing tutorial manager, no pending tutorial and a
    // pending tutorial of another kind all end here.
    if (!dynamic_cast<const ZUNO::FTUE::TutorialMissions*>(pending)) return;
    if (UIMissionController* missions = UIMissionController::instance()) missions->Initialize();
}

// A controller that exists but was not initialised counts as absent. This is what makes the
// mission calls below do nothing when InitializeMissionUI has skipped the set-up.
UIMissionController* UIActionPhaseLogic::Missions() const
{
    UIMissionController* missions = UIMissionController::instance();
    return missions && missions->initialized ? missions : nullptr;
}

bool UIActionPhaseLogic::isMissionBoardShowing() const
{
    const UIMissionController* missions = Missions();
    return missions && missions->isShowingMissionBoard();
}

void UIActionPhaseLogic::InitializeTipBoxes()
{
    if (UITipBoxController* tips = UITipBoxController::instance()) tips->Initialize();
    if (UIMiniTipBoxController* miniTips = UIMiniTipBoxController::instance()) miniTips->Initialized();
}

Canvas* UIActionPhaseLogic::uiCanvas() const
{
    const GameObject* root = _uiRoot.get();
    return root ? root->GetComponentInChildren<Canvas>(true) : nullptr;
}

// Looks the HUD up again when the cached reference is empty. uiHUDCanvas and uiHUDTransform are
// const and read only the cache, so they can return null where this method still finds a HUD.
UIHUD* UIActionPhaseLogic::uiHud()
{
    if (!_uiHUD) {
        if (UINavigationManager* navigation = UINavigationManager::instance()) _uiHUD = navigation->GetScreen<UIHUD>();
    }
    return _uiHUD.get();
}

Canvas* UIActionPhaseLogic::uiHUDCanvas() const
{
    const UIHUD* hud = _uiHUD.get();
    return hud ? hud->canvas.get() : nullptr;
}

Transform* UIActionPhaseLogic::uiHUDTransform() const
{
    UIHUD* hud = _uiHUD.get();
    return hud ? &hud->transform() : nullptr;
}

// Taps made while the driving scene comes up are dropped. The interface's navigation manager switches user
// input on when it starts, on the first frame after it was made; the breath begins after that, or the manager
// would end it before it had begun.
Routine UIActionPhaseLogic::UserInputBreath()
{
    co_await NextFrame{};
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(false);
    co_await WaitForSeconds{kUserInputBreathSeconds};
    // The manager is fetched anew because it may have gone, or been replaced, during the wait.
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(true);
}

void UIActionPhaseLogic::ShowProgressToast(std::shared_ptr<AdvancedToast::ToastData> data, Transform* parent)
{
    // While the mission board is up the toast is dropped, not queued for later.
    if (isMissionBoardShowing()) return;
    AdvancedToastsManager* toasts = AdvancedToastsManager::instance();
    if (!toasts) return;
    // Without a parent of its own the toast goes under the HUD; that too can be null when no HUD
    // is cached.
    toasts->ShowToast(std::move(data), parent ? parent : uiHUDTransform());
}

void UIActionPhaseLogic::ShowCIGVRToast(std::shared_ptr<AdvancedToast::ToastData> data, Transform* parent)
{
    // The store button moves aside only for a toast that will be visible, but the toast data is
    // handed on in either case.
    if (CIGVRToast::ShouldBeVisible()) {
        CIGVRToast::ToastFinished.Remove(this, &UIActionPhaseLogic::OnCIGVRToastFinished);
        CIGVRToast::ToastFinished.Add(this, &UIActionPhaseLogic::OnCIGVRToastFinished);
        SlideStoreAccess(true);
    }
    if (AdvancedToastsManager* toasts = AdvancedToastsManager::instance()) toasts->ShowToast(std::move(data), parent);
}

void UIActionPhaseLogic::OnCIGVRToastFinished()
{
    const AdvancedToastsManager* toasts = AdvancedToastsManager::instance();
    // With more toasts waiting, the handler stays subscribed and the button stays aside; the
    // finish that leaves the queue empty brings it back.
    if (toasts && toasts->AnyInQueue(AdvancedToast::ToastPlacement::All)) return;
    CIGVRToast::ToastFinished.Remove(this, &UIActionPhaseLogic::OnCIGVRToastFinished);
    SlideStoreAccess(false);
}

// The button moves right by half the screen from where it rests and back; the rest position is taken when it
// first leaves, so a second offer while it is aside does not push it further.
void UIActionPhaseLogic::SlideStoreAccess(bool aside)
{
    RectTransform* button = storeAccessButton.get();
    if (!button || aside == storeAccessAside) return;
    if (aside) storeAccessRestPosition = button->anchoredPosition();
    storeAccessAside = aside;
    // The target is counted from the rest position, not from where the button is now. On a screen
    // 1920 wide a button resting at x 100 goes to 1060, and with a shift of 0 it returns to 100.
    const float shift = aside ? DeviceScreen(engine()).width() * 0.5f : 0.0f;
    DOAnchorPos(*button, storeAccessRestPosition + Vector2{shift, 0.0f}, kStoreAccessSlideSeconds)
        .SetEase(Ease::OutQuint)
        .SetAutoKill(true)
        .Play();
}

// Permission is a request, not an order: true still pauses the toasts while a cinematic plays or a
// mission screen is up. Callers that end such a state must clear its flag first. inTipbox is not
// looked at here.
void UIActionPhaseLogic::ToggleToasts(bool allow)
{
    const bool allowed =
        allow && !isInCinematic && !CinematicController::IsCinematicPlaying() && !inScreen;
    AdvancedToastsManager* toasts = AdvancedToastsManager::instance();
    if (!toasts) return;
    // Pause and input lock change together, so a paused toast cannot be tapped.
    toasts->SetPauseState(!allowed);
    if (allowed) {
        toasts->UnlockAllToastsInput();
    } else {
        toasts->BlockAllToastsInput();
    }
}

// Takes a localisation key; ShowMiniTipboxNoLocalize is for text that is ready to show.
void UIActionPhaseLogic::ShowMiniTipbox(const std::string& key, float autoHideTime)
{
    if (UIMiniTipBoxController* miniTips = UIMiniTipBoxController::instance()) {
        miniTips->Show(ZUNO::UI::UIUtils::LocalizedText(key), autoHideTime);
    }
}

void UIActionPhaseLogic::ShowMiniTipboxNoLocalize(const std::string& text, float autoHideTime)
{
    if (UIMiniTipBoxController* miniTips = UIMiniTipBoxController::instance()) miniTips->Show(text, autoHideTime);
}

void UIActionPhaseLogic::HideMiniTipBox(std::function<void()> onHide)
{
    if (UIMiniTipBoxController* miniTips = UIMiniTipBoxController::instance()) miniTips->Hide(std::move(onHide));
}

void UIActionPhaseLogic::ShowNarrativeTipBox(const DialogEntry& entry, std::function<void()> onHide, float timeToHide)
{
    inTipbox = true;
    ToggleToasts(false);
    const Ref<UIActionPhaseLogic> self(*this);
    // inTipbox is cleared before onHide runs, so onHide may bring the mission board back. The
    // callback itself does not resume the toasts paused above.
    ShowTipBox(entry, [self, onHide = std::move(onHide)] {
        if (self) self->inTipbox = false;
        if (onHide) onHide();
    }, timeToHide);
}

void UIActionPhaseLogic::ShowTipBox(const DialogEntry& entry, std::function<void()> onHide, float autoHideSeconds)
{
    if (UITipBoxController* tips = UITipBoxController::instance()) tips->Show({entry, std::move(onHide), autoHideSeconds});
}

void UIActionPhaseLogic::HideTipBox()
{
    if (UITipBoxController* tips = UITipBoxController::instance()) tips->Hide();
}

void UIActionPhaseLogic::RegisterBeacon(Beacon* beacon, std::function<void(Beacon*)> callback)
{
    if (BeaconManager* beacons = BeaconManager::instance()) beacons->RegisterBeacon(beacon, std::move(callback));
}

// Hands back the manager's beacon for the data, or null when there is no beacon manager, so the
// result has to be tested.
Beacon* UIActionPhaseLogic::RegisterBeacon(const BeaconData& data, std::function<void(Beacon*)> callback)
{
    BeaconManager* beacons = BeaconManager::instance();
    return beacons ? beacons->RegisterBeacon(data, std::move(callback)) : nullptr;
}

void UIActionPhaseLogic::UnRegisterBeacon(Beacon* beacon, bool removeBeacon)
{
    if (BeaconManager* beacons = BeaconManager::instance()) beacons->UnRegisterBeacon(beacon, removeBeacon);
}

void UIActionPhaseLogic::UnRegisterAllBeacons(bool removeBeacon)
{
    if (BeaconManager* beacons = BeaconManager::instance()) beacons->UnRegisterAllBeacons(removeBeacon);
}

void UIActionPhaseLogic::AnimateCurrentBeacon()
{
    if (BeaconManager* beacons = BeaconManager::instance()) beacons->AnimateCurrentBeacon();
}

void UIActionPhaseLogic::ToggleBeacons(bool state)
{
    if (BeaconManager* beacons = BeaconManager::instance()) beacons->ToggleBeacons(state);
}

// ---- HUD ----

void UIActionPhaseLogic::RestoreHUD()
{
    if (UIHUD* hud = uiHud()) hud->ToggleElements(true);
}

void UIActionPhaseLogic::ToggleHUDInput(bool state)
{
    if (UIHUD* hud = uiHud()) hud->ToggleHUDInput(state);
}

void UIActionPhaseLogic::TogglePauseButton(bool state)
{
    if (UIHUD* hud = uiHud()) hud->canShowPause = state;
}

void UIActionPhaseLogic::ShowTLEUI()
{
    Transform* parent = uiHUDTransform();
    // Both objects are made as children of the HUD, so without one nothing is created.
    if (!parent) return;
    InstantiateParams params;
    params.parent = parent;
    _uiTLEComboPoints = engine().Instantiate(kComboPointsResource, params);
    _uiTLEBoard = engine().Instantiate(kBoardResource, params);
}

// ---- cinematics ----

void UIActionPhaseLogic::SetCarControls(bool enabled)
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    ZAV_CarInput* input = driver ? driver->currentCarInput.get() : nullptr;
    if (!input) return;
    if (enabled) {
        input->EnableAllControlls();
        input->isActive = true;
        return;
    }
    // The controls go off before the reset, so no press can slip in after the input was cleared.
    input->DisableAllControlls();
    input->isActive = false;
    input->ResetInput();
}

// The permission is kept by the screen, not here. A lock and its release reach the same screen
// only if that screen is current at both calls.
void UIActionPhaseLogic::AllowBackOnCurrentScreen(bool allowed)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    if (NavScreen* screen = navigation ? navigation->GetCurrentScreen() : nullptr) screen->SetbackButtonAllowed(allowed);
}

void UIActionPhaseLogic::PrepareCinematic()
{
    // Set before the board is hidden. Hiding it leads to OnMissionBoardHide, which asks for the
    // toasts back, and this flag is what makes ToggleToasts refuse during the cinematic.
    isInCinematic = true;
    SetCarControls(false);
    AllowBackOnCurrentScreen(false);
    if (UIHUD* hud = uiHud()) hud->ToggleElements(false);
    HideMiniTipBox(nullptr);
    HideMissionBoard();
    ToggleToasts(false);
}

// Prepares the scene and switches the car camera to the exterior view even when there are no bars
// to show.
void UIActionPhaseLogic::ShowGenericFTUECinematic(bool withBars, std::function<void()> onSkipped)
{
    PrepareCinematic();
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->SetCameraCarCinematic(GameplayCameraView::exterior);
    UICinematicBars* bars = cinematicBars.get();
    if (!bars) return;
    // onSkipped is handed to the bars, so it has an effect only when they are wanted; without them
    // it is not kept.
    if (withBars) {
        bars->Show(std::move(onSkipped));
        return;
    }
    // Bars left over from an earlier cinematic would otherwise stay over this one.
    if (bars->active) bars->Hide();
}

void UIActionPhaseLogic::OncinematicFinished(const ZUNO::FTUE::MissionData* data)
{
    // Cleared first, because ToggleToasts below would otherwise pause the toasts instead of
    // resuming them.
    isInCinematic = false;
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->RestoreCameraCarCinematic();
    SetCarControls(true);
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(true);
    AllowBackOnCurrentScreen(true);
    RestoreHUD();
    // Toasts resume before the board is requested. ShowMissionBoard looks at their pause state,
    // and if some are waiting it lets them go first.
    ToggleToasts(true);
    if (data) ShowMissionBoard(*data);
    HideCinematicBars();
}

void UIActionPhaseLogic::HideCinematicBars()
{
    if (UICinematicBars* bars = cinematicBars.get()) bars->Hide();
}

// The light form of PrepareCinematic: car controls, HUD, camera and mission board are left alone,
// so FinishZoneTransitionCinematic has only the flag and the toasts to undo.
void UIActionPhaseLogic::ShowsZoneTransitionCinematic()
{
    isInCinematic = true;
    ToggleToasts(false);
}

void UIActionPhaseLogic::FinishZoneTransitionCinematic(const ZUNO::FTUE::MissionData* data)
{
    isInCinematic = false;
    ToggleToasts(true);
    if (data) ShowMissionBoard(*data);
}

// The handler takes itself off the event, so one subscription serves one skip.
void UIActionPhaseLogic::OnSkipCinematic()
{
    CinematicCanvas::OnCinematicSkip.Remove(this, &UIActionPhaseLogic::OnSkipCinematic);
    isInCinematic = false;
    ToggleToasts(true);
}

// ---- mission board and mission screens ----

void UIActionPhaseLogic::ShowMissionBoard(const ZUNO::FTUE::MissionData& data)
{
    UIMissionController* missions = Missions();
    if (!missions) return;
    const AdvancedToastsManager* toasts = AdvancedToastsManager::instance();
    // The board appears at once when no toast can be in its way: there is no toast manager, the
    // toasts are paused, or the queue is empty.
    if (!toasts || toasts->pause() || !toasts->AnyInQueue(AdvancedToast::ToastPlacement::All)) {
        missions->ShowMissionBoard(data);
        return;
    }
    // Otherwise the board waits for the last toast. The data passed in is not kept;
    // RestoreMissionBoard then shows the mission that is current at that time.
    AdvancedToastsManager::lastInQueue.Remove(this, &UIActionPhaseLogic::OnThrowLastToast);
    AdvancedToastsManager::lastInQueue.Add(this, &UIActionPhaseLogic::OnThrowLastToast);
}

void UIActionPhaseLogic::HideMissionBoard()
{
    UIMissionController* missions = Missions();
    if (!missions) return;
    // Subscribed before the hide is asked for, so the event is caught even if it is raised within
    // that call.
    UIMissionBoard::sequenceHidden.Remove(this, &UIActionPhaseLogic::OnMissionBoardHide);
    UIMissionBoard::sequenceHidden.Add(this, &UIActionPhaseLogic::OnMissionBoardHide);
    missions->HideMissionBoard();
}

// Gives the toasts their turn once the board is away: it waits for the last one in the queue, then
// OnThrowLastToast puts the board back.
void UIActionPhaseLogic::OnMissionBoardHide()
{
    UIMissionBoard::sequenceHidden.Remove(this, &UIActionPhaseLogic::OnMissionBoardHide);
    AdvancedToastsManager::lastInQueue.Remove(this, &UIActionPhaseLogic::OnThrowLastToast);
    AdvancedToastsManager::lastInQueue.Add(this, &UIActionPhaseLogic::OnThrowLastToast);
    // Comes after the subscription, so a queue that runs out as soon as it is resumed is still
    // noticed.
    ToggleToasts(true);
}

void UIActionPhaseLogic::OnThrowLastToast()
{
    // Serves one round only; the next ShowMissionBoard or OnMissionBoardHide subscribes again.
    AdvancedToastsManager::lastInQueue.Remove(this, &UIActionPhaseLogic::OnThrowLastToast);
    RestoreMissionBoard();
}

// The board shows the mission running now, which may not be the one it showed before.
void UIActionPhaseLogic::RestoreMissionBoard()
{
    // Any one of the three flags keeps the board away, since it would lie over the cinematic,
    // screen or tip box that set it.
    if (isInCinematic || inScreen || inTipbox) return;
    UIMissionController* missions = Missions();
    const TutorialMissionsSceneController* scene = TutorialMissionsSceneController::instance();
    const ZUNO::FTUE::Mission* mission = scene ? scene->GetCurrentMission() : nullptr;
    if (missions && mission) missions->ShowMissionBoard(mission->data);
}

// inScreen goes up before the HUD is touched, and from then on ToggleToasts(true) keeps the toasts
// paused until the screen's close callback clears it.
void UIActionPhaseLogic::HideHUDForScreen(bool userInput)
{
    inScreen = true;
    if (UIHUD* hud = uiHud()) hud->ToggleElements(false);
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(userInput);
}

void UIActionPhaseLogic::OnHidehMissionScreen()
{
    // Has to precede ToggleToasts, which refuses while inScreen is set.
    inScreen = false;
    RestoreHUD();
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(true);
    ToggleToasts(true);
}

void UIActionPhaseLogic::ShowStartMissionScreen(const ZUNO::FTUE::MissionData& data, std::function<void()> callback)
{
    UIMissionController* missions = Missions();
    // Returns before the HUD is hidden, so nothing has to be restored; the callback is not called
    // in that case.
    if (!missions) return;
    HideHUDForScreen(false);
    ToggleToasts(false);
    const Ref<UIActionPhaseLogic> self(*this);
    // The scene is restored before the caller's callback runs. The callback may therefore open
    // another screen at once without having its state undone. It runs even when this object is
    // gone.
    missions->ShowStartMissionScreen(data, [self, callback = std::move(callback)] {
        if (self) self->OnHidehMissionScreen();
        if (callback) callback();
    });
}

void UIActionPhaseLogic::ShowEndMissionScreen(std::function<void()> callback, bool confetti)
{
    UIMissionController* missions = Missions();
    if (!missions) return;
    HideHUDForScreen(false);
    ToggleToasts(false);
    const Ref<UIActionPhaseLogic> self(*this);
    // Closes in the same order as the start screen: first the HUD, input and toasts, then the
    // caller.
    missions->ShowEndMissionScreen([self, callback = std::move(callback)] {
        if (self) self->OnHidehMissionScreen();
        if (callback) callback();
    }, confetti);
}

// The HUD and toasts stay as they are after a retry screen: the retry or the mission's end restores them.
void UIActionPhaseLogic::ShowEndMissionScreenRetry(std::function<void(bool)> onFinish)
{
    UIMissionController* missions = Missions();
    if (!missions) return;
    // Input stays on, unlike for the other mission screens, because the player has to choose
    // between retrying and giving up.
    HideHUDForScreen(true);
    // With back disabled the screen cannot be left that way, so onFinish gets a real answer.
    AllowBackOnCurrentScreen(false);
    ToggleToasts(false);
    const Ref<UIActionPhaseLogic> self(*this);
    missions->ShowRetryMissionScreen([self, onFinish = std::move(onFinish)](bool retry) {
        if (self) {
            self->inScreen = false;
            self->AllowBackOnCurrentScreen(true);
        }
        if (onFinish) onFinish(retry);
    });
}

void UIActionPhaseLogic::ShowUIMissionWinLoseScreen(std::function<void()> onHide, bool winScreen)
{
    UIMissionController* missions = Missions();
    if (!missions) return;
    // Toasts are not paused explicitly here, though inScreen makes any later ToggleToasts(true)
    // refuse.
    HideHUDForScreen(false);
    const Ref<UIActionPhaseLogic> self(*this);
    missions->ShowUIMissionWinLoseScreen([self, onHide = std::move(onHide)] {
        // Only the flag is cleared. HUD and user input are left as HideHUDForScreen set them, for
        // onHide or a later call to restore.
        if (self) self->inScreen = false;
        if (onHide) onHide();
    }, winScreen);
}

void UIActionPhaseLogic::ResumeMission()
{
    if (UIMissionController* missions = Missions()) missions->ReactivateMission();
}

void UIActionPhaseLogic::UpdateMissionProgress(int progress)
{
    if (UIMissionController* missions = Missions()) missions->UpdateMissionProgress(progress);
}

// ---- reward popup ----

void UIActionPhaseLogic::ShowBonificationPopup(std::function<void()> callback)
{
    if (UIHUD* hud = uiHud()) hud->ToggleElements(false);
    ToggleToasts(false);
    UINavigationManager* navigation = UINavigationManager::instance();
    UIBonification* popup = navigation ? navigation->ShowPopUp<UIBonification>() : nullptr;
    if (popup) {
        const Ref<UIActionPhaseLogic> self(*this);
        // Back and input are released before the caller's callback, so a popup opened from that
        // callback can set its own lock.
        popup->OnCloseCallback = [self, callback = std::move(callback)] {
            if (self) self->OnClosePopUpReward();
            if (callback) callback();
        };
    }
    if (navigation) navigation->ToggleUserInput(true);
    AllowBackOnCurrentScreen(false);
}

void UIActionPhaseLogic::ShowBonificationPopup(int currency, int doubleReward, std::function<void()> callback)
{
    if (UIHUD* hud = uiHud()) hud->ToggleElements(false);
    ToggleToasts(false);
    UINavigationManager* navigation = UINavigationManager::instance();
    UIBonification* popup = navigation ? navigation->ShowPopUp<UIBonification>() : nullptr;
    if (popup) {
        const Ref<UIActionPhaseLogic> self(*this);
        // This overload passes the amounts and the close callback together through SetupCurrency,
        // while the one without amounts sets only the callback on the popup.
        popup->SetupCurrency(UIBonification::currencyType::softCurrency, currency, doubleReward,
                             UIBonification::BonificationTrigger::Mission_Reward, false, 0,
                             [self, callback = std::move(callback)] {
                                 if (self) self->OnClosePopUpReward();
                                 if (callback) callback();
                             });
    }
    if (navigation) navigation->ToggleUserInput(true);
    AllowBackOnCurrentScreen(false);
}

void UIActionPhaseLogic::ShowAdvancedRewardPopUp(std::shared_ptr<RewardItemPopUp> data, std::function<void()> close,
                                                 bool autohide)
{
    if (UIHUD* hud = uiHud()) hud->ToggleElements(false);
    ToggleToasts(false);
    // Resets the car's inputs as the popup takes over, so that what was held a moment ago is not
    // carried on beneath it.
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->ResetInputsCar();
    UINavigationManager* navigation = UINavigationManager::instance();
    AdvancedRewardPopUp* popup = navigation ? navigation->ShowPopUp<AdvancedRewardPopUp>() : nullptr;
    if (popup) {
        const Ref<UIActionPhaseLogic> self(*this);
        // The popup is shown by the navigator first and filled afterwards; autohide decides in its
        // ConfigurePostShow whether it closes by countdown or by its skip button.
        popup->Setup(std::move(data), [self, close = std::move(close)] {
            if (self) self->OnClosePopUpReward();
            if (close) close();
        }, autohide);
    }
    if (navigation) navigation->ToggleUserInput(true);
    AllowBackOnCurrentScreen(false);
}

// Shared end of the three reward popups. It gives back input and the back button only; the HUD and
// toasts hidden on opening are left to the caller's callback or a later call.
void UIActionPhaseLogic::OnClosePopUpReward()
{
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(true);
    AllowBackOnCurrentScreen(true);
}
