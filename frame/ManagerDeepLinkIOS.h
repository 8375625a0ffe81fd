// The link the game was opened with, at launch or while it runs. Once the post-consent services are up, the
// promotional popups are held back for that moment and the screen the launch link names is opened: the only
// one known is "tle-traffic", the game-mode selection. A link that arrives later is only remembered. The
// component lives for the whole run; a second one destroys its own object.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/run_wide_state.h"

class DeepLinks;

class ManagerDeepLinkIOS : public Component {
public:
    static constexpr const char* kNoLink = "[none]";
    static constexpr const char* kGameModesScreen = "tle-traffic";

    static ManagerDeepLinkIOS* instance() { return current.get(); }

    // The part after the first "//" up to the next "?"; none when the link has no "//".
    static bool ScreenOf(const std::string& link, std::string& screen);

    void OnDeepLinkActivated(std::string link);

    std::string deeplinkURL;
    std::string screen;

    // The platform's links, set by the app; none: no launch link and no link while running.
    static inline DeepLinks* platform = nullptr;

    static void ResetForNewRun() { current = nullptr; }
    TORVANE_RUN_WIDE_STATE(ManagerDeepLinkIOS);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPostCoppaServicesInitialized();
    Routine OpenGameModes();

    static inline Ref<ManagerDeepLinkIOS> current;
};
