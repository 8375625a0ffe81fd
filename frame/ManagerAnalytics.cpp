/*
 * Packs the details of game events into string maps and hands them to FireGenericEvent, one Fire
 * method for each kind of event. Numbers and enum values are turned into text first, since the
 * parameters hold strings only.
 */
#include "frame/ManagerAnalytics.h"

#include "playerdata/ManagerCarInfo.h"

void ManagerAnalytics::FireCarUnlocked(CarID carID, CarUnlockedBy_Original unlockType)
{
    ManagerCarInfo* cars = ManagerCarInfo::instance();
    // A value without an enum name is sent as an empty string.
    const auto unlockName = EnumName(unlockType);
    // The car goes out in three forms: the converted id, the name and the unconverted number. The
    // name is empty when there is no ManagerCarInfo; the conversion is static and needs no
    // instance.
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
    // The view is copied into a string the map owns.
    FireGenericEvent(EventType::iap_shop_access, {{"placement", std::string(placementName)}});
}

const char* ManagerAnalytics::EventName(EventType type)
{
    const auto name = EnumName(type);
    // A type without a name gives an empty string, not null.
    return name ? name->data() : "";
}
