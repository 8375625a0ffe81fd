// One run of the game as far as the player profile and the car catalogue go: the remote configuration holding
// a garage configuration of the test's rows, the save manager, the profile's service, the car catalogue and a
// challenge catalogue, started by hand in the order of the start-up list. Ending a run and starting another on the same folder is a
// restart of the game.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "actionphase/challenges/ManagerChallengeData.h"
#include "frame/RemoteConfig.h"
#include "frame/remote_config/RemoteData.h"
#include "platform/prefs.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ChallengeInfo_DAO.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/SaveGameRun.h"

using GarageRow = ABTest_garage_config::CarConfigData;

// A configuration whose garage holds `rows`, built as an applied configuration is.
inline std::shared_ptr<RemoteData> GarageConfiguration(std::vector<GarageRow> rows, Logger& log)
{
    auto data = std::make_shared<RemoteData>();
    data->abtest_garage_config.garage_config = std::move(rows);
    data->abtest_garage_config.Initialize(log);
    return data;
}

// The first car of the test's garages, owned from the start and the default selection.
inline GarageRow FirstCarRow(std::string car = "car_001")
{
    return {.car_id = std::move(car), .is_active = true, .garage_order = 1};
}

class ProfileRun {
public:
    // A catalogue of car_000 and every car of `rows`, in row order, unless `catalogue` names the cars.
    ProfileRun(const std::string& dataDir, std::vector<GarageRow> rows, std::vector<CarID> catalogue = {})
        : save(dataDir),
          prefs(dataDir + "/prefs.json", save.harness->log()),
          scope(WithPrefs(GameHost::parts(), &prefs))
    {
        if (catalogue.empty()) catalogue = CatalogueOf(rows);
        config = &save.harness.Spawn<RemoteConfig>();
        config->inGameData = GarageConfiguration(std::move(rows), save.harness->log());
        playerData = &save.harness.Spawn<ManagerPlayerData>();
        challenges = &save.harness.Spawn<ManagerChallengeData>();
        cars = &save.harness.Spawn<ManagerCarInfo>();
        for (CarID id : catalogue) cars->carInfoList.push_back(std::make_unique<CarInfo>(id, "Car_" + Name(id)));
    }
    ProfileRun(const ProfileRun&) = delete;
    ProfileRun& operator=(const ProfileRun&) = delete;

    // `ids`: the saved records of the configuration's lists that the load reads.
    void Start(SavedRecordIds ids = {})
    {
        save.Start(std::move(ids));
        playerData->Initialize(nullptr);
        cars->Initialize(nullptr);
    }
    // Consent and a start: saving is allowed from here.
    void StartAndConsent(SavedRecordIds ids = {})
    {
        Start(std::move(ids));
        save.Consent();
    }
    // A newly fetched configuration with these rows, applied and announced.
    void ApplyConfiguration(std::vector<GarageRow> rows)
    {
        config->LoadData(GarageConfiguration(std::move(rows), save.harness->log()), true);
        save.harness.frames(2);
    }
    // A challenge of the catalogue with its saved record.
    ChallengeInfo_DAO& AddChallenge(ChallengeID id)
    {
        ChallengeInfo_DAO& record = challengeRecords.emplace_back(id);
        challenges->ChallengeInfo.push_back({ChallengeType::none, id, {}, nullptr, &record});
        return record;
    }

    PlayerInfo& profile() { return *playerData->profilePlayerInfo; }
    PlayerInfo_DAO& record() { return *profile().playerPersistentData; }
    CarInfo& car(CarID id) { return *cars->GetCarInfoByCarID(id); }
    CarInfo_DAO& carRecord(CarID id) { return *car(id).carPersistentData; }
    std::string CarFile(CarID id) const { return save.FilePath("CarInfo_DAO_" + Name(id)); }
    std::string ProfileFile() const { return save.FilePath("PlayerInfo_DAO_"); }

    static std::string Name(CarID id) { return std::string(EnumName(id).value_or("")); }

    SaveGameRun save;
    Prefs prefs;
    GameHostScope scope;
    RemoteConfig* config = nullptr;
    ManagerPlayerData* playerData = nullptr;
    ManagerChallengeData* challenges = nullptr;
    ManagerCarInfo* cars = nullptr;
    std::deque<ChallengeInfo_DAO> challengeRecords;   // a deque: the catalogue points at its entries

private:
    static GameHostParts WithPrefs(GameHostParts parts, Prefs* store)
    {
        parts.prefs = store;
        return parts;
    }
    static std::vector<CarID> CatalogueOf(const std::vector<GarageRow>& rows)
    {
        std::vector<CarID> ids{CarID::car_000};
        for (const GarageRow& row : rows) {
            const std::optional<CarID> id = ParseEnum<CarID>(row.car_id);
            if (id && *id != CarID::car_000) ids.push_back(*id);
        }
        return ids;
    }
};
