/*
 * Counts occupied volumes, as reported by the senders, and turns the count into entering and
 * leaving loop mode. Entry acts at once on the step from zero, while exit goes through a routine
 * that checks the count again a frame later.
 */
#include "world/props/AirportTrigger.h"

#include "vehicle/physics/ZAV_VehicleControllerCustom.h"

void AirportTrigger::InTrigger(Tarmic::VehicleController* controller)
{
    vehicle = controller;
    // Other controller types are still remembered in vehicle but have no loop mode to enter.
    if (auto* custom = dynamic_cast<Tarmic::ZAV_VehicleControllerCustom*>(controller)) custom->EnterLooop();
}

void AirportTrigger::OutTrigger()
{
    if (auto* custom = dynamic_cast<Tarmic::ZAV_VehicleControllerCustom*>(vehicle.get())) custom->ExitLoop();
    vehicle = nullptr;
}

void AirportTrigger::AddTrigger(Tarmic::VehicleController* controller)
{
    if (numTriggersInside == 0) InTrigger(controller);
    ++numTriggersInside;
}

void AirportTrigger::RemoveTrigger()
{
    --numTriggersInside;
    CheckTriggerOut(numTriggersInside);
}

void AirportTrigger::CheckTriggerOut(int lastNumTriggerInside)
{
    StartRoutine(CheckTriggerOutLater(lastNumTriggerInside));
}

Routine AirportTrigger::CheckTriggerOutLater(int lastNumTriggerInside)
{
    co_await NextFrame{};
    // Both counts must be zero. Leaving one of two volumes passes 1 and does nothing; leaving the
    // last passes 0, but if the next volume is entered before this resumes, the live count is 1
    // and the loop goes on.
    if (lastNumTriggerInside == 0 && numTriggersInside == 0) OutTrigger();
}
