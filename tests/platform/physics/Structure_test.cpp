// Structure changes cost only what changed: a trigger riding on a body takes a new size without touching the
// body or any other collider, a car coming into play looks at its own colliders only, and a step looks only at
// the static colliders whose transforms moved. What the game does by hand (moving, reparenting, rescaling,
// relayering, editing a material) still reaches the simulation.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/world_core.h"

namespace {
// Writes down trigger messages in the order they arrive. The tests put it on the body's object
// while the sensor sits on a child, so a line appears only if the child's trigger reports to the
// body. They compare whole lists, so a repeated Enter or a stray Exit fails as surely as a missing
// line.
class TriggerLog : public Component {
public:
    std::vector<std::string> lines;

protected:
    void OnTriggerEnter(Collider& other) override { lines.push_back("Enter:" + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { lines.push_back("Exit:" + other.gameObject().name()); }
};

class StructureTest : public PhysicsFixture {
protected:
    // A sensor box on a child of the body, reaching `length` ahead of it along +z.
    BoxCollider& Sensor(Rigidbody& body, float length)
    {
        GameObject& object = engine->CreateGameObject("Sensor", body.transform());
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        Reach(box, length);
        return box;
    }
    // Size and centre change together so that the near face stays at the sensor's own z = 0 and
    // only the far face moves: length 1 spans 0 to 1, length 8.5 spans 0 to 8.5. These are two
    // separate edits to the collider, which the world is expected to gather into one new shape per
    // step.
    static void Reach(BoxCollider& sensor, float length)
    {
        sensor.SetSize({0.5f, 0.5f, length});
        sensor.SetCenter({0.0f, 0.0f, length * 0.5f});
    }
};
}   // namespace

// Two like bodies drift with the same velocities, one with a sensor that grows in each of 30
// steps. The world's counters show what was built, and the twin shows whether the resizing
// disturbed the motion.
TEST_F(StructureTest, ResizingARidingTriggerLeavesTheBodyAndTheOtherCollidersAlone)
{
    // Without gravity or contacts nothing but the starting velocities moves the twins, which is
    // what allows the exact comparisons below.
    world.SetGravity({});
    Rigidbody& plain = Box({-20, 5, 0}, 2.0f, {1, 1, 1}, "Plain");
    Rigidbody& sensing = Box({20, 5, 0}, 2.0f, {1, 1, 1}, "Sensing");
    for (Rigidbody* body : {&plain, &sensing}) {
        body->SetVelocity({0.0f, 0.3f, 1.5f});
        body->SetAngularVelocity({0.0f, 0.0f, 0.4f});   // a roll keeps the sensor pointing down +z
    }
    BoxCollider& sensor = Sensor(sensing, 1.0f);
    TriggerLog& log = sensing.gameObject().AddComponent<TriggerLog>();
    GameObject& post = engine->CreateGameObject("Post");
    post.transform().SetPosition({20, 5.3f, 9});
    post.AddComponent<BoxCollider>();
    // The first steps pay for building the scene. The counters only ever run on, so the values
    // read after this are baselines to subtract.
    steps(2);
    const std::uint64_t rebuilds = world.bodyRebuilds();
    const std::uint64_t shapes = world.shapeBuilds();

    for (int i = 1; i <= 30; ++i) {
        // The length runs from 1.25 to 8.5, so the post at z = 9 is met only near the end of the
        // loop, with the body's own drift helping.
        Reach(sensor, 1.0f + 0.25f * static_cast<float>(i));
        steps(1);
    }
    EXPECT_EQ(world.bodyRebuilds(), rebuilds) << "no body is put together again";
    EXPECT_EQ(world.shapeBuilds(), shapes + 30) << "only the sensor's shape, once for each step it was resized in";
    // The twin that never resized moved exactly alike, 40 m to the side.
    EXPECT_EQ(sensing.velocity().y, plain.velocity().y);
    // EXPECT_EQ on floats allows no rounding at all: one extra rebuild that nudged the body would
    // show here. The x position is left out because the twins start 40 m apart.
    EXPECT_EQ(sensing.velocity().z, plain.velocity().z);
    EXPECT_EQ(sensing.angularVelocity().z, plain.angularVelocity().z);
    EXPECT_EQ(sensing.position().z, plain.position().z);
    EXPECT_EQ(log.lines, std::vector<std::string>{"Enter:Post"}) << "the grown sensor reaches the post";

    Reach(sensor, 1.0f);
    // No step has run since the shrink, and the old box was 8.5 long, so a stale answer would be
    // far above 2. The roll is about z and leaves the z extent alone.
    EXPECT_LT(sensor.bounds().size().z, 2.0f) << "a query before the step sees the new size";
    steps(2);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Enter:Post", "Exit:Post"}));
}

TEST_F(StructureTest, ASleepingBodyStaysAsleepWhileItsTriggerIsResized)
{
    Ground();
    Rigidbody& box = Box({0, 0.5f, 0});
    BoxCollider& sensor = Sensor(box, 1.0f);
    // The cap of 400 steps ends the loop even if the body never falls asleep; the assertion after
    // it then tells the two endings apart.
    for (int i = 0; i < 400 && !box.IsSleeping(); ++i) steps(1);
    ASSERT_TRUE(box.IsSleeping());
    for (int i = 1; i <= 20; ++i) {
        Reach(sensor, 1.0f + 0.1f * static_cast<float>(i));
        steps(1);
        // Asked after each resize and not once at the end, because a body that woke and dozed off
        // again would otherwise go unnoticed.
        ASSERT_TRUE(box.IsSleeping()) << "after resize " << i;
    }
}

// A ray hit must be traced back to the right part even after the parts have left and rejoined in
// another order. A reference cart given the final sizes before its first step tells what mass
// properties the reworked cart should end with.
TEST_F(StructureTest, ABodysCollidersKeepNamingTheirOwnPartsAsPartsLeaveAndComeBack)
{
    world.SetGravity({});
    // Builds a root with a body and three child boxes, hands the body back through the reference
    // parameter and returns the parts in child order.
    const auto cart = [&](const char* name, float z, Rigidbody*& body) {
        GameObject& root = engine->CreateGameObject(name);
        root.transform().SetPosition({0.0f, 0.0f, z});
        body = &root.AddComponent<Rigidbody>();
        std::vector<GameObject*> parts;
        for (const char* part : {"Left", "Middle", "Right"}) {
            GameObject& object = engine->CreateGameObject(part, root.transform());
            // The count of parts already made gives the place: 0, 1 and 2 become x = -3, 0 and 3,
            // leaving gaps wide enough that a ray down through one part cannot meet another.
            object.transform().SetLocalPosition({static_cast<float>(parts.size()) * 3.0f - 3.0f, 0.0f, 0.0f});
            object.AddComponent<BoxCollider>();
            parts.push_back(&object);
        }
        return parts;
    };
    Rigidbody* body = nullptr;
    Rigidbody* reference = nullptr;
    const std::vector<GameObject*> parts = cart("Cart", 0.0f, body);
    const std::vector<GameObject*> grown = cart("Reference", 20.0f, reference);
    const Vector3 sizes[] = {{1.2f, 1.0f, 1.0f}, {1.0f, 1.6f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    for (std::size_t i = 0; i < grown.size(); ++i) grown[i]->GetComponent<BoxCollider>()->SetSize(sizes[i]);
    // Casts straight down through each part's centre. An ASSERT leaves only this lambda, not the
    // test, and needs it to return void.
    const auto expectParts = [&](const std::string& when) {
        for (GameObject* part : parts) {
            RaycastHit hit;
            const Vector3 above = part->transform().position() + Vector3(0.0f, 5.0f, 0.0f);
            ASSERT_TRUE(world.Raycast(above, Vector3::down(), hit, 10.0f)) << when;
            EXPECT_EQ(&hit.collider->gameObject(), part) << when;
        }
    };
    steps(1);
    expectParts("at the start");
    // Each part in turn leaves, returns and grows (the last keeps its size), so the registration order ends up
    // unlike the child order.
    for (const std::size_t i : {1, 0, 2}) {
        GameObject& part = *parts[i];
        part.SetActive(false);
        // A step with the part gone and another with it back make the body really lose and regain
        // it; without the first, the two switches could cancel out.
        steps(1);
        part.SetActive(true);
        steps(1);
        expectParts("after " + part.name() + " came back");
        part.GetComponent<BoxCollider>()->SetSize(sizes[i]);
        steps(1);
        expectParts("after " + part.name() + " grew");
    }
    // Both carts now have the same boxes in the same places but came to them by different roads,
    // so the comparison leaves room for rounding.
    ExpectNear(body->centerOfMass(), reference->centerOfMass(), 1e-5f);
    ExpectNear(body->inertiaTensor(), reference->inertiaTensor(), 1e-4f);
}

// The gate's own transform is never written after the first step; each case changes something
// above it. The collider must turn up at the new world position and be gone from the old one.
TEST_F(StructureTest, AStaticColliderFollowsWhatMovesItsAncestors)
{
    GameObject& base = engine->CreateGameObject("Base");
    GameObject& arm = engine->CreateGameObject("Arm", base.transform());
    GameObject& gate = engine->CreateGameObject("Gate", arm.transform());
    gate.transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
    gate.AddComponent<BoxCollider>();
    GameObject& elsewhere = engine->CreateGameObject("Elsewhere");
    elsewhere.transform().SetPosition({-40.0f, 0.0f, 0.0f});
    steps(1);
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up, so their order matters. The gate goes about 10 m, then 7.1 m as its 5 m
    // arm turns a quarter, then 5 m as the arm doubles, then 50 m with the new parent, where the
    // arm keeps its local values.
    const Case cases[] = {
        {"the base moves", [&] { base.transform().SetPosition({10.0f, 0.0f, 0.0f}); }},
        {"the arm turns", [&] { arm.transform().SetLocalRotation(Quaternion::Euler({0.0f, 90.0f, 0.0f})); }},
        {"the arm grows", [&] { arm.transform().SetLocalScale({2.0f, 2.0f, 2.0f}); }},
        {"the arm changes parent", [&] { arm.transform().SetParent(&elsewhere.transform(), false); }},
    };
    for (const Case& each : cases) {
        const Vector3 before = gate.transform().position();
        each.change();
        const Vector3 after = gate.transform().position();
        // Makes sure the change really carried the gate clear of its old spot; otherwise the two
        // rays below would run through the same box and could not disagree.
        ASSERT_GT(Vector3::Distance(before, after), 2.0f) << each.what;
        steps(1);
        RaycastHit hit;
        EXPECT_TRUE(world.Raycast(after + Vector3(0.0f, 5.0f, 0.0f), Vector3::down(), hit, 10.0f)) << each.what;
        EXPECT_FALSE(world.Raycast(before + Vector3(0.0f, 5.0f, 0.0f), Vector3::down(), hit, 10.0f)) << each.what;
    }
}

// Two sensors on one carrier shrink before the same step, and each must report its own loss;
// handling just one resized trigger per step would leave an Exit out.
TEST_F(StructureTest, TriggersResizedInTheSameStepAllLetGoOfWhatTheyNoLongerReach)
{
    world.SetGravity({});
    Rigidbody& body = Box({0, 5, 0}, 2.0f, {1, 1, 1}, "Carrier");
    body.SetIsKinematic(true);
    std::vector<BoxCollider*> sensors;
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& object = engine->CreateGameObject("Sensor", body.transform());
        // A quarter turn either way points the sensor's +z along -x or +x. Reaching 6 m it covers
        // the post 4 m out; cut back to 1 m it falls well short.
        object.transform().SetLocalRotation(Quaternion::Euler({0.0f, side * 90.0f, 0.0f}));
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetIsTrigger(true);
        Reach(box, 6.0f);
        sensors.push_back(&box);
        GameObject& post = engine->CreateGameObject(side < 0 ? "WestPost" : "EastPost");
        post.transform().SetPosition({side * 4.0f, 5.0f, 0.0f});
        post.AddComponent<CapsuleCollider>();
    }
    TriggerLog& log = body.gameObject().AddComponent<TriggerLog>();
    steps(2);
    ASSERT_EQ(log.lines.size(), 2u) << "both sensors reach their posts";
    // Drops the two Enter lines so that the final comparison sees the exits alone.
    log.lines.clear();
    for (BoxCollider* sensor : sensors) Reach(*sensor, 1.0f);
    steps(2);
    // Both exits stem from the same resize, and which comes first is not part of what is tested.
    std::sort(log.lines.begin(), log.lines.end());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Exit:EastPost", "Exit:WestPost"}));
}

namespace {
// A little car: a body with two solid parts and a wheel, on its own object tree.
GameObject& Car(Engine& engine, const Vector3& at)
{
    GameObject& root = engine.CreateGameObject("Car");
    root.transform().SetPosition(at);
    for (const float z : {-1.0f, 1.0f}) {
        GameObject& part = engine.CreateGameObject("Part", root.transform());
        part.transform().SetLocalPosition({0.0f, 0.0f, z});
        part.AddComponent<BoxCollider>().SetSize({1.6f, 0.8f, 2.0f});
    }
    // The body comes after the boxes, so it has to take in colliders that already exist, unlike a
    // body whose parts are added later.
    root.AddComponent<Rigidbody>().SetMass(800.0f);
    GameObject& wheel = engine.CreateGameObject("Wheel", root.transform());
    wheel.transform().SetLocalPosition({0.0f, -0.3f, 1.0f});
    wheel.AddComponent<WheelCollider>();
    return root;
}
}   // namespace

// Counts work instead of time: with 200 posts standing by, a step that looked over every static
// would push the counters far past the limits set here.
TEST_F(StructureTest, ACarComingIntoPlayAndStillStaticsCostOnlyWhatChanged)
{
    Ground();
    std::vector<GameObject*> posts;
    for (int i = 0; i < 200; ++i) {
        GameObject& post = engine->CreateGameObject("Post");
        // Twenty columns 5 m apart from x = -50 to 45, in ten rows from z = 20 to 65. The integer
        // division picks the row, and the whole grid stays clear of the car at the origin.
        post.transform().SetPosition({static_cast<float>(i % 20) * 5.0f - 50.0f, 1.0f, static_cast<float>(i / 20) * 5.0f + 20.0f});
        post.AddComponent<BoxCollider>();
        posts.push_back(&post);
    }
    GameObject& car = Car(engine.engine(), {0.0f, 1.0f, 0.0f});
    steps(2);
    const std::uint64_t checks = world.attachmentChecks();
    const std::uint64_t syncs = world.staticSyncs();
    // Idle steps must leave both counters exactly where they were.
    steps(5);
    EXPECT_EQ(world.attachmentChecks(), checks) << "nothing changed";
    EXPECT_EQ(world.staticSyncs(), syncs) << "no static moved";

    car.SetActive(false);
    steps(1);
    car.SetActive(true);
    steps(1);
    // Measured from the baseline before the car was switched off, so leaving and coming back share
    // the allowance of two checks.
    EXPECT_LE(world.attachmentChecks(), checks + 2) << "only the car's two parts are looked at";
    ASSERT_NE(car.GetComponent<Rigidbody>(), nullptr);
    RaycastHit hit;
    // The ray comes down at z = 1, over the centre of the front part, and asks which body that
    // part now belongs to.
    ASSERT_TRUE(world.Raycast({0.0f, 5.0f, 1.0f}, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(hit.rigidbody(), car.GetComponent<Rigidbody>()) << "the parts joined the body again";

    const std::uint64_t before = world.staticSyncs();
    // This post stood at x = -15, z = 20. It goes to bare ground behind the car, where no other
    // post can answer the ray.
    posts[7]->transform().SetPosition({0.0f, 1.0f, -30.0f});
    steps(1);
    EXPECT_EQ(world.staticSyncs(), before + 1) << "only the moved post";
    EXPECT_TRUE(world.Raycast({0.0f, 5.0f, -30.0f}, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(&hit.collider->gameObject(), posts[7]);
}

TEST_F(StructureTest, ReparentingRescalingRelayeringAndMaterialEditsReachTheSimulation)
{
    world.SetGravity({});
    GameObject& carrier = engine->CreateGameObject("Carrier");
    Rigidbody& body = carrier.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    carrier.AddComponent<BoxCollider>();
    GameObject& crate = engine->CreateGameObject("Crate");
    crate.transform().SetPosition({10.0f, 0.0f, 0.0f});
    BoxCollider& box = crate.AddComponent<BoxCollider>();
    steps(1);
    ASSERT_EQ(box.attachedRigidbody(), nullptr);

    // The true keeps the world pose, so the crate stays at x = 10 and only its owner changes. The
    // rays further down rely on that place.
    crate.transform().SetParent(&carrier.transform(), true);
    steps(1);
    EXPECT_EQ(box.attachedRigidbody(), &body) << "a collider moved under a body becomes one of its parts";
    crate.transform().SetParent(nullptr, true);
    steps(1);
    EXPECT_EQ(box.attachedRigidbody(), nullptr) << "and static again when it leaves";

    RaycastHit hit;
    // Lies 1.5 m from the crate's centre: outside the unit box, which ends at 0.5, but inside the
    // one scaled by 4, which ends at 2.
    const Vector3 beside{10.0f, 5.0f, 1.5f};
    EXPECT_FALSE(world.Raycast(beside, Vector3::down(), hit, 10.0f));
    crate.transform().SetLocalScale({4.0f, 1.0f, 4.0f});
    steps(1);
    EXPECT_TRUE(world.Raycast(beside, Vector3::down(), hit, 10.0f)) << "the grown crate reaches 2 m out";

    // Keeps layers 0 and 5 from colliding with each other. Casts go by their mask, so the one
    // below must still find the crate on layer 5.
    world.IgnoreLayerCollision(0, 5);
    const std::uint32_t onlyFive = 1u << 5;
    EXPECT_FALSE(world.Raycast(beside, Vector3::down(), hit, 10.0f, onlyFive));
    crate.SetLayer(5);
    steps(1);
    EXPECT_TRUE(world.Raycast(beside, Vector3::down(), hit, 10.0f, onlyFive)) << "the crate is on its new layer";
}

// The material is edited through the shared pointer, with no call on the collider to announce it,
// so the world has to notice the new value by itself.
TEST_F(StructureTest, AnEditToTheMaterialOfTheGroundReachesTheSolverAtTheNextStep)
{
    BoxCollider& ground = Ground();
    auto surface = std::make_shared<PhysicMaterial>("Trampoline");
    // Maximum takes the larger bounciness of the two surfaces, so the ground's 0.9 counts whatever
    // the ball's own material says.
    surface->bounceCombine = PhysicMaterialCombine::Maximum;
    ground.SetSharedMaterial(surface);
    Rigidbody& ball = Ball({0.0f, 0.5f, 0.0f});
    // Lets the simulation take in the material as it was, so that the edit that follows is a
    // change to a known surface and not part of its first setup.
    steps(5);
    surface->bounciness = 0.9f;
    ball.transform().SetPosition({0.0f, 4.0f, 0.0f});
    steps(50);
    EXPECT_GT(ball.position().y, 1.5f) << "the ball bounced off the edited ground";
}

// Moves are made and their objects destroyed with no step in between, so the next step has to cope
// with moved objects that are gone, without losing the shed or bringing back the hut.
TEST_F(StructureTest, StaticsMovedAndThenDestroyedOrMovedAwayBeforeTheStepAreLetGo)
{
    GameObject& yard = engine->CreateGameObject("Yard");
    GameObject& shed = engine->CreateGameObject("Shed", yard.transform());
    shed.AddComponent<BoxCollider>();
    GameObject& hut = engine->CreateGameObject("Hut");
    hut.transform().SetPosition({20.0f, 0.0f, 0.0f});
    hut.AddComponent<BoxCollider>();
    steps(1);

    yard.transform().SetPosition({0.0f, 0.0f, 5.0f});   // reported for the shed below it
    // The shed already went to z = 5 with the yard and keeps that world place when detached, so it
    // must be found there although its old parent no longer exists.
    shed.transform().SetParent(nullptr, true);           // the yard holds no static any more
    engine->DestroyImmediate(yard);
    hut.transform().SetPosition({20.0f, 0.0f, 5.0f});
    engine->DestroyImmediate(hut);
    steps(2);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0.0f, 5.0f, 5.0f}, Vector3::down(), hit, 10.0f));
    EXPECT_EQ(&hit.collider->gameObject(), &shed) << "the shed kept its place in the world";
    // Looks where the hut was last put, not where it was built: a move carried out after the
    // destruction would leave a box here.
    EXPECT_FALSE(world.Raycast({20.0f, 5.0f, 5.0f}, Vector3::down(), hit, 10.0f));
}

// The layer changes there and back between steps. Queries must see each change at once, while the
// step should find nothing to do; the sleeping box is the witness, as it has to stay asleep
// through all of it.
TEST_F(StructureTest, CollidersHiddenOnAnotherLayerForAFewQueriesLeaveTheWorldAsItWas)
{
    Ground();
    Rigidbody& box = Box({0, 0.5f, 0});
    GameObject& hood = engine->CreateGameObject("Hood");
    hood.transform().SetPosition({10.0f, 1.0f, 0.0f});
    hood.AddComponent<BoxCollider>();
    for (int i = 0; i < 400 && !box.IsSleeping(); ++i) steps(1);
    ASSERT_TRUE(box.IsSleeping());
    const std::uint32_t notHidden = ~(1u << 2);
    for (int frame = 0; frame < 20; ++frame) {
        RaycastHit hit;
        hood.SetLayer(2);
        // From y = 5 a length of 3.5 ends at y = 1.5, above the ground, so with the hood hidden
        // nothing else can answer the ray.
        EXPECT_FALSE(world.Raycast({10.0f, 5.0f, 0.0f}, Vector3::down(), hit, 3.5f, notHidden)) << "hidden";
        hood.SetLayer(0);
        EXPECT_TRUE(world.Raycast({10.0f, 5.0f, 0.0f}, Vector3::down(), hit, 3.5f, notHidden)) << "back";
        steps(1);
        ASSERT_TRUE(box.IsSleeping()) << "the world did not sort its pairs anew, frame " << frame;
    }
}

// The part is the body's only collider, so its place bears on the body's mass properties too; even
// so the carrier's own position must come out exactly unchanged, for a dynamic and a kinematic
// body alike.
TEST_F(StructureTest, APartMovedWithinItsBodyGoesAloneWhileTheBodyStaysPut)
{
    world.SetGravity({});
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        GameObject& carrier = engine->CreateGameObject("Carrier");
        carrier.transform().SetPosition({20.0f, 0.0f, 0.0f});
        Rigidbody& body = carrier.AddComponent<Rigidbody>();
        body.SetIsKinematic(kinematic);
        GameObject& part = engine->CreateGameObject("Part", carrier.transform());
        part.AddComponent<BoxCollider>();
        steps(2);
        part.transform().SetLocalPosition({0.0f, 0.0f, 3.0f});
        steps(2);
        EXPECT_EQ(carrier.transform().position(), Vector3(20.0f, 0.0f, 0.0f));
        RaycastHit hit;
        EXPECT_TRUE(world.Raycast({20.0f, 5.0f, 3.0f}, Vector3::down(), hit, 10.0f)) << "the part is where it was put";
        EXPECT_FALSE(world.Raycast({20.0f, 5.0f, 0.0f}, Vector3::down(), hit, 10.0f)) << "and left its old place";
        // Clears the spot for the second pass, which builds its carrier in the same place and
        // expects the ray through the old position to meet nothing.
        engine->DestroyImmediate(carrier);
    }
}

// A riding trigger whose transform kept its world version and whose object was not written since its last pose check
// is passed over; the cross-check places every one of those the full way as well and counts any pose that differs.
TEST_F(StructureTest, RidingTriggersPassedOverStandWhereTheirTransformsPutThem)
{
    // The check is switched on before the scene is built, so it watches the poses from the first
    // step on.
    physics_detail::WorldCore& core = world.core();
    core.crossCheckRidingPoses = true;
    Ground();
    GameObject& rig = engine->CreateGameObject("Rig");
    Rigidbody& body = Box({0, 0.5f, 0}, 1.0f, {1, 1, 1}, "Body");
    body.transform().SetParent(&rig.transform());
    // Puts a link between body and sensor, so that the pose depends on a chain of rig, body,
    // holder and sensor, and a change can be made at each link.
    GameObject& holder = engine->CreateGameObject("Holder", body.transform());
    BoxCollider& sensor = Sensor(body, 2.0f);
    sensor.transform().SetParent(&holder.transform());
    Rigidbody& glider = Box({5, 0.5f, 0}, 1.0f, {1, 1, 1}, "Glider");
    glider.SetIsKinematic(true);
    // A second riding trigger on another body, which can rest while the first one is being
    // disturbed. It is held by pointer because the last change replaces it.
    BoxCollider* spare = &Sensor(glider, 1.0f);
    steps(40);
    EXPECT_GT(core.ridingPosesKept, 0u) << "a sensor on a body at rest was looked at again";

    // Run in order on one scene, each starting from what the last one left: the sensor must have
    // gone over to the glider before the glider's move can carry it.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"the body is moved by hand", [&] { body.transform().SetPosition({1, 0.5f, 0}); }},
        {"its parent moves", [&] { rig.transform().SetPosition({0, 0, 2}); }},
        {"the body turns in place", [&] { body.transform().Rotate({0, 30, 0}); }},
        {"the holder is scaled", [&] { holder.transform().SetLocalScale({2, 1, 1}); }},
        {"the holder turns", [&] { holder.transform().SetLocalRotation(Quaternion::Euler(0, 45, 0)); }},
        {"the sensor moves on its holder", [&] { sensor.transform().SetLocalPosition({0, 0.2f, 0}); }},
        {"the sensor is given another centre", [&] { sensor.SetCenter({0.3f, 0, 0.5f}); }},
        {"and another size", [&] { sensor.SetSize({1, 1, 3}); }},
        {"the sensor is switched off and on", [&] {
             sensor.SetEnabled(false);
             // The step with the sensor off keeps the two switches from cancelling out before the
             // world sees either.
             steps(1);
             sensor.SetEnabled(true);
         }},
        {"the sensor goes over to the glider", [&] { sensor.transform().SetParent(&glider.transform(), false); }},
        {"the glider glides", [&] { glider.MovePosition({6, 0.5f, 1}); }},
        {"another sensor takes the place of one destroyed", [&] {
             engine->Destroy(spare->gameObject());
             // Destroy takes effect later, so a step runs before the newcomer is made. What was
             // remembered about the old sensor must not be taken for the new one.
             steps(1);
             spare = &Sensor(glider, 1.5f);
         }},
    };
    for (const auto& [name, change] : changes) {
        const std::uint64_t kept = core.ridingPosesKept;
        change();
        // The first step has to place what moved; the ones after it give the sensors at rest a
        // chance to be passed over again.
        steps(3);
        EXPECT_EQ(core.ridingPoseMismatches, 0u) << name;
        // Without this, a world that never passed a sensor over would have no mismatches either
        // and the check above would prove nothing.
        EXPECT_GT(core.ridingPosesKept, kept) << name << ": no sensor was passed over";
    }
}

TEST_F(StructureTest, CollidersLeavingInBurstsLeaveTheOthersAndTheirPairsInTheirPlaces)
{
    physics_detail::WorldCore& core = world.core();
    core.crossCheckColliderSlots = true;
    // The static_cast is not checked at run time: it relies on the world having installed a
    // ProxyPairCache. Another kind of cache there would need this line changed.
    auto& pairCache = static_cast<physics_detail::ProxyPairCache&>(*core.dynamics().getPairCache());
    pairCache.crossCheck = true;
    auto surface = std::make_shared<PhysicMaterial>("Yard");
    Ground().SetSharedMaterial(surface);
    // A deck under the carts, taken away halfway with all its pairs.
    GameObject* deck = &Ground(0.0f, {40.0f, 0.4f, 8.0f}, {0.0f, 0.0f, -10.0f}).gameObject();
    std::vector<GameObject*> posts;
    const auto post = [&](float x) {
        GameObject& object = engine->CreateGameObject("Post");
        object.transform().SetPosition({x, 0.5f, 10.0f});
        object.AddComponent<BoxCollider>().SetSharedMaterial(surface);
        // Taken before the push, so the size is the new post's index: posts 0, 4, 8 and so on go
        // on layer 3, the rest on layer 0.
        object.SetLayer(posts.size() % 4 == 0 ? 3 : 0);
        posts.push_back(&object);
        Box({x, 1.5f, 10.0f}, 1.0f, {0.8f, 0.8f, 0.8f}, "Crate");   // a pair of the post's as long as it stands
    };
    // Places them 2 m apart, from x = -24 to 22.
    for (int i = 0; i < 24; ++i) post(static_cast<float>(i) * 2.0f - 24.0f);
    std::vector<GameObject*> parts;
    std::vector<BoxCollider*> sensors;
    for (const float x : {-10.0f, 0.0f, 10.0f}) {
        Rigidbody& cart = Box({x, 0.5f, -10.0f}, 4.0f, {1, 1, 1}, "Cart");
        for (const float side : {-1.5f, 1.5f}) {
            GameObject& part = engine->CreateGameObject("Part", cart.transform());
            part.transform().SetLocalPosition({side, 0.0f, 0.0f});
            part.AddComponent<BoxCollider>();
            parts.push_back(&part);
        }
        sensors.push_back(&Sensor(cart, 2.0f));
    }
    steps(1);
    const auto standing = [&](GameObject* object) { return object && object->activeSelf(); };
    const auto expectHits = [&](int round) {
        for (GameObject* object : posts) {
            if (!object) continue;
            RaycastHit hit;
            // Comes in level along z, because a ray from above would meet the crate on the post
            // first.
            ASSERT_TRUE(world.Raycast(object->transform().position() - Vector3(0, 0, 5), Vector3::forward(), hit, 10.0f));
            EXPECT_EQ(&hit.collider->gameObject(), object) << "round " << round;
        }
        for (GameObject* part : parts) {
            if (!standing(part)) continue;
            RaycastHit hit;
            ASSERT_TRUE(world.Raycast(part->transform().position() + Vector3(0, 5, 0), Vector3::down(), hit, 10.0f));
            EXPECT_EQ(&hit.collider->gameObject(), part) << "round " << round;
        }
    };
    // Each round several colliders leave at once: posts destroyed, a part and a sensor of each cart switched off
    // while last round's come back, a new post now and then; the walks of the world's list come in between.
    for (int round = 0; round < 12; ++round) {
        // Takes one post from each end: 0 and 23 in round 0, 2 and 22 in round 1. Later the two
        // runs cross and new posts shift the count, as in round 2, where 25 - 1 - 2 gives 22
        // again; such empty slots are skipped.
        for (const std::size_t gone : {static_cast<std::size_t>(round) * 2, posts.size() - 1 - round}) {
            if (!posts[gone]) continue;
            engine->DestroyImmediate(*posts[gone]);
            // The slot is emptied but kept, so the indices of the other posts stay valid.
            posts[gone] = nullptr;
        }
        // Even and odd parts take turns: round 0 has 1, 3 and 5 active, round 1 has 0, 2 and 4.
        // Each cart thus loses one side in the same step as it regains the other.
        for (std::size_t i = 0; i < parts.size(); ++i) parts[i]->SetActive(i % 2 != static_cast<std::size_t>(round) % 2);
        // Exactly one of the three sensors is off in a round: the first, then the last, then the
        // middle one.
        for (std::size_t i = 0; i < sensors.size(); ++i) sensors[i]->SetEnabled((i + round) % 3 != 0);
        if (round % 3 == 1) post(static_cast<float>(round) * 2.0f - 23.0f);
        // Turned on in rounds 2 and 8 and off again in 5 and 11.
        if (round % 3 == 2) world.IgnoreLayerCollision(0, 5, round % 2 == 0);
        // The exchange leaves the pointer null as the object goes, so nothing is left pointing at
        // the destroyed deck.
        if (round == 6) engine->DestroyImmediate(*std::exchange(deck, nullptr));
        surface->bounciness = 0.05f * static_cast<float>(round);
        RaycastHit hit;
        // The answer is not looked at; the cast is there to query the world after the removals and
        // before the step has dealt with them.
        world.Raycast({0.0f, 5.0f, 10.0f}, Vector3::down(), hit, 10.0f, 1u << 3);
        steps(1);
        expectHits(round);
    }
    EXPECT_EQ(core.colliderSlotMismatches, 0u);
    EXPECT_EQ(pairCache.mismatches, 0u);
    // Shows that the shorter walks were really taken, since a count of no mismatches means little
    // if they never ran.
    EXPECT_GT(pairCache.shortWalks, 40u);
}
