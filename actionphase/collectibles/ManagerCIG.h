// The collectible coins' manager, as far as the coin video-reward offer reaches it: paying an amount of soft
// currency with its source and showing the pick-up popup, which hands `animationCompleted` the amount when its
// celebration ends. Without a popup in the scene the completion hears the amount at once. The coins and their
// multiplier draw come with the collectibles, which also keep the found and total counts the popup shows.
#pragma once

#include <functional>

#include "frame/Singleton.h"
#include "platform/object.h"
#include "playerdata/PlayerInfo.h"

class CIGPopUpPickCoin;

class ManagerCIG : public ZUNO::SceneSingleton<ManagerCIG> {
public:
    // Adds `ammount` soft currency to the player from `inputSource`, then shows the pick-up popup.
    void ShowScreen(int ammount, std::function<void(int)> animationCompleted, bool showProgressText,
                    PlayerInfo::CurrencyInputSource inputSource);

    Ref<CIGPopUpPickCoin> popUpScreen;   // registers itself when created
    int collectedCount = 0;              // coins of the placement version found
    int placementCount = 0;              // coins of the placement version in all
    int lastShownAmount = 0;
    bool lastShowedProgressText = false;
};
