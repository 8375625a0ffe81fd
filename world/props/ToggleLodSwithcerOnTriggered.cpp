/*
 * Gathers the spawners of the parking spots and the extra ones into a single list at Start, then
 * switches their objects on or off as a group. The trigger callbacks only react to the collider
 * that IsWakingCollider picks for the current mode, and `inside` records the latest crossing.
 */
#include "world/props/ToggleLodSwithcerOnTriggered.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/driving/VisibilityDetectionTrigger.h"
#include "actionphase/hud/UIActionPhaseLogic.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/props/LodSwitcherSpawner.h"
#include "world/props/PropParkingPositionLogic.h"

using TriggerLod::LodSwitcherSpawner;

namespace {
constexpr int kPlayerLayer = 13;

// While a cinematic runs its camera's stand-in wakes the spawners instead of the car.
bool IsWakingCollider(const Collider& other)
{
    if (other.gameObject().layer() != kPlayerLayer) return false;
    const UIActionPhaseLogic* hud = UIActionPhaseLogic::instance();
    if (hud && hud->inCinematic()) return other.GetComponent<VisibilityDetectionTrigger>() != nullptr;
    return other.GetComponent<PlayerTrigger>() != nullptr;
}
}  // namespace

void ToggleLodSwithcerOnTriggered::Start()
{
    spawners.clear();
    spawners.reserve(parkingPosition.size() + other_spawners.size());
    for (const Ref<PropParkingPositionLogic>& spot : parkingPosition) {
        GameObject* current = spot ? spot->CurrentSpawner() : nullptr;
        // A spot without a spawner still adds a null entry, so the loops over this list test each
        // entry.
        spawners.emplace_back(current ? current->GetComponent<LodSwitcherSpawner>() : nullptr);
    }
    for (const Ref<LodSwitcherSpawner>& spawner : other_spawners) spawners.push_back(spawner);
    for (const Ref<LodSwitcherSpawner>& spawner : spawners) {
        if (!spawner) continue;
        // If `inside` is already true when Start runs, the spawners are left awake instead of
        // being hidden.
        if (!inside) spawner->ForceUnShow();
        spawner->gameObject().SetActive(inside);
    }
}

void ToggleLodSwithcerOnTriggered::OnTriggerEnter(Collider& other)
{
    if (!IsWakingCollider(other)) return;
    inside = true;
    ShowAll();
}

void ToggleLodSwithcerOnTriggered::OnTriggerExit(Collider& other)
{
    if (!IsWakingCollider(other)) return;
    inside = false;
    // Leaving does not put the spawners back to sleep: this call activates them again.
    ShowAll();
}

void ToggleLodSwithcerOnTriggered::ShowAll()
{
    for (const Ref<LodSwitcherSpawner>& spawner : spawners) {
        if (spawner) spawner->gameObject().SetActive(true);
    }
}

void ToggleLodSwithcerOnTriggered::UnShowAll()
{
    for (const Ref<LodSwitcherSpawner>& spawner : spawners) {
        if (!spawner) continue;
        spawner->ForceUnShow();
        spawner->gameObject().SetActive(false);
    }
}
