// The pause screen's "more games" button: a tap opens the app store's search page for the publisher's games in
// the system browser. The link is a setting (`storeSearchURL`, with the game's default); only a safe https link
// is opened, anything else is refused with an error line and nothing opens.
#pragma once

#include <string>

#include "platform/component.h"

class UIMoreGamesBtn : public Component {
public:
    static inline std::string defaultStoreSearchURL = "https://store.torvane.game/search?publisher=Torvane";

    // True when the link went to the opener.
    bool OnTap();

    std::string storeSearchURL = defaultStoreSearchURL;
};
