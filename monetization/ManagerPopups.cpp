/*
 * Handles the rate-us click: records it in the player's data, reports it with the last trigger and
 * placement, then tries to open the store page. Without a player record the click is still
 * reported, with session 0, and the page is still tried. Popup requests themselves are declined.
 */
#include "monetization/ManagerPopups.h"

#include "frame/GameHost.h"
#include "frame/ManagerAnalytics.h"
#include "platform/engine.h"
#include "platform/links.h"
#include "platform/log.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
PlayerInfo_DAO* ProfileRecord()
{
    ManagerPlayerData* playerData = ManagerPlayerData::instance();
    return playerData && playerData->profilePlayerInfo ? playerData->profilePlayerInfo->playerPersistentData : nullptr;
}

template <class E>
std::string NameOf(E value)
{
    // A value without a name is reported as its number, so an unnamed 7 becomes "7".
    return std::string(EnumName(value).value_or(std::to_string(static_cast<int>(value))));
}
}  // namespace

// No popup screen exists yet, so nothing opens; the request still uses up a one-off skip.
bool ManagerPopups::ShowPopupIfNeeded(ABTest_popups::Placements)
{
    dontShowNow = false;
    return false;
}

void ManagerPopups::RateUsClick()
{
    PlayerInfo_DAO* record = ProfileRecord();
    // Set before the link is tried, so the click stays recorded even when no page opens.
    if (record) record->SetRateUsclicked(true);
    ManagerAnalytics::FireGenericEvent(ManagerAnalytics::EventType::pop_up_clicked,
                                       {{"pop_up_id", NameOf(ABTest_popups::PopupType::rate_us)},
                                        {"trigger_type", NameOf(lastTriggerType)},
                                        {"placement", NameOf(lastPlacement)},
                                        {"user_session", std::to_string(record ? record->playerSessions() : 0)}});
    OpenStorePage();
}

void ManagerPopups::OpenStorePage()
{
    // The link is checked before the opener is fetched, so a refused link never reaches it.
    if (!IsSafeLinkURL(storePageURL)) {
        engine().log().Error("ManagerPopups: the store page link is not a safe https link; nothing opens");
        return;
    }
    LinkOpener* links = GameHost::links();
    if (!links) return;
    const LinkOpen result = links->OpenURL(storePageURL);
    if (!result.error.empty()) engine().log().Error("ManagerPopups: " + result.error);
}
