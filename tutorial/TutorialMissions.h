// The missions tutorial: started at the end of start-up, it offers the tutorial missions in free driving with
// traffic. Nothing in the game advances its progress; it stays pending until an old save brings a progress of
// 1 or more. Until the tutorial record joins the save game the progress lives here, for the run.
#pragma once

#include "tutorial/ITutorial.h"

namespace ZUNO::FTUE {

class TutorialMissions : public ITutorial {
public:
    void DoTutorial(std::function<void()> onFinish) override;
    float GetNormalizedProgress() override { return rawProgres3; }
    void SetProgres(float value) override { rawProgres3 = value; }
    void AddProgres(float value) override { SetProgres(GetNormalizedProgress() + value); }

    bool active = false;
    std::function<void()> finishTutorialCallback;   // kept, never called: the missions end on their own

private:
    float rawProgres3 = 0.0f;
};

}  // namespace ZUNO::FTUE
