/*
 * Loads the overlay scene at start and, on the way back, asks for the garage before destroying its
 * own object tree.
 */
#include "multiplayer/ui/UI_MultiPlayerBackButton.h"

#include "frame/ManagerScenes.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/scene_manager.h"

void UI_MultiPlayerBackButton::Start()
{
    engine().scenes().LoadScene(kLoadingScene, LoadSceneMode::Additive);
}

void UI_MultiPlayerBackButton::BackToMainMenu()
{
    if (ManagerScenes* scenes = ManagerScenes::instance()) scenes->LoadSingleScene(Scenes::LA_01_GarageMenu_01, false);
    // A button without a parent destroys just its own object.
    Transform* parent = transform().parent();
    engine().Destroy(parent ? parent->gameObject() : gameObject());
}
