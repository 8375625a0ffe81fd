// The crash trigger of a rock batch: the first time the player's car drives into it, it reports its batch and
// switches itself off, so a batch counts once.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/run_wide_state.h"

class Collider;

namespace ZUNO::FTUE {

class Mission03RockBatch;

class Mission03TriggerListener : public Component {
public:
    static inline Event<Mission03RockBatch*> OnEnter;
    static void ResetForNewRun() { OnEnter.Clear(); }
    TORVANE_RUN_WIDE_STATE(Mission03TriggerListener);

    Ref<Collider> trigger;
    Ref<Mission03RockBatch> rockBatch;

protected:
    // The collider becomes a trigger and the batch is the one of the parent object.
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace ZUNO::FTUE
