/*
 * Gives each direct child that holds a bar one delay shared by its three channels; children
 * without a bar take up no slot.
 */
#include "ui/navigation/AdsIntroAnimBar_parent.h"

#include "platform/game_object.h"

void AdsIntroAnimBar_parent::Awake()
{
    const Transform& own = transform();
    for (int i = 0; i < own.childCount(); ++i) {
        AdsIntroAnimBar* bar = own.GetChild(i)->gameObject().GetComponent<AdsIntroAnimBar>();
        if (!bar) continue;
        bar->timeToStartMove = acumulativeTime;
        bar->timeToStartWidth = acumulativeTime;
        bar->timeToStartColor = acumulativeTime;
        bar->scaleTime = scaleTime;
        // Starting from 0 with 0.01 between bars, the first three bars get 0, 0.01 and 0.02.
        acumulativeTime += timeBetweenBars;
    }
}
