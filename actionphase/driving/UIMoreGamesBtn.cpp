/*
 * Checks the configured link and passes it to the host's link opener. A refused link or an absent
 * opener gives false; otherwise the opener's result decides, and its error text, if there is one,
 * is logged.
 */
#include "actionphase/driving/UIMoreGamesBtn.h"

#include "frame/GameHost.h"
#include "platform/engine.h"
#include "platform/links.h"
#include "platform/log.h"

bool UIMoreGamesBtn::OnTap()
{
    if (!IsSafeLinkURL(storeSearchURL)) {
        engine().log().Error("UIMoreGamesBtn: the store search link is not a safe https link; nothing opens");
        return false;
    }
    LinkOpener* links = GameHost::links();
    if (!links) return false;
    const LinkOpen result = links->OpenURL(storeSearchURL);
    if (!result.error.empty()) engine().log().Error("UIMoreGamesBtn: " + result.error);
    return result.opened;
}
