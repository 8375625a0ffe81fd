// The collectible coins' manager, as far as the coin video-reward offer reaches it: paying an amount of soft
// currency with its source and showing the pick-up popup. The coins, their multiplier draw and the popup's look
// come with the collectibles; until then the popup is the answer alone: `animationCompleted` hears the amount.
#pragma once

#include <functional>

#include "frame/Singleton.h"
#include "playerdata/PlayerInfo.h"

class ManagerCIG : public ZUNO::SceneSingleton<ManagerCIG> {
public:
    // Adds `ammount` soft currency to the player from `inputSource`, then shows the pick-up popup.
    void ShowScreen(int ammount, std::function<void(int)> animationCompleted, bool showProgressText,
                    PlayerInfo::CurrencyInputSource inputSource);

    int lastShownAmount = 0;
    bool lastShowedProgressText = false;
};
