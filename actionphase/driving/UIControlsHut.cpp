/*
 * Applies a tapped control type to the listed options and then to the player record; without a
 * record it does nothing.
 */
#include "actionphase/driving/UIControlsHut.h"

#include "actionphase/driving/UIControl.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo_DAO.h"

void UIControlsHut::SelectControl(ControlType control)
{
    const ManagerPlayerData* playerData = ManagerPlayerData::instance();
    PlayerInfo_DAO* record = playerData ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
    if (!record) return;
    // The comparison and the fades need the old value, so they come before SetControlType. With
    // Default_buttons saved, tapping Buttons still counts as a change and is written.
    if (control != record->controlType()) {
        for (const Ref<UIControl>& option : controls) {
            if (UIControl* present = option.get()) present->FadeImage(present->control == control);
        }
    }
    record->SetControlType(control);
}
