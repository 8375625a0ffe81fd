// The popup before a run: the kind's description, the best result so far and the start button. The driving HUD
// is hidden while it is up; each showing takes one start tap.
#pragma once

#include <memory>

#include "platform/event.h"
#include "platform/sprite.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "ui/navigation/NavPopUp.h"

class UIPreChallenge : public NavPopUp {
public:
    static inline Event<> Analytics_ChallengeEnded;

    void StartClick();

    Ref<Text> lbRecordTitle;
    Ref<Text> lbRecord;
    Ref<Image> challengeIcon;
    Ref<Text> lbInfo;
    std::shared_ptr<Sprite> radarSprite, destructionSprite, trialSprite;
    bool started = false;

protected:
    void ConfigurePreShow(PopUpCallback callback) override;

private:
    void FillInfo();
};
