// The mission board in a corner of the driving HUD: the mission's icon, title and goal and, for missions that
// collect, a collected-of-total counter. It shows expanded, collapses to a tab the player can tap, expands
// again, animates each new count and plays a completion animation before it hides.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "tutorial/missions/MissionData.h"
#include "ui/animation/ZavSequence.h"

namespace ZUNO::FTUE {

class UIMissionBoard : public Component {
public:
    enum class State { inactive = 0, animating = 1, active = 2 };

    // RGBA bytes (255, 196, 0, 255): the colour of a counter above zero; zero is written white.
    static const ::Color torvaneYellow;
    static constexpr float kCompletionHoldSeconds = 1.0f;

    static inline Event<> sequenceShown;
    static inline Event<> sequenceHidden;
    static void ResetForNewRun()
    {
        sequenceShown.Clear();
        sequenceHidden.Clear();
    }
    TORVANE_RUN_WIDE_STATE(UIMissionBoard);

    Event<> UserPressedPanel;

    void Setup(const MissionData& data);
    void Show();
    void Hide();
    void Expand();
    void Collapse();
    void ToggleCollapse();
    // A timed routine: the value lands one frame later, animated unless `animate` is off or the board is collapsed.
    Routine SetProgress(int value, bool animate);
    // Called by the progress animation at the moment the new count should appear.
    void SequenceCallback_ChangeProgressNumber();
    // The animation events of the board's clips, by operation name.
    bool OnMessage(std::string_view message) override;
    void CompleteMission(std::function<void()> onFinish);
    void OnPanelPressed();

    bool isShowing() const { return _isShowing; }
    bool collapsed() const { return _collapsed; }
    State state() const { return _state; }
    int currentProgress() const { return _currentProgress; }
    int pendingNewProgress() const { return _pendingNewProgress; }

    Ref<CanvasGroup> rootCanvasGroup;
    std::vector<Ref<Text>> lbTitle;
    Ref<Text> lbGoal, lbCurrentProgress, lbTotalProgress;
    Ref<GameObject> iconExplore, iconSpeed, iconDestruction;
    Ref<Button> btnCollapse;
    Ref<CanvasGroup> collectionProgressRoot;
    Ref<ZavSequence> inSequence, expandSequence, collapseSequence, outSequence, progressSequence,
        missionCompletedSequence, arrowsLoop, arrowsHide;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnOutSequenceCompleted();
    void OnInSequenceCompleted();
    void OnShowingSequenceStarted();
    void OnCollapseStarted();
    void OnExpandStarted();
    void OnMissionCompletedSequenceEnded();
    Routine RunCompletionAfterHold();
    void HiddenStep();
    void SetRootVisible(bool visible);
    void WriteProgress(int value);

    State _state = State::inactive;
    bool _isShowing = false;
    bool _collapsed = false;
    int _pendingNewProgress = -1;
    int _currentProgress = 0;
    std::function<void()> pendingCompleteMissionSequenceCallback;
};

}  // namespace ZUNO::FTUE
