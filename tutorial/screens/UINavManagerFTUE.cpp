/*
 * Filters what reaches the base navigation manager. Update polls the key and either goes back or
 * raises OnBackFtue, while Back and _ShowPopUp check their own condition before passing on. The
 * cooldown limits only the polled key, so a direct call to Back depends on enableBack alone.
 */
#include "tutorial/screens/UINavManagerFTUE.h"

#include <algorithm>

#include "frontend/menu/UIStarterPackPopUp.h"
#include "platform/engine.h"
#include "platform/type_name.h"

namespace ZUNO::FTUE {

namespace {
// The daily-reward popup, by the type name its class registers under.
constexpr const char* kDailyRewardPopUp = "UIDailyReward";
}  // namespace

UINavManagerFTUE::UINavManagerFTUE() : popUpsNotAllowed{::TypeName<UIStarterPackPopUp>(), kDailyRewardPopUp} {}

void UINavManagerFTUE::Back()
{
    if (enableBack) UINavigationManager::Back();
}

void UINavManagerFTUE::SetEnableBack(bool enable)
{
    enableBack = enable;
    cooldown = kCooldownSeconds;
}

void UINavManagerFTUE::_ShowPopUp(NavPopUp* popUp)
{
    // A null popup skips the type test and goes to the base manager.
    if (popUp && std::ranges::find(popUpsNotAllowed, TypeNameOf(*popUp)) != popUpsNotAllowed.end()) return;
    UINavigationManager::_ShowPopUp(popUp);
}

void UINavManagerFTUE::Update()
{
    const bool escape = BackKeyWentDown();
    if (enableBack && cooldown <= 0.0f && escape) {
        if (AnyActivePopUp()) {
            Back();
        } else {
            OnBackFtue.Raise();
        }
        cooldown = kCooldownSeconds;
    }
    if (cooldown > 0.0f) cooldown -= engine().time().deltaTime();
}

}  // namespace ZUNO::FTUE
