#include "frame/ReloadGame.h"

#include "frame/InitializationController.h"
#include "frame/Scenes.h"
#include "platform/tween.h"

void ReloadGame::Start()
{
    engine().time().SetTimeScale(1.0f);
    StartRoutine(Restart());
}

Routine ReloadGame::Restart()
{
    co_await NextFrame{};
    if (InitializationController* controller = InitializationController::instance()) {
        controller->RestartInitialization();
        engine().Destroy(controller->gameObject());
    }
    Tweens(engine()).KillAll();
    co_await WaitForSecondsRealtime{kReloadDelaySeconds};
    engine().scenes().LoadScene(SceneName(Scenes::LV_00Start), LoadSceneMode::Single);
}
