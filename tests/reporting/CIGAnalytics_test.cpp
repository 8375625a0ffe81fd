// The collectible reporter: a pickup becomes one "cig_collected" with its four texts while the reporter is on.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "actionphase/collectibles/ItemCIG.h"
#include "frame/analytics/ManagerAnalytics.h"
#include "reporting/analytics/CIGAnalytics.h"

TEST(CIGAnalytics, APickupIsReportedWithItsPlacementPositionDifficultyAndValueOnlyWhileOn)
{
    ResetRunWideState();
    CIGAnalytics reporter;
    reporter.Initialize();
    reporter.OnEnable();
    reporter.OnEnable();   // the hub switching it on again must not report twice
    ItemCIG::Analytics_cig_collected.Raise(42, Vector3{12.345f, 0.5f, -3.0f}, PlacementDifficulty::HARD, 10);
    ASSERT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
    const ManagerAnalytics::QueuedEvent& event = ManagerAnalytics::queuedEvents.front();
    EXPECT_EQ(event.type, ManagerAnalytics::EventType::cig_collected);
    const ManagerAnalytics::EventParameters expected = {{"cig_placement_id", "42"},
                                                        {"cig_position", "(12.35, 0.50, -3.00)"},
                                                        {"cig_difficulty", "HARD"},
                                                        {"cig_value", "10"}};
    EXPECT_EQ(event.parameters, expected);
    reporter.OnDisable();
    ItemCIG::Analytics_cig_collected.Raise(43, Vector3{}, PlacementDifficulty::EASY, 10);
    EXPECT_EQ(ManagerAnalytics::queuedEvents.size(), 1u);
}
