// The twelve challenge scenes as content: each holds one manager of its kind for its challenge, sector and
// start, a travelling timeline, and a course of its kind's size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "EngineHarness.h"
#include "actionphase/challenges/CrashableInGameManager.h"
#include "actionphase/challenges/ManagerChallengeData.h"
#include "actionphase/challenges/RadarInGameManager.h"
#include "actionphase/challenges/TrialInGameManager.h"
#include "actionphase/challenges/ZAV_TrialSpawnSensor.h"
#include "actionphase/challenges/ZAV_WayPointInitSpawn.h"
#include "actionphase/challenges/ZAV_WayPointManager.h"
#include "actionphase/challenges/ZAV_WaypontElement_UI.h"
#include "content/challenges/ChallengeEntryPoints.h"
#include "content/challenges/ChallengeScenes.h"
#include "content/tutorial/TutorialMissionsContent.h"
#include "tutorial/missions/MissionEntryPointTrigger.h"
#include "content/props/PropLibrary.h"
#include "frame/GameHost.h"
#include "frame/ManagerScenes.h"
#include "actionphase/challenges/ChallengeEntryPointTrigger.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/virtual_camera.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"
#include "world/quality/CameraSettings.h"
#include "world/quality/PerformanceManager.h"
#include "world/quality/PerformanceTable.h"
#include "world/quality/Profile.h"
#include "world/quality/VirtualCameraSettingsInstance.h"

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

// The travelling's shots see as far as the graphics profile lets the cameras see, and follow a profile change.
TEST(ChallengeScenes, TheTravellingShotsTakeTheProfilesFarClipDistance)
{
    EngineHarness harness;
    GameHostScope scope(GameHostParts{&harness.engine()});
    AddPhysics(harness.engine());
    PropLibrary::RegisterTemplates(harness.engine());
    PerformanceManager& performance = harness.Spawn<PerformanceManager>();
    harness->DontDestroyOnLoad(performance.gameObject());
    performance.performanceTable = std::make_shared<PerformanceTable>();
    for (const float far : {400.0f, 800.0f}) {
        auto camera = std::make_shared<CameraSettings>();
        camera->FarClipDistance = far;
        auto profile = std::make_shared<Profile>();
        profile->modules = {camera};
        performance.performanceTable->profiles.push_back(profile);
    }
    harness->scenes().RegisterScene("Empty", 0, [](Engine&) {});
    RegisterChallengeScenes(harness.engine());
    harness->scenes().LoadScene("Empty");
    harness->scenes().LoadScene(SceneName(ManagerScenes::GetChallengeSceneToLoad(ChallengeID::trial_1)), LoadSceneMode::Additive);
    const auto shots = harness->FindObjectsOfType<VirtualCameraSettingsInstance>(true);
    ASSERT_GE(shots.size(), 2u);
    performance._SetProfile(0);
    shots.front()->transform().parent()->gameObject().SetActive(true);   // as the challenge's start plays it
    for (const VirtualCameraSettingsInstance* shot : shots) {
        EXPECT_FLOAT_EQ(shot->GetComponent<VirtualCamera>()->lens.farClipPlane, 400.0f);
    }
    performance._SetProfile(1);
    harness.frames(static_cast<int>(PerformanceManager::OnPerformanceProfileChanged.Snapshot().size()) + 2);
    for (const VirtualCameraSettingsInstance* shot : shots) {
        EXPECT_FLOAT_EQ(shot->GetComponent<VirtualCamera>()->lens.farClipPlane, 800.0f);
    }
}

// An entry point's billboard stands, for the challenges and the tutorial missions: every drawn part of it rests
// on the ground or on another part under it (the plate and its badges on a post), whichever badge its state shows
// and however far the billboard has grown or shrunk with the car's distance.
TEST(ChallengeScenes, AnEntryPointsBillboardStandsOnItsPostAtEveryScale)
{
    struct Case {
        const char* billboard;
        void (*registration)(Engine&);
    };
    const Case cases[] = {
        {ChallengeEntryPointTrigger::kBillboardResource, ChallengeEntryPoints::Register},
        {MissionEntryPointTrigger::kVisualCanvasResource, TutorialMissionsContent::Register},
    };
    constexpr float kTouch = 0.05f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.billboard);
        EngineHarness harness;
        c.registration(harness.engine());
        ASSERT_NE(harness->Instantiate(c.billboard), nullptr);
        harness.frames(1);
        for (const float scale : {0.6f, 1.0f, 1.6f}) {
            SCOPED_TRACE(scale);
            for (const char* scaled : {"CanvasContent", "MimicRef"}) {
                if (GameObject* node = harness->Find(scaled)) node->transform().SetLocalScale(Vector3::one() * scale);
            }
            std::vector<Bounds> parts;
            for (const MeshRenderer* renderer : harness->FindObjectsOfType<MeshRenderer>(true)) parts.push_back(renderer->bounds());
            ASSERT_GE(parts.size(), 4u);
            std::vector<bool> standing(parts.size(), false);
            for (bool grew = true; grew;) {
                grew = false;
                for (std::size_t i = 0; i < parts.size(); ++i) {
                    if (standing[i]) continue;
                    bool held = parts[i].min().y <= kTouch;
                    for (std::size_t j = 0; j < parts.size() && !held; ++j) {
                        if (!standing[j] || i == j) continue;
                        Bounds below = parts[j];
                        below.Expand(2.0f * kTouch);
                        held = below.Intersects(parts[i]);
                    }
                    if (held) standing[i] = grew = true;
                }
            }
            for (std::size_t i = 0; i < parts.size(); ++i)
                EXPECT_TRUE(standing[i]) << "a part from " << parts[i].min().y << " m to " << parts[i].max().y << " m hangs in the air";
        }
    }
}

// An entry point lies on its road: its floor ring is drawn there, the billboard's post stands beside the road, clear
// of the barrier along the avenue, and its plate high up keeps off the lanes, at every heading a road runs. A
// challenge's entry lies in the right-hand lane of its course's start, a tutorial mission's on its road's centre
// line.
TEST(ChallengeScenes, AnEntryPointsBillboardStandsBesideTheRoadAndItsRingOnIt)
{
    using namespace ChallengeCourses;
    struct Case {
        const char* billboard;
        void (*registration)(Engine&);
        CoursePoint at;
        float fromCentreLine;   // the entry's offset to the right of its road's centre line
    };
    const float lane = 0.5f * WorldLayout::kLaneWidth;
    constexpr float kCarHeight = 4.0f;
    const Case cases[] = {
        // East along the avenue into the airport, west along it, north and south on the grid's streets.
        {ChallengeEntryPointTrigger::kBillboardResource, ChallengeEntryPoints::Register, RadarCourses()[1].start, lane},
        {ChallengeEntryPointTrigger::kBillboardResource, ChallengeEntryPoints::Register, TrialCourses()[0].start, lane},
        {ChallengeEntryPointTrigger::kBillboardResource, ChallengeEntryPoints::Register, RadarCourses()[2].start, lane},
        {ChallengeEntryPointTrigger::kBillboardResource, ChallengeEntryPoints::Register, TrialCourses()[2].start, lane},
        {MissionEntryPointTrigger::kVisualCanvasResource, TutorialMissionsContent::Register,
         {{WorldLayout::kCity.maxX + 120.0f, 0.0f, WorldLayout::kMainAvenueZ}, 90.0f}, 0.0f},
        {MissionEntryPointTrigger::kVisualCanvasResource, TutorialMissionsContent::Register,
         {{WorldLayout::kCityOffroadBorder.x, 0.0f, WorldLayout::kCity.maxZ + 60.0f}, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.billboard) + " heading " + std::to_string(c.at.heading));
        EngineHarness harness;
        c.registration(harness.engine());
        // Placed as the entry points place it: under the entry, at its pose.
        GameObject& entry = harness->CreateGameObject("Entry");
        entry.transform().SetPositionAndRotation(c.at.position, c.at.rotation());
        InstantiateParams params;
        params.parent = &entry.transform();
        ASSERT_NE(harness->Instantiate(c.billboard, params), nullptr);
        harness.frames(1);
        const Vector3 along = c.at.rotation() * Vector3::forward();
        const Vector3 right{along.z, 0.0f, -along.x};
        const float centreLine = Vector3::Dot(c.at.position, right) - c.fromCentreLine;
        int standing = 0;
        for (const MeshRenderer* renderer : harness->FindObjectsOfType<MeshRenderer>()) {
            const Bounds box = renderer->bounds();
            const float side = Vector3::Dot(box.center, right) - centreLine;
            if (box.max().y < 0.1f) continue;   // a floor ring
            ++standing;
            const float reach = 0.5f * std::fabs(Vector3::Dot(box.size(), right));
            // Low down clear of the barrier along the road, high up at least off the lanes.
            const float clear = WorldLayout::kRoadHalfWidth + (box.min().y < kCarHeight ? 1.8f : 0.0f);
            EXPECT_GT(std::fabs(side) - reach, clear)
                << renderer->gameObject().name() << " stands over the road, " << side << " m from its centre line";
        }
        EXPECT_GE(standing, 3);
    }
}
