// One gate of the checkpoint ring: a trigger volume that tells its controller when the player's car passes.
#pragma once

#include "platform/component.h"

class CheckpointController;
class Collider;

class Checkpoint : public Component {
public:
    Ref<CheckpointController> controller;
    int order = 0;   // its index among the ring's gates

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
