/*
 * Hooks the click at start; each click looks up the current mission, ends it through Deactivate
 * and then, if the button sits under a pause screen, goes back to the drive.
 */
#include "tutorial/missions/LeaveMissionButton.h"

#include "actionphase/driving/UIPause.h"
#include "platform/ui_widgets.h"
#include "tutorial/missions/TutorialMissionsSceneController.h"

void LeaveMissionButton::Start()
{
    if (Button* button = GetComponent<Button>()) button->onClick.Add(this, &LeaveMissionButton::TaskOnClick);
}

void LeaveMissionButton::TaskOnClick()
{
    TutorialMissionsSceneController* controller = TutorialMissionsSceneController::instance();
    ZUNO::FTUE::Mission* mission = controller ? controller->GetCurrentMission() : nullptr;
    if (!mission) return;
    mission->Deactivate();
    if (UIPause* pause = GetComponentInParent<UIPause>()) pause->GoToGame();
}
