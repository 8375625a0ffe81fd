// The missions tutorial: started at the end of start-up, it offers the tutorial missions in free driving with
// traffic. Its progress is the tutorial record's rawProgres3 (normalised and raw are the same number). Nothing
// in the game advances it: it stays pending until an old save brings a progress of 1 or more. Each driving
// session that becomes ready while it is active, pending and allowed, in Traffic mode, gets the scene controller
// from its template; any other session loses a controller left alive.
#pragma once

#include <memory>

#include "platform/object.h"
#include "tutorial/missions/ITutorial.h"

class FTUE_Persistent;
class GameObject;
class TutorialMissionsSceneController;

namespace ZUNO::FTUE {

class TutorialMissions : public ITutorial {
public:
    explicit TutorialMissions(std::shared_ptr<FTUE_Persistent> dataFTUE);
    ~TutorialMissions() override;
    TutorialMissions(const TutorialMissions&) = delete;
    TutorialMissions& operator=(const TutorialMissions&) = delete;

    void DoTutorial(std::function<void()> onFinish) override;
    float GetNormalizedProgress() override;
    // Writes the record and asks for a save.
    void SetProgres(float value) override;
    void AddProgres(float value) override { SetProgres(GetNormalizedProgress() + value); }

    void OnTutorialSceneReady();
    void OnTutorialMissionsLoaded(GameObject* loaded);
    // Whether this drive runs the missions: the pending tutorial, started, allowed, in a traffic drive.
    bool IsEligible() const;

    std::shared_ptr<FTUE_Persistent> FTUEPersistent;
    Ref<TutorialMissionsSceneController> tutorialSceneController;
    bool active = false;
    std::function<void()> finishTutorialCallback;   // kept, never called: the missions end on their own

private:
    void SubscribeSceneReady();
};

}  // namespace ZUNO::FTUE
