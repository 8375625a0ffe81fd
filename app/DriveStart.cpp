/*
 * Checks after each frame's updates and acts once, setting the mode before it asks for the scene.
 */
#include "DriveStart.h"

#include <string>

#include "frame/ManagerScenes.h"
#include "frontend/menu/MainMenuLogic.h"

DriveStart::DriveStart(Engine& engine, GameMode drive) : owner(engine), mode(drive) {}

void DriveStart::OnAfterUpdate()
{
    if (hasStarted) return;
    const MainMenuLogic* menu = MainMenuLogic::instance();
    ManagerScenes* scenes = ManagerScenes::instance();
    // Returning with hasStarted still false makes the next frame try again.
    if (!menu || !menu->running || !scenes) return;
    hasStarted = true;
    owner.log().Info("Drive: " + std::string(EnumName(mode).value_or("?")), "App");
    scenes->currentGameMode = mode;
    scenes->LoadActionPhase();
}
