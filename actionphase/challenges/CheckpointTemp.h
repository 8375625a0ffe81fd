// Carries the checkpoint ring's position across scene loads.
#pragma once

#include "platform/component.h"

class CheckpointTemp : public Component {
public:
    void Init(int index)
    {
        engine().DontDestroyOnLoad(gameObject());
        checkpointIndex = index;
    }

    int checkpointIndex = 0;
};
