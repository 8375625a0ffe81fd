/*
 * Switches a batch's 3D marker on and off as the player's car enters and leaves the outer volume.
 * The volume stays disabled after OnEnable until AllowBeacon subscribes and enables it, and
 * OnDisable drops the subscriptions again.
 */
#include "tutorial/missions/Mission03RockBatch.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "actionphase/driving/TriggerListener.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/props/ZAV_CrashableObject_MultipleParts.h"

namespace ZUNO::FTUE {

namespace {
constexpr std::uint64_t kEnterListener = 1;
constexpr std::uint64_t kExitListener = 2;

bool IsPlayer(const Collider* other)
{
    return other && other->GetComponent<PlayerTrigger>() != nullptr;
}
}  // namespace

void Mission03RockBatch::OnEnable()
{
    if (trigger) trigger->SetEnabled(false);
    ShowMarker(false);
}

// The listeners capture a raw this, so they must not outlive the enabled batch.
void Mission03RockBatch::OnDisable()
{
    DetachMarker();
}

void Mission03RockBatch::AllowBeacon()
{
    if (!trigger) return;
    // A repeated call, as on a later zone entry, must not add a second pair of listeners. Enabling
    // comes last so that an enter raised by it finds them in place.
    DetachMarker();
    trigger->OnEnter.Add(EventKey::Explicit(this, kEnterListener), [this](Collider* other) { ActivateBeacon(other); });
    trigger->OnExit.Add(EventKey::Explicit(this, kExitListener), [this](Collider* other) { DeactivateBeacon(other); });
    trigger->SetEnabled(true);
}

void Mission03RockBatch::ActivateBeacon(Collider* other)
{
    if (IsPlayer(other)) ShowMarker(true);
}

void Mission03RockBatch::DeactivateBeacon(Collider* other)
{
    // A null collider hides the marker too, whereas ActivateBeacon ignores it.
    if (!other || IsPlayer(other)) ShowMarker(false);
}

void Mission03RockBatch::Deactivate()
{
    if (crashableObject_MultipleParts) crashableObject_MultipleParts->DespawnPropElement();
    gameObject().SetActive(false);
}

void Mission03RockBatch::DetachMarker()
{
    if (!trigger) return;
    trigger->OnEnter.Remove(EventKey::Explicit(this, kEnterListener));
    trigger->OnExit.Remove(EventKey::Explicit(this, kExitListener));
}

void Mission03RockBatch::ShowMarker(bool show)
{
    if (beacon3D) beacon3D->SetActive(show);
}

}  // namespace ZUNO::FTUE
