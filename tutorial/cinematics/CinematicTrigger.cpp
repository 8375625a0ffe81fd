/*
 * Turns the player's car entering a volume into one event and names the animation that belongs to
 * the border crossed. OnTriggerEnter filters out other colliders, disarms the trigger and raises
 * the static OnCarTrigger. The garage flag is shared by all triggers, so it needs ResetForNewRun
 * between runs.
 */
#include "tutorial/cinematics/CinematicTrigger.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "tutorial/cinematics/CinematicController.h"

namespace {
std::string ZoneMemberName(Zone zone)
{
    switch (zone) {
    case Zone::None: return "None";
    case Zone::Forest: return "Forest";
    case Zone::City: return "City";
    case Zone::Airport: return "Airport";
    case Zone::Garage: return "Garage";
    case Zone::garage_: return "garage_";
    }
    return {};
}
}  // namespace

void CinematicTrigger::ResetForNewRun()
{
    OnCarTrigger.Clear();
    garageCinematicWatched = false;
}

std::string CinematicTrigger::AnimationTriggerName(Zone from, Zone to)
{
    // The garage test comes first, so the origin does not matter there: None to garage_ gives
    // "Garage", while None to City gives an empty name.
    if (IsGarage(to)) return "Garage";
    if (from == Zone::None) return {};
    return ZoneMemberName(from) + "_" + ZoneMemberName(to);
}

void CinematicTrigger::DisableTrigger()
{
    if (Collider* collider = col.get()) collider->SetEnabled(false);
    disabled = true;
}

void CinematicTrigger::Awake()
{
    // A collider that is already assigned is kept.
    if (!col) {
        if (Collider* collider = GetComponent<Collider>()) col = *collider;
    }
}

// Entered in challenge mode or while paused, the trigger stays armed for a later pass.
void CinematicTrigger::OnTriggerEnter(Collider& other)
{
    if (!CinematicController::CinematicsEnabled() || disabled || !other.GetComponent<PlayerTrigger>()) return;
    if (IsGarageTrigger()) {
        if (garageCinematicWatched) {
            DisableTrigger();
            return;
        }
        garageCinematicWatched = true;
    }
    // Disarming before the event means that another collider of the same car, or a listener that
    // causes a new entry, finds the trigger already disabled.
    DisableTrigger();
    OnCarTrigger.Raise(this);
}
