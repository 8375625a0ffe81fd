/*
 * Turns trigger contacts into door movement, and door movement into a visible or hidden interior.
 * OnTriggerEnter and OnTriggerExit only set the animator's bool and play the sound. The interior
 * renderers follow separately, when the static DoorTrigger::DoorEvent reports this door's own
 * animator. Awake sets the first interior state from the spawn point held by ManagerScenes, before
 * any door event.
 */
#include "tutorial/guidance/ZAV_ExteriorPaintPGarage_Door.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "frame/ManagerScenes.h"
#include "frame/audio/GameplayFX_AudioEvent.h"
#include "tutorial/guidance/DoorTrigger.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/physics_collider.h"

namespace {
// Needs both the override flag and a spawn point of type GaragePaint; without a ManagerScenes
// instance the answer is false.
bool ComingOutOfAGarage()
{
    const ManagerScenes* scenes = ManagerScenes::instance();
    return scenes && scenes->overrideSpawnPoint && scenes->spawnPoint &&
           scenes->spawnPoint->cameFrom == CarSpawnPointType::GaragePaint;
}
}  // namespace

void ZAV_ExteriorPaintPGarage_Door::Awake()
{
    const bool shown = ComingOutOfAGarage();
    bufferState = !shown;   // so that the first call below applies to every renderer
    ShowGarageInterior(shown);
}

void ZAV_ExteriorPaintPGarage_Door::Start() { gameObject().SetLayer(ActionPhaseLogic::detectPlayerLayer); }

void ZAV_ExteriorPaintPGarage_Door::OnEnable()
{
    // Removing first keeps a single subscription however often the component is enabled.
    DoorTrigger::DoorEvent.Remove(this, &ZAV_ExteriorPaintPGarage_Door::OnDoorEvent);
    DoorTrigger::DoorEvent.Add(this, &ZAV_ExteriorPaintPGarage_Door::OnDoorEvent);
}

void ZAV_ExteriorPaintPGarage_Door::OnDisable()
{
    DoorTrigger::DoorEvent.Remove(this, &ZAV_ExteriorPaintPGarage_Door::OnDoorEvent);
}

void ZAV_ExteriorPaintPGarage_Door::OnDestroy()
{
    DoorTrigger::DoorEvent.Remove(this, &ZAV_ExteriorPaintPGarage_Door::OnDoorEvent);
}

void ZAV_ExteriorPaintPGarage_Door::OnDoorEvent(Animator* animator, bool open)
{
    // The event is shared by all doors, so each one reacts to its own animator only. The null test
    // keeps a door without an animator from matching an event that carries none.
    if (animator && animator == garageDoorAnimation.get()) ShowGarageInterior(open);
}

void ZAV_ExteriorPaintPGarage_Door::OnTriggerEnter(Collider& other)
{
    // The predicate is asked only on the way in. OnTriggerExit does not ask it, so a door that is
    // already open still closes when the predicate has since turned false.
    if (!DoorMayOpen() || !other.GetComponent<PlayerTrigger>()) return;
    OpenDoor();
    PlaySound();
}

void ZAV_ExteriorPaintPGarage_Door::OnTriggerExit(Collider& other)
{
    if (!other.GetComponent<PlayerTrigger>()) return;
    CloseDoor();
    PlaySound();
}

void ZAV_ExteriorPaintPGarage_Door::OpenDoor() { SetOpenParameter(true); }

void ZAV_ExteriorPaintPGarage_Door::CloseDoor() { SetOpenParameter(false); }

void ZAV_ExteriorPaintPGarage_Door::SetOpenParameter(bool value)
{
    if (garageDoorAnimation) garageDoorAnimation->SetBool(DoorTrigger::kOpenParameter, value);
}

void ZAV_ExteriorPaintPGarage_Door::PlaySound()
{
    if (doorAudioFX) doorAudioFX->ReproduceGameplayFXSoundEffect();
}

void ZAV_ExteriorPaintPGarage_Door::ShowGarageInterior(bool show)
{
    // bufferState holds the state last applied, so a repeated request touches no renderer.
    if (show == bufferState) return;
    for (const Ref<MeshRenderer>& renderer : interiorRenderers) {
        if (renderer) renderer->SetEnabled(show);
    }
    bufferState = show;
}
