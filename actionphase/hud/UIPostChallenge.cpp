/*
 * Fills the result popup from the current run and its catalogue entry, then passes its buttons on
 * to the scene manager, the run or a newly made unlock display. ConfigurePostChallenge has to run
 * while the run still holds its challenge ID, and before CarUnlockedClicked, which uses the car ID
 * stored there. The challenge type decides how the score is written, and a radar run also fills
 * its lines.
 */
#include "actionphase/hud/UIPostChallenge.h"

#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/challenges/CrashableInGameManager.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/hud/ChallengeTexts.h"
#include "actionphase/hud/UIRadarResult.h"
#include "actionphase/hud/UIShowVehicleToUnlock.h"
#include "frame/ManagerScenes.h"
#include "platform/engine.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"

void UIPostChallenge::ConfigurePreShow(PopUpCallback callback)
{
    SetbackButtonAllowed(false);
    NavPopUp::ConfigurePreShow(std::move(callback));
}

void UIPostChallenge::ConfigurePostChallenge(bool success)
{
    const ChallengeInGameManager* run = ChallengeInGameManager::instance();
    ManagerChallengeData* catalogue = ManagerChallengeData::instance();
    const ChallengeInfo* entry = run && catalogue ? catalogue->GetChallengeByID(run->challengeID) : nullptr;
    // Without a run or a catalogue entry the popup keeps the texts and icons it already had.
    if (!run || !entry) return;
    if (ManagerCarInfo* cars = ManagerCarInfo::instance()) {
        if (const CarInfo* car = cars->GetCarUnlockedByChallenge(run->challengeID)) _unlockedCarID = car->carID;
    }
    const bool record = run->IsRecord;
    // The title is written here for a new record and at the end of the method otherwise, so the
    // type's usual title never overwrites this one.
    if (record && lbRecordTitle) lbRecordTitle->SetText(ChallengeTexts::Localized("str_challenge_new_record"));
    if (victoryIcon) victoryIcon->SetActive(success);
    if (failIcon) failIcon->SetActive(!success);
    if (lbChallengeCompleted)
        lbChallengeCompleted->SetText(
            ChallengeTexts::Localized(entry->challengeNameKey) + " " +
            ChallengeTexts::Localized(success ? "str_challenge_completed" : "str_challenge_not_completed"));
    // With no saved data the score is -1 and goes to the formatters as it is.
    const float score = entry->challengePersistentData ? entry->challengePersistentData->score() : -1.0f;
    std::string recordText;
    switch (entry->challengeType) {
    case ChallengeType::destruction: {
        // The target count exists only on the crashable run class, hence the cast: a minimum of 20
        // ends the text in "/20", and a run of another class ends it in "/0".
        const auto* crashable = dynamic_cast<const CrashableInGameManager*>(run);
        recordText = ChallengeTexts::Count(score) + "/" + std::to_string(crashable ? crashable->minCrashables : 0);
        break;
    }
    case ChallengeType::radar:
        recordText = ChallengeTexts::Speed(score);
        ShowRadarResults(run);
        break;
    case ChallengeType::trial: recordText = ChallengeTexts::Time(score); break;
    // Leaves before the record texts are touched; the icons and the completion line are already
    // set by then.
    case ChallengeType::none: return;
    }
    if (lbRecord) lbRecord->SetText(recordText);
    if (!record && lbRecordTitle)
        lbRecordTitle->SetText(ChallengeTexts::Localized(ChallengeTexts::RecordTitleKey(entry->challengeType)));
}

// Each trap's line shows the speed that trap measured, named as the run named it ("Radar 2").
void UIPostChallenge::ShowRadarResults(const ChallengeInGameManager* run)
{
    const auto* radar = dynamic_cast<const RadarInGameManager*>(run);
    // A run of another class counts as zero traps, which hides every line.
    const std::size_t traps = radar ? radar->radar_velocities.size() : 0;
    for (std::size_t i = 0; i < radarResults.size(); ++i) {
        UIRadarResult* line = radarResults[i].get();
        if (!line) continue;
        line->gameObject().SetActive(i < traps);
        // Keeps the code below from reading past the velocities, or through a null `radar`, since
        // that case has zero traps.
        if (i >= traps) continue;
        line->Init(ChallengeTexts::Localized("str_challenge_radar_radar") + " " + std::to_string(i + 1),
                   radar->radar_velocities[i]);
    }
}

void UIPostChallenge::StartClick()
{
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadActionPhase();
}

void UIPostChallenge::ResetChallenge()
{
    if (ChallengeInGameManager* run = ChallengeInGameManager::instance()) run->ResetChallenge();
}

void UIPostChallenge::CarUnlockedClicked()
{
    // The unlock display sits on an object of its own, apart from this popup's.
    GameObject& carrier = engine().CreateGameObject("UIShowVehicleToUnlock");
    carrier.AddComponent<UIShowVehicleToUnlock>().Init(_unlockedCarID, false);
}
