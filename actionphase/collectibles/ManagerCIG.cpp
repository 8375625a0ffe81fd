#include "actionphase/collectibles/ManagerCIG.h"

#include "actionphase/collectibles/CIGPopUpPickCoin.h"
#include "playerdata/ManagerPlayerData.h"

void ManagerCIG::ShowScreen(int ammount, std::function<void(int)> animationCompleted, bool showProgressText,
                            PlayerInfo::CurrencyInputSource inputSource)
{
    ManagerPlayerData* data = ManagerPlayerData::instance();
    if (data && data->profilePlayerInfo) data->profilePlayerInfo->AddCurrency(ammount, inputSource);
    lastShownAmount = ammount;
    lastShowedProgressText = showProgressText;
    if (popUpScreen) {
        popUpScreen->Show(ammount, std::move(animationCompleted), showProgressText);
        return;
    }
    if (animationCompleted) animationCompleted(ammount);
}
