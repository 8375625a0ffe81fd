/*
 * Moves the board between hidden, expanded and collapsed by playing sequences and reacting to
 * their start and end events, hooked up in Awake. Setup fills the texts and resets the board to
 * expanded before Show. Starting the in, collapse or expand animation marks the board as showing,
 * and HiddenStep clears that mark, either at the end of the out animation or straight from Hide.
 * An animated count waits for an animation event before it is written, and the finish action waits
 * for the completion animation plus a hold.
 */
#include "tutorial/screens/UIMissionBoard.h"

#include <string>

#include "ui/widgets/UISound.h"
#include "ui/widgets/UIUtils.h"

namespace ZUNO::FTUE {

const ::Color UIMissionBoard::torvaneYellow = Color32(255, 196, 0, 255);

namespace {
// Names the completion lambda in the event, so it can be removed without a member function to
// match it by.
constexpr std::uint64_t kCompletedListener = 1;

void SetAllActive(const Ref<GameObject>& object, bool active)
{
    if (object) object->SetActive(active);
}

bool Playing(const Ref<ZavSequence>& sequence) { return sequence && sequence->isPlaying(); }
}  // namespace

void UIMissionBoard::Awake()
{
    SetRootVisible(false);
    if (outSequence) outSequence->OnSequenceComplete.Add(this, &UIMissionBoard::OnOutSequenceCompleted);
    if (inSequence) {
        inSequence->OnSequenceComplete.Add(this, &UIMissionBoard::OnInSequenceCompleted);
        inSequence->OnSequenceStart.Add(this, &UIMissionBoard::OnShowingSequenceStarted);
    }
    if (collapseSequence) {
        collapseSequence->OnSequenceStart.Add(this, &UIMissionBoard::OnShowingSequenceStarted);
        collapseSequence->OnSequenceStart.Add(this, &UIMissionBoard::OnCollapseStarted);
    }
    if (expandSequence) {
        expandSequence->OnSequenceStart.Add(this, &UIMissionBoard::OnShowingSequenceStarted);
        expandSequence->OnSequenceStart.Add(this, &UIMissionBoard::OnExpandStarted);
    }
}

void UIMissionBoard::Start()
{
    if (btnCollapse) btnCollapse->onClick.Add(this, &UIMissionBoard::OnPanelPressed);
}

void UIMissionBoard::Setup(const MissionData& data)
{
    // A newly set up mission starts expanded, so the next Show plays the in animation instead of
    // taking the collapsed branch.
    _collapsed = false;
    SetAllActive(iconExplore, data.missionType == MissionType::Exploration);
    SetAllActive(iconSpeed, data.missionType == MissionType::Speed);
    SetAllActive(iconDestruction, data.missionType == MissionType::Destruction);
    const std::string title = UI::UIUtils::LocalizedText(data.missionNameKey);
    for (const Ref<Text>& label : lbTitle) {
        if (label) label->SetText(title);
    }
    const bool collection = data.progressType == MissionProgressType::Collection;
    if (collectionProgressRoot) collectionProgressRoot->SetAlpha(collection ? 1.0f : 0.0f);
    if (collection) {
        // The stored count is written as it stands: 0 on a new board or after CompleteMission,
        // otherwise the last value SetProgress took.
        WriteProgress(_currentProgress);
        if (lbTotalProgress) lbTotalProgress->SetText("/" + std::to_string(data.numItemsToCollect));
    }
    if (lbGoal) lbGoal->SetText(UI::UIUtils::LocalizedText(data.missionGoalKey));
}

void UIMissionBoard::Show()
{
    _state = State::active;
    SetRootVisible(true);
    // A collapsed board appears as it is. With no in animation to report its start and end, the
    // flag and the event are handled here directly.
    if (_collapsed) {
        _isShowing = true;
        sequenceShown.Raise();
        return;
    }
    if (inSequence) inSequence->PlaySequence();
    if (arrowsHide) arrowsHide->PlaySequence();
}

void UIMissionBoard::Hide()
{
    _state = State::inactive;
    // The out animation is used only when the board is expanded and not still coming in;
    // HiddenStep then follows on its completion. In the other cases the board goes at once.
    if (!_collapsed && !Playing(inSequence) && outSequence) {
        outSequence->PlaySequence();
        return;
    }
    if (Playing(inSequence)) inSequence->ForceFinish();
    HiddenStep();
}

void UIMissionBoard::Expand()
{
    SetRootVisible(true);
    if (_collapsed) {
        UI::PlayUISound(UI_SOUND_TYPE::SFX_MissionBoard_Expand);
        if (Playing(collapseSequence)) collapseSequence->ForceFinish();
        if (arrowsLoop) arrowsLoop->ForceFinish();
        if (expandSequence) expandSequence->PlaySequence();
    }
    _collapsed = false;
}

// Collapsing while the board is still coming in (or expanding) jumps straight to the collapsed look: the
// collapse animation would otherwise start from a half-drawn board.
void UIMissionBoard::Collapse()
{
    SetRootVisible(true);
    if (!_collapsed) {
        UI::PlayUISound(UI_SOUND_TYPE::SFX_MissionBoard_Collapse);
        const Ref<ZavSequence> running = Playing(inSequence) ? inSequence
                                         : Playing(expandSequence) ? expandSequence
                                                                   : Ref<ZavSequence>();
        if (running) {
            running->PauseSequence();
            if (collapseSequence) {
                // Played and finished in one go: the start event still sets the arrows looping,
                // and the board lands on the collapsed pose without the motion.
                collapseSequence->PlaySequence();
                collapseSequence->ForceFinish();
            }
        } else if (collapseSequence) {
            collapseSequence->PlaySequence();
        }
    }
    _collapsed = true;
}

void UIMissionBoard::ToggleCollapse()
{
    if (_collapsed) {
        Expand();
    } else {
        Collapse();
    }
}

void UIMissionBoard::OnPanelPressed()
{
    // The tap does not expand the board; it is only reported, and the listener decides whether to
    // call Expand.
    if (_collapsed) UserPressedPanel.Raise();
}

Routine UIMissionBoard::SetProgress(int value, bool animate)
{
    co_await NextFrame{};
    _currentProgress = value;
    if (!animate || _collapsed || !progressSequence) {
        // -1 means no count is waiting. Clearing it stops an animation still running from an
        // earlier update from writing its older number over this one.
        _pendingNewProgress = -1;
        WriteProgress(value);
        co_return;
    }
    UI::PlayUISound(UI_SOUND_TYPE::SFX_MissionBoard_progress);
    // With 2 shown and 3 passed in, _currentProgress is already 3 while the label keeps 2 until
    // the animation event writes the waiting 3.
    _pendingNewProgress = value;
    progressSequence->PlaySequence();
}

void UIMissionBoard::SequenceCallback_ChangeProgressNumber()
{
    if (_pendingNewProgress == -1) return;
    WriteProgress(_pendingNewProgress);
    _pendingNewProgress = -1;
}

bool UIMissionBoard::OnMessage(std::string_view message)
{
    if (message != "SequenceCallback_ChangeProgressNumber") return false;
    SequenceCallback_ChangeProgressNumber();
    return true;
}

// On a collapsed board the counter is reset and nothing else happens: the finish action is not run.
void UIMissionBoard::CompleteMission(std::function<void()> onFinish)
{
    _currentProgress = 0;
    if (_collapsed) return;
    if (inSequence) inSequence->ForceCompletion();
    if (arrowsHide) arrowsHide->ForceCompletion();
    pendingCompleteMissionSequenceCallback = std::move(onFinish);
    if (!missionCompletedSequence) {
        OnMissionCompletedSequenceEnded();
        return;
    }
    // Removing first keeps a single listener over repeated calls; adding after the play keeps the
    // end of an interrupted run from being taken for this one's.
    missionCompletedSequence->OnSequenceComplete.Remove(EventKey::Explicit(this, kCompletedListener));
    missionCompletedSequence->PlaySequence();
    missionCompletedSequence->OnSequenceComplete.Add(*this, kCompletedListener, [this] {
        if (missionCompletedSequence) {
            missionCompletedSequence->OnSequenceComplete.Remove(EventKey::Explicit(this, kCompletedListener));
        }
        OnMissionCompletedSequenceEnded();
    });
}

void UIMissionBoard::OnMissionCompletedSequenceEnded() { StartRoutine(RunCompletionAfterHold()); }

Routine UIMissionBoard::RunCompletionAfterHold()
{
    // Real time, so the hold lasts its full second even when game time is slowed or stopped.
    co_await WaitForSecondsRealtime{kCompletionHoldSeconds};
    std::function<void()> action = std::move(pendingCompleteMissionSequenceCallback);
    // Emptied before the call, so an action that starts another completion does not have its new
    // callback wiped afterwards.
    pendingCompleteMissionSequenceCallback = nullptr;
    if (action) action();
}

void UIMissionBoard::OnOutSequenceCompleted() { HiddenStep(); }

void UIMissionBoard::OnInSequenceCompleted() { sequenceShown.Raise(); }

void UIMissionBoard::OnShowingSequenceStarted() { _isShowing = true; }

void UIMissionBoard::OnCollapseStarted()
{
    if (arrowsLoop) arrowsLoop->PlaySequence();
}

void UIMissionBoard::OnExpandStarted()
{
    if (arrowsLoop) {
        arrowsLoop->PauseSequence();
        arrowsLoop->ForceFinish();
    }
    if (arrowsHide) {
        arrowsHide->PlaySequence();
        arrowsHide->ForceFinish();
    }
}

void UIMissionBoard::HiddenStep()
{
    // Raised before the alpha and the flag change, so listeners still see isShowing() as true.
    sequenceHidden.Raise();
    SetRootVisible(false);
    _isShowing = false;
}

void UIMissionBoard::SetRootVisible(bool visible)
{
    if (rootCanvasGroup) rootCanvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

void UIMissionBoard::WriteProgress(int value)
{
    if (!lbCurrentProgress) return;
    lbCurrentProgress->SetText(std::to_string(value));
    lbCurrentProgress->SetColor(value == 0 ? ::Color::white() : torvaneYellow);
}

}  // namespace ZUNO::FTUE
