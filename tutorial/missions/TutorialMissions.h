// The missions tutorial: started at the end of start-up, it offers the tutorial missions in free driving with
// traffic. Its progress is the tutorial record's rawProgres3 (normalised and raw are the same number). Nothing
// in the game advances it: it stays pending until an old save brings a progress of 1 or more.
#pragma once

#include <memory>

#include "tutorial/missions/ITutorial.h"

class FTUE_Persistent;

namespace ZUNO::FTUE {

class TutorialMissions : public ITutorial {
public:
    explicit TutorialMissions(std::shared_ptr<FTUE_Persistent> dataFTUE) : FTUEPersistent(std::move(dataFTUE)) {}

    void DoTutorial(std::function<void()> onFinish) override;
    float GetNormalizedProgress() override;
    // Writes the record and asks for a save.
    void SetProgres(float value) override;
    void AddProgres(float value) override { SetProgres(GetNormalizedProgress() + value); }

    std::shared_ptr<FTUE_Persistent> FTUEPersistent;
    bool active = false;
    std::function<void()> finishTutorialCallback;   // kept, never called: the missions end on their own
};

}  // namespace ZUNO::FTUE
