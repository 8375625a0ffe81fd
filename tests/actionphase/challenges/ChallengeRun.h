// One drive with a challenge of the catalogue: the driving scene with the city, the challenge's catalogue entry
// (its definition from the local configuration rows, a fresh saved record) and a recorder of the run's state
// events and of the analytics events the run sends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "actionphase/DriveRun.h"
#include "actionphase/challenges/Challenge.h"
#include "actionphase/challenges/ChallengeInGameManager.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "platform/physics_rigidbody.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "ui/navigation/UINavigationManager.h"

class ChallengeRun {
public:
    using Row = ABTest_challenges::ChallengeData;

    explicit ChallengeRun(ChallengeID id, Row row = {"", "car_000", 0, 1800, 0, 0},
                          std::vector<GarageRow> garage = {FirstCarRow("car_005")})
        : drive(std::move(garage))
    {
        ManagerAnalytics::queuedEvents.clear();
        ChallengeInGameManager::ChallangeStateChanged.Add(EventKey::Explicit(&states),
                                                          [this](ChallengeID, ChallengeState s) { states.push_back(s); });
        record = &AddToCatalogue(drive, id, std::move(row));
        drive.LoadDrive();
    }

    // The challenge's catalogue entry in the drive's profile: its definition from the row, a fresh saved record.
    static ChallengeInfo_DAO& AddToCatalogue(DriveRun& drive, ChallengeID id, Row row)
    {
        ChallengeInfo_DAO& added = drive.profileRun.AddChallenge(id);
        ChallengeInfo& entry = drive.profileRun.challenges->ChallengeInfo.back();
        entry.challengeType = ManagerChallengeData::GetChallengeType(id);
        entry.challengeNameKey = "str_challenge_name";
        row.challenge_id = std::string(EnumName(id).value_or(""));
        entry.challenge = std::make_shared<Challenge>(row, drive.harness()->log());
        return added;
    }

    // The scene's car, once the challenge's own car has arrived.
    bool UntilChallengeCar(int limit = 60)
    {
        for (int i = 0; i < limit; ++i) {
            const auto& point = drive.scenes->spawnPoint;
            if (point && point->cameFrom == CarSpawnPointType::Challenge) return true;
            drive.harness().frames(1);
        }
        return false;
    }
    int SoftCurrency() { return drive.profileRun.playerData->GetDefaultPlayerInfo().playerPersistentData->totalSoftCurrency(); }
    Rigidbody* Body() { return drive.driver()->PlayerCar->GetComponent<Rigidbody>(); }
    UINavigationManager& Navigation() { return *UINavigationManager::instance(); }
    template <class T>
    T* TopPopUp()
    {
        return dynamic_cast<T*>(Navigation().GetCurrentPopUp());
    }
    int Events(ManagerAnalytics::EventType type, const std::string& result = {}) const
    {
        int count = 0;
        for (const auto& event : ManagerAnalytics::queuedEvents) {
            if (event.type != type) continue;
            if (!result.empty() && event.parameters.at("challenge_result").text != result) continue;
            ++count;
        }
        return count;
    }

    DriveRun drive;
    ChallengeInfo_DAO* record = nullptr;
    std::vector<ChallengeState> states;
};
