// The level-of-detail spheres sized and placed ahead of the camera by the graphics profile in force.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "actionphase/photo/PhotoModeCamLogic.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "world/quality/LodDetectors.h"
#include "world/quality/PerformanceManager.h"

TEST(LodDetectors, TheProfileSizesTheSpheresAndPlacesThemAheadOfTheCamera)
{
    GameHarness game;
    auto& performance = game.Spawn<PerformanceManager>();
    GameObject& rig = game->CreateGameObject("LodDetectors");
    rig.SetActive(false);
    auto& detectors = rig.AddComponent<LodDetectors>();
    SphereCollider* spheres[4];
    for (SphereCollider*& sphere : spheres) {
        sphere = &game->CreateGameObject("Sphere", rig.transform()).AddComponent<SphereCollider>();
        sphere->SetIsTrigger(true);
    }
    detectors.low_Collider = spheres[0];
    detectors.lod1_Collider = spheres[1];
    detectors.lod0_Collider = spheres[2];
    detectors.visibilityTrigger = spheres[3];
    using P = LodDetectors::PerfomanceProfiles;
    detectors.perfomanceConfig = {{P::Low, 60.0f, 30.0f, 15.0f}, {P::Ultra, 120.0f, 90.0f, 45.0f}};
    performance.actualProfileIndex = 3;
    rig.SetActive(true);
    game.frames(1);

    struct Case { int sphere; float radius; float ahead; };
    for (const Case c : {Case{0, 120.0f, 114.0f}, Case{1, 90.0f, 85.5f}, Case{2, 45.0f, 45.0f}, Case{3, 40.0f, 50.0f}}) {
        EXPECT_FLOAT_EQ(spheres[c.sphere]->radius(), c.radius) << c.sphere;
        EXPECT_FLOAT_EQ(spheres[c.sphere]->center().z, c.ahead) << c.sphere;
    }
    performance.actualProfileIndex = 2;   // no row: the spheres keep their sizes
    detectors.UpdateProfiles();
    EXPECT_FLOAT_EQ(spheres[0]->radius(), 120.0f);
    performance.actualProfileIndex = 0;
    detectors.UpdateProfiles();
    EXPECT_FLOAT_EQ(spheres[0]->radius(), 60.0f);
}

// The rig leaves its car on its first frame; when that car is destroyed the rig goes too, so a new car's
// spheres are the only ones props count.
TEST(LodDetectors, TheRigGoesWithItsCar)
{
    GameHarness game;
    GameObject& car = game->CreateGameObject("Car");
    car.AddComponent<CarStatus_ActionPhase>();
    GameObject& rig = game->CreateGameObject("LodDetectors", car.transform());
    rig.AddComponent<LodDetectors>();
    game.frames(2);
    EXPECT_EQ(rig.transform().parent(), nullptr);
    const Ref<GameObject> held = &rig;
    game->Destroy(car);
    game.frames(2);
    EXPECT_FALSE(held);
}

// Photo mode takes the spheres to its camera, so props around the orbiting view show their detail, and
// closing hands them back to the gameplay camera they hung under.
TEST(LodDetectors, TheSpheresFollowThePhotoCameraAndComeBack)
{
    GameHarness game;
    GameObject& gameplay = game->CreateGameObject("GameplayCamera");
    GameObject& rig = game->CreateGameObject("LodDetectors", gameplay.transform());
    auto& detectors = rig.AddComponent<LodDetectors>();
    game.frames(1);
    GameObject& photoRig = game->CreateGameObject("PhotoMode");
    photoRig.SetActive(false);
    auto& photo = photoRig.AddComponent<PhotoModeCamLogic>();
    photo.cam = &game->CreateGameObject("PhotoCamera").AddComponent<Camera>();
    rig.transform().SetParent(&gameplay.transform(), false);

    PhotoModeCamLogic::Opened.Raise(&photo);
    EXPECT_EQ(rig.transform().parent(), &photo.cam->transform());
    EXPECT_EQ(detectors.lastParent.get(), &gameplay);
    PhotoModeCamLogic::Closed.Raise(&photo);
    EXPECT_EQ(rig.transform().parent(), &gameplay.transform());
    EXPECT_EQ(rig.transform().localPosition(), Vector3{});
}
