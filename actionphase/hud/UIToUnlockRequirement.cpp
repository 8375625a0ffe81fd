/*
 * Fills a requirement row from the player's driven distance and the car's unlock distance. Init
 * stores the car and draws the row; while enabled, the row listens to the static localisation
 * event and draws itself again. Types other than distance leave the label and check box as they
 * are.
 */
#include "actionphase/hud/UIToUnlockRequirement.h"

#include <algorithm>
#include <cstdio>

#include "frame/Conversor.h"
#include "frame/LocalizationManager.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "playerdata/CarConfig.h"
#include "playerdata/CarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"

void UIToUnlockRequirement::Init(CarInfo* car, RequirementType type)
{
    carInfo = car;
    requirement = type;
    if (type == RequirementType::distance) UpdateUIByDistance();
}

void UIToUnlockRequirement::OnEnable() { LocalizationManager::OnLocalized.Add(this, &UIToUnlockRequirement::OnLocalized); }

// The event is static and outlives this row, so the handler has to be removed here.
void UIToUnlockRequirement::OnDisable() { LocalizationManager::OnLocalized.Remove(this, &UIToUnlockRequirement::OnLocalized); }

void UIToUnlockRequirement::OnLocalized()
{
    if (requirement == RequirementType::distance) UpdateUIByDistance();
}

std::string UIToUnlockRequirement::DistanceLeftText(float left, const std::string& unit, const std::string& distanceLeft)
{
    char number[32];
    // The size limit cuts an extremely long number short instead of writing past the buffer.
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(left));
    return std::string(number) + " " + unit + " " + distanceLeft;
}

void UIToUnlockRequirement::UpdateUIByDistance()
{
    const ManagerPlayerData* players = ManagerPlayerData::instance();
    const float driven = players && players->profilePlayerInfo ? players->profilePlayerInfo->GetPlayerDistanceDrivenFormatted() : 0.0f;
    // Without a car or its price the goal is 0, so the row shows nothing left and a passed box.
    const float goal = carInfo && carInfo->carPrice ? static_cast<float>(carInfo->carPrice->GetDistanceToUnlock()) : 0.0f;
    // With a goal of 50, 37.5 driven leaves 12.5, while 60 driven is held at 0 instead of going
    // negative.
    const float left = std::max(0.0f, goal - driven);
    const LocalizationManager* localization = LocalizationManager::instance();
    const std::string distanceLeft = localization ? localization->GetLocalizedText(kDistanceLeftKey) : kDistanceLeftKey;
    if (lbRequirement) lbRequirement->SetText(DistanceLeftText(left, DAREdovu::Utils::Conversor::GetDistanceUnitBySystem(), distanceLeft));
    // The exact comparison works because max returns the literal 0 once the goal is reached.
    if (spCheckbox) spCheckbox->SetSprite(left == 0.0f ? spCheckboxPass : spCheckboxUnpass);
    // Lets a direct call, made without Init, still refresh on a language change.
    requirement = RequirementType::distance;
}
