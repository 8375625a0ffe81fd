/*
 * Builds the progress texts of the pause screens from the car, challenge and player managers, each
 * looked up anew on every Update. The two string helpers are static, so other pause blocks can
 * format their numbers and localised texts the same way.
 */
#include "actionphase/driving/PauseScreenInfo.h"

#include <cstdio>

#include "actionphase/challenges/ManagerChallengeData.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "ui/widgets/UIUtils.h"

namespace {
void SetInfoText(const Ref<Text>& field, const std::string& value)
{
    if (Text* text = field.get()) text->SetText(value);
}

int CompletedChallenges(const ManagerChallengeData& catalogue)
{
    int completed = 0;
    for (const ChallengeInfo& challenge : catalogue.ChallengeInfo) {
        // A challenge without persistent data counts as not completed, yet it still adds to the
        // total shown.
        if (challenge.challengePersistentData && challenge.challengePersistentData->completed()) ++completed;
    }
    return completed;
}
}  // namespace

std::string PauseScreenInfo::TwoDecimals(float value)
{
    char buffer[32];
    // The size limit makes snprintf cut an extremely large value short instead of writing past the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

std::string PauseScreenInfo::Formatted(const std::string& key, const std::string& value)
{
    std::string text = ZUNO::UI::UIUtils::LocalizedText(key);
    // Just the first placeholder is filled: "Win {0}" with "500" gives "Win 500". A text without
    // one comes back unchanged.
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

void PauseScreenInfo::Update() const
{
    if (ManagerCarInfo* cars = ManagerCarInfo::instance()) {
        SetInfoText(carCollectionInfo,
                std::to_string(cars->GetNumOfCarsUnlockeds()) + "/" + std::to_string(cars->GetTotalNumOfFreeRoamCars()));
    }
    const ManagerChallengeData* challenges = ManagerChallengeData::instance();
    // A missing challenge manager gives "0/0", while the car and distance fields keep their
    // previous text when their manager is missing.
    const int completed = challenges ? CompletedChallenges(*challenges) : 0;
    const std::size_t total = challenges ? challenges->ChallengeInfo.size() : 0;
    SetInfoText(challengesInfo, std::to_string(completed) + "/" + std::to_string(total));
    if (const ManagerPlayerData* player = ManagerPlayerData::instance()) {
        SetInfoText(distanceInfo, TwoDecimals(player->profilePlayerInfo->GetPlayerDistanceDrivenFormatted()) + " " +
                                  player->GetPlayerDistanceFormat());
    }
}
