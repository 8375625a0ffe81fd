// The twelve challenge scenes as content: each holds one manager of its kind for its challenge, sector and
// start, a travelling timeline, and a course of its kind's size.
#include <gtest/gtest.h>

#include <cmath>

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

// A challenge's entry point lies in its lane: the floor ring is drawn there, and the billboard's post and plate
// stand beside the road at every heading a course starts on, never over the lanes in the car's way.
TEST(ChallengeScenes, AnEntryPointsBillboardStandsBesideTheRoadAndItsRingInTheLane)
{
    using namespace ChallengeCourses;
    // East along the avenue into the airport, west along it, north and south on the grid's streets.
    const CoursePoint cases[] = {RadarCourses()[1].start, TrialCourses()[0].start, RadarCourses()[2].start,
                                 TrialCourses()[2].start};
    for (const CoursePoint& at : cases) {
        SCOPED_TRACE(at.heading);
        EngineHarness harness;
        ChallengeEntryPoints::Register(harness.engine());
        InstantiateParams params;
        params.position = at.position;
        params.rotation = at.rotation();
        ASSERT_NE(harness->Instantiate(ChallengeEntryPointTrigger::kBillboardResource, params), nullptr);
        harness.frames(1);
        // The road's centre line through the entry, along its heading.
        const Vector3 along = at.rotation() * Vector3::forward();
        const Vector3 across{along.z, 0.0f, -along.x};
        const float centreLine = Vector3::Dot(at.position, across) - 0.5f * WorldLayout::kLaneWidth;
        int parts = 0;
        for (const MeshRenderer* renderer : harness->FindObjectsOfType<MeshRenderer>()) {
            const Bounds box = renderer->bounds();
            const float side = Vector3::Dot(box.center, across) - centreLine;
            ++parts;
            if (renderer->gameObject().name() == "FloorMarker") {
                EXPECT_NEAR(side, 0.5f * WorldLayout::kLaneWidth, 0.01f) << "the ring is not in the lane";
                continue;
            }
            const float reach = 0.5f * std::fabs(Vector3::Dot(box.size(), across));
            EXPECT_GT(std::fabs(side) - reach, WorldLayout::kRoadHalfWidth)
                << renderer->gameObject().name() << " stands over the road, " << side << " m from its centre line";
        }
        EXPECT_GE(parts, 3);
    }
}
