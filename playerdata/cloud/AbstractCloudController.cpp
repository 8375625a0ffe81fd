/*
 * Settles the saved game's name and holds back the after-save action while the application is
 * paused. InvokeActionAfterSave then only sets a flag, which Update turns into the call after the
 * resume.
 */
#include "playerdata/cloud/AbstractCloudController.h"

#include "platform/engine.h"
#include "playerdata/cloud/CloudManager.h"

void AbstractCloudController::Init(CloudManager& manager)
{
    cloudManager = manager;
    savedFileName = savedGameName.empty() ? engine().settings().applicationIdentifier + kSavedGameSuffix : savedGameName;
}

void AbstractCloudController::InvokeActionAfterSave()
{
    if (paused) {
        pendingActionAfterSave = true;
        return;
    }
    if (actionAfterSave) actionAfterSave();
}

void AbstractCloudController::Update()
{
    if (paused || !pendingActionAfterSave) return;
    // Cleared before the call, so that a request made by the action itself is not lost.
    pendingActionAfterSave = false;
    if (actionAfterSave) actionAfterSave();
}

void AbstractCloudController::OnApplicationPause(bool pause)
{
    if (!_hasStarted) return;
    paused = pause;
}
