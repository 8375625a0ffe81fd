#include "tutorial/screens/PlayParticleOnEnable.h"

void PlayParticleOnEnable::OnEnable()
{
    if (ps) {
        ps->Play();
        return;
    }
    if (ParticleSystem* found = GetComponent<ParticleSystem>()) ps = *found;
}
