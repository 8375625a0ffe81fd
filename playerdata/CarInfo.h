// One car of the catalogue: its editor data (template name, factory paints, pictures, top speed), its price and
// unlock rules (the car's garage row) and its saved record. A car listens to the profile's distance, its own
// blueprint counter and the challenge completions, and re-checks its unlock rules on each while it is neither
// ready to claim nor inactive. A car is never copied or moved once it listens (the listeners key on it).
#pragma once

#include <memory>
#include <string>

#include "platform/color.h"
#include "platform/object.h"
#include "platform/sprite.h"
#include "playerdata/CarID.h"
#include "playerdata/CarInfo_DAO.h"
#include "playerdata/ChallengeID.h"

class CarConfig;
class CarInfo_Persistent;
class ManagerChallengeData;
class PlayerInfo;
class PlayerInfo_Persistent;

class CarInfo {
public:
    CarInfo();
    explicit CarInfo(CarID id, std::string templateName = {}, Color paint = Color(1, 1, 1, 1));
    ~CarInfo();
    CarInfo(const CarInfo&) = delete;
    CarInfo& operator=(const CarInfo&) = delete;

    // Binds `carPrice` to the first garage row of the configuration in use with this car's id, or to an empty,
    // inactive row (with a breadcrumb) when there is none.
    void GetCarPrice();
    // Binds `carPersistentData` to the car's saved record, or to a fresh one registered with the save manager.
    void GetSavedGame();
    // Takes the old version's ownership, metres and colour over into the record; the metres never go down.
    void LoadLegacy4SavedData(CarInfo_Persistent& persistent);
    void SetDirty_LoadFromLegacy4();

    void InitializeEvents();
    void DeInitializeEvents();
    void OnDistanceUpdated(float totalMeters);
    void OnChallengeUpdated(ChallengeID challengeID);
    void OnBlueprintsUpdated(int totalBlueprints);

    // The unlock rule: see CarInfo.cpp.
    bool CheckUnlockingCondition(bool forceCheck);
    bool IsReadyToClaim() const { return carPersistentData && carPersistentData->readyToClaim(); }
    bool IsOwned() const { return carPersistentData && carPersistentData->owned(); }
    // The claim: a car ready to claim leaves that state and becomes owned; any other car stays as it is.
    void UnlockCar(CarInfo_DAO::UnlockReason reason);

    // Hash of the car id's name, computed once.
    int Hash();

    CarID carID = CarID::car_000;
    std::string prefabName;
    Color defaultCarPaintColor{1, 1, 1, 1};
    Color defaultCarPaintColorB{1, 1, 1, 1};
    std::shared_ptr<Sprite> blueprint;
    std::shared_ptr<Sprite> thumbnail;
    float topSpeed_MS = 80.0f;
    float distanceWithThisCarThisSession = 0.0f;   // metres, written by the driving code, never saved

    std::shared_ptr<CarConfig> carPrice;   // never null: an empty, inactive row until bound
    CarInfo_DAO* carPersistentData = nullptr;   // owned by its wrapper, which this car keeps alive

    std::shared_ptr<PlayerInfo> currentPlayerInfo;
    Ref<ManagerChallengeData> managerChallengedata;

private:
    void OnEventRecheck();
    bool ChallengeCompleted(ChallengeID challengeID) const;
    float PlayerMetersDriven() const;

    int _hash = -1;
    bool legacyTakeoverDone = false;   // the old-version takeover runs once per car and run
    std::shared_ptr<CarInfo_Persistent> persistent;
    // The records this car listens to, kept alive until it stops listening.
    std::shared_ptr<PlayerInfo_Persistent> distanceSource;
    std::shared_ptr<CarInfo_Persistent> blueprintSource;
};
