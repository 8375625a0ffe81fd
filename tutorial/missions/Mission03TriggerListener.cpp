/*
 * Turns the object's collider into a one-shot crash trigger that raises a static event with the
 * batch found on the direct parent.
 */
#include "tutorial/missions/Mission03TriggerListener.h"

#include "actionphase/driving/PlayerTrigger.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "platform/transform.h"
#include "tutorial/missions/Mission03RockBatch.h"

namespace ZUNO::FTUE {

void Mission03TriggerListener::Start()
{
    trigger = GetComponent<Collider>();
    if (trigger) trigger->SetIsTrigger(true);
    const Transform* parent = transform().parent();
    rockBatch = parent ? parent->gameObject().GetComponent<Mission03RockBatch>() : nullptr;
}

void Mission03TriggerListener::OnTriggerEnter(Collider& other)
{
    if (!rockBatch || !trigger || !trigger->enabled() || !other.GetComponent<PlayerTrigger>()) return;
    // The batch is reported before it is marked, and both references are checked again because a
    // handler could have removed either.
    OnEnter.Raise(rockBatch.get());
    if (rockBatch) rockBatch->destroyed = true;
    if (trigger) trigger->SetEnabled(false);
}

}  // namespace ZUNO::FTUE
