// One checkpoint of a trial course: a trigger volume whose parent object shows while it is the checkpoint to
// pass next. Passing it moves the run on and becomes the place a car that leaves the course is put back to.
#pragma once

#include "platform/component.h"

class Collider;
class GameplayFX_AudioEvent;

class ZAV_WaypointElement : public Component {
public:
    void ToggleWaypoint(bool state);

    Ref<GameObject> targetPosition;   // the pose a car is put back to; its own object when not set
    int playerLayer = 13;
    Ref<GameplayFX_AudioEvent> audio_fx;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
