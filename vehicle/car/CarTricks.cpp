/*
 * Ties the pre-save subscription to the trick's lifetime: the destructor's Remove names the same
 * object and method as the constructor's Add.
 */
#include "vehicle/car/CarTricks.h"

#include "playerdata/ManagerSaveGame.h"
#include "vehicle/car/CarStatus_ActionPhase.h"

CarTricks::CarTricks(CarStatus_ActionPhase& car) : _carStatus(car)
{
    ManagerSaveGame::PreSaveStage.Add(this, &CarTricks::OnPreSaveStage);
}

CarTricks::~CarTricks()
{
    ManagerSaveGame::PreSaveStage.Remove(this, &CarTricks::OnPreSaveStage);
}
