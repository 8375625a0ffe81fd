#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/world_core.h"

namespace {
// Writes every contact and trigger hook it receives as "<object>.<Hook>:<other object>".
class HookLog : public Component {
public:
    // Not owned. It must be set before the first hook arrives, because Note writes through it
    // without a check.
    std::vector<std::string>* lines = nullptr;
    Collision lastCollision;
    // A copy of the contact points, so a test can still read them after the hook has returned and
    // the step is over.
    std::vector<ContactPoint> lastContacts;

protected:
    // The first name is the listener's object and the second is the object of the collider that
    // was touched, which may be a child of a body.
    void Note(const char* hook, const Collider& other)
    {
        lines->push_back(gameObject().name() + "." + hook + ":" + other.gameObject().name());
    }
    // Enter and stay overwrite what was kept, so a test sees the latest contact. Exit does not
    // call this and leaves the last real contact in place.
    void Keep(const Collision& collision)
    {
        lastCollision = collision;
        lastContacts.assign(collision.contacts.begin(), collision.contacts.end());
    }
    void OnCollisionEnter(const Collision& c) override { Note("CollisionEnter", *c.collider); Keep(c); }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); Keep(c); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
    void OnTriggerEnter(Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Note("TriggerExit", other); }
};

// Listeners of a single hook each; the stay and exit ones override through a base between them and Component.
class OneHook : public Component {
public:
    std::vector<std::string>* lines = nullptr;

protected:
    // The other side is left out of the line, so a count covers all partners of the object
    // together.
    void Note(const char* hook) { lines->push_back(gameObject().name() + "." + hook); }
};
class EnterOnly : public OneHook {
    void OnTriggerEnter(Collider&) override { Note("TriggerEnter"); }
    void OnCollisionEnter(const Collision&) override { Note("CollisionEnter"); }
};
class StayBase : public OneHook {
    void OnTriggerStay(Collider&) override { Note("TriggerStay"); }
    void OnCollisionStay(const Collision&) override { Note("CollisionStay"); }
};
// Declares no hook of its own, so it hears stays only if an inherited override is recognised as
// listening.
class StayOnly : public StayBase {};
class ExitBase : public OneHook {
    void OnTriggerExit(Collider&) override { Note("TriggerExit"); }
    void OnCollisionExit(const Collision&) override { Note("CollisionExit"); }
};
class ExitOnly : public ExitBase {};

// Every contact test runs with the contact pass's cross-check on: each step that keeps last step's order of the
// contacts also sorts them, each point read with the colliders kept for its manifold also looks them up.
class ContactTest : public PhysicsFixture {
protected:
    // Shared by all listeners of a test, which hold its address. Clearing it between phases limits
    // later counts to the steps that follow.
    std::vector<std::string> lines;

    void SetUp() override { world.core().crossCheckContacts = true; }
    void TearDown() override { EXPECT_EQ(world.core().contactMismatches, 0u); }

    HookLog& Log(GameObject& object)
    {
        HookLog& log = object.AddComponent<HookLog>();
        log.lines = &lines;
        return log;
    }
    // Compares whole lines, so a misspelt object or hook name gives 0 rather than an error; zero
    // counts below depend on exact names.
    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    // The object has no body and is therefore static: it reports overlaps with objects that have a
    // body, not with other static ones.
    BoxCollider& TriggerBox(const Vector3& at, const Vector3& size, std::string name = "Zone")
    {
        GameObject& object = engine->CreateGameObject(std::move(name));
        object.transform().SetPosition(at);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        return box;
    }
};
}   // namespace

TEST_F(ContactTest, LandingReportsOneEnterToBothSidesThenStaysThenExit)
{
    BoxCollider& ground = Ground();
    HookLog& groundLog = Log(ground.gameObject());
    Rigidbody& box = Box({0, 2, 0}, 10.0f);
    HookLog& boxLog = Log(box.gameObject());
    steps(60);
    EXPECT_EQ(Count("Box.CollisionEnter:Ground"), 1);
    EXPECT_EQ(Count("Ground.CollisionEnter:Box"), 1);
    EXPECT_GT(Count("Box.CollisionStay:Ground"), 10);
    EXPECT_EQ(Count("Box.CollisionExit:Ground"), 0);

    const Collision& seen = boxLog.lastCollision;
    // The box's collision describes the other side. The ground has no body, so its rigidbody is
    // null while collider and object are set.
    EXPECT_EQ(seen.collider, &ground);
    EXPECT_EQ(seen.rigidbody, nullptr);
    EXPECT_EQ(seen.gameObject, &ground.gameObject());
    ASSERT_FALSE(boxLog.lastContacts.empty());
    for (const ContactPoint& contact : boxLog.lastContacts) {
        // Each side gets the normal pointing towards itself, so the box sees +y here and the
        // ground sees -y for the same contact.
        ExpectNear(contact.normal, {0, 1, 0}, 1e-3f);   // from the ground towards the box
        EXPECT_EQ(contact.thisCollider, box.GetComponent<Collider>());
        EXPECT_EQ(contact.otherCollider, &ground);
        EXPECT_NEAR(contact.point.y, 0.0f, 0.02f);
    }
    // A resting body of mass 10 needs an upward impulse of mass times gravity times the step to
    // cancel what gravity adds in that step.
    EXPECT_NEAR(seen.impulse.y, 10.0f * 9.81f * kStep, 0.2f);   // resting: the weight of one step
    ASSERT_FALSE(groundLog.lastContacts.empty());
    ExpectNear(groundLog.lastContacts.front().normal, {0, -1, 0}, 1e-3f);

    // Lifting the box by hand separates the pair without a bounce, and the exit has to reach both
    // sides on the very next step.
    box.transform().SetPosition({0, 5, 0});
    steps(1);
    EXPECT_EQ(Count("Box.CollisionExit:Ground"), 1);
    EXPECT_EQ(Count("Ground.CollisionExit:Box"), 1);
}

TEST_F(ContactTest, HooksComeInTheOrderTheirCollidersFirstTookPartAndExitsLast)
{
    // Colliders made where others were just freed tend to take the memory back in reverse, so the order of
    // their addresses is not the order they were made in.
    for (int i = 0; i < 6; ++i) Box({0, -50.0f - 3.0f * static_cast<float>(i), 0}, 1.0f, {1, 1, 1}, "Gone");
    while (GameObject* gone = engine->Find("Gone")) engine->DestroyImmediate(*gone);
    // The ground is made after the boxes, so each box is heard first in its pair with the ground.
    Rigidbody& first = Box({0, 0.5f, 0}, 1.0f, {1, 1, 1}, "First");
    Rigidbody& second = Box({3, 0.5f, 0}, 1.0f, {1, 1, 1}, "Second");
    BoxCollider& ground = Ground();
    // The zone spans x = 2 to 4, so it holds the second box and not the first, which ends at x =
    // 0.5. Zone and ground are both static and form no reporting pair.
    BoxCollider& zone = TriggerBox({3, 0.5f, 0}, {2, 2, 2});
    // Listeners are added after all colliders exist, so adding them cannot change the order in
    // which the colliders were made.
    for (Component* each : {static_cast<Component*>(&first), static_cast<Component*>(&second),
                            static_cast<Component*>(&ground), static_cast<Component*>(&zone)}) {
        Log(each->gameObject());
    }
    steps(30);
    // Drops the enters and the earlier stays, leaving the lines of the single step below to be
    // compared in full.
    lines.clear();
    first.transform().SetPosition({0, 20, 0});
    steps(1);
    // The first box was made earliest, yet its exit comes last: continuing contacts are reported
    // before ended ones. Within a pair the earlier collider is heard first, so the box precedes
    // the ground and the zone.
    const std::vector<std::string> expected = {
        "Second.CollisionStay:Ground", "Ground.CollisionStay:Second", "Second.TriggerStay:Zone",
        "Zone.TriggerStay:Second",     "First.CollisionExit:Ground",  "Ground.CollisionExit:First"};
    EXPECT_EQ(lines, expected);
}

TEST_F(ContactTest, HooksComeInPairOrderWhenTheSequencesRunPastOneByte)
{
    // Colliders take their sequences in the order they are made, from 1; static fillers far below take the numbers
    // between. An order read from the lowest byte of the sequences alone would put (1, 260) before (1, 10) and
    // (270, 600) before (20, 30).
    int made = 0;
    // Creates fillers until the next collider made will have the wanted number, then counts that
    // one in advance. The caller must therefore make exactly one collider right after it, and pass
    // rising numbers. With made = 1, fillTo(10) adds eight fillers, numbers 2 to 9, and leaves
    // made at 10.
    const auto fillTo = [&](int next) {
        for (; made + 1 < next; ++made) {
            GameObject& filler = engine->CreateGameObject("Filler");
            // Unit boxes three apart do not touch each other, and at y = -1000 they stay away from
            // the scene.
            filler.transform().SetPosition({3.0f * static_cast<float>(made), -1000.0f, 0.0f});
            filler.AddComponent<BoxCollider>();
        }
        ++made;
    };
    const auto zone = [&](int sequence, float x, const char* name) {
        fillTo(sequence);
        TriggerBox({x, 0, 0}, {10, 2, 2}, name);
    };
    const auto box = [&](int sequence, float x) {
        fillTo(sequence);
        Log(Box({x, 0, 0}, 1.0f, {1, 1, 1}, "B" + std::to_string(sequence)).gameObject());
    };
    // Zones are 10 wide: the first covers x = -5 to 5 and so holds the boxes at -3, 0 and 3. The
    // other two zones hold one box each, at 100 and 200.
    zone(1, 0, "Zone");
    box(10, -3);
    zone(20, 100, "Far");
    box(30, 100);
    // The numbers past 255 are chosen for their low bytes: 260 leaves 4, which is below 10, and
    // 270 leaves 14, which is below 20. A sort that looked at one byte would show up as swapped
    // lines.
    box(260, 0);
    box(270, 200);
    box(530, 3);
    zone(600, 200, "Late");
    steps(1);
    // Pairs are ordered by their lower number and then by the higher one: (1, 10), (1, 260), (1,
    // 530), (20, 30), (270, 600). The zones have no listener, so a pair leaves one line.
    const std::vector<std::string> expected = {"B10.TriggerEnter:Zone", "B260.TriggerEnter:Zone",
                                               "B530.TriggerEnter:Zone", "B30.TriggerEnter:Far",
                                               "B270.TriggerEnter:Late"};
    EXPECT_EQ(lines, expected);
}

TEST_F(ContactTest, TheKeptPairOrderIsTheOrderASortWouldGiveAsPairsComeAndGo)
{
    // Steps that keep last step's order of the contacts also sort them, and trigger manifolds left as they were
    // are also read again; any difference is counted. The changes below keep the number of touching pairs while
    // changing which they are (a zone moved from one box to the next), free a manifold early in Bullet's list
    // (which moves the last one into its place) and add pairs.
    physics_detail::WorldCore& core = world.core();
    Ground();
    std::vector<Rigidbody*> boxes;
    for (int i = 0; i < 5; ++i) {
        boxes.push_back(&Box({3.0f * static_cast<float>(i), 0.5f, 0}, 1.0f, {1, 1, 1}, "B" + std::to_string(i)));
        Log(boxes.back()->gameObject());
    }
    // A body on two feet: the points of both feet against the ground, each heard on its own foot.
    GameObject& bench = engine->CreateGameObject("Bench");
    bench.transform().SetPosition({20, 0.5f, 0});
    for (const float x : {-1.0f, 1.0f}) {
        GameObject& foot = engine->CreateGameObject(x < 0 ? "Left" : "Right", bench.transform());
        foot.transform().SetLocalPosition({x, 0, 0});
        foot.AddComponent<BoxCollider>().SetSize({0.5f, 1, 0.5f});
        Log(foot);
    }
    bench.AddComponent<Rigidbody>().SetMass(2.0f);
    BoxCollider& moving = TriggerBox({3, 0.5f, 0}, {2, 2, 2}, "Moving");
    TriggerBox({9, 0.5f, 0}, {2, 2, 2}, "Still");
    Rigidbody& held = Box({9, 1.6f, 0}, 1.0f, {0.5f, 0.5f, 0.5f}, "Held");
    held.SetIsKinematic(true);
    steps(30);
    const std::uint64_t keptAtRest = core.keptContactOrders;
    EXPECT_GT(keptAtRest, 0u);
    lines.clear();
    moving.transform().SetPosition({6, 0.5f, 0});
    steps(1);
    EXPECT_EQ(Count("B1.TriggerExit:Moving"), 1);
    EXPECT_EQ(Count("B2.TriggerEnter:Moving"), 1);
    EXPECT_EQ(Count("B1.TriggerStay:Moving"), 0);
    steps(3);
    lines.clear();
    engine->DestroyImmediate(boxes[0]->gameObject());
    steps(1);
    const std::vector<std::string> expected = {
        "B1.CollisionStay:Ground", "B2.CollisionStay:Ground", "B3.CollisionStay:Ground", "B4.CollisionStay:Ground",
        "Left.CollisionStay:Ground", "Right.CollisionStay:Ground", "B2.TriggerStay:Moving", "B3.TriggerStay:Still"};
    EXPECT_EQ(lines, expected);
    steps(3);
    Log(Box({6, 3, 0}, 1.0f, {1, 1, 1}, "B5").gameObject());
    Log(Box({0, 3, 0}, 1.0f, {1, 1, 1}, "B6").gameObject());
    steps(40);
    EXPECT_GT(core.keptContactOrders, keptAtRest);
    EXPECT_EQ(core.contactMismatches, 0u);
    EXPECT_GT(core.knownManifoldSides, 0u);
    EXPECT_GT(core.keptManifoldPoints, 0u);
}

TEST_F(ContactTest, RelativeVelocityIsTheClosingSpeedBeforeTheImpact)
{
    Ground();
    // The box's underside starts 0.1 above the ground, so at 6 units per second it lands within
    // the two steps.
    Rigidbody& box = Box({0, 0.6f, 0}, 10.0f);
    box.SetVelocity({0, -6, 0});
    HookLog& log = Log(box.gameObject());
    steps(2);
    ASSERT_EQ(Count("Box.CollisionEnter:Ground"), 1);
    // The value is the other side's velocity minus the listener's own, 0 - (-6) = 6. It has to be
    // taken before the solver stops the box, or it would be near zero.
    EXPECT_GT(log.lastCollision.relativeVelocity.y, 5.5f) << "the ground moves up towards a landing car";
}

TEST_F(ContactTest, HooksReachTheObjectOfTheBodyAColliderMovesWith)
{
    Ground();
    GameObject& car = engine->CreateGameObject("Car");
    car.transform().SetPosition({0, 1, 0});
    // The car has a body but no collider of its own; the bumper's collider below it is what
    // touches the ground.
    Rigidbody& body = car.AddComponent<Rigidbody>();
    GameObject& bumper = engine->CreateGameObject("Bumper", car.transform());
    bumper.AddComponent<BoxCollider>();
    Log(car);
    Log(bumper);
    steps(40);
    // One landing is heard by both the body's object and the collider's object, once each.
    EXPECT_EQ(Count("Car.CollisionEnter:Ground"), 1);
    EXPECT_EQ(Count("Bumper.CollisionEnter:Ground"), 1);
    EXPECT_EQ(bumper.GetComponent<Collider>()->attachedRigidbody(), &body);
}

TEST_F(ContactTest, TriggersReportOverlapsAndObeyTheMatrix)
{
    BoxCollider& zone = TriggerBox({0, 5, 0}, {4, 4, 4});
    Log(zone.gameObject());
    Rigidbody& ball = Ball({0, 12, 0});
    Log(ball.gameObject());
    steps(100);
    EXPECT_EQ(Count("Zone.TriggerEnter:Ball"), 1);
    EXPECT_EQ(Count("Ball.TriggerEnter:Zone"), 1);
    EXPECT_GT(Count("Ball.TriggerStay:Zone"), 0);
    // The zone spans y = 3 to 7, and 100 steps take the ball from 12 all the way through, so
    // enter, stay and exit all occur.
    EXPECT_EQ(Count("Ball.TriggerExit:Zone"), 1);
    EXPECT_EQ(Count("Zone.TriggerExit:Ball"), 1);
    EXPECT_LT(ball.position().y, 0.0f) << "a trigger stops nothing";

    lines.clear();
    ball.gameObject().SetLayer(9);
    // The zone was left on layer 0, so this turns off the pair of layers that the ball and the
    // zone now form.
    world.IgnoreLayerCollision(9, 0);
    ball.transform().SetPosition({0, 12, 0});
    // The ball still has its speed from the first fall. Clearing it makes the second fall repeat
    // the first, with the layer rule as the difference.
    ball.SetVelocity({});
    steps(100);
    EXPECT_EQ(Count("Ball.TriggerEnter:Zone"), 0);
}

TEST_F(ContactTest, StaticAndKinematicPairsAreQuietUnlessATriggerIsInvolved)
{
    Ground();
    // At y = 0.4 the unit box reaches 0.1 into the ground, so there is a real overlap that must
    // stay unreported.
    Rigidbody& kinematic = Box({0, 0.4f, 0});
    kinematic.SetIsKinematic(true);
    Log(kinematic.gameObject());
    BoxCollider& zone = TriggerBox({0, 0.5f, 0}, {3, 3, 3});
    Log(zone.gameObject());
    GameObject& post = engine->CreateGameObject("Post");
    // The post has no body and stands at the origin, where it overlaps both the ground and the
    // zone.
    post.AddComponent<BoxCollider>();
    Log(post);
    steps(3);
    EXPECT_EQ(Count("Box.CollisionEnter:Ground"), 0);
    EXPECT_EQ(Count("Post.CollisionEnter:Ground"), 0);
    EXPECT_EQ(Count("Box.TriggerEnter:Zone"), 1);
    EXPECT_EQ(Count("Post.TriggerEnter:Zone"), 0) << "static against static never reports";
}

TEST_F(ContactTest, DisablingEndsOverlapsSilentlyAndEnablingReportsEnterAgain)
{
    BoxCollider& zone = TriggerBox({0, 0, 0}, {4, 4, 4});
    Rigidbody& box = Box({0, 0, 0});
    // Without gravity the box stays inside the zone, so any change in the lines comes from
    // enabling and disabling.
    box.SetUseGravity(false);
    Log(box.gameObject());
    steps(3);
    EXPECT_EQ(Count("Box.TriggerEnter:Zone"), 1);
    zone.SetEnabled(false);
    steps(3);
    EXPECT_EQ(Count("Box.TriggerExit:Zone"), 0);
    // Taken three steps after the disabling; an unchanged count over two more steps shows that the
    // overlap has really ended.
    const int staysBefore = Count("Box.TriggerStay:Zone");
    steps(2);
    EXPECT_EQ(Count("Box.TriggerStay:Zone"), staysBefore);
    zone.SetEnabled(true);
    steps(1);
    EXPECT_EQ(Count("Box.TriggerEnter:Zone"), 2);
    box.gameObject().SetActive(false);
    // The object goes inactive and active again with no step in between. The old overlap must
    // still be forgotten, so the next step reports a third enter and no exit.
    box.gameObject().SetActive(true);
    steps(1);
    EXPECT_EQ(Count("Box.TriggerExit:Zone"), 0);
    EXPECT_EQ(Count("Box.TriggerEnter:Zone"), 3);
}

TEST_F(ContactTest, LayerMatrixAndIgnoredPairsLetBodiesPassThrough)
{
    struct Case { bool ignoreLayers; bool ignorePair; bool passes; };
    const Case cases[] = {{false, false, false}, {true, false, true}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "layers " << c.ignoreLayers << ", pair " << c.ignorePair);
        // Each case gets its own engine and world, so ignored layers and pairs set in one case
        // cannot carry over to the next.
        EngineHarness local;
        PhysicsWorld& physics = AddPhysics(local.engine());
        GameObject& floor = local->CreateGameObject("Floor");
        // A centre at -0.5 with a height of 1 puts the floor's top at y = 0.
        floor.transform().SetPosition({0, -0.5f, 0});
        BoxCollider& floorBox = floor.AddComponent<BoxCollider>();
        floorBox.SetSize({20, 1, 20});
        floor.SetLayer(8);
        GameObject& crate = local->CreateGameObject("Crate");
        crate.transform().SetPosition({0, 1, 0});
        crate.SetLayer(10);
        BoxCollider& crateBox = crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>();
        physics.IgnoreLayerCollision(8, 10, c.ignoreLayers);
        // Asked with the layers swapped, since the rule holds for the pair in either order. The
        // collider pair below is queried the same way.
        EXPECT_EQ(physics.GetIgnoreLayerCollision(10, 8), c.ignoreLayers);
        if (c.ignorePair) physics.IgnoreCollision(floorBox, crateBox);
        EXPECT_EQ(physics.GetIgnoreCollision(crateBox, floorBox), c.ignorePair);
        local.frames(50, kStep);
        // A crate on the floor rests with its centre near 0.5, while one that passes through drops
        // below -1.
        EXPECT_EQ(crate.transform().position().y < -1.0f, c.passes);
    }
}

TEST_F(ContactTest, AHookThatDestroysItsObjectEndsTheOtherSidesHooksSafely)
{
    class Breaker : public Component {
    protected:
        // Destroys the object, and with it this component, while its own hook is running, so
        // nothing may touch a member after the call.
        void OnCollisionEnter(const Collision&) override { engine().DestroyImmediate(gameObject()); }
    };
    Ground();
    Rigidbody& box = Box({0, 1, 0});
    box.gameObject().AddComponent<Breaker>();
    Log(box.gameObject());
    steps(40);
    EXPECT_EQ(engine->Find("Box"), nullptr);
    // The logger on the same object may or may not be reached before the destruction, so none or
    // one line is accepted, but not two.
    EXPECT_LE(Count("Box.CollisionEnter:Ground"), 1);
}

// A trigger box and a kinematic unit box, one above the other at a height: edges turned against faces and
// against each other, where only an axis across two edges tells the boxes apart.
TEST_F(ContactTest, BoxTriggersOverlapByTheirTrueShapeAtAnyTurn)
{
    struct Case {
        Quaternion triggerTurn;
        Quaternion boxTurn;
        float height;
        bool overlaps;
    };
    const Quaternion aboutX = Quaternion::Euler(45, 0, 0);
    const Quaternion aboutZ = Quaternion::Euler(0, 0, 45);
    // A unit box reaches 0.5 from its centre to a face and sqrt(0.5) = 0.707 to an edge. Face
    // against edge therefore touches at 0.5 + 0.707 = 1.207, and edge against edge at 1.414. The
    // heights lie closely on both sides of these limits.
    const Case cases[] = {
        {Quaternion::identity(), aboutZ, 1.19f, true},    // face against edge: contact below 1.207
        {Quaternion::identity(), aboutZ, 1.22f, false},
        {aboutX, aboutZ, 1.40f, true},                     // edge against edge: contact below 1.414
        {aboutX, Quaternion::Euler(20, 0, 45), 1.44f, true},   // tilted edges: contact below 1.4596, where
        {aboutX, Quaternion::Euler(20, 0, 45), 1.48f, false},  // every face still overlaps the other box
    };
    for (const Case& c : cases) {
        lines.clear();
        BoxCollider& zone = TriggerBox({0, 0, 0}, {1, 1, 1});
        zone.transform().SetRotation(c.triggerTurn);
        Rigidbody& box = Box({0, c.height, 0});
        // Kinematic, so the box stays at the tested height for both steps and is still reported
        // against the static trigger.
        box.SetIsKinematic(true);
        box.transform().SetRotation(c.boxTurn);
        Log(box.gameObject());
        steps(2);
        EXPECT_EQ(Count("Box.TriggerEnter:Zone"), c.overlaps ? 1 : 0) << "height " << c.height;
        // Both objects go before the next case, otherwise the old pair would overlap the new one
        // and add lines under the same names.
        engine->DestroyImmediate(zone.gameObject());
        engine->DestroyImmediate(box.gameObject());
    }
}

// Removing one collider must not change which collider of another, untouched body a contact names.
TEST_F(ContactTest, RemovingAColliderKeepsTheOtherBodiesContactsOnTheirOwnColliders)
{
    // Made before the platform's colliders and far from the ball, so its removal takes away an
    // earlier entry without touching the bodies tested.
    GameObject& post = Ground(0.0f, {1, 1, 1}, {50, 0, 50}).gameObject();
    GameObject& platform = engine->CreateGameObject("Platform");
    platform.AddComponent<Rigidbody>().SetIsKinematic(true);
    auto part = [&](const char* name, float x) -> Collider& {
        GameObject& object = engine->CreateGameObject(name, platform.transform());
        // With a height of 1 and an offset of -0.5, the part's top is at y = 0. Left covers x = -4
        // to -2 and Right 2 to 4, leaving a gap between them.
        object.transform().SetLocalPosition({x, -0.5f, 0});
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize({2, 1, 2});
        return box;
    };
    Collider& left = part("Left", -3.0f);
    part("Right", 3.0f);
    // Lets the world take in all the colliders before one is removed.
    steps(1);
    engine->DestroyImmediate(post);
    // The ball drops onto Left alone, so any mention of Right would mean that a contact was
    // matched to the wrong collider.
    Rigidbody& ball = Ball({-3, 2, 0});
    HookLog& ballLog = Log(ball.gameObject());
    steps(40);
    EXPECT_EQ(Count("Ball.CollisionEnter:Left"), 1);
    EXPECT_EQ(Count("Ball.CollisionEnter:Right"), 0);
    EXPECT_EQ(ballLog.lastCollision.collider, &left);
    for (const ContactPoint& contact : ballLog.lastContacts) EXPECT_EQ(contact.otherCollider, &left);
}

TEST_F(ContactTest, SphereAndBoxTriggersOverlapByTheirTrueShapeEitherWayRound)
{
    struct Case {
        bool sphereIsTrigger;
        Vector3 sphereAt;   // radius 0.6, against a unit box at the origin turned 45 degrees about y
        bool overlaps;
    };
    const float edge = std::sqrt(0.5f);   // the box's vertical edge on +x
    // With radius 0.6, a centre 0.55 beyond the edge overlaps and one 0.65 beyond does not. In the
    // corner row, the centre lies 0.8 * sqrt(2) = 1.131 along one of the box's own axes, 0.631
    // past its face, and 0.3 above its top. That makes a distance of about 0.70, more than the
    // radius.
    const Case cases[] = {
        {true, {edge + 0.55f, 0, 0}, true},     // at the edge
        {false, {edge + 0.55f, 0, 0}, true},
        {true, {edge + 0.65f, 0, 0}, false},    // the bounds overlap, the shapes do not
        {false, {edge + 0.65f, 0, 0}, false},
        {true, {0.8f, 0.8f, 0.8f}, false},      // beyond the corner the bounds reach
        {false, {0.75f, 0.75f, 0.0f}, true},    // against a face
        {true, {0.1f, 0.2f, 0.0f}, true},       // centre inside the box
        {false, {0.0f, 0.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        lines.clear();
        GameObject& box = engine->CreateGameObject("Box");
        box.transform().SetRotation(Quaternion::Euler(0, 45, 0));
        // Exactly one of the two is the trigger, so swapping the flag tests the same shapes with
        // the roles reversed.
        box.AddComponent<BoxCollider>().SetIsTrigger(!c.sphereIsTrigger);
        Rigidbody& ball = Ball(c.sphereAt, 0.6f);
        ball.SetIsKinematic(true);
        ball.GetComponent<SphereCollider>()->SetIsTrigger(c.sphereIsTrigger);
        Log(ball.gameObject());
        steps(2);
        EXPECT_EQ(Count("Ball.TriggerEnter:Box"), c.overlaps ? 1 : 0)
            << c.sphereAt.ToString(3) << (c.sphereIsTrigger ? " sphere trigger" : " box trigger");
        engine->DestroyImmediate(box);
        engine->DestroyImmediate(ball.gameObject());
    }
}

TEST_F(ContactTest, EachHookReachesTheClassesThatListenForItOnly)
{
    BoxCollider& ground = Ground();
    Rigidbody& box = Box({0, 2, 0}, 10.0f);
    // The zone covers the height from 0 to 1, where the box comes to rest, so one landing gives
    // both a collision with the ground and an overlap with the zone.
    BoxCollider& zone = TriggerBox({0, 0.5f, 0}, {4, 1, 4});
    for (GameObject* object : {&ground.gameObject(), &zone.gameObject()}) {
        // All three listeners sit on the same object. A hook sent to the wrong class or sent twice
        // would change the counts of one.
        object->AddComponent<EnterOnly>().lines = &lines;
        object->AddComponent<StayOnly>().lines = &lines;
        object->AddComponent<ExitOnly>().lines = &lines;
    }
    steps(60);
    // One move ends both contacts: the box leaves the ground and the zone together.
    box.transform().SetPosition({0, 5, 0});
    steps(2);
    for (const char* name : {"Ground", "Zone"}) {
        const std::string kind = std::string(name) == "Zone" ? "Trigger" : "Collision";
        SCOPED_TRACE(name);
        EXPECT_EQ(Count(std::string(name) + "." + kind + "Enter"), 1);
        EXPECT_GT(Count(std::string(name) + "." + kind + "Stay"), 10);
        EXPECT_EQ(Count(std::string(name) + "." + kind + "Exit"), 1);
    }
}

// Trigger pairs whose sides stand still keep their last test; any change of either side, however it is made,
// must still be seen at the next step, and undoing it brings the pair back.
TEST_F(ContactTest, AStillTriggerPairSeesEveryChangeOfEitherSide)
{
    // Each result a trigger test keeps is also checked against its sides bit for bit, each point it writes against
    // Bullet's.
    world.SetTriggerTestAudit(true);
    // A thin static trigger bar reaching to x = 0.8, a kinematic body whose unit box on a child object starts at
    // x = 0.4.
    BoxCollider& zone = TriggerBox({0, 0, 0}, {1.6f, 1, 0.2f});
    GameObject& boxObject = engine->CreateGameObject("Box");
    boxObject.transform().SetPosition({0.9f, 0, 0});
    Rigidbody& box = boxObject.AddComponent<Rigidbody>();
    box.SetIsKinematic(true);
    GameObject& bumper = engine->CreateGameObject("Bumper", boxObject.transform());
    bumper.AddComponent<BoxCollider>();
    Log(boxObject);
    // A static unit post and a kinematic prop at x = 0.9 whose child sensors, a sphere of radius 0.5 and a unit
    // box, each reach 0.1 into it.
    Ground(0.5f, {1, 1, 1}, {0, 0, 10}).gameObject().SetName("Post");
    GameObject& prop = engine->CreateGameObject("Prop");
    prop.transform().SetPosition({0.9f, 0, 10});
    Rigidbody& propBody = prop.AddComponent<Rigidbody>();
    propBody.SetIsKinematic(true);
    GameObject& sensorObject = engine->CreateGameObject("Sensor", prop.transform());
    SphereCollider& sensor = sensorObject.AddComponent<SphereCollider>();
    sensor.SetRadius(0.5f);
    sensor.SetIsTrigger(true);
    Log(sensorObject);
    GameObject& plateObject = engine->CreateGameObject("Plate", prop.transform());
    BoxCollider& plate = plateObject.AddComponent<BoxCollider>();
    plate.SetIsTrigger(true);
    Log(plateObject);
    steps(3);
    ASSERT_EQ(Count("Box.TriggerEnter:Zone"), 1);
    ASSERT_EQ(Count("Sensor.TriggerEnter:Post"), 1);
    ASSERT_EQ(Count("Plate.TriggerEnter:Post"), 1);

    struct Case {
        const char* change;
        const char* pair;   // "<logged object>.Trigger<hook>:<other>" without the hook
        std::function<void()> apply;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"trigger moved", "Box.:Zone", [&] { zone.transform().SetPosition({-0.5f, 0, 0}); },
         [&] { zone.transform().SetPosition({0, 0, 0}); }},
        {"trigger turned", "Box.:Zone", [&] { zone.transform().SetRotation(Quaternion::Euler(0, 90, 0)); },
         [&] { zone.transform().SetRotation(Quaternion::identity()); }},
        {"trigger resized", "Box.:Zone", [&] { zone.SetSize({0.6f, 1, 0.2f}); }, [&] { zone.SetSize({1.6f, 1, 0.2f}); }},
        {"trigger centre moved", "Box.:Zone", [&] { zone.SetCenter({-0.5f, 0, 0}); }, [&] { zone.SetCenter({}); }},
        {"body moved by hand", "Box.:Zone", [&] { box.transform().SetPosition({1.5f, 0, 0}); },
         [&] { box.transform().SetPosition({0.9f, 0, 0}); }},
        {"body's part moved in it", "Box.:Zone", [&] { bumper.transform().SetLocalPosition({0.6f, 0, 0}); },
         [&] { bumper.transform().SetLocalPosition({}); }},
        {"body moved kinematically", "Box.:Zone", [&] { box.MovePosition({1.5f, 0, 0}); },
         [&] { box.MovePosition({0.9f, 0, 0}); }},
        {"riding sphere shrunk", "Sensor.:Post", [&] { sensor.SetRadius(0.3f); }, [&] { sensor.SetRadius(0.5f); }},
        {"riding sphere's centre moved", "Sensor.:Post", [&] { sensor.SetCenter({0.3f, 0, 0}); },
         [&] { sensor.SetCenter({}); }},
        {"riding object moved below its body", "Sensor.:Post",
         [&] { sensorObject.transform().SetLocalPosition({0.3f, 0, 0}); },
         [&] { sensorObject.transform().SetLocalPosition({}); }},
        {"riding box resized", "Plate.:Post", [&] { plate.SetSize({0.2f, 1, 1}); }, [&] { plate.SetSize({1, 1, 1}); }},
        {"carrying body moved", "Sensor.:Post", [&] { propBody.MovePosition({1.2f, 0, 10}); },
         [&] { propBody.MovePosition({0.9f, 0, 10}); }},
    };
    const auto line = [](const char* pair, const char* hook) {
        std::string text = pair;
        return text.insert(text.find('.') + 1, std::string("Trigger") + hook);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        lines.clear();
        c.apply();
        steps(2);
        EXPECT_EQ(Count(line(c.pair, "Exit")), 1);
        c.undo();
        steps(2);
        EXPECT_EQ(Count(line(c.pair, "Enter")), 1);
        EXPECT_EQ(Count(line(c.pair, "Exit")), 1);
        const char* other = std::string(c.pair) == "Box.:Zone" ? "Sensor.:Post" : "Box.:Zone";
        EXPECT_EQ(Count(line(other, "Stay")), 4) << "the other pair stays throughout";
    }
    EXPECT_EQ(world.triggerTestMismatches(), 0u);
    world.SetTriggerTestAudit(false);
}

// A riding sensor that moves at every step past a still post is tested again at every step from what its
// pair's test kept of the post; it overlaps exactly while it reaches the post, a sphere up to the touching distance.
TEST_F(ContactTest, ASensorMovingPastAStillPostOverlapsItExactlyWhileItReachesIt)
{
    world.SetTriggerTestAudit(true);
    Ground(0.5f, {1, 1, 1}, {0, 0, 0}).gameObject().SetName("Post");
    struct Case {
        const char* sensor;
        float reach;   // from the post's centre along x at which the overlap ends
    };
    const Case cases[] = {{"sphere", 1.0f + 0.01f}, {"box", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sensor);
        GameObject& rider = engine->CreateGameObject("Rider");
        rider.transform().SetPosition({-3, 0, 0});
        Rigidbody& body = rider.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        GameObject& sensorObject = engine->CreateGameObject("Sensor", rider.transform());
        Collider& sensor = std::string(c.sensor) == "sphere"
                               ? static_cast<Collider&>(sensorObject.AddComponent<SphereCollider>())
                               : static_cast<Collider&>(sensorObject.AddComponent<BoxCollider>());
        sensor.SetIsTrigger(true);
        Log(sensorObject);
        steps(1);
        for (int k = 1; k <= 20; ++k) {
            const float x = -3.0f + 0.3f * float(k);
            lines.clear();
            rider.transform().SetPosition({x, 0, 0});
            steps(1);
            const bool overlaps = Count("Sensor.TriggerEnter:Post") + Count("Sensor.TriggerStay:Post") == 1;
            EXPECT_EQ(overlaps, std::abs(x) <= c.reach) << "at x = " << x;
        }
        engine->DestroyImmediate(rider);
        steps(1);
    }
    EXPECT_EQ(world.triggerTestMismatches(), 0u);
    world.SetTriggerTestAudit(false);
}

// A sphere sensor passed over while its centre stays near where its last test had it: creeping across the
// touching distance of a turned post, and from far off towards it, it hears the post exactly when a full test
// would say, and flips once each way.
TEST_F(ContactTest, ASphereSensorKeptByItsReachHearsAStillPostWhenAFullTestWould)
{
    world.SetTriggerTestAudit(true);
    BoxCollider& post = Ground(0.5f, {1, 2, 1}, {0, 0, 0});
    post.gameObject().SetName("Post");
    post.transform().SetRotation(Quaternion::Euler(0, 30, 0));
    GameObject& rider = engine->CreateGameObject("Rider");
    rider.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& sensorObject = engine->CreateGameObject("Sensor", rider.transform());
    SphereCollider& sensor = sensorObject.AddComponent<SphereCollider>();
    sensor.SetIsTrigger(true);
    Log(sensorObject);
    struct Leg {
        float from;
        float to;
        int steps;
    };
    const Leg legs[] = {{-6.0f, -0.4f, 200}, {-0.4f, -1.4f, 400}, {-1.4f, -0.9f, 300}};
    int flips = 0;
    bool was = false;
    for (const Leg& leg : legs) {
        for (int k = 0; k <= leg.steps; ++k) {
            lines.clear();
            rider.transform().SetPosition({leg.from + (leg.to - leg.from) * float(k) / float(leg.steps), 0.3f, 0});
            steps(1);
            const bool overlaps = Count("Sensor.TriggerEnter:Post") + Count("Sensor.TriggerStay:Post") == 1;
            flips += overlaps != was ? 1 : 0;
            was = overlaps;
        }
    }
    EXPECT_EQ(flips, 3);
    EXPECT_EQ(world.triggerTestMismatches(), 0u);
    EXPECT_GT(physics_detail::TriggerTestAuditing().reachKept, 600u);
    world.SetTriggerTestAudit(false);
}

// A body of two unlike parts moved at every step through a still trigger: the trigger hears of each part exactly
// while that part reaches it.
TEST_F(ContactTest, ABodyMovingThroughAStillTriggerOverlapsItPartByPart)
{
    world.SetTriggerTestAudit(true);
    Log(TriggerBox({0, 0, 0}, {1, 1, 1}, "Gate").gameObject());
    GameObject& cart = engine->CreateGameObject("Cart");
    cart.transform().SetPosition({-4, 0, 0});
    cart.AddComponent<Rigidbody>().SetIsKinematic(true);
    struct Part {
        const char* name;
        float at;     // along x below the cart
        float size;   // of its cube
    };
    const Part parts[] = {{"Nose", 1.0f, 1.0f}, {"Tail", -1.0f, 0.2f}};
    for (const Part& part : parts) {
        GameObject& object = engine->CreateGameObject(part.name, cart.transform());
        object.transform().SetLocalPosition({part.at, 0, 0});
        object.AddComponent<BoxCollider>().SetSize({part.size, part.size, part.size});
    }
    steps(1);
    for (int k = 1; k <= 26; ++k) {
        const float x = -4.0f + 0.3f * float(k);
        lines.clear();
        cart.transform().SetPosition({x, 0, 0});
        steps(1);
        for (const Part& part : parts) {
            const std::string other = std::string(":") + part.name;
            const bool overlaps = Count("Gate.TriggerEnter" + other) + Count("Gate.TriggerStay" + other) == 1;
            EXPECT_EQ(overlaps, std::abs(x + part.at) <= 0.5f + part.size * 0.5f) << part.name << " at x = " << x;
        }
    }
    EXPECT_EQ(world.triggerTestMismatches(), 0u);
    world.SetTriggerTestAudit(false);
}

// A turned body of a box and a sphere creeping past a still trigger sphere, its retests passed over while the
// sphere's centre stays near where the last test had it in the body's frame: the sphere hears each part exactly
// when a full test would say, and each part comes and goes once.
TEST_F(ContactTest, ABodyKeptByTheReachOfATriggerSphereIsHeardPartByPartWhenAFullTestWould)
{
    world.SetTriggerTestAudit(true);
    GameObject& ball = engine->CreateGameObject("Ball");
    ball.AddComponent<SphereCollider>().SetIsTrigger(true);
    ball.GetComponent<SphereCollider>()->SetRadius(1.5f);
    Log(ball);
    GameObject& cart = engine->CreateGameObject("Cart");
    cart.transform().SetRotation(Quaternion::Euler(0, 20, 0));
    cart.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& nose = engine->CreateGameObject("Nose", cart.transform());
    nose.transform().SetLocalPosition({1.5f, 0, 0});
    nose.AddComponent<BoxCollider>().SetSize({1, 1, 1});
    GameObject& tail = engine->CreateGameObject("Tail", cart.transform());
    tail.transform().SetLocalPosition({-1.5f, 0, 0});
    tail.AddComponent<SphereCollider>().SetRadius(0.4f);
    std::map<std::string, int> flips;
    std::map<std::string, bool> was;
    const int count = 1200;
    for (int k = 0; k <= count; ++k) {
        lines.clear();
        cart.transform().SetPosition({-8.0f + 16.0f * float(k) / float(count), 0.2f, 0.3f});
        steps(1);
        for (const std::string part : {"Nose", "Tail"}) {
            const bool overlaps = Count("Ball.TriggerEnter:" + part) + Count("Ball.TriggerStay:" + part) == 1;
            flips[part] += overlaps != was[part] ? 1 : 0;
            was[part] = overlaps;
        }
    }
    EXPECT_EQ(flips["Nose"], 2);
    EXPECT_EQ(flips["Tail"], 2);
    EXPECT_EQ(world.triggerTestMismatches(), 0u);
    EXPECT_GT(physics_detail::TriggerTestAuditing().reachKept, 400u);
    world.SetTriggerTestAudit(false);
}

// A pair whose sides nobody listens to is passed over by the answers kept with it; every change of who listens,
// on either side's object or on the body a side moves with, must still be heard at the next step.
TEST_F(ContactTest, APairNobodyListensToHearsEveryNewListenerAtTheNextStep)
{
    // Each pair passed over is also asked the plain way.
    world.core().crossCheckHeard = true;
    BoxCollider& zone = TriggerBox({0, 0, 0}, {4, 1, 4});
    GameObject& boxObject = engine->CreateGameObject("Box");
    boxObject.AddComponent<Rigidbody>().SetIsKinematic(true);
    GameObject& bumper = engine->CreateGameObject("Bumper", boxObject.transform());
    bumper.AddComponent<BoxCollider>();
    GameObject& carrier = engine->CreateGameObject("Carrier");
    carrier.AddComponent<Rigidbody>().SetIsKinematic(true);
    Log(carrier);
    steps(3);
    ASSERT_TRUE(lines.empty());

    HookLog* listener = nullptr;
    struct Case {
        const char* change;
        std::function<void()> apply;
        const char* heard;   // what one step logs after the change; empty: nothing
    };
    const Case cases[] = {
        {"the trigger's object gains a listener", [&] { listener = &Log(zone.gameObject()); }, "Zone.TriggerStay:Bumper"},
        {"it loses it", [&] { engine->DestroyImmediate(*listener); }, ""},
        {"the body's object gains a listener", [&] { listener = &Log(boxObject); }, "Box.TriggerStay:Zone"},
        {"it loses it", [&] { engine->DestroyImmediate(*listener); }, ""},
        {"the collider moves to a listening body", [&] { bumper.transform().SetParent(&carrier.transform(), true); },
         "Carrier.TriggerStay:Zone"},
        {"and back", [&] { bumper.transform().SetParent(&boxObject.transform(), true); }, ""},
        {"the collider's own object gains a listener", [&] { listener = &Log(bumper); }, "Bumper.TriggerStay:Zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        lines.clear();
        c.apply();
        steps(2);
        const std::vector<std::string> expected =
            std::string(c.heard).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.heard, c.heard};
        EXPECT_EQ(lines, expected);
    }
    EXPECT_EQ(world.core().heardMismatches, 0u);
}

// A capsule lying on the ground gathers more contact points over a few steps. One moved by hand starts its
// contacts anew from where it now is; one left alone keeps them.
TEST_F(ContactTest, BodiesMovedByHandKeepNoContactPointFromWhereTheyWere)
{
    Ground();
    struct Lying {
        const char* name;
        std::function<void(Rigidbody&)> move;   // empty: left alone
        // Not owned; both pointers are filled in when the capsules are created below.
        HookLog* log = nullptr;
        Rigidbody* body = nullptr;
        std::size_t before = 0;   // its contact points before the move
    };
    Lying capsules[] = {
        {"ByTransform", [](Rigidbody& body) { body.transform().SetPosition(body.transform().position() + Vector3(0.004f, 0, 0)); }},
        {"Still", {}},
        {"ByBody", [](Rigidbody& body) { body.SetPosition(body.position() + Vector3(0.004f, 0, 0)); }},
    };
    float z = 0.0f;
    for (Lying& lying : capsules) {
        GameObject& object = engine->CreateGameObject(lying.name);
        object.transform().SetPosition({0, 0.5f, z});
        // A quarter turn about z lays the upright capsule on its side, so it can touch the ground
        // at more than one point.
        object.transform().SetRotation(Quaternion::Euler(0, 0, 90));
        object.AddComponent<CapsuleCollider>();
        lying.body = &object.AddComponent<Rigidbody>();
        lying.log = &Log(object);
        z += 5.0f;
    }
    steps(60);
    // All three get the same shift of 4 mm, so they start gathering contact points from equal
    // conditions before the counts are taken.
    for (Lying& lying : capsules) lying.body->transform().SetPosition(lying.body->transform().position() + Vector3(0.004f, 0, 0));
    steps(3);
    for (Lying& lying : capsules) {
        lying.before = lying.log->lastContacts.size();
        ASSERT_GE(lying.before, 2u) << lying.name;
    }
    for (Lying& lying : capsules) {
        // An empty function marks the capsule that is left alone, and calling it would throw.
        if (lying.move) lying.move(*lying.body);
    }
    steps(1);
    for (const Lying& lying : capsules) {
        if (lying.move) {
            // One step after the move there has been time for a single new point. More would mean
            // that points from the old place were kept.
            EXPECT_EQ(lying.log->lastContacts.size(), 1u) << lying.name;
        } else {
            EXPECT_GE(lying.log->lastContacts.size(), lying.before) << lying.name;
        }
    }
}
