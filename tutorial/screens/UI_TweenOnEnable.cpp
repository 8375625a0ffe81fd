/*
 * Looks up the ZavSequence at each enable; without one, nothing plays.
 */
#include "tutorial/screens/UI_TweenOnEnable.h"

#include "platform/game_object.h"
#include "ui/animation/ZavSequence.h"

void UI_TweenOnEnable::OnEnable()
{
    if (ZavSequence* sequence = GetComponent<ZavSequence>()) sequence->PlaySequence();
}
