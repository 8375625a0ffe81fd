// The twelve challenge scenes as content: each holds one manager of its kind for its challenge, sector and
// start, a travelling timeline, and a course of its kind's size.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "actionphase/challenges/CrashableInGameManager.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/challenges/TrialInGameManager.h"
#include "actionphase/challenges/ZAV_TrialSpawnSensor.h"
#include "actionphase/challenges/ZAV_WayPointInitSpawn.h"
#include "actionphase/challenges/ZAV_WayPointManager.h"
#include "actionphase/challenges/ZAV_WaypontElement_UI.h"
#include "content/challenges/ChallengeScenes.h"
#include "content/props/PropLibrary.h"
#include "frame/ManagerScenes.h"
#include "platform/physics.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"

TEST(ChallengeScenes, EachSceneHoldsItsKindsManagerATimelineAndACourse)
{
    EngineHarness harness;
    AddPhysics(harness.engine());
    PropLibrary::RegisterTemplates(harness.engine());
    harness->scenes().RegisterScene("Empty", 0, [](Engine&) {});
    RegisterChallengeScenes(harness.engine());
    for (int id = static_cast<int>(ChallengeID::radar_1); id <= static_cast<int>(ChallengeID::trial_4); ++id) {
        const auto challenge = static_cast<ChallengeID>(id);
        const Scenes scene = ManagerScenes::GetChallengeSceneToLoad(challenge);
        SCOPED_TRACE(SceneName(scene));
        harness->scenes().LoadScene("Empty");
        harness->scenes().LoadScene(SceneName(scene), LoadSceneMode::Additive);
        const auto managers = harness->FindObjectsOfType<ChallengeInGameManager>(true);
        ASSERT_EQ(managers.size(), 1u);
        const ChallengeInGameManager& manager = *managers.front();
        EXPECT_EQ(manager.challengeID, challenge);
        EXPECT_NE(manager.mapSector, Scenes::None);
        EXPECT_TRUE(manager.startPoint);
        ASSERT_TRUE(manager.playableDirector);
        EXPECT_GT(manager.playableDirector->duration(), 0.0);
        switch (ManagerChallengeData::GetChallengeType(challenge)) {
        case ChallengeType::radar: {
            const auto* radar = dynamic_cast<const RadarInGameManager*>(&manager);
            ASSERT_NE(radar, nullptr);
            EXPECT_GE(radar->radars.size(), 3u);
            EXPECT_LE(radar->radars.size(), 5u);
            EXPECT_TRUE(radar->finalTrigger);
            break;
        }
        case ChallengeType::trial: {
            const auto* trial = dynamic_cast<const TrialInGameManager*>(&manager);
            ASSERT_NE(trial, nullptr);
            EXPECT_GE(trial->wayPointList.size(), 3u);
            EXPECT_FALSE(harness->FindObjectsOfType<ZAV_WaypointFinal>(true).empty());
            EXPECT_FALSE(harness->FindObjectsOfType<ZAV_TrialSpawnSensor>(true).empty());
            EXPECT_NE(harness->FindObjectOfType<ZAV_WayPointInitSpawn>(), nullptr);
            EXPECT_NE(harness->FindObjectOfType<ZAV_WayPointManager>(), nullptr);
            EXPECT_NE(harness->FindObjectOfType<ZAV_WaypontElement_UI>(), nullptr);
            break;
        }
        default: {
            EXPECT_NE(dynamic_cast<const CrashableInGameManager*>(&manager), nullptr);
            const auto groups = harness->FindObjectsOfType<ZAV_CrashableObject_ConnectedParent>(true);
            EXPECT_GE(groups.size(), 40u);
            for (const ZAV_CrashableObject_ConnectedParent* group : groups) EXPECT_GT(group->transform().childCount(), 0);
            break;
        }
        }
    }
}
