/*
 * Switches an object already present in the scene on or off, once at start and again whenever the
 * driver's wish for details changes.
 */
#include "world/props/DetailsEnabler.h"

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/game_object.h"

void DetailsEnabler::OnEnable()
{
    // Removed before being added so that repeated enabling leaves just one subscription.
    ActionPhaseLogic::ShouldLoadDetailsChanged.Remove(this, &DetailsEnabler::CheckDetails);
    ActionPhaseLogic::ShouldLoadDetailsChanged.Add(this, &DetailsEnabler::CheckDetails);
}

void DetailsEnabler::OnDisable()
{
    ActionPhaseLogic::ShouldLoadDetailsChanged.Remove(this, &DetailsEnabler::CheckDetails);
}

void DetailsEnabler::Start()
{
    CheckDetails();
}

void DetailsEnabler::CheckDetails()
{
    const ActionPhaseLogic* driver = ActionPhaseLogic::instance();
    // With no driver the condition is false and the object is hidden.
    if (GameObject* shown = details.get()) shown->SetActive(driver && driver->ShouldLoadDetails());
}
