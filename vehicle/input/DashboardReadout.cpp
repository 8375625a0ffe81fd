/*
 * Converts the car input and the player data into what a dashboard shows, with a fallback for a
 * missing input or manager.
 */
#include "vehicle/input/DashboardReadout.h"

#include <cmath>
#include <cstdlib>

#include "frame/Conversor.h"
#include "playerdata/ManagerPlayerData.h"
#include "vehicle/input/ZAV_CarInput_Quillons.h"
#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

using DAREdovu::Utils::Conversor;

int DashboardReadout::ShownSpeed(ZAV_CarInput* input)
{
    if (!input) return 0;
    const float converted = Conversor::FromMettersTotUnit(input->Get_CurrentSpeed(), true);
    // The fraction is cut off, not rounded, and the sign dropped: -12.7 shows as 12.
    return std::abs(static_cast<int>(std::trunc(converted)));
}

std::string DashboardReadout::GearText(int gear, bool electricAsDrive)
{
    if (gear == 0) return "N";
    if (gear < 0) return "R";
    return electricAsDrive ? "D" : std::to_string(gear);
}

bool DashboardReadout::IsElectric(const ZAV_CarInput* input)
{
    // The cast gives null for a null input or another kind of input, and the car then counts as
    // not electric.
    const auto* adapter = dynamic_cast<const ZAV_CarInput_Quillons*>(input);
    const Tarmic::ZAV_VehicleControllerCustom* controller = adapter ? adapter->vehicleController.get() : nullptr;
    return controller && controller->isElectricMotor;
}

PlayerInfo_DAO* DashboardReadout::PlayerRecord()
{
    ManagerPlayerData* manager = ManagerPlayerData::instance();
    return manager ? manager->GetDefaultPlayerInfo().playerPersistentData : nullptr;
}
