// The airport and off-road sectors and the city's furniture as built by content: what other parts rely on is
// there (three planes on closed paths, the loop zone, spawners that find their kinds in the library), and
// driving past props brings them from the pools without missing templates or effects.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>

#include "EngineHarness.h"
#include "SectorRig.h"
#include "platform/audio.h"
#include "platform/resources.h"
#include "content/sectors/WorldLayout.h"
#include "content/city/CityPlan.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "content/Content.h"
#include "content/props/CityProps.h"
#include "content/props/PropLibrary.h"
#include "content/props/PropPlacement.h"
#include "content/sectors/AirportSector.h"
#include "content/sectors/SectorBorders.h"
#include "content/sectors/SectorKit.h"
#include "frame/GameHost.h"
#include "frame/ManagerScenes.h"
#include "frame/templates/DetailsManager.h"
#include "frame/templates/PoolManagerLibrary.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/scene_manager.h"
#include "vehicle/visuals/Car_PropSphereDetection.h"
#include "world/planes/ZAV_PlanePathPoint.h"
#include "world/planes/ZAV_PlanePhysics.h"
#include "world/planes/ZAV_PlanesController.h"
#include "world/planes/ZAV_PlanesSFX.h"
#include "platform/material.h"
#include "platform/renderer.h"
#include "tutorial/missions/HighlighRenderer.h"
#include "world/props/ZAV_CrashableObject_Glass.h"
#include "tutorial/missions/TriggerHighlights.h"
#include "content/cars/DrivableCarTemplates.h"
#include "world/props/AirportTriggerSender.h"
#include "playerdata/ManagerPlayerData.h"
#include "world/props/PoolManager.h"
#include "world/quality/PerformanceManager.h"
#include "world/props/PropElement.h"
#include "world/props/PropSpawner.h"
#include "world/props/PropSpawnerVertexPropPainter.h"
#include "world/props/SimpleLodTrigger.h"
#include "world/props/ZAV_BreakableObjectBehaviour.h"
#include "world/props/VertexPropPainter.h"
#include "vehicle/visuals/TrafficBlobShadow.h"
#include "world/props/ZAV_CrashableObject_ParkedCar.h"
#include "world/props/ZAV_CrashableObject_MultipleParts.h"
#include "world/streaming/LoadAdditiveSceneTrigger.h"

TEST(Sectors, TheAirportHasThreePlanesOnClosedPathsAndALoopZone)
{
    SectorRig rig;
    rig.game->scenes().LoadScene("LA_02_SceneAIRPORT");
    rig.game.frames(2);
    const auto controllers = rig.game->FindObjectsOfType<ZAV_PlanesController>();
    ASSERT_EQ(controllers.size(), 1u);
    ASSERT_EQ(controllers[0]->planesAI.size(), 3u);
    for (const auto& plane : controllers[0]->planesAI) {
        ASSERT_GE(plane->Path.size(), 4u);
        EXPECT_TRUE(plane->Path.back()->TeleportToNextPoint) << "each lap ends back at its stand";
    }
    EXPECT_NE(controllers[0]->currentPlaneAI.get(), nullptr) << "one plane runs from the first frame";
    EXPECT_GE(rig.game->FindObjectsOfType<AirportTriggerSender>().size(), 2u);
    rig.game.seconds(20.0);
    EXPECT_FALSE(rig.game->log().Contains("VFX is missing"));
}

// Every plane is heard: the running one plays the engine sound of its manoeuvre, louder and higher as it speeds
// up, and the gear's thump when it comes down on the tarmac.
TEST(Sectors, TheRunningPlanePlaysTheEngineSoundOfItsManoeuvre)
{
    SectorRig rig;
    AddAudio(rig.game.engine(), MakeNullAudioBackend());
    for (const char* name : {"plane_engine_idle", "plane_engine_moving", "plane_engine_takeoff", "plane_engine_landing",
                             "plane_touchdown"}) {
        Resources::Of(rig.game.engine()).Register(
            name, std::const_pointer_cast<AudioClip>(AudioClip::FromSamples(name, std::vector<float>(800, 0.1f), 1, 8000)));
    }
    rig.game->scenes().LoadScene("LA_02_SceneAIRPORT");
    rig.game.frames(2);
    const ZAV_PlanesController& controller = *rig.game->FindObjectsOfType<ZAV_PlanesController>().at(0);
    for (const auto& plane : controller.planesAI) {
        ASSERT_NE(plane->planeSFX.get(), nullptr) << plane->gameObject().name();
        ASSERT_EQ(plane->planeSFX->SoundData.size(), 4u);
        for (const Plane_SoundData& data : plane->planeSFX->SoundData) EXPECT_NE(data.clip, nullptr);
        EXPECT_NE(plane->planeSFX->wheelsTouchingGround.clip, nullptr);
    }
    rig.game.seconds(30.0);
    const ZAV_PlanePhysics& running = *controller.currentPlaneAI;
    const ZAV_PlanesSFX& sound = *running.planeSFX;
    ASSERT_NE(sound.currentPlaneSound, nullptr);
    const AudioSource& engine = *sound.EngineAudioSource.at(0);
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_EQ(engine.clip(), sound.currentPlaneSound->clip);
    EXPECT_NE(sound.currentPlaneSound->manoeuvre, planeManoeuvre::idle) << "taxiing by now";
    EXPECT_GT(engine.pitch(), sound.currentPlaneSound->minPitch) << "moving: above the resting pitch";
}

// Past the city border the avenue is the airport's: asphalt under both lanes all the way to the wall that
// closes its straight, 1 km from the city spawn.
TEST(Sectors, TheAirportCarriesTheAvenueAsAsphaltToTheWallAtTheEndOfItsStraight)
{
    SectorRig rig;
    rig.game->scenes().LoadScene("LA_02_SceneAIRPORT");
    rig.game.frames(2);
    PhysicsWorld& physics = *PhysicsWorld::Of(rig.game.engine());
    const std::uint32_t ground = LayerBit(SectorKit::kGroundLayer);
    for (float x = WorldLayout::kAirport.minX + 1.0f; x < AirportSector::kAvenueEndX; x += 25.0f) {
        for (const float z : {-0.5f * WorldLayout::kRoadHalfWidth, 0.5f * WorldLayout::kRoadHalfWidth}) {
            RaycastHit hit;
            ASSERT_TRUE(physics.Raycast({x, 2.0f, z}, Vector3::down(), hit, 5.0f, ground)) << x << "," << z;
            ASSERT_TRUE(hit.collider->sharedMaterial()) << x << "," << z;
            EXPECT_EQ(hit.collider->sharedMaterial()->name, "Asphalt") << x << "," << z;
        }
    }
    const Vector3 lane = WorldLayout::kCitySpawnPosition + Vector3(0.0f, 1.0f, 0.0f);
    RaycastHit wall;
    ASSERT_TRUE(physics.Raycast({WorldLayout::kAirport.minX + 1.0f, lane.y, lane.z}, Vector3::right(), wall, 1000.0f,
                                LayerBit(SectorKit::kObstacleLayer)));
    EXPECT_NEAR(wall.point.x, WorldLayout::kCitySpawnPosition.x + WorldLayout::kStraightLength, 0.01f);
}

// Every spawner's kind is in the library, and a car's detection sphere driving down the avenue pulls props
// without an empty template or a missing effect.
TEST(Sectors, EverySpawnersKindIsInTheLibraryAndDrivingPastPullsProps)
{
    SectorRig rig;
    Engine& engine = rig.game.engine();
    rig.game->scenes().LoadScene("LV_02Game");
    SectorBorders::Build(engine);
    CityProps::Build(engine);
    rig.game.frames(2);
    const PoolManagerLibrary* library = PoolManager::GetPrefabLibrary();
    ASSERT_NE(library, nullptr);
    for (PropSpawner* spawner : engine.FindObjectsOfType<PropSpawner>(true)) {
        const bool listed = std::any_of(library->objects.begin(), library->objects.end(),
                                        [&](const PoolManagerLibraryItem& item) { return item.propID == spawner->propType; });
        ASSERT_TRUE(listed) << EnumName(spawner->propType).value_or("?");
    }
    EXPECT_GT(engine.FindObjectsOfType<PropSpawner>().size(), 1500u);

    GameObject& car = engine.CreateGameObject("Car");
    car.transform().SetPosition({-400.0f, 0.5f, WorldLayout::kMainAvenueZ - 1.75f});
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    GameObject& sphere = engine.CreateGameObject("PropSphereDetection", car.transform());
    SphereCollider& trigger = sphere.AddComponent<SphereCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(40.0f);
    sphere.AddComponent<Car_PropSphereDetection>();
    body.SetVelocity({30.0f, 0.0f, 0.0f});
    rig.game.seconds(3.0);
    int near = 0;
    for (PropSpawner* spawner : engine.FindObjectsOfType<PropSpawner>()) near += spawner->propObject ? 1 : 0;
    EXPECT_GT(near, 10) << "props stand around the car";
    EXPECT_FALSE(rig.game->log().Contains("Estamos intentando instanciar"));
    EXPECT_FALSE(rig.game->log().Contains("VFX is missing"));
}

TEST(Sectors, TheOffroadSectorBuildsAndEveryBorderHasATriggerEachSide)
{
    SectorRig rig;
    rig.game->scenes().LoadScene("LA_02_SceneOFFROAD");
    rig.game.frames(2);
    EXPECT_GT(rig.game->FindObjectsOfType<PropSpawner>().size(), 100u);
    SectorBorders::Build(rig.game.engine());
    rig.game.frames(1);
    EXPECT_EQ(rig.game->FindObjectsOfType<LoadAdditiveSceneTrigger>().size(), 6u);
}

// A box stack from the library is a multi-part crashable: a loose body per box, each pose saved when it is
// made, so the stack can be put back whole.
TEST(Sectors, ABoxStackFromTheLibraryIsPutBackWhole)
{
    SectorRig rig;
    PropLibrary::RegisterTemplates(rig.game.engine());
    for (const PropType type : {PropType::FTUE_Boxes_01, PropType::FTUE_Boxes_02}) {
        GameObject* stack = rig.game->Instantiate(PropLibrary::TemplateName(type));
        ASSERT_NE(stack, nullptr);
        auto* prop = stack->GetComponent<ZAV_CrashableObject_MultipleParts>();
        ASSERT_NE(prop, nullptr);
        ASSERT_EQ(prop->SubParts.size(), 3u);
        ASSERT_EQ(prop->partsOriginalPosition.size(), 3u);
        rig.game.frames(1);
        const Vector3 saved = prop->partsOriginalPosition[2];
        prop->SubParts[2]->transform().SetParent(nullptr, true);
        prop->SubParts[2]->transform().SetPosition({30.0f, 0.0f, 30.0f});
        prop->DespawnPropElement();
        EXPECT_EQ(prop->SubParts[2]->transform().parent(), &stack->transform());
        EXPECT_TRUE(prop->SubParts[2]->transform().localPosition().Equals(saved));
    }
}

// A parked car from the library stands on switched-off wheel colliders and casts a blob shadow; its release
// switches the wheels on, and putting it back switches them off again.
TEST(Sectors, AParkedCarFromTheLibraryRollsOnItsWheelsOnlyOnceReleased)
{
    SectorRig rig;
    PropLibrary::RegisterTemplates(rig.game.engine());
    GameObject* car = rig.game->Instantiate(PropLibrary::TemplateName(PropType::ParkedCar_01));
    ASSERT_NE(car, nullptr);
    auto* parked = car->GetComponent<ZAV_CrashableObject_ParkedCar>();
    ASSERT_NE(parked, nullptr);
    ASSERT_EQ(parked->wheels.size(), 4u);
    EXPECT_TRUE(parked->blobShadow);
    const auto enabledWheels = [parked] {
        return std::count_if(parked->wheels.begin(), parked->wheels.end(),
                             [](const auto& wheel) { return wheel.colliderWheel->enabled(); });
    };
    EXPECT_EQ(enabledWheels(), 0);
    parked->SetPhysicWheels(true);
    EXPECT_EQ(enabledWheels(), 4);
    parked->DespawnPropElement();
    EXPECT_EQ(enabledWheels(), 0);
}

// Flat drawn ground covers the spot, at the height of the sectors' ground.
static bool SectorsGroundDrawnAt(Engine& engine, float x, float z)
{
    for (const MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->enabled() || !renderer->gameObject().activeInHierarchy()) continue;
        const Bounds box = renderer->bounds();
        if (box.size().y > 0.5f || box.max().y > 0.05f || box.min().y < -0.5f) continue;
        if (x >= box.min().x && x <= box.max().x && z >= box.min().z && z <= box.max().z) return true;
    }
    return false;
}

// Each sector's far silhouette stands in the driving scene while another sector is loaded, on a ground of its
// own, so the world goes on past a border; silhouette and ground hide while their own sector is there.
TEST(Sectors, EachSectorsSilhouetteHidesWhileThatSectorIsLoaded)
{
    SectorRig rig;
    SectorBorders::Build(rig.game.engine());
    rig.game.frames(1);
    struct Silhouette { const char* name; Zone zone; };
    const Silhouette silhouettes[] = {{"CitySilhouette", Zone::City}, {"AirportSilhouette", Zone::Airport},
                                      {"OffroadSilhouette", Zone::Forest}};
    std::vector<GameObject*> objects;
    for (const Silhouette& s : silhouettes) {
        objects.push_back(rig.game->Find(s.name));
        ASSERT_NE(objects.back(), nullptr) << s.name;
    }
    for (const Zone loaded : {Zone::City, Zone::Airport, Zone::Forest}) {
        ManagerScenes::OnZoneLoaded.Raise(loaded);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            EXPECT_EQ(objects[i]->activeSelf(), silhouettes[i].zone != loaded) << silhouettes[i].name;
        }
        struct Spot { Zone zone; float x, z; };
        const Spot spots[] = {{Zone::City, 480.0f, 0.0f},     {Zone::City, -300.0f, 300.0f},
                              {Zone::Airport, 520.0f, 0.0f},  {Zone::Airport, 1650.0f, -450.0f},
                              {Zone::Forest, 0.0f, 520.0f},   {Zone::Forest, 1600.0f, 1600.0f}};
        for (const Spot& spot : spots) {
            if (spot.zone == loaded) continue;
            EXPECT_TRUE(SectorsGroundDrawnAt(rig.game.engine(), spot.x, spot.z))
                << "no ground at (" << spot.x << ", " << spot.z << ") while zone " << static_cast<int>(loaded) << " is loaded";
        }
    }
}

// A parked car's spawner brings a parked-car crashable whose body wears the shade the spawner picked (in its
// vertex colours, under a white material), and a plant's crown is painted a shade of its green on activation.
TEST(Sectors, ParkedCarsWearTheirSpawnersShadeAndPlantsArePainted)
{
    SectorRig rig;
    Engine& engine = rig.game.engine();
    rig.game->scenes().LoadScene("LV_02Game");
    PropLibrary::BuildPools(engine);
    PropSpawner& spawner = PropPlacement::Spawner(engine, PropType::ParkedCar_03, {0.0f, 0.0f, 0.0f}, 0.0f);
    auto* painter = dynamic_cast<PropSpawnerVertexPropPainter*>(&spawner);
    ASSERT_NE(painter, nullptr);
    const std::vector<Color> shades = PropLibrary::ParkedCarShades(PropType::ParkedCar_03);
    ASSERT_EQ(painter->PropColors, shades);
    GameObject& car = engine.CreateGameObject("Car");
    car.transform().SetPosition({5.0f, 0.5f, 0.0f});
    car.AddComponent<Rigidbody>().SetUseGravity(false);
    GameObject& sphere = engine.CreateGameObject("PropSphereDetection", car.transform());
    SphereCollider& trigger = sphere.AddComponent<SphereCollider>();
    trigger.SetIsTrigger(true);
    trigger.SetRadius(40.0f);
    sphere.AddComponent<Car_PropSphereDetection>();
    rig.game.seconds(1.0);

    ASSERT_TRUE(spawner.propObject);
    EXPECT_NE(spawner.propObject->GetComponent<ZAV_CrashableObject_ParkedCar>(), nullptr);
    auto* body = spawner.propObject->GetComponent<VertexPropPainter>();
    ASSERT_NE(body, nullptr);
    ASSERT_EQ(body->meshesToPaint.size(), 1u);
    const auto& colours = body->meshesToPaint[0]->GetComponent<MeshFilter>()->mesh()->colors();
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.front(), painter->selectedColor);
    EXPECT_NE(std::find(shades.begin(), shades.end(), painter->selectedColor), shades.end());

    GameObject* tree = engine.Instantiate(PropLibrary::TemplateName(PropType::City_Tree1));
    ASSERT_NE(tree, nullptr);
    rig.game.frames(1);
    auto* crown = tree->GetComponent<VertexPropPainter>();
    ASSERT_NE(crown, nullptr);
    ASSERT_EQ(crown->meshesToPaint.size(), 1u);
    EXPECT_FALSE(crown->meshesToPaint[0]->GetComponent<MeshFilter>()->mesh()->colors32().empty());
}

// The car crossing the park's hedge row bursts the hedge it meets, and the hedge grows back once it has left.
TEST(Sectors, AParkHedgeBurstsAsTheCarDrivesThroughAndGrowsBackBehindIt)
{
    SectorRig rig;
    Engine& engine = rig.game.engine();
    rig.game->scenes().LoadScene("LV_02Game");
    CityProps::Build(engine);
    rig.game.frames(2);
    const WorldLayout::Area& park = CityPlan::Instance().block(CityPlan::kParkColumn, CityPlan::kParkRow).kerb;
    ZAV_BreakableObjectBehaviour* met = nullptr;
    for (ZAV_BreakableObjectBehaviour* hedge : engine.FindObjectsOfType<ZAV_BreakableObjectBehaviour>()) {
        const Vector3 at = hedge->transform().position();
        if (at.z < park.minZ + 5.0f && (!met || at.x < met->transform().position().x)) met = hedge;
    }
    ASSERT_NE(met, nullptr);
    const Vector3 hedgeAt = met->transform().position();

    GameObject& car = engine.CreateGameObject("Car");
    car.transform().SetPosition({hedgeAt.x, hedgeAt.y + 0.8f, hedgeAt.z - 4.0f});
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    car.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 4.0f});
    car.AddComponent<PlayerTrigger>();
    body.SetVelocity({0.0f, 0.0f, 10.0f});
    rig.game.seconds(0.4);
    EXPECT_TRUE(met->Exploded);
    EXPECT_FALSE(met->body->activeSelf());
    rig.game.seconds(1.0);
    EXPECT_TRUE(met->body->activeSelf()) << "grown back once the car has left";
}

// The bridge's rails show their posts only while the player's car is on or near the bridge.
TEST(Sectors, TheBridgeRailsShowTheirDetailWhileTheCarIsOnTheBridge)
{
    SectorRig rig;
    rig.game->scenes().LoadScene("LA_02_SceneOFFROAD");
    rig.game.frames(2);
    const auto swaps = rig.game->FindObjectsOfType<SimpleLodTrigger>();
    ASSERT_EQ(swaps.size(), 1u);
    const SimpleLodTrigger& rails = *swaps[0];
    ASSERT_TRUE(rails.lod_inside && rails.lod_outside);
    EXPECT_FALSE(rails.lod_inside->enabled());
    EXPECT_TRUE(rails.lod_outside->enabled());

    GameObject& car = rig.game->CreateGameObject("Car");
    car.SetLayer(LoadAdditiveSceneTrigger::kPlayerLayer);
    car.transform().SetPosition(rails.transform().position() + Vector3(0.0f, 3.0f, 0.0f));
    car.AddComponent<Rigidbody>().SetIsKinematic(true);
    car.AddComponent<BoxCollider>().SetSize({1.8f, 1.2f, 4.0f});
    car.AddComponent<PlayerTrigger>();
    rig.game.frames(2);
    EXPECT_TRUE(rails.lod_inside->enabled());
    EXPECT_FALSE(rails.lod_outside->enabled());
    car.transform().SetPosition(rails.transform().position() + Vector3(0.0f, 3.0f, 200.0f));
    rig.game.frames(2);
    EXPECT_FALSE(rails.lod_inside->enabled());
    EXPECT_TRUE(rails.lod_outside->enabled());
}

// Each pane of the glass mission's site is ringed by an amber frame only while the player's car is near it.
TEST(Sectors, TheGlassSitesPanesLightTheirFrameWhileThePlayersCarIsNear)
{
    SectorRig rig;
    rig.game->scenes().LoadScene("LA_02_SceneAIRPORT");
    rig.game.frames(2);
    const auto zones = rig.game->FindObjectsOfType<ZUNO::FTUE::TriggerHighlights>();
    ASSERT_EQ(zones.size(), 6u) << "one per marked pane";
    ZUNO::FTUE::TriggerHighlights& zone = *zones.front();
    ASSERT_EQ(zone.highlights.size(), 1u);
    GameObject& frame = *zone.highlights.front();
    EXPECT_FALSE(frame.activeSelf());
    // The frame rides on the pane's glass, which draws after it, and goes when the glass breaks.
    ASSERT_NE(frame.GetComponent<ZUNO::FTUE::HighlighRenderer>(), nullptr);
    GameObject& glass = frame.transform().parent()->gameObject();
    const auto* pane = glass.GetComponentInParent<ZAV_CrashableObject_Glass>();
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->disableWhenHitted.size(), 1u);
    EXPECT_EQ(pane->disableWhenHitted.front().get(), &glass);
    EXPECT_EQ(frame.transform().localPosition(), Vector3::zero());
    EXPECT_EQ(glass.GetComponent<Renderer>()->sharedMaterial()->renderQueue(),
              frame.GetComponent<Renderer>()->sharedMaterial()->renderQueue() + 1);

    GameObject& car = rig.game->CreateGameObject("CarTrigger");
    car.SetLayer(DrivableCars::kPlayerLayer);
    Collider& trigger = car.AddComponent<BoxCollider>();
    ComponentHooks::TriggerEnter(zone, trigger);
    EXPECT_FALSE(frame.activeSelf()) << "a collider without the player's marker";
    car.AddComponent<PlayerTrigger>();
    ComponentHooks::TriggerEnter(zone, trigger);
    EXPECT_TRUE(frame.activeSelf());
    ComponentHooks::TriggerExit(zone, trigger);
    EXPECT_FALSE(frame.activeSelf());
}

// The detail manager comes with the driving scene and goes with it: the next scene has none until a drive brings
// a new one.
TEST(Sectors, TheDrivingSceneBringsItsOwnDetailManagerAndTakesItAlong)
{
    SectorRig rig;
    rig.game->scenes().RegisterScene("AfterTheDrive", 90, [](Engine&) {});
    rig.game->scenes().LoadScene("LV_02Game");
    rig.game.frames(1);
    const DetailsManager* details = DetailsManager::instance();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->gameObject().scene().name, "LV_02Game");
    rig.game->scenes().LoadScene("AfterTheDrive");
    rig.game.frames(1);
    EXPECT_EQ(DetailsManager::instance(), nullptr);
}
