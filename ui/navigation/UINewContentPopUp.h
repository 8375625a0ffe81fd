// The what's-new popup; its button leads to the game-mode screen and the multiplayer entry popup.
#pragma once

#include <string>

#include "platform/game_object.h"
#include "platform/ui_text.h"
#include "ui/navigation/NavPopUp.h"

class UINewContentPopUp : public NavPopUp {
public:
    // The pages of the menu and online-play work, looked up by type name.
    static constexpr const char* kGameModeScreen = "UIGameMode";
    static constexpr const char* kMultiplayerPopUp = "UIMultiplayerAccess";

    // Closes this popup, shows the game-mode screen and opens the multiplayer entry popup (queued until that
    // screen change completes), then reports the access.
    void GoMultiAccess();
    void SendWhatsNewAccess();

    Ref<GameObject> btnClose;
    Ref<Text> txtContent;
    std::string key_txtContent;
};
