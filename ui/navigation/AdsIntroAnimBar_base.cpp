/*
 * Copies its delays and time scale into the bar beside it; the delays take effect at the bar's
 * next ConfigureToStart, which StartAnim calls.
 */
#include "ui/navigation/AdsIntroAnimBar_base.h"

#include "platform/game_object.h"

void AdsIntroAnimBar_base::Awake()
{
    baseBar = GetComponent<AdsIntroAnimBar>();
    if (!baseBar) return;
    baseBar->timeToStartMove = timeToSTartMoveBase;
    baseBar->timeToStartColor = timeToStartColorBase;
    baseBar->timeToStartWidth = timeToStartWidth;
    baseBar->scaleTime = scaleTime;
}
