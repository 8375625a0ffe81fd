#include "frame/analytics/ManagerAnalytics.h"

#include <algorithm>

#include "frame/GameHost.h"
#include "frame/ManagerScenes.h"
#include "frame/RemoteConfig.h"
#include "monetization/ManagerPopups.h"
#include "platform/analytics.h"
#include "playerdata/ManagerCarInfo.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"

namespace {
template <class E>
std::string NameOf(E value)
{
    const auto name = EnumName(value);
    return name ? std::string(*name) : std::to_string(static_cast<int>(value));
}

int PlayerSessions()
{
    PlayerInfo_DAO* record = ManagerPlayerData::ProfileRecord();
    return record ? record->playerSessions() : 0;
}
}  // namespace

void ManagerAnalytics::ResetForNewRun()
{
    queuedEvents.clear();
    dataCollectSended = false;
}

void ManagerAnalytics::FireCarUnlocked(CarID carID, CarUnlockedBy_Original unlockType)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    const auto unlockName = EnumName(unlockType);
    FireGenericEvent(EventType::car_ready_to_unlock,
                     {{"car_id", ManagerCarInfo::CarId_RMK_to_Original_Enum(carID)},
                      {"car_id_name", cars ? cars->GetCarNameByCarID(carID) : std::string()},
                      {"car_id_noconversion", std::to_string(static_cast<int>(carID))},
                      {"unlock_type", unlockName ? std::string(*unlockName) : std::string()}});
}

void ManagerAnalytics::FireEndsChallenge(ChallengeID challengeID, int challengeScore, int challengeProgress,
                                         const std::string& result)
{
    FireGenericEvent(EventType::challenge_ends, {{"challenge_id", std::to_string(static_cast<int>(challengeID))},
                                                 {"challenge_score", std::to_string(challengeScore)},
                                                 {"challenge_progress", std::to_string(challengeProgress)},
                                                 {"challenge_result", result}});
}

void ManagerAnalytics::FireStartChallenge(ChallengeID challengeID)
{
    FireGenericEvent(EventType::challenge_start, {{"challenge_id", std::to_string(static_cast<int>(challengeID))}});
}

void ManagerAnalytics::FireZoneChanged(const std::string& zoneTo)
{
    FireGenericEvent(EventType::zone_changed, {{"zone_to", zoneTo}});
}

void ManagerAnalytics::FireGarageAccess(const std::string& access)
{
    FireGenericEvent(EventType::garage_access, {{"garage_id", access}});
}

void ManagerAnalytics::FireOpenStore(std::string_view placementName)
{
    FireGenericEvent(EventType::iap_shop_access, {{"placement", std::string(placementName)}});
}

void ManagerAnalytics::FireStartGame(bool physicalGarage, int garageID)
{
    ManagerScenes* scenes = ManagerScenes::instance();
    const GameMode mode = scenes ? scenes->currentGameMode : GameMode::None;
    FireGenericEvent(EventType::start_game,
                     {{"garage_id", std::to_string(physicalGarage ? garageID : 0)}, {"game_mode", NameOf(mode)}});
}

void ManagerAnalytics::FireCustomizationEnter(CarID carID, std::string_view placement)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    FireGenericEvent(EventType::enter_customization,
                     {{"car_id", ManagerCarInfo::CarId_RMK_to_Original_Enum(carID)},
                      {"car_id_noconversion", std::to_string(static_cast<int>(carID))},
                      {"car_id_name", cars ? cars->GetCarNameByCarID(carID) : std::string()},
                      {"placement", std::string(placement)}});
}

void ManagerAnalytics::FireMenuScrollClicked(std::string_view type)
{
    FireGenericEvent(EventType::menu_scroll_clicked, {{"type", std::string(type)}});
}

void ManagerAnalytics::FirePopUpClicked(const std::string& popupId)
{
    ManagerPopups* popups = ManagerPopups::instance();
    FireGenericEvent(EventType::pop_up_clicked,
                     {{"pop_up_id", popupId},
                      {"trigger_type", popups ? NameOf(popups->lastTriggerType) : std::string("none")},
                      {"placement", popups ? NameOf(popups->lastPlacement) : std::string("none")},
                      {"user_session", std::to_string(PlayerSessions())}});
}

void ManagerAnalytics::FireStartAppDataCollect()
{
    if (dataCollectSended) return;
    dataCollectSended = true;
    FireGenericEvent(EventType::start_app_data_collect, {});
}

bool ManagerAnalytics::IsEssentialEvent(EventType type)
{
    RemoteConfig* config = RemoteConfig::instance();
    if (!config || !config->inGameData) return false;
    const std::vector<std::string>& essentials = config->inGameData->remoteParams.essential_Events;
    return std::find(essentials.begin(), essentials.end(), EventName(type)) != essentials.end();
}

void ManagerAnalytics::SendQueuedEvents()
{
    const AnalyticsServices services = GameHost::analytics();
    if (!services.app && !services.product) return;
    std::vector<QueuedEvent> events = std::exchange(queuedEvents, {});
    for (const QueuedEvent& event : events) {
        if (services.product && IsEssentialEvent(event.type)) services.product->LogEvent(EventName(event.type), event.parameters);
        if (services.app) services.app->LogEvent(EventName(event.type), event.parameters);
    }
}

const char* ManagerAnalytics::EventName(EventType type)
{
    const auto name = EnumName(type);
    return name ? name->data() : "";
}
