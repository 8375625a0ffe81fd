#include "actionphase/hud/UIActionPhaseLogic.h"

#include "actionphase/hud/UIHUD.h"
#include "platform/engine.h"
#include "ui/navigation/UINavigationManager.h"

void UIActionPhaseLogic::Initialize()
{
    if (isInitialized) return;
    InstantiateParams params;
    params.parent = &transform();
    _uiRoot = engine().Instantiate(kActionPhaseUIResource, params);
    if (UINavigationManager* navigation = UINavigationManager::instance()) {
        _uiHUD = navigation->GetScreen<UIHUD>();
        navigation->ShowScreen<UIHUD>();
    }
    StartRoutine(UserInputBreath());
    isInitialized = true;
}

Canvas* UIActionPhaseLogic::uiCanvas() const
{
    const GameObject* root = _uiRoot.get();
    return root ? root->GetComponentInChildren<Canvas>(true) : nullptr;
}

UIHUD* UIActionPhaseLogic::uiHud()
{
    if (!_uiHUD) {
        if (UINavigationManager* navigation = UINavigationManager::instance()) _uiHUD = navigation->GetScreen<UIHUD>();
    }
    return _uiHUD.get();
}

Canvas* UIActionPhaseLogic::uiHUDCanvas() const
{
    const UIHUD* hud = _uiHUD.get();
    return hud ? hud->canvas.get() : nullptr;
}

Transform* UIActionPhaseLogic::uiHUDTransform() const
{
    UIHUD* hud = _uiHUD.get();
    return hud ? &hud->transform() : nullptr;
}

// Taps made while the driving scene comes up are dropped. The interface's navigation manager switches user
// input on when it starts, on the first frame after it was made; the breath begins after that, or the manager
// would end it before it had begun.
Routine UIActionPhaseLogic::UserInputBreath()
{
    co_await NextFrame{};
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(false);
    co_await WaitForSeconds{kUserInputBreathSeconds};
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ToggleUserInput(true);
}
