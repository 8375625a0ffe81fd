/*
 * The first enable that finds the component only stores it; later enables play it.
 */
#include "tutorial/screens/PlayParticleOnEnable.h"

#include "platform/game_object.h"

void PlayParticleOnEnable::OnEnable()
{
    if (ps) {
        ps->Play();
        return;
    }
    if (ParticleSystem* found = GetComponent<ParticleSystem>()) ps = *found;
}
