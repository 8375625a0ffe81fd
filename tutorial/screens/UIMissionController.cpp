/*
 * Makes the mission views once, then passes requests on to them; until Initialize has run the
 * views are empty references. With its view missing, a card request or CompleteMissionBoard runs
 * the caller's action at once so the mission flow does not stall, and the other board requests do
 * nothing. Taps on the collapsed board travel the other way, from the board's UserPressedPanel to
 * the run-wide UserReactivatedMission.
 */
#include "tutorial/screens/UIMissionController.h"

#include "actionphase/hud/UIActionPhaseLogic.h"
#include "platform/engine.h"

namespace ZUNO::FTUE {

namespace {
void RunIfSet(const std::function<void()>& action)
{
    if (action) action();
}
}  // namespace

void UIMissionController::Initialize()
{
    // A second pass would put another set of views under the canvas.
    if (initialized) return;
    Transform* parent = ViewsParent();
    if (!parent) return;
    missionBoard = MakeView<UIMissionBoard>(kBoardTemplate, *parent);
    startMissionScreen = MakeView<UIMissionIntro>(kIntroTemplate, *parent);
    endMissionScreen = MakeView<UIMissionOutro>(kEndTemplate, *parent);
    uiMissionWinLoseScreen = MakeView<UIMissionWinLoseScreen>(kWinLoseTemplate, *parent);
    initialized = true;
}

// The HUD canvas of the driving scene; a scene without the facade (a test bench) keeps the views under this
// controller's own object.
Transform* UIMissionController::ViewsParent()
{
    const UIActionPhaseLogic* facade = UIActionPhaseLogic::instance();
    Canvas* hudCanvas = facade ? facade->uiHUDCanvas() : nullptr;
    if (hudCanvas) {
        uiMissionsCanvas = *hudCanvas;
        return &hudCanvas->transform();
    }
    return &transform();
}

template <class T>
Ref<T> UIMissionController::MakeView(const char* templateName, Transform& parent)
{
    InstantiateParams params;
    params.parent = &parent;
    // The view keeps the template's local placement, now relative to the new parent.
    params.worldPositionStays = false;
    GameObject* view = engine().Instantiate(templateName, params);
    T* component = view ? view->GetComponentInChildren<T>(true) : nullptr;
    return component ? Ref<T>(*component) : Ref<T>();
}

bool UIMissionController::isShowingMissionBoard() const { return missionBoard && missionBoard->isShowing(); }

void UIMissionController::ShowStartMissionScreen(const MissionData& data, std::function<void()> onFinish)
{
    if (!startMissionScreen) {
        RunIfSet(onFinish);
        return;
    }
    startMissionScreen->Show(data.missionNameKey, std::move(onFinish));
}

void UIMissionController::ShowEndMissionScreen(std::function<void()> onFinish, bool confetti)
{
    // Set before the card plays, because the card's animation calls ThrowConfetti, which reads
    // this shared flag.
    UIMissionOutro::confettiEnable = confetti;
    if (!endMissionScreen) {
        RunIfSet(onFinish);
        return;
    }
    endMissionScreen->Show(std::move(onFinish));
}

void UIMissionController::ShowRetryMissionScreen(std::function<void(bool)> onFinish)
{
    UIMissionOutro::confettiEnable = false;
    if (!endMissionScreen) {
        // Without a card nobody can accept, so the caller is told the retry was declined.
        if (onFinish) onFinish(false);
        return;
    }
    endMissionScreen->ShowWithRetry(std::move(onFinish));
}

void UIMissionController::ShowMissionBoard(const MissionData& data)
{
    // Setup on a board in view would swap its texts and clear its collapsed flag mid-use, so the
    // request is dropped.
    if (!missionBoard || isShowingMissionBoard()) return;
    missionBoard->Setup(data);
    ShowMissionBoard();
}

void UIMissionController::ShowMissionBoard()
{
    if (!missionBoard) return;
    // Show can come many times on one board; removing before adding keeps one tap from being
    // reported twice.
    missionBoard->UserPressedPanel.Remove(this, &UIMissionController::OnUserTriedToReactivateMission);
    missionBoard->UserPressedPanel.Add(this, &UIMissionController::OnUserTriedToReactivateMission);
    missionBoard->Show();
}

void UIMissionController::StandbyMission()
{
    if (missionBoard) missionBoard->Collapse();
}

void UIMissionController::ReactivateMission()
{
    if (missionBoard) missionBoard->Expand();
}

void UIMissionController::HideMissionBoard()
{
    if (isShowingMissionBoard()) missionBoard->Hide();
}

void UIMissionController::UpdateMissionProgress(int progress)
{
    if (missionBoard) StartRoutine(missionBoard->SetProgress(progress, progress != 0));
}

void UIMissionController::CompleteMissionBoard(std::function<void()> onFinish)
{
    if (!missionBoard) {
        RunIfSet(onFinish);
        return;
    }
    // The board comes back with whatever the last Setup left on it, since no mission data is
    // passed here.
    if (!isShowingMissionBoard()) ShowMissionBoard();
    // The callback runs after an animation and a hold, and the caller's action may itself remove
    // this controller, so the Ref is checked before the hide.
    const Ref<UIMissionController> self(*this);
    missionBoard->CompleteMission([self, onFinish = std::move(onFinish)] {
        RunIfSet(onFinish);
        if (self) self->HideMissionBoard();
    });
}

UIMissionBoard::State UIMissionController::GetMissionBoardState() const
{
    return missionBoard ? missionBoard->state() : UIMissionBoard::State::inactive;
}

void UIMissionController::ShowUIMissionWinLoseScreen(std::function<void()> onHide, bool winScreen)
{
    if (!uiMissionWinLoseScreen) {
        RunIfSet(onHide);
        return;
    }
    uiMissionWinLoseScreen->Show(winScreen, std::move(onHide));
}

void UIMissionController::OnUserTriedToReactivateMission() { UserReactivatedMission.Raise(); }

}  // namespace ZUNO::FTUE
