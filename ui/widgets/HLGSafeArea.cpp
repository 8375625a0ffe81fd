/*
 * Sets the row's left padding to the safe area's left edge, fraction dropped.
 */
#include "ui/widgets/HLGSafeArea.h"

#include <cmath>

#include "platform/engine.h"
#include "ui/widgets/DeviceScreen.h"

void HLGSafeArea::Awake()
{
    if (!layoutGroup) return;
    layoutGroup->padding.left = std::trunc(DeviceScreen(engine()).safeArea().x);
}
