/*
 * Switches off its whole game object in Start if flagged.
 */
#include "actionphase/collectibles/DeactivateWhenCIG.h"

#include "platform/game_object.h"

void DeactivateWhenCIG::Start()
{
    if (CIG_activated) gameObject().SetActive(false);
}
