/*
 * Init repeats the lookup made in Awake, so the colour is applied even if Init is called before
 * Awake has run.
 */
#include "vehicle/visuals/BodyworkParticles.h"

#include "platform/game_object.h"

void BodyworkParticles::Awake()
{
    if (!particles) particles = GetComponent<ParticleSystem>();
}

void BodyworkParticles::Init(Color color)
{
    if (!particles) particles = GetComponent<ParticleSystem>();
    if (ParticleSystem* system = particles.get()) system->main.startColor = color;
}
