/*
 * Start reparents the marked elements here and keeps references to them in dynamicElements;
 * without a static parent nothing changes.
 */
#include "ui/widgets/UIDynamicParent.h"

#include "platform/game_object.h"

void UIDynamicParent::Start()
{
    if (!staticParent) return;
    dynamicElements.clear();
    for (UIDynamicElement* element : staticParent->GetComponentsInChildren<UIDynamicElement>(true)) {
        dynamicElements.emplace_back(element);
        element->transform().SetParent(&transform(), true);
    }
}
