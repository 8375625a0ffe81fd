// The records of the content-budget tool: limits per kind of mesh. Nothing reads them at run time.
#pragma once

#include <string>

#include "platform/color.h"

enum class BudgetType { Building = 0, Building_LOD = 1, Prop = 2, Prop_LOD = 3 };

struct Budget {
    BudgetType budget = BudgetType::Building;
    Color color;
    std::string meshPrefix;
    int verts = 0;
    int uvAmount = 0;
    std::string matPrefix;
    std::string shaderPrefix;
    int layer = 0;   // layer mask
    bool isStatic = false;
};
