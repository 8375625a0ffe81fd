#include "vehicle/car/CarTricks_Distance.h"

#include <cmath>

#include "frame/ManagerScenes.h"
#include "platform/physics_rigidbody.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "playerdata/ManagerSaveGame.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/input/ZAV_CarInput.h"

namespace {
PlayerInfo_DAO* PlayerRecord()
{
    ManagerPlayerData* playerData = ManagerPlayerData::instance();
    return playerData && playerData->profilePlayerInfo ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
}

float PlayerTotal()
{
    const PlayerInfo_DAO* player = PlayerRecord();
    return player ? player->totalMetersDriven() : 0.0f;
}

bool InOnlineMatch()
{
    const ManagerScenes* scenes = ManagerScenes::instance();
    return scenes && scenes->currentGameMode == GameMode::Multiplayer;
}

// Frozen while a map sector loads under it, the car keeps the speed read-out it had but goes nowhere.
bool CarTricksDistanceHeldStill(const CarStatus_ActionPhase& car)
{
    const Rigidbody* body = car.GetComponent<Rigidbody>();
    return body && body->isKinematic();
}

// The car's own totals: this run's and the saved one.
void CreditCar(CarStatus_ActionPhase& car, float metres)
{
    CarInfo* record = car.carInfo();
    if (!record) return;
    record->distanceWithThisCarThisSession += metres;
    if (record->carPersistentData) {
        record->carPersistentData->SetMetersDrivenWithThisCar(record->carPersistentData->metersDrivenWithThisCar() +
                                                              metres);
    }
}
}   // namespace

CarTricks_Distance::CarTricks_Distance(CarStatus_ActionPhase& car) : CarTricks(car)
{
    distanceIncrementLimit = std::fmod(PlayerTotal(), distanceSaveThreshold);
}

void CarTricks_Distance::UpdateTrick(float deltaTime)
{
    const CarStatus_ActionPhase* car = _carStatus.get();
    if (!car) return;
    // The read-out is twice the physical speed.
    currentSpeed = car->carInput ? std::fabs(car->carInput->Get_CurrentSpeed() * 0.5f) : 0.0f;
    if (!car->allWheelsGrounded || currentSpeed < velocityThreshold || CarTricksDistanceHeldStill(*car)) return;
    if (InOnlineMatch()) {
        CountOnlineStep(deltaTime);
    } else {
        CountStep(deltaTime);
    }
}

void CarTricks_Distance::CountStep(float deltaTime)
{
    CarStatus_ActionPhase& car = *_carStatus;
    distanceIncrement = currentSpeed * deltaTime * 2.0f;
    CreditCar(car, distanceIncrement);
    distanceIncrementLimit += distanceIncrement;
    PlayerInfo_DAO* player = PlayerRecord();
    if (distanceIncrementLimit >= distanceSaveThreshold) {
        // The notifying setter: the distance listeners hear of the total at every threshold.
        if (player) player->SetTotalMetersDriven(player->totalMetersDriven() + distanceIncrement);
        ReachThreshold();
        if (ManagerSaveGame* saveGame = ManagerSaveGame::instance()) saveGame->SaveGame(false);
        return;
    }
    if (player) player->SetTotalMetersDrivenDontCheck(player->totalMetersDrivenDontCheck() + distanceIncrement);
}

void CarTricks_Distance::CountOnlineStep(float deltaTime)
{
    distanceIncrement = currentSpeed * deltaTime;
    distanceIncrementLimit += distanceIncrement;
    if (distanceIncrementLimit >= distanceSaveThreshold) ReachThreshold();
}

void CarTricks_Distance::ReachThreshold()
{
    distanceIncrementLimit -= distanceSaveThreshold;
    NewKmTravelled.Raise(_carStatus->transform().localPosition());
}

void CarTricks_Distance::ForceUpdateTrick()
{
    CarStatus_ActionPhase* car = _carStatus.get();
    // Online the totals never move, not even by the flush.
    if (!car || InOnlineMatch()) return;
    // The last counted step's distance is credited once more at every save; at most one physics step's worth.
    CreditCar(*car, distanceIncrement);
    distanceIncrementLimit += distanceIncrement;
    if (PlayerInfo_DAO* player = PlayerRecord()) {
        player->SetTotalMetersDriven(player->totalMetersDriven() + distanceIncrement);
    }
    distanceIncrementLimit = std::fmod(PlayerTotal(), distanceSaveThreshold);
}
