// Crashable props: released by the car's approach, held still until really hit, frozen after the car left,
// returned once the car is far from both the prop and its spot, and counted once per connected group.
#include <gtest/gtest.h>

#include <vector>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "frame/templates/PoolManagerLibrary.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/mesh_renderer.h"
#include "platform/particles.h"
#include "platform/physics.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "world/props/GlassTracker.h"
#include "world/props/PoolManager.h"
#include "world/props/PropElement.h"
#include "world/props/PropSpawner.h"
#include "world/props/VFX_PoolManager.h"
#include "world/props/ZAV_CrashableObject.h"
#include "world/props/ZAV_CrashableObject_AirportSideLight.h"
#include "world/props/ZAV_CrashableObject_Connected.h"
#include "world/props/ZAV_CrashableObject_ConnectedParent.h"
#include "world/props/ZAV_CrashableObject_Glass.h"
#include "world/props/ZAV_CrashableObject_MultipleParts.h"
#include "world/props/ZAV_CrashableObject_ParkedCar.h"
#include "platform/wheel_collider.h"
#include "world/props/ZAV_CrashableObject_Part.h"
#include "world/props/ZAV_CrashableObject_TrafficStreetLight.h"
#include "world/props/ZAV_CrashableObject_VFX.h"

namespace {
constexpr int kPlayerCollisionLayer = 9;

// An empty subclass, there only so that the car can carry a ZAV_CarInput component for
// ActionPhaseLogic to point at.
class CrashCarInput : public ZAV_CarInput {};

// A driven car (free body on "PlayerCollision") and helpers to build crashable props in front of it.
struct CrashRig {
    CrashRig()
    {
        // The name is registered before any prop is built, so that looking the layer up by name
        // already finds it.
        game->layers().SetLayerName(kPlayerCollisionLayer, "PlayerCollision");
        auto& logic = game->CreateGameObject("ActionPhaseLogic").AddComponent<ActionPhaseLogic>();
        car = &game->CreateGameObject("Car");
        car->SetLayer(kPlayerCollisionLayer);
        car->transform().SetPosition({0, 0, -5});
        carBody = &car->AddComponent<Rigidbody>();
        carBody->SetUseGravity(false);
        carCollider = &car->AddComponent<BoxCollider>();
        logic.currentCarInput = &car->AddComponent<CrashCarInput>();
        game.frames(1);   // colliders take part from the first physics step
    }

    // Builds a prop from the position outwards: the object is placed first and gets its body and
    // collider before T, so whatever T looks up on its own object when it is added is already
    // there. The position is a world position even under a parent. The returned reference is owned
    // by the scene, not by the caller.
    template <class T = ZAV_CrashableObject>
    T& Prop(const char* name, Vector3 at, Transform* parent = nullptr)
    {
        GameObject& object = parent ? game->CreateGameObject(name, *parent) : game->CreateGameObject(name);
        object.transform().SetPosition(at);
        object.AddComponent<Rigidbody>();
        object.AddComponent<BoxCollider>();
        return object.AddComponent<T>();
    }
    // Calls the trigger hook directly and does not move the car, so a test decides the order of
    // approach, hit and leave without real overlaps.
    void Approach(ZAV_CrashableObject& prop) { ComponentHooks::TriggerEnter(prop, *carCollider); }
    void Leave(ZAV_CrashableObject& prop) { ComponentHooks::TriggerExit(prop, *carCollider); }
    // Takes a plain Component, so that a single part of a prop can be hit as well as the prop
    // itself. The collision carries no contact points and no impulse; tests that need those build
    // their own.
    void Hit(Component& prop)
    {
        Collision collision;
        collision.collider = carCollider;
        collision.rigidbody = carBody;
        collision.gameObject = car;
        collision.transform = &car->transform();
        ComponentHooks::CollisionEnter(prop, collision);
    }
    // Writes both transform and rigidbody, so that distance checks see the new place whichever of
    // the two they read.
    void MoveCar(Vector3 to)
    {
        car->transform().SetPosition(to);
        carBody->SetPosition(to);
    }
    // Dereferences the lookup without a check, so the component's own object must have a
    // Rigidbody; Prop() adds one.
    static Rigidbody& Body(Component& prop) { return *prop.GetComponent<Rigidbody>(); }

    GameHarness game;
    // Must stay below game, whose engine it uses: members are initialised in declaration order. It
    // also runs before the constructor body, so physics exists before the first body or collider
    // is added.
    PhysicsWorld& world = AddPhysics(game.engine());
    GameObject* car = nullptr;
    Rigidbody* carBody = nullptr;
    BoxCollider* carCollider = nullptr;
};
}  // namespace

// Only a free body can release a prop; touched but never hit, it hangs still and freezes 6 s after the car's
// trigger left it.
TEST(Crashables, ATouchedPropHangsStillAndFreezesSixSecondsAfterTheCarLeft)
{
    CrashRig rig;
    ZAV_CrashableObject& prop = rig.Prop("Lamp", {0, 0, 0});
    std::vector<bool> kinematicEvents;
    // Subscribed before the first frame, so that the switch to kinematic at start is recorded too.
    // The address of the local vector serves as the key of the subscription.
    prop.KinematicStateChanged.Add(EventKey::Explicit(&kinematicEvents), [&](bool k) { kinematicEvents.push_back(k); });
    rig.game.frames(2);
    Rigidbody& body = CrashRig::Body(prop);
    ASSERT_TRUE(body.isKinematic());
    EXPECT_FALSE(body.useGravity());

    // A kinematic car counts as immovable, so its approach must change nothing; the frame that
    // follows lets the new state settle before the prop is touched.
    rig.carBody->SetIsKinematic(true);
    rig.game.frames(1);
    rig.Approach(prop);
    EXPECT_TRUE(body.isKinematic()) << "an immovable body does not release it";
    rig.carBody->SetIsKinematic(false);
    rig.game.frames(1);

    rig.Approach(prop);
    ASSERT_FALSE(body.isKinematic());
    EXPECT_FALSE(prop.conditionFlag_goodAsNew);
    // Pushes the released prop on purpose: the velocity has to be back at zero after a few frames,
    // since no collision has been reported yet.
    body.SetVelocity({3, 0, 0});
    rig.game.frames(3);
    EXPECT_FLOAT_EQ(body.velocity().sqrMagnitude(), 0.0f) << "held still until something collides";

    rig.Leave(prop);
    // 5.5 s is still short of the 6 s delay, and one second more brings it to 6.5 s, so the freeze
    // must fall between the two checks.
    rig.game.seconds(5.5);
    EXPECT_FALSE(body.isKinematic());
    rig.game.seconds(1.0);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(prop.conditionFlag_goodAsNew) << "frozen where it is, not back as new";
    // Kinematic at start, free on the second approach, kinematic again at the freeze. The refused
    // approach of the immovable car must add no entry.
    EXPECT_EQ(kinematicEvents, (std::vector<bool>{true, false, true}));
}

TEST(Crashables, ACollisionDuringTheFreezeDelayCancelsIt)
{
    CrashRig rig;
    ZAV_CrashableObject& prop = rig.Prop("Sign", {0, 0, 0});
    rig.game.frames(2);
    rig.Approach(prop);
    rig.Leave(prop);
    // Halfway through the 6 s delay. The 4 s after the hit take the total to 7 s, by when a freeze
    // that had not been cancelled would have happened.
    rig.game.seconds(3.0);
    rig.Hit(prop);
    EXPECT_TRUE(CrashRig::Body(prop).useGravity());
    rig.game.seconds(4.0);
    EXPECT_FALSE(CrashRig::Body(prop).isKinematic());
}

// The prop returns only once the car is over 30 m from both the prop and its spot, tested every 3 s.
TEST(Crashables, AKnockedPropReturnsOnlyWhenTheCarIsFarFromPropAndSpot)
{
    CrashRig rig;
    ZAV_CrashableObject& prop = rig.Prop("Barrel", {0, 0, 0});
    GameObject& broken = rig.game->CreateGameObject("Broken", prop.transform());
    GameObject& intact = rig.game->CreateGameObject("Intact", prop.transform());
    // Both lists are filled before the first frame, because the prop switches the broken look off
    // when it starts: broken is created active and must be inactive two frames later.
    prop.EnableWhenHitted = {&broken};
    prop.DisableWhenHitted = {&intact};
    rig.game.frames(2);
    EXPECT_FALSE(broken.activeSelf());
    rig.Approach(prop);
    rig.Hit(prop);
    EXPECT_TRUE(broken.activeSelf());
    EXPECT_FALSE(intact.activeSelf());
    EXPECT_TRUE(prop.HasBeenHit);

    Rigidbody& body = CrashRig::Body(prop);
    // The prop is carried 40 m away from its spot, so that the distance to the prop and the
    // distance to the spot can be tested apart.
    body.SetPosition({40, 0, 0});
    prop.transform().SetPosition({40, 0, 0});
    rig.MoveCar({10, 0, 0});   // 10 m from the spot, 30 m from the prop
    // Long enough for checks at about 3 s and 6 s. Both must refuse: the car is only 10 m from the
    // spot, and 30 m from the prop is not over 30 m.
    rig.game.seconds(7.0);
    EXPECT_FALSE(prop.conditionFlag_goodAsNew);
    EXPECT_FLOAT_EQ(prop.transform().position().x, 40.0f);

    // Now 40 m from the spot and 80 m from the prop, so both distances pass. Waiting 3.5 s covers
    // at least one 3 s check, wherever the timer stands.
    rig.MoveCar({-40, 0, 0});
    rig.game.seconds(3.5);
    EXPECT_TRUE(prop.conditionFlag_goodAsNew);
    EXPECT_FALSE(prop.HasBeenHit);
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FLOAT_EQ(prop.transform().position().x, 0.0f);
    EXPECT_TRUE(intact.activeSelf());
    EXPECT_FALSE(broken.activeSelf());
}

// A knocked prop whose spawner went far is not pooled; the return watch freezes it where it lies.
TEST(Crashables, APropItsSpawnerWantsBackFreezesWhereItLies)
{
    CrashRig rig;
    // The callback fills the root object each time the pool needs a new instance, so every cone
    // gets its own components. PropElement carries the type that the library entry and the spawner
    // below also name.
    rig.game->RegisterTemplate("Cone", [](GameObject& root) {
        root.AddComponent<PropElement>().propType = PropType::Offroad_Barrel;
        root.AddComponent<Rigidbody>();
        root.AddComponent<BoxCollider>();
        root.AddComponent<ZAV_CrashableObject>();
    });
    auto library = std::make_shared<PoolManagerLibrary>();
    library->objects = {{PropType::Offroad_Barrel, "Cone", "", "", ""}};
    GameObject& pools = rig.game->CreateGameObject("Pools");
    // The object is inactive while the library is assigned, so that the manager finds it set when
    // it wakes up.
    pools.SetActive(false);
    pools.AddComponent<PoolManager>().prefabLibrary = library;
    pools.SetActive(true);
    GameObject& spot = rig.game->CreateGameObject("Spot");
    PropSpawner& spawner = spot.AddComponent<PropSpawner>();
    spawner.propType = PropType::Offroad_Barrel;
    rig.game.frames(1);

    spawner.InstantiateLOD0();
    ASSERT_NE(spawner.propObject.get(), nullptr);
    // Gives the freshly built cone a frame to start before the car approaches it.
    rig.game.frames(1);
    auto* prop = spawner.propObject->GetComponent<ZAV_CrashableObject>();
    rig.Approach(*prop);
    rig.Hit(*prop);
    // Moved 8 m off its spot, so that freezing in place (x stays 8) can be told from a return to
    // the spot (x back at 0).
    prop->transform().SetPosition({8, 0, 0});
    CrashRig::Body(*prop).SetPosition({8, 0, 0});
    // Asks for the prop back while it is knocked over. The spawner keeps its reference and the
    // prop only notes the request in conditionFlag_mustDespawn, which the return watch settles
    // later.
    spawner.InstantiateLOD3();
    EXPECT_NE(spawner.propObject.get(), nullptr) << "a knocked prop is not pooled";
    EXPECT_TRUE(prop->conditionFlag_mustDespawn);

    // 108 m from the prop and 100 m from its spot, far enough on both counts. With the despawn
    // request pending, the watch freezes the prop and clears the request instead of making it good
    // as new.
    rig.MoveCar({-100, 0, 0});
    rig.game.seconds(3.5);
    EXPECT_TRUE(CrashRig::Body(*prop).isKinematic());
    EXPECT_FLOAT_EQ(prop->transform().position().x, 8.0f);
    EXPECT_FALSE(prop->conditionFlag_goodAsNew);
    EXPECT_FALSE(prop->conditionFlag_mustDespawn);
}

TEST(Crashables, AConnectedGroupIsTriggeredOnceAndDropsAway)
{
    CrashRig rig;
    GameObject& fence = rig.game->CreateGameObject("FenceRun");
    auto& parent = fence.AddComponent<ZAV_CrashableObject_ConnectedParent>();
    std::vector<ZAV_CrashableObject*> members;
    for (const char* name : {"Post1", "Post2", "Post3"}) members.push_back(&rig.Prop(name, {0, 0, 0}, &fence.transform()));
    int triggered = 0;
    ZAV_CrashableObject_ConnectedParent::CrashableTriggered.Add(EventKey::Explicit(&triggered),
                                                                [&](ZAV_CrashableObject_ConnectedParent*) { ++triggered; });
    rig.game.frames(2);
    // Every member is approached and hit in turn, yet the group's event must fire for the first
    // one only.
    for (ZAV_CrashableObject* member : members) {
        rig.Approach(*member);
        rig.Hit(*member);
    }
    EXPECT_EQ(triggered, 1);
    EXPECT_TRUE(parent.Crashed());
    // The group is switched off as a whole, on the parent object, after a delay; 3.5 s is enough
    // to have passed it.
    rig.game.seconds(3.5);
    EXPECT_FALSE(fence.activeSelf());
}

TEST(Crashables, ABlinkingLightStopsInItsStateAtTheFirstHit)
{
    CrashRig rig;
    auto& light = rig.Prop<ZAV_CrashableObject_TrafficStreetLight>("Warning", {0, 0, 0});
    GameObject& bulb = rig.game->CreateGameObject("Bulb", light.transform());
    MeshRenderer& renderer = bulb.AddComponent<MeshRenderer>();
    light.WarningLights = {&renderer};
    // Samples 0.05 s after a switch rather than on it: with switches at about 0.5 s and 1.0 s, the
    // checks at 0.55 s and 1.05 s have exactly one between them.
    rig.game.seconds(0.55);
    const bool before = renderer.enabled();
    rig.game.seconds(0.5);
    EXPECT_NE(renderer.enabled(), before) << "blinks every 0.5 s";
    rig.Approach(light);
    rig.Hit(light);
    // The state at the hit may be on or off, so it is read here and compared later instead of
    // being expected to have a fixed value.
    const bool atHit = renderer.enabled();
    rig.game.seconds(2.0);
    EXPECT_EQ(renderer.enabled(), atHit);
}

TEST(Crashables, AGlassPaneBreaksOnceAndAlternatesShardSets)
{
    CrashRig rig;
    // PlayerTrigger sits on an object of its own, because the rig's car has none; that makes the
    // car's collider the one that must not break the glass.
    GameObject& player = rig.game->CreateGameObject("PlayerTrigger");
    player.AddComponent<PlayerTrigger>();
    SphereCollider& playerTrigger = player.AddComponent<SphereCollider>();
    std::vector<ZAV_CrashableObject_Glass*> panes;
    std::vector<GlassTracker*> sets;
    for (const char* name : {"PaneA", "PaneB"}) {
        GameObject& pane = rig.game->CreateGameObject(name);
        pane.AddComponent<BoxCollider>().SetIsTrigger(true);
        auto& glass = pane.AddComponent<ZAV_CrashableObject_Glass>();
        // The reference writes straight into the pane's slots. Each pane has two, so sets[0] and
        // sets[1] belong to PaneA, sets[2] and sets[3] to PaneB.
        for (auto& slot : glass.glassPieces) {
            sets.push_back(&rig.game->CreateGameObject("Shards").AddComponent<GlassTracker>());
            slot = sets.back();
        }
        panes.push_back(&glass);
    }
    int hits = 0;
    ZAV_CrashableObject_Glass::Hitted.Add(EventKey::Explicit(&hits), [&](ZAV_CrashableObject_Glass*) { ++hits; });
    rig.game.frames(1);
    ComponentHooks::TriggerEnter(*panes[0], *rig.carCollider);
    EXPECT_EQ(hits, 0) << "only the player's trigger breaks it";
    ComponentHooks::TriggerEnter(*panes[0], playerTrigger);
    // The choice of set alternates across all panes and not within one: PaneA breaks first and
    // shows its set 1, which is sets[1], then PaneB shows its set 0, which is sets[2].
    ComponentHooks::TriggerEnter(*panes[1], playerTrigger);
    EXPECT_EQ(hits, 2) << "the second touch of a broken pane does nothing";
    EXPECT_TRUE(sets[1]->gameObject().activeSelf()) << "first break anywhere uses set 1";
    EXPECT_TRUE(sets[2]->gameObject().activeSelf()) << "the next break uses set 0";
    // The shards are switched off again by a timer, which has run out by 3.1 s. The pane itself
    // stays broken until ReactivateGlass() makes it breakable again.
    rig.game.seconds(3.1);
    EXPECT_FALSE(sets[1]->gameObject().activeSelf());
    panes[0]->ReactivateGlass();
    ComponentHooks::TriggerEnter(*panes[0], playerTrigger);
    EXPECT_EQ(hits, 3);
}

// A hit plays the shared systems of the effect type at the contact; a type the scene lacks logs and the hit
// goes on.
TEST(Crashables, HitEffectsPlayAtTheContactOrReportAMissingType)
{
    CrashRig rig;
    GameObject& effects = rig.game->CreateGameObject("Effects");
    auto& pool = effects.AddComponent<VFX_PoolManager>();
    ParticleSystem& sparks = rig.game->CreateGameObject("Sparks").AddComponent<ParticleSystem>();
    sparks.Stop();
    // Only the spark type is registered, so the rock's wood type below has no entry and takes the
    // missing-effect path.
    pool.VFX_Pool = {{VFX_ID::Spark_Explode_Lampost_Explode_01, {&sparks}}};

    ZAV_CrashableObject& lamp = rig.Prop("Lamp", {0, 0, 0});
    auto& slot = rig.game->CreateGameObject("Slot", lamp.transform()).AddComponent<ZAV_CrashableObject_VFX>();
    slot.VFX_Type = VFX_ID::Spark_Explode_Lampost_Explode_01;
    lamp.moving_VFX = &slot;
    ZAV_CrashableObject& rock = rig.Prop("Rock", {5, 0, 0});
    auto& missing = rig.game->CreateGameObject("Slot", rock.transform()).AddComponent<ZAV_CrashableObject_VFX>();
    missing.VFX_Type = VFX_ID::Wood_Explode_Dark_01;
    rock.moving_VFX = &missing;
    rig.game.frames(2);

    ContactPoint contact;
    // The height of 1 differs from the lamp's own 0, so the check on the sparks shows that they
    // were moved to the contact and not to the prop.
    contact.point = {0.5f, 1.0f, -0.4f};
    Collision collision;
    collision.collider = rig.carCollider;
    collision.rigidbody = rig.carBody;
    collision.gameObject = rig.car;
    // The span only refers to the local contact and does not copy it, so contact has to outlive
    // the hook call.
    collision.contacts = std::span<const ContactPoint>(&contact, 1);
    ComponentHooks::CollisionEnter(lamp, collision);
    EXPECT_TRUE(sparks.isPlaying());
    EXPECT_FLOAT_EQ(sparks.transform().position().y, 1.0f);

    rig.Hit(rock);
    EXPECT_TRUE(rig.game->log().Contains("VFX is missing"));
    EXPECT_TRUE(rock.HasBeenHit) << "the hit goes on without its effect";
    EXPECT_TRUE(CrashRig::Body(rock).useGravity());
}

// A stack of three boxes: released together (parts loose, without gravity, not colliding among themselves),
// a hit on one part drops them all, and wherever the parts have flown the stack is put back whole.
TEST(Crashables, AMultiPartPropFliesApartAndIsPutBackWhole)
{
    CrashRig rig;
    GameObject& stack = rig.game->CreateGameObject("BoxStack");
    // Built inactive, because the prop needs its list of sub-parts, filled at the end, before it
    // wakes up and sets the parts up.
    stack.SetActive(false);
    stack.AddComponent<Rigidbody>();
    stack.AddComponent<BoxCollider>().SetIsTrigger(true);
    std::vector<ZAV_CrashableObject_Part*> parts;
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 3; ++i) {
        GameObject& box = rig.game->CreateGameObject("Box", stack.transform());
        // Local heights 0.5, 1.5 and 2.5; the end of the test compares against the same formula.
        box.transform().SetLocalPosition({0.0f, 0.5f + static_cast<float>(i), 0.0f});
        bodies.push_back(&box.AddComponent<Rigidbody>());
        box.AddComponent<BoxCollider>();
        parts.push_back(&box.AddComponent<ZAV_CrashableObject_Part>());
    }
    auto& prop = stack.AddComponent<ZAV_CrashableObject_MultipleParts>();
    for (Rigidbody* body : bodies) prop.SubParts.emplace_back(body);
    stack.SetActive(true);
    rig.game.frames(2);
    for (Rigidbody* body : bodies) {
        EXPECT_TRUE(body->isKinematic());
        EXPECT_EQ(body->transform().parent(), &stack.transform());
    }

    rig.Approach(prop);
    for (Rigidbody* body : bodies) {
        // Released parts leave the stack's hierarchy, so they move freely and no longer follow its
        // transform.
        EXPECT_EQ(body->transform().parent(), nullptr);
        EXPECT_FALSE(body->isKinematic());
        EXPECT_FALSE(body->useGravity());
    }
    // Layer 8 ignores itself only while the parts hang loose. The first hit has to switch this
    // back, or the falling boxes would pass through each other.
    EXPECT_TRUE(rig.world.GetIgnoreLayerCollision(8, 8));

    // The hit is reported to the part, not to the stack, so the part must pass it on for all three
    // bodies to get gravity.
    rig.Hit(*parts[2]);
    for (Rigidbody* body : bodies) EXPECT_TRUE(body->useGravity());
    EXPECT_TRUE(prop.partsHasBeenActive);
    EXPECT_FALSE(rig.world.GetIgnoreLayerCollision(8, 8));

    bodies[1]->transform().SetPosition({25.0f, 0.0f, 40.0f});
    bodies[1]->SetPosition({25.0f, 0.0f, 40.0f});
    // No frame runs before the checks, so the reset has to be complete on return: parent, local
    // position, kinematic state and gravity of each part.
    prop.DespawnPropElement();
    for (int i = 0; i < 3; ++i) {
        Rigidbody& body = *bodies[static_cast<std::size_t>(i)];
        EXPECT_EQ(body.transform().parent(), &stack.transform()) << i;
        EXPECT_TRUE(body.transform().localPosition().Equals({0.0f, 0.5f + static_cast<float>(i), 0.0f})) << i;
        EXPECT_TRUE(body.isKinematic()) << i;
        EXPECT_FALSE(body.useGravity()) << i;
    }
    EXPECT_FALSE(prop.partsHasBeenActive);
}

// An airport side light leaves its base standing: the parts listed to stay are detached when it starts.
TEST(Crashables, AnAirportSideLightDetachesItsStayingPartsWhenItStarts)
{
    CrashRig rig;
    GameObject& light = rig.game->CreateGameObject("SideLight");
    light.SetActive(false);
    light.AddComponent<Rigidbody>();
    light.AddComponent<BoxCollider>();
    GameObject& base = rig.game->CreateGameObject("Base", light.transform());
    // The list is set while the object is still inactive, so it is complete when the light starts.
    light.AddComponent<ZAV_CrashableObject_AirportSideLight>().keepStatic = {&base};
    light.SetActive(true);
    // Activation alone leaves the base attached; it is detached at the start in the first frame,
    // which is why the parent is checked on both sides of that frame.
    EXPECT_EQ(base.transform().parent(), &light.transform());
    rig.game.frames(1);
    EXPECT_EQ(base.transform().parent(), nullptr);
}

// Two crashables listing each other: the car's approach releases both, its hit reaches each once (the ring
// does not hand the hit round for ever) and marks their group crashed; putting one back clears the mark.
TEST(Crashables, ConnectedCrashablesGoTogetherAndAHitGoesRoundTheirRingOnce)
{
    CrashRig rig;
    GameObject& group = rig.game->CreateGameObject("Barrier");
    auto& parent = group.AddComponent<ZAV_CrashableObject_ConnectedParent>();
    auto& left = rig.Prop<ZAV_CrashableObject_Connected>("Left", {-1, 0, 0}, &group.transform());
    auto& right = rig.Prop<ZAV_CrashableObject_Connected>("Right", {1, 0, 0}, &group.transform());
    // Each lists the other, so a hit handed on without a stop would come straight back; a prop
    // already hit has to end the chain.
    left.connectedCrashable = {&right};
    right.connectedCrashable = {&left};
    left.crashableParent = parent;
    right.crashableParent = parent;
    rig.game.frames(2);
    ASSERT_TRUE(CrashRig::Body(left).isKinematic());

    rig.Approach(left);
    EXPECT_FALSE(CrashRig::Body(left).isKinematic());
    EXPECT_FALSE(CrashRig::Body(right).isKinematic());
    rig.Hit(left);
    EXPECT_TRUE(left.HasBeenHit);
    EXPECT_TRUE(right.HasBeenHit);
    EXPECT_TRUE(parent.Crashed());
    // Only the left one is put back, and that alone clears the group's mark although the right one
    // has not been returned.
    left.RepositionObject();
    EXPECT_FALSE(parent.Crashed());
}

// A parked car hit before anything released it is released by the hit itself: it drops onto its wheels with
// wheel physics on and is bounced on by a quarter of the hit's impulse; put back, its wheel physics go off.
TEST(Crashables, AParkedCarHitIsReleasedOntoItsWheelsAndBouncedByAQuarterOfTheImpulse)
{
    CrashRig rig;
    auto& car = rig.Prop<ZAV_CrashableObject_ParkedCar>("ParkedCar", {0, 0, 0});
    CrashRig::Body(car).SetMass(1000.0f);
    GameObject& wheelObject = rig.game->CreateGameObject("Wheel", car.transform());
    auto& wheel = wheelObject.AddComponent<WheelCollider>();
    // Disabled at first, so that finding it enabled after the hit shows the release switched it
    // on.
    wheel.SetEnabled(false);
    GameObject& visual = rig.game->CreateGameObject("WheelVisual", car.transform());
    car.wheels = {{&wheel, &visual, false}};
    rig.game.frames(2);
    ASSERT_TRUE(CrashRig::Body(car).isKinematic());

    Collision hit;
    hit.collider = rig.carCollider;
    hit.rigidbody = rig.carBody;
    hit.gameObject = rig.car;
    hit.transform = &rig.car->transform();
    hit.impulse = {0.0f, 0.0f, 400.0f};
    // There is no Approach() before this, so the car is still kinematic when the collision arrives
    // and must be freed before the impulse can move it.
    ComponentHooks::CollisionEnter(car, hit);
    Rigidbody& body = CrashRig::Body(car);
    EXPECT_FALSE(body.isKinematic());
    EXPECT_TRUE(body.useGravity());
    EXPECT_TRUE(car.activatePhysicWheels);
    EXPECT_TRUE(wheel.enabled());
    rig.game.frames(1);
    // 400 x 0.25 = 100 N s on 1000 kg gives 0.1 m/s. Only z is compared because gravity, now on,
    // changes y, and the velocity is read after a frame so that a physics step has applied the
    // impulse.
    EXPECT_NEAR(body.velocity().z, 0.1f, 0.02f) << "400 N s x 0.25 on 1000 kg";

    car.RepositionObject();
    EXPECT_TRUE(body.isKinematic());
    EXPECT_FALSE(car.activatePhysicWheels);
    EXPECT_FALSE(wheel.enabled());
}
