// Plays the particle effect on its own object each time the object becomes active again. The effect is looked
// up at the first activation, which itself plays nothing.
#pragma once

#include "platform/component.h"
#include "platform/particles.h"

class PlayParticleOnEnable : public Component {
public:
    Ref<ParticleSystem> ps;

protected:
    void OnEnable() override;
};
