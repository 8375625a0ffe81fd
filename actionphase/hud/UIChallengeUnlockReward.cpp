/*
 * Looks up the car named by a challenge requirement, then refills the popup's picture and
 * requirement list for it.
 */
#include "actionphase/hud/UIChallengeUnlockReward.h"

#include "frontend/garage/UIGarageRequirements.h"
#include "platform/ui_graphics.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/Requirement.h"
#include "ui/widgets/CarMiniature.h"

void UIChallengeUnlockReward::SetupChallengeUnlock(const Requirement& requirement)
{
    if (requirement.requirementType != RequirementType::challenge) return;
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    const CarInfo* car = cars ? cars->GetCarInfoByCarID(requirement.carID) : nullptr;
    if (!car) return;
    // The picture does not depend on the list: it is set even when no requirements widget is
    // wired.
    if (RawImage* icon = spCarIconRaw.get()) icon->SetTexture(CarMiniature::PictureOf(*car));
    UIGarageRequirements* rows = requirements.get();
    if (!rows) return;
    ManagerPlayerData* players = ManagerPlayerData::instance();
    // Rows are cleared first so that a second setup does not add to the previous one.
    rows->ClearRequirementList();
    rows->AddRequirement(requirement, *car, players ? &players->GetDefaultPlayerInfo() : nullptr);
    rows->UpdateUnlockStatus();
}
