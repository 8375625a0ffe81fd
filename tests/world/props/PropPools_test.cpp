// Prop pools and the spawners that use them: templates that arrive late, stack order of reuse, pre-pooling,
// and the spawner's near and far states driven by the detection sphere.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/templates/PoolManagerLibrary.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/physics_collider.h"
#include "world/props/PoolManager.h"
#include "world/props/PrePoolObjects.h"
#include "world/props/PropElement.h"
#include "world/props/PropParkingPositionLogic.h"
#include "world/props/PropSpanwerTrigger.h"
#include "world/props/PropSpawner.h"
#include "world/props/PropSpawnerVertexPropPainter.h"
#include "world/props/VertexPropPainter.h"
#include "world/props/ZAV_MOVE_BOX.h"
#include "platform/physics.h"
#include "platform/physics_rigidbody.h"
#include "platform/mesh_builder.h"
#include "platform/mesh_renderer.h"
#include "platform/mesh.h"

namespace {
constexpr const char* kPack = "props_city";

// A scene with a pool manager whose library serves StreetLamp from a pack that is not loaded yet and
// Traffic_Sign from a built-in template.
struct PoolScene {
    PoolScene()
    {
        library = std::make_shared<PoolManagerLibrary>();
        library->objects = {
            {PropType::StreetLamp, "", kPack, "Lamp", "Lamp_HD"},
            {PropType::Traffic_Sign, "TestSign", "", "", ""},
        };
        game->RegisterTemplate("TestSign", [](GameObject& root) {
            root.AddComponent<PropElement>().propType = PropType::Traffic_Sign;
        });
        GameObject& host = game->CreateGameObject("Pools");
        host.SetActive(false);
        manager = &host.AddComponent<PoolManager>();
        manager->prefabLibrary = library;
        host.SetActive(true);
    }

    void DeliverPack()
    {
        auto bundle = std::make_shared<AssetBundle>(kPack);
        bundle->AddObject("Lamp", [](GameObject& root) { root.AddComponent<PropElement>().propType = PropType::StreetLamp; });
        DeliveryLoader::loadedBundles[kPack] = bundle;
        library->OnBundleLoaded(kPack);
    }
    SceneryObjectSpawner& Spawner(const char* name, Vector3 at)
    {
        GameObject& object = game->CreateGameObject(name);
        object.transform().SetPosition(at);
        return object.AddComponent<SceneryObjectSpawner>();
    }
    int Instances(PropType type)
    {
        const auto all = game->FindObjectsOfType<PropElement>(true);
        return static_cast<int>(std::count_if(all.begin(), all.end(), [type](PropElement* e) { return e->propType == type; }));
    }

    GameHarness game;
    std::shared_ptr<PoolManagerLibrary> library;
    PoolManager* manager = nullptr;
};
}  // namespace

// Both pulls wait for the pack; its first delivery serves them in order at their own spawners, and the second
// library answer (each pull asked once) finds nobody waiting and makes no extra prop.
TEST(PropPools, PullsWaitingForATemplateAreAllServedInOrderByTheFirstDelivery)
{
    PoolScene scene;
    SceneryObjectSpawner& first = scene.Spawner("First", {10, 0, 0});
    SceneryObjectSpawner& second = scene.Spawner("Second", {20, 0, 0});
    std::vector<std::string> served;
    for (SceneryObjectSpawner* spawner : {&first, &second}) {
        scene.manager->PullPropElement(PropType::StreetLamp, spawner, [&served, spawner](PropElement* element) {
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->GetSpawner(), spawner);
            EXPECT_FLOAT_EQ(element->transform().position().x, spawner->transform().position().x);
            served.push_back(spawner->name());
        });
    }
    EXPECT_TRUE(served.empty());
    scene.DeliverPack();
    EXPECT_EQ(served, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(scene.Instances(PropType::StreetLamp), 2);
}

// Reuse is last in, first out; the element is posed at the new spawner before the callback sees it, and
// Despawned is heard while the element is still active.
TEST(PropPools, APullAfterPushesReturnsTheLastPushedPosedAtTheNewSpawner)
{
    PoolScene scene;
    SceneryObjectSpawner& here = scene.Spawner("Here", {0, 0, 0});
    SceneryObjectSpawner& there = scene.Spawner("There", {50, 0, 7});
    std::vector<PropElement*> out;
    for (int i = 0; i < 2; ++i) {
        scene.manager->PullPropElement(PropType::Traffic_Sign, &here, [&out](PropElement* e) { out.push_back(e); });
    }
    ASSERT_EQ(out.size(), 2u) << "a built-in template answers within the call";
    bool activeWhenHeard = false;
    out[1]->Despawned.Add(EventKey::Explicit(&out), [&] { activeWhenHeard = out[1]->gameObject().activeSelf(); });
    scene.manager->PushPropElement(PropType::Traffic_Sign, out[0]);
    scene.manager->PushPropElement(PropType::Traffic_Sign, out[1]);
    EXPECT_TRUE(activeWhenHeard);
    EXPECT_FALSE(out[1]->gameObject().activeSelf());

    Vector3 seenAt;
    PropElement* again = nullptr;
    scene.manager->PullPropElement(PropType::Traffic_Sign, &there, [&](PropElement* e) {
        again = e;
        seenAt = e->transform().position();
    });
    EXPECT_EQ(again, out[1]);
    EXPECT_FLOAT_EQ(seenAt.x, 50.0f);
    EXPECT_FLOAT_EQ(seenAt.z, 7.0f);
    EXPECT_EQ(again->GetSpawner(), &there);
}

// A null template logs one line per waiting pull with the kind's name; the kind is asked again later.
TEST(PropPools, AnEmptyTemplateLogsEveryWaitingPullAndALaterPullAsksAgain)
{
    PoolScene scene;
    SceneryObjectSpawner& spawner = scene.Spawner("Spot", {});
    int served = 0;
    for (int i = 0; i < 2; ++i) scene.manager->PullPropElement(PropType::StreetLamp, &spawner, [&](PropElement*) { ++served; });
    scene.manager->FindPool(PropType::StreetLamp)->OnGetPropPrefaCallback(nullptr, PropType::StreetLamp);
    const auto lines = scene.game->log().Recent();
    const std::string expected = "Estamos intentando instanciar un prop cuya referencia es nula: StreetLamp";
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const LogEntry& e) { return e.message == expected; }), 2);
    EXPECT_EQ(served, 0);

    scene.manager->PullPropElement(PropType::StreetLamp, &spawner, [&](PropElement*) { ++served; });
    scene.DeliverPack();
    EXPECT_EQ(served, 1);
}

// Pre-pooling leaves as many distinct free instances as asked, whether the template is at hand or arrives later.
TEST(PropPools, PrePoolingLeavesTheAskedNumberOfFreeInstances)
{
    PoolScene scene;
    GameObject& host = scene.game->CreateGameObject("PrePool");
    host.AddComponent<PrePoolObjects>().prePoolList = {{PropType::Traffic_Sign, 5}, {PropType::StreetLamp, 3}};
    scene.game.frames(2);
    EXPECT_EQ(scene.manager->FindPool(PropType::Traffic_Sign)->pool.size(), 5u);
    EXPECT_EQ(scene.Instances(PropType::Traffic_Sign), 5);
    scene.DeliverPack();
    EXPECT_EQ(scene.manager->FindPool(PropType::StreetLamp)->pool.size(), 3u);
    for (const auto& element : scene.manager->FindPool(PropType::StreetLamp)->pool) {
        EXPECT_FALSE(element->gameObject().activeSelf());
    }
}

namespace {
struct SpawnerScene : PoolScene {
    explicit SpawnerScene(PropType type, bool allowInChallenge = true)
    {
        GameObject& object = game->CreateGameObject("Spawner");
        object.SetActive(false);
        object.transform().SetPosition({5, 0, 5});
        far = &game->CreateGameObject("Far", object.transform());
        spawner = &object.AddComponent<PropSpawner>();
        spawner->propType = type;
        spawner->prefabReference_LOD3 = far;
        spawner->AllowInChallenge = allowInChallenge;
        trigger = &object.AddComponent<PropSpanwerTrigger>();
        trigger->propSpawner = spawner;
        object.SetActive(true);
        sphere = &game->CreateGameObject("DetectionSphere");
        sphere->SetLayer(PropSpanwerTrigger::kPropDetectionLayer);
        sphereCollider = &sphere->AddComponent<SphereCollider>();
        game.frames(1);
    }
    void Enter() { ComponentHooks::TriggerEnter(*trigger, *sphereCollider); }
    void Leave() { ComponentHooks::TriggerExit(*trigger, *sphereCollider); }

    GameObject* far = nullptr;
    PropSpawner* spawner = nullptr;
    PropSpanwerTrigger* trigger = nullptr;
    GameObject* sphere = nullptr;
    SphereCollider* sphereCollider = nullptr;
};
}  // namespace

TEST(PropSpawners, TheSphereSwapsTheFarModelForOnePropAndBack)
{
    SpawnerScene scene(PropType::Traffic_Sign);
    EXPECT_TRUE(scene.far->activeSelf());
    scene.Enter();
    scene.Enter();
    EXPECT_EQ(scene.Instances(PropType::Traffic_Sign), 1) << "entering twice pulls one prop";
    ASSERT_NE(scene.spawner->propObject.get(), nullptr);
    EXPECT_TRUE(scene.spawner->propObject->gameObject().activeSelf());
    EXPECT_FALSE(scene.far->activeSelf());

    PropElement* held = scene.spawner->propObject.get();
    scene.Leave();
    EXPECT_EQ(scene.spawner->propObject.get(), nullptr);
    EXPECT_FALSE(held->gameObject().activeSelf());
    EXPECT_TRUE(scene.far->activeSelf());
    EXPECT_EQ(scene.manager->FindPool(PropType::Traffic_Sign)->pool.size(), 1u);
}

// The sphere left before the pack arrived: the late prop goes straight back to its pool, so the spot shows
// the far model alone.
TEST(PropSpawners, APropArrivingAfterTheSphereLeftIsPooledAndOnlyTheFarModelShows)
{
    SpawnerScene scene(PropType::StreetLamp);
    scene.Enter();
    scene.Leave();
    scene.DeliverPack();
    EXPECT_EQ(scene.spawner->propObject.get(), nullptr);
    EXPECT_TRUE(scene.far->activeSelf());
    const auto& pool = scene.manager->FindPool(PropType::StreetLamp)->pool;
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_FALSE(pool[0]->gameObject().activeSelf());

    scene.Enter();
    ASSERT_NE(scene.spawner->propObject.get(), nullptr);
    EXPECT_TRUE(pool.empty());
    EXPECT_EQ(scene.Instances(PropType::StreetLamp), 1) << "the pooled one is reused";
    EXPECT_FALSE(scene.far->activeSelf());
}

// A challenge start sends spawners that are not allowed in challenges to their final off state (prop pooled,
// far model hidden, the sphere ignored from then on); the others carry on.
TEST(PropSpawners, AChallengeStartSwitchesOffOnlyTheSpawnersNotAllowedInChallenges)
{
    for (const bool allowed : {true, false}) {
        SpawnerScene scene(PropType::Traffic_Sign, allowed);
        scene.Enter();
        ASSERT_NE(scene.spawner->propObject.get(), nullptr);
        ActionPhaseLogic::OnChallengeStart.Raise();
        EXPECT_EQ(scene.spawner->propObject.get() != nullptr, allowed) << "allowed " << allowed;
        EXPECT_EQ(scene.spawner->isActive, allowed) << "allowed " << allowed;
        EXPECT_EQ(scene.manager->FindPool(PropType::Traffic_Sign)->pool.size(), allowed ? 0u : 1u);
        scene.Leave();
        EXPECT_EQ(scene.far->activeSelf(), allowed) << "allowed " << allowed;
        scene.Enter();
        EXPECT_EQ(scene.spawner->propObject.get() != nullptr, allowed) << "allowed " << allowed;
    }
}

// Only an active spawner listens: one switched off before the challenge keeps its state when it starts.
TEST(PropSpawners, AnInactiveSpawnerIgnoresTheChallengeStart)
{
    SpawnerScene scene(PropType::Traffic_Sign, false);
    scene.spawner->gameObject().SetActive(false);
    ActionPhaseLogic::OnChallengeStart.Raise();
    EXPECT_TRUE(scene.spawner->isActive);
    scene.spawner->gameObject().SetActive(true);
    scene.Enter();
    EXPECT_NE(scene.spawner->propObject.get(), nullptr);
}

TEST(PropSpawners, ParkingSpotsChooseByWeight)
{
    GameHarness game;
    game->random().InitState(22);
    GameObject& spot = game->CreateGameObject("Spot");
    PropParkingPositionLogic& logic = spot.AddComponent<PropParkingPositionLogic>();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case { std::vector<float> weights; int expected; };
    for (const Case& c : {Case{{}, -1}, Case{{0, 0}, -1}, Case{{1, inf, inf}, 1}, Case{{nan, -2, 4}, 2}}) {
        EXPECT_EQ(logic.GetRandomWeightedIndex(c.weights), c.expected);
    }
    const std::vector<float> threeToOne{3, 1};
    int first = 0;
    const int draws = 8000;
    for (int i = 0; i < draws; ++i) first += logic.GetRandomWeightedIndex(threeToOne) == 0 ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(first) / draws, 0.75, 0.02);
}

// The driver places an active spot's spawner while parked props are on, holds back while they are off, and a
// spot it switched off is still listed when they come back on.
TEST(PropSpawners, TheDriverPlacesParkedSpawnersWhileParkedPropsAreOn)
{
    GameHarness game;
    auto& driver = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
    game->RegisterTemplate("ParkedSpawner", [](GameObject& root) { root.AddComponent<PropSpawner>(); });
    auto& spawner = *game->LoadTemplate("ParkedSpawner")->GetComponent<PropSpawner>();
    const auto spot = [&](const char* name) -> PropParkingPositionLogic& {
        GameObject& object = game->CreateGameObject(name);
        object.SetActive(false);
        auto& logic = object.AddComponent<PropParkingPositionLogic>();
        logic.spawnersAvailable_.push_back({&spawner, 1});
        return logic;
    };
    PropParkingPositionLogic& first = spot("First");
    first.gameObject().SetActive(true);
    EXPECT_NE(first.CurrentSpawner(), nullptr) << "parked props start on";

    driver.ToggleParkingProp(false);
    EXPECT_FALSE(first.gameObject().activeSelf());
    PropParkingPositionLogic& second = spot("Second");
    second.gameObject().SetActive(true);
    EXPECT_EQ(second.CurrentSpawner(), nullptr) << "listed, nothing placed while off";
    driver.ToggleParkingProp(true);
    EXPECT_TRUE(first.gameObject().activeSelf());
    EXPECT_NE(second.CurrentSpawner(), nullptr);
    ASSERT_EQ(driver.parkingProps.size(), 2u);
    second.gameObject().SetActive(false);
    EXPECT_EQ(driver.parkingProps.size(), 1u);
}

// The far model and the prop get the same palette entry; the entry is picked when the spawner wakes.
TEST(PropSpawners, AParkedCarSpawnerPaintsFarModelAndPropWithOnePaletteEntry)
{
    PoolScene scene;
    const auto painted = [](GameObject& root) -> VertexPropPainter& {
        MeshBuilder box;
        box.AddBeveledBox(Vector3::zero(), Vector3::one(), 0.0f);
        root.AddComponent<MeshFilter>().SetSharedMesh(box.Build("Car"));
        auto& painter = root.AddComponent<VertexPropPainter>();
        painter.AutoPaint = false;
        painter.meshesToPaint = {&root.AddComponent<MeshRenderer>()};
        return painter;
    };
    scene.game->RegisterTemplate("TestParkedCar", [painted](GameObject& root) {
        root.AddComponent<PropElement>().propType = PropType::ParkedCar_01;
        painted(root);
    });
    scene.library->objects.push_back({PropType::ParkedCar_01, "TestParkedCar", "", "", ""});
    GameObject& object = scene.game->CreateGameObject("Parked");
    object.SetActive(false);
    GameObject& far = scene.game->CreateGameObject("Far", object.transform());
    painted(far);
    auto& spawner = object.AddComponent<PropSpawnerTrafficCarParked>();
    spawner.propType = PropType::ParkedCar_01;
    spawner.prefabReference_LOD3 = far;
    spawner.PropColors = {Color(1, 0, 0, 1), Color(0, 1, 0, 1), Color(0, 0, 1, 1)};
    object.SetActive(true);
    scene.game.frames(1);
    spawner.InstantiateLOD0();
    ASSERT_NE(spawner.propObject.get(), nullptr);
    const Color32 farColour = far.GetComponent<MeshFilter>()->mesh()->colors32().at(0);
    const Color32 propColour = spawner.propObject->GetComponent<MeshFilter>()->mesh()->colors32().at(0);
    EXPECT_TRUE(farColour == propColour);
    const Color chosen = spawner.PropColors[static_cast<std::size_t>(spawner.colorID)];
    EXPECT_EQ(propColour.r, chosen.r > 0.5f ? 255 : 0);
    EXPECT_EQ(propColour.b, chosen.b > 0.5f ? 255 : 0);
}

// The test mover speeds its body up along its forward direction by its force each step; at the limit it stops
// pushing and reports every step instead.
TEST(PropPools, TheTestMoverPushesForwardUpToItsLimitThenReportsEveryStep)
{
    GameHarness game;
    AddPhysics(game.engine());
    GameObject& box = game->CreateGameObject("MovingBox");
    box.transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    box.AddComponent<BoxCollider>();
    Rigidbody& body = box.AddComponent<Rigidbody>();
    body.SetMass(1.0f);
    body.SetUseGravity(false);
    auto& mover = box.AddComponent<ZAV_MOVE_BOX>();
    mover.rb = body;
    mover.squareVelocityLimit = 0.25f;
    const auto reports = [&game] {
        const auto lines = game->log().Recent();
        return std::count_if(lines.begin(), lines.end(),
                             [](const LogEntry& entry) { return entry.message == ZAV_MOVE_BOX::kTooFastError; });
    };
    game.seconds(0.2);
    EXPECT_NEAR(body.velocity().x, 0.2f, 0.03f) << "1 N on 1 kg for 0.2 s, along its forward (east)";
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-3f);
    EXPECT_EQ(reports(), 0);
    game.seconds(0.4);
    EXPECT_NEAR(body.velocity().magnitude(), 0.5f, 0.03f) << "held at the limit";
    const auto before = reports();
    EXPECT_GT(before, 0);
    game.frames(5);
    EXPECT_GT(reports(), before) << "a report on every step at the limit";
}
