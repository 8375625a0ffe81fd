/*
 * Moves the active gate around the ring by switching game objects on and off; indexes outside the
 * list and empty references are skipped.
 */
#include "actionphase/challenges/CheckpointController.h"

#include "actionphase/challenges/Checkpoint.h"
#include "platform/game_object.h"

void CheckpointController::SetCheckpointActive(int index, bool active)
{
    if (index < 0 || index >= static_cast<int>(checkpoints.size())) return;
    if (Checkpoint* checkpoint = checkpoints[static_cast<std::size_t>(index)].get())
        checkpoint->gameObject().SetActive(active);
}

void CheckpointController::Init(int index)
{
    for (int i = 0; i < static_cast<int>(checkpoints.size()); ++i) SetCheckpointActive(i, i == index);
}

void CheckpointController::PassCheckpoint(int index)
{
    currentIndex = index;
    // Off before on: in a ring of two, gate 1 is its own successor and must end up active.
    SetCheckpointActive(index, false);
    // With four gates, 1 leads to 2 and 3 wraps to 1.
    const int next = index + 1 < static_cast<int>(checkpoints.size()) ? index + 1 : 1;
    SetCheckpointActive(next, true);
}
