// The ring of the Checkpoint mode: one checkpoint active at a time. Passing one activates the next; after the
// last comes the one at index 1, because index 0 is only where the ring starts.
#pragma once

#include <vector>

#include "platform/component.h"

class Checkpoint;

class CheckpointController : public Component {
public:
    void Init(int index);
    void PassCheckpoint(int index);

    std::vector<Ref<Checkpoint>> checkpoints;
    int currentIndex = 0;

protected:
    void Awake() override { Init(currentIndex); }

private:
    void SetCheckpointActive(int index, bool active);
};
