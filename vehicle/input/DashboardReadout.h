// What the three dashboards share: the speed as shown (the read-out in the player's unit, whole and never
// negative, so a car rolling backwards shows its speed too), the gear text, and the player's profile record.
#pragma once

#include <string>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "playerdata/PlayerInfo_DAO.h"

class ZAV_CarInput;

class DashboardReadout {
public:
    // 0 without a car input.
    static int ShownSpeed(ZAV_CarInput* input);
    // "N" for 0, "R" below it, else the number; "D" for any forward gear when electricAsDrive.
    static std::string GearText(int gear, bool electricAsDrive);
    // Whether the car the input drives has an electric motor.
    static bool IsElectric(const ZAV_CarInput* input);
    // The player's saved record; null before the save game is bound.
    static PlayerInfo_DAO* PlayerRecord();

    // A dashboard follows the car being driven and the player's unit system while it is enabled.
    template <class Dashboard>
    static void Listen(Dashboard* dashboard)
    {
        ActionPhaseLogic::NewCarInput.Add(dashboard, &Dashboard::CarInputChange);
        if (PlayerInfo_DAO* record = PlayerRecord()) record->UnitSystemChanged.Add(dashboard, &Dashboard::UpdateUnits);
    }
    // The record is the manager's: without the manager there is nothing left to stop listening to.
    template <class Dashboard>
    static void StopListening(Dashboard* dashboard)
    {
        ActionPhaseLogic::NewCarInput.Remove(dashboard, &Dashboard::CarInputChange);
        if (PlayerInfo_DAO* record = PlayerRecord()) {
            record->UnitSystemChanged.Remove(dashboard, &Dashboard::UpdateUnits);
        }
    }
};
