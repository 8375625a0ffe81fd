// The first popup of a challenge: its name and kind icon. It closes itself after 2.5 s of game time and opens
// the pre-challenge popup; a tap does the same at once.
#pragma once

#include <memory>

#include "platform/routine.h"
#include "platform/sprite.h"
#include "platform/ui_text.h"
#include "platform/ui_graphics.h"
#include "ui/navigation/NavPopUp.h"

class UIChallengeIntro : public NavPopUp {
public:
    static constexpr float kShowSeconds = 2.5f;

    void CloseIntro();

    Ref<Image> spChallenge;
    Ref<Text> challengeName;
    std::shared_ptr<Sprite> radarSprite, destructionSprite, trialSprite;

protected:
    void ConfigurePreShow(PopUpCallback callback) override;

private:
    void SetupIntro();
    Routine CloseLater();

    RoutineHandle closeCoroutine;
};
