// The result popup of a run: success or failure, the best result (with the new-record title when the run set
// one) and the buttons continue, retry and unlocked car.
#pragma once

#include <vector>

#include "platform/ui_text.h"
#include "playerdata/CarID.h"
#include "ui/navigation/NavPopUp.h"

class ChallengeInGameManager;
class UIRadarResult;

class UIPostChallenge : public NavPopUp {
public:
    static constexpr const char* COMPLETED_FORMAT = "{0} {1}";

    void ConfigurePostChallenge(bool success);
    void StartClick();
    void ResetChallenge();
    void CarUnlockedClicked();

    Ref<Text> lbRecordTitle;
    Ref<Text> lbRecord;
    Ref<GameObject> victoryIcon;
    Ref<GameObject> failIcon;
    Ref<Text> lbChallengeCompleted;
    // The lines of a radar run, one per trap in course order; lines without a trap are hidden.
    std::vector<Ref<UIRadarResult>> radarResults;
    CarID _unlockedCarID = CarID::car_000;

protected:
    void ConfigurePreShow(PopUpCallback callback) override;

private:
    void ShowRadarResults(const ChallengeInGameManager* run);
};
