// The content-budget tool's settings; nothing reads them at run time.
#pragma once

#include "platform/color.h"

struct BudgetToolConfig {
    Color budgetPassedColor;
    Color budgetFailedColor;
    bool applyChangesTexture = false;
};
