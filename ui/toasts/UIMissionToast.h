// The entry panel of a tutorial mission: its kind, a play or replay label and its reward; the entry button
// starts the mission.
#pragma once

#include <memory>
#include <string>

#include "platform/event.h"
#include "platform/sprite.h"
#include "platform/ui_text.h"
#include "tutorial/missions/MissionData.h"
#include "ui/toasts/UIEntryToast.h"

class UIMissionToast : public UIEntryToast {
public:
    static inline Event<ZUNO::FTUE::MissionData> UIMissionToastShowed;
    static inline Event<ZUNO::FTUE::MissionData> UIMissionToastClicked;

    void Show() override;
    void FillInfo(int index);
    void ClickEntryButton() { ClickEntryCallback(); }
    void ClickEntryCallback();

    int missionIndex() const { return _missionIndex; }

    std::string keyPlay, keyReplay;
    Ref<Text> lbPlayMission;
    Ref<Text> lbRewardContent;
    std::shared_ptr<Sprite> explorationSprite, speedSprite, detructionSprite;
    ZUNO::FTUE::MissionData missionData;

private:
    int _missionIndex = -1;
};
