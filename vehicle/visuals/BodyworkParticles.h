// The body-colour debris of the driven car's hits: a particle system whose start colour is the car's paint.
#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/object.h"
#include "platform/particles.h"

class BodyworkParticles : public Component {
public:
    Ref<ParticleSystem> particles;   // taken from this object when not set

    void Init(Color color);

protected:
    void Awake() override;
};
