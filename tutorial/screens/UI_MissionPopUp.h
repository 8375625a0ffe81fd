// The mission info popup: the mission kind's icon, a title and text, a progress line and a mini tip box that its
// button opens and closes. Its operations are the entry points of its own buttons and animations.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/event.h"
#include "platform/run_wide_state.h"
#include "platform/sprite.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "tutorial/missions/MissionData.h"
#include "tutorial/screens/UI_TweenOnUpdate.h"
#include "ui/animation/ZavSequence.h"

namespace ZUNO::FTUE {

// Holds references that a template may leave unset: the operations test each one before using it
// and skip the part it stands for.
class UI_MissionPopUp : public Component {
public:
    // How long the box stays open after a call to ShowMiniTipbox that asks for automatic closing.
    static constexpr float kMiniTipboxAutoCloseSeconds = 10.0f;

    // Shared by all popups of this class; the argument tells listeners which one is closing its
    // tip box.
    static inline Event<UI_MissionPopUp*> MiniTipboxClosed;
    // The event is static and so outlives any one popup; clearing it drops handlers left from the
    // previous run.
    static void ResetForNewRun() { MiniTipboxClosed.Clear(); }
    TORVANE_RUN_WIDE_STATE(UI_MissionPopUp);

    void ShowMissionInfo(MissionType missionType, bool useTransparent, bool showTip);
    void UnShowMissionInfo();
    void ShowMiniTipbox(bool autoClose);
    void UnShowMiniTipbox();
    // Only deactivates the box; the closed event belongs to UnShowMiniTipbox.
    void UnShowMiniTipboxComplete();
    void UnShowTIPComplete();
    void OnButtonClick();
    void OnAditionalTipClick();
    void ShowTIP() {}
    void UnShowTIP() {}
    void OnTipClick() {}
    void ShowProgressInfo();
    void UpdateTitle(const std::string& text);
    void UpdateText(const std::string& text);
    void UpdateMiniTipboxText(const std::string& text);
    void UpdateProgressText(const std::string& text, bool anim);
    void UpdateIcon(MissionType type);

    Ref<Canvas> canvas;
    // Indexed by the numeric value of MissionType, so the order must follow that enum.
    std::vector<std::shared_ptr<Sprite>> missionIcons;
    Ref<Image> icon;
    Ref<Text> button_title, label, miniTipbox_label, progressInfo_label;
    Ref<GameObject> miniTipbox;
    Ref<UI_TweenOnUpdate> progressInfoTween;
    Ref<GameObject> transparentObject;
    Ref<ZavSequence> inSequence, outSequence, tipSequence, MiniTipboxSequence;
    Ref<GameObject> highLight;
    bool showTipOnShow = false;

private:
    void OnInSequenceCompleted();
    void OnOutSequenceCompleted();
    Routine CloseMiniTipboxLater();
    // False also when there is no box, which makes closing a popup without one do nothing.
    bool MiniTipboxActive() const { return miniTipbox && miniTipbox->activeSelf(); }

    // The pending automatic close, stopped whenever the box is opened or closed.
    RoutineHandle autoClose;
};

}  // namespace ZUNO::FTUE
