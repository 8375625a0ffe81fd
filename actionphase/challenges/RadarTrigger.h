// One speed trap of a radar course: a trigger volume that reads the entering car's speed, flashes the screen
// and plays its sound. The objects of its toggle group show while it is the trap to pass next.
#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/event.h"

class Collider;
class GameplayFX_AudioEvent;

class RadarTrigger : public Component {
public:
    void ToggleRadar(bool state);

    int playerLayer = 13;
    std::vector<Ref<GameObject>> toggleGroup;
    Event<RadarTrigger*, float> RadarTriggered;
    Ref<GameplayFX_AudioEvent> audioFX;

protected:
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};
