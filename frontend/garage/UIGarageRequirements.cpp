#include "frontend/garage/UIGarageRequirements.h"

#include "playerdata/CarInfo.h"
#include "playerdata/Requirement.h"

void UIGarageRequirements::ClearRequirementList()
{
    rows.clear();
}

void UIGarageRequirements::AddRequirement(const Requirement& requirement, const CarInfo& car, const PlayerInfo*)
{
    rows.push_back(Row{requirement.requirementType, requirement.valueToFinish, &car, false});
}

void UIGarageRequirements::UpdateUnlockStatus()
{
    for (Row& row : rows) row.unlocked = row.car && (row.car->IsOwned() || row.car->IsReadyToClaim());
}
