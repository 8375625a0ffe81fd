// What the driving adapter switches with its mode besides the body: the car's voices and its towed carts; and
// the paint pool and the decorative cars' paint.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/material.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/transform.h"
#include "world/traffic/PaintDecorativeTrafficCar.h"
#include "world/traffic/TSTrafficAI.h"
#include "world/traffic/TrafficCarAudioManager.h"
#include "world/traffic/TrafficCarPaintsPool.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"
#include "world/traffic/ZAVInputGetTrafficCart.h"

namespace {

// A tug gliding with two carts, each hanging 3 m behind the one in front, and the tug's horn.
struct TugRig {
    // Members are initialised in the order written, so audio and physics exist before the first
    // object that needs them.
    EngineHarness harness;
    AudioSystem& audio = AddAudio(harness.engine(), MakeNullAudioBackend());
    PhysicsWorld& physics = AddPhysics(harness.engine());
    GameObject& tug = harness->CreateGameObject("Tug");
    Rigidbody& body = tug.AddComponent<Rigidbody>();
    TSTrafficAI& ai = tug.AddComponent<TSTrafficAI>();
    ZAVInputGetTrafficAILow& adapter = tug.AddComponent<ZAVInputGetTrafficAILow>();
    TrafficCarAudioManager& voices = tug.AddComponent<TrafficCarAudioManager>();
    AudioSource& horn = harness->CreateGameObject("Horn").AddComponent<AudioSource>();
    std::vector<ZAVInputGetTrafficCart*> carts;

    TugRig()
    {
        tug.AddComponent<BoxCollider>();
        // There is no ground in this scene; with gravity off, the tug and its carts stay level.
        body.SetUseGravity(false);
        voices.hornAudioSource = horn;
        voices.hornClip = AudioClip::Create("horn", 48000, 1, 48000);
        adapter.audioManager = &voices;
        // `front` is the body the next cart hangs on: first the tug, then the cart just built.
        Rigidbody* front = &body;
        for (int i = 0; i < 2; ++i) {
            GameObject& marker = harness->CreateGameObject("CartTarget");
            // The marker is a child of the body in front, so the point the cart glides to moves
            // and turns with that body.
            marker.transform().SetParent(&front->transform(), false);
            marker.transform().SetLocalPosition({0, 0, -3});
            GameObject& object = harness->CreateGameObject("Cart");
            // The carts start at -3 and -6, exactly on their markers, so they have nothing to
            // catch up.
            object.transform().SetPosition({0, 0, -3.0f * float(i + 1)});
            object.AddComponent<BoxCollider>();
            Rigidbody& cartBody = object.AddComponent<Rigidbody>();
            cartBody.SetUseGravity(false);
            HingeJoint& hinge = object.AddComponent<HingeJoint>();
            // The anchor is 1.5 m ahead of the cart, halfway along the 3 m to the body in front.
            // The vertical axis lets the train bend in curves.
            hinge.SetAnchor({0, 0, 1.5f});
            hinge.SetAxis({0, 1, 0});
            ZAVInputGetTrafficCart& cart = object.AddComponent<ZAVInputGetTrafficCart>();
            cart.connectedRigid = front;
            cart.TargetPosition = &marker.transform();
            cart.LookAtPoint = &front->transform();
            // The adapter is given only the first cart, so this link is the way from it to the
            // second. Without it a mode change would stop at the first cart.
            if (!carts.empty()) carts.back()->nextCart = &cart;
            carts.push_back(&cart);
            front = &cartBody;
        }
        adapter.cargoCart = carts.front();
        // Initialising comes last, when the adapter, voices and carts are all wired, because it
        // puts the tug in its starting mode.
        ai.InitializeMe();
        harness.frames(1);
    }
    Rigidbody& cartBody(int i) { return *carts[std::size_t(i)]->GetComponent<Rigidbody>(); }
    HingeJoint& hinge(int i) { return *carts[std::size_t(i)]->GetComponent<HingeJoint>(); }
    // One harness frame, then one adapter update with fixed inputs; only the target differs
    // between tests.
    void Step(Vector3 target)
    {
        harness.frames(1);
        adapter.OnAIUpdate(0.0f, 0.0f, 1.0f, 5.0f, false, target, true);
    }
};

// Reads the mesh the filter holds for itself, which is a different object from the shared mesh
// once the part has its own painted copy.
Mesh& PaintedMesh(GameObject& part) { return *part.GetComponent<MeshFilter>()->mesh(); }

// A part needs both components: the renderer is what a car lists for painting, and the filter
// beside it holds the mesh.
GameObject& PaintablePart(EngineHarness& harness, std::shared_ptr<Mesh> shared)
{
    GameObject& part = harness->CreateGameObject("Body");
    part.AddComponent<MeshFilter>().SetSharedMesh(std::move(shared));
    part.AddComponent<MeshRenderer>();
    return part;
}

}  // namespace

TEST(TrafficCarModes, AGlidingCarIsSilentAndItsHornIsBackAtFullLevelOnTheWheels)
{
    TugRig rig;
    ASSERT_TRUE(rig.adapter.basicPhysics);
    EXPECT_TRUE(rig.voices.muted);
    // Twenty steps because a horn request sounds only about half the time; a single silent step
    // would prove little.
    for (int i = 0; i < 20; ++i) rig.Step({0, 0, 40});
    EXPECT_FALSE(rig.horn.isPlaying()) << "a gliding car does not honk at the player";

    rig.adapter.ChangeToBasicPhysics(false, false);
    EXPECT_FALSE(rig.voices.muted);
    EXPECT_EQ(rig.horn.volume(), 1.0f);
    // For the same reason the horn gets up to 20 steps to sound, and the loop ends as soon as it
    // does.
    for (int i = 0; i < 20 && !rig.horn.isPlaying(); ++i) rig.Step({0, 0, 40});
    EXPECT_TRUE(rig.horn.isPlaying()) << "the player in the way makes it honk";

    rig.adapter.ChangeToBasicPhysics(true, false);
    // Checked without a step in between: the change of mode itself mutes the horn, with no fade.
    EXPECT_EQ(rig.horn.volume(), 0.0f) << "silent at once";
}

TEST(TrafficCarModes, CartsHangOnTheirHingesOnTheWheelsAndGlideFreeOtherwise)
{
    TugRig rig;
    for (int i = 0; i < 2; ++i) {
        // While gliding, a cart is moved by script and must be loose from its hinge, or the joint
        // would tie it to the body in front.
        EXPECT_TRUE(rig.cartBody(i).isKinematic());
        EXPECT_EQ(rig.hinge(i).connectedBody(), nullptr);
    }
    for (int i = 0; i < 60; ++i) rig.Step({0, 0, 100});
    const float glided = rig.tug.transform().position().z;
    // The tug must really have moved, or carts that never left their start would pass the next
    // check.
    ASSERT_GT(glided, 5.0f);
    // Two hangers of 3 m put the second cart 6 m behind. The 1 m tolerance leaves room for the lag
    // of gliding after a moving marker.
    EXPECT_NEAR(rig.carts[1]->transform().position().z, glided - 6.0f, 1.0f) << "the carts glide after the tug";

    rig.adapter.ChangeToBasicPhysics(false, false);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(rig.cartBody(i).isKinematic());
        // Each cart is hinged to the body directly in front: the first to the tug, the second to
        // the first cart.
        EXPECT_EQ(rig.hinge(i).connectedBody(), i == 0 ? &rig.body : &rig.cartBody(0));
    }
    for (int i = 0; i < 30; ++i) {
        // The speed is renewed every frame, as the towed carts would otherwise slow the tug down.
        rig.body.SetVelocity({0, 0, 6});
        rig.harness.frames(1);
    }
    EXPECT_TRUE(rig.hinge(1).holding());
    // On the hinges the spacing is held by the joints, so the tolerance is half that of the glide.
    EXPECT_NEAR(rig.carts[1]->transform().position().z, rig.tug.transform().position().z - 6.0f, 0.5f)
        << "the train is towed on its hinges";

    rig.adapter.ChangeToBasicPhysics(true, false);
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(rig.cartBody(i).isKinematic());
        EXPECT_EQ(rig.hinge(i).connectedBody(), nullptr) << "released while the tug glides";
    }
}

TEST(TrafficCarPaintPool, GivesAMaterialOfTheAskedKindAndNoneOutsideTheKinds)
{
    EngineHarness harness;
    TrafficCarPaintsPool& pool = harness.Spawn<TrafficCarPaintsPool>();
    using Kind = TrafficCarPaintsPool::TrafficCarType;
    auto a = std::make_shared<Material>(nullptr);
    auto b = std::make_shared<Material>(nullptr);
    auto bus = std::make_shared<Material>(nullptr);
    pool.berlinaCarMaterials = {a, b};
    pool.busCarMaterials = {bus};
    bool sawA = false, sawB = false;
    // Forty draws make it very unlikely that an even pick misses one of the two materials, so
    // seeing both shows that the pool chooses among them.
    for (int i = 0; i < 40; ++i) {
        const auto picked = pool.GetRandomTrafficCarPaint(Kind::berlina);
        sawA |= picked == a;
        sawB |= picked == b;
        ASSERT_TRUE(picked == a || picked == b);
    }
    EXPECT_TRUE(sawA && sawB);
    EXPECT_EQ(pool.GetRandomTrafficCarPaint(Kind::bus), bus);
    EXPECT_EQ(pool.GetRandomTrafficCarPaint(Kind::suv), nullptr) << "an empty list";
    // A value outside the enum must give no material instead of reaching into some list.
    EXPECT_EQ(pool.GetRandomTrafficCarPaint(static_cast<Kind>(9)), nullptr);
}

TEST(DecorativeCarPaint, PaintsItsOwnCopyOnceAndTheDebugStepPaintsTheSharedMesh)
{
    EngineHarness harness;
    auto shared = std::make_shared<Mesh>();
    shared->SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    GameObject& part = PaintablePart(harness, shared);
    GameObject& car = harness->CreateGameObject("DecorativeCar");
    // Painting happens when the car is switched on, so the colours and parts are set while it is
    // inactive.
    car.SetActive(false);
    PaintDecorativeTrafficCar& paint = car.AddComponent<PaintDecorativeTrafficCar>();
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
    paint.TrafficColors = {red};
    paint.carPartsToPaint = {part.GetComponent<MeshRenderer>()};
    car.SetActive(true);
    ASSERT_TRUE(paint.alreadyPainted);
    EXPECT_EQ(PaintedMesh(part).colors().front(), red);
    // The colour went to the part's own copy; other cars using the shared mesh must stay
    // unpainted.
    EXPECT_TRUE(shared->colors().empty());

    // The list now holds another colour, so a second painting on the next switch-on would show as
    // blue.
    paint.TrafficColors = {blue};
    car.SetActive(false);
    car.SetActive(true);
    EXPECT_EQ(PaintedMesh(part).colors().front(), red) << "painted once";
    // Painting by hand is not held back by the painted-once flag.
    paint.PaintManualy(blue, 3);
    EXPECT_EQ(PaintedMesh(part).colors().front(), blue);

    // A car that never painted its own copy steps the debug colours on the mesh it shares with others.
    GameObject& debugPart = PaintablePart(harness, shared);
    PaintDecorativeTrafficCar& debug = harness->CreateGameObject("DebugCar").AddComponent<PaintDecorativeTrafficCar>();
    // Automatic painting would give the part its own copy, and the debug step would then no longer
    // reach the shared mesh.
    debug.AutoPaint = false;
    debug.TrafficColors = {red, blue};
    debug.carPartsToPaint = {debugPart.GetComponent<MeshRenderer>()};
    // The first step paints red and the second blue, so blue at the end shows that the list
    // advanced.
    debug.DebugPaintColor();
    debug.DebugPaintColor();
    // Asserted because taking the front of an empty list is undefined.
    ASSERT_FALSE(shared->colors().empty());
    EXPECT_EQ(shared->colors().front(), blue) << "the second step of the list, on the shared mesh";
    // After the last of the two colours the index wraps back to 0, so a third step would start
    // with red again.
    EXPECT_EQ(debug.colorindex, 0);
}
