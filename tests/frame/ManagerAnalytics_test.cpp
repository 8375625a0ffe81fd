// The hub's named entries queue their events under the event's name with the parameter keys of the analytics
// vocabulary; every event number has its name.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "frame/analytics/ManagerAnalytics.h"

TEST(ManagerAnalytics, NamedEntriesQueueTheirEventWithItsParameters)
{
    using Type = ManagerAnalytics::EventType;
    ResetRunWideState();
    ManagerAnalytics::FireEndsChallenge(ChallengeID::radar_1, 42, 0, "leave");
    ManagerAnalytics::FireGarageAccess("action_phase_toast");
    ManagerAnalytics::FireOpenStore("top_bar_garage");
    ManagerAnalytics::FireStartChallenge(ChallengeID::trial_2);
    ManagerAnalytics::FireZoneChanged("Airport");
    const std::vector<ManagerAnalytics::QueuedEvent> expected{
        {Type::challenge_ends,
         {{"challenge_id", std::to_string(static_cast<int>(ChallengeID::radar_1))},
          {"challenge_score", "42"},
          {"challenge_progress", "0"},
          {"challenge_result", "leave"}}},
        {Type::garage_access, {{"garage_id", "action_phase_toast"}}},
        {Type::iap_shop_access, {{"placement", "top_bar_garage"}}},
        {Type::challenge_start, {{"challenge_id", std::to_string(static_cast<int>(ChallengeID::trial_2))}}},
        {Type::zone_changed, {{"zone_to", "Airport"}}},
    };
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(ManagerAnalytics::queuedEvents[i].type, expected[i].type);
        EXPECT_EQ(ManagerAnalytics::queuedEvents[i].parameters, expected[i].parameters);
    }

    EXPECT_STREQ(ManagerAnalytics::EventName(Type::start_app), "start_app");
    EXPECT_STREQ(ManagerAnalytics::EventName(Type::challenge_ends), "challenge_ends");
    EXPECT_STREQ(ManagerAnalytics::EventName(Type::netplayer_whats_new_access), "netplayer_whats_new_access");
    EXPECT_EQ(static_cast<int>(Type::netplayer_whats_new_access), 67);
    for (int number = 0; number <= 67; ++number) EXPECT_STRNE(ManagerAnalytics::EventName(static_cast<Type>(number)), "");
}
