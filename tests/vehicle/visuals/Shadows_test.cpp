// The car's in-game shadowing and light zones, the projector shadow, the display car's shadow plane, the
// parked car's blob shadow and the prop sphere.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "ProfileRig.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "actionphase/driving/PlayerTrigger.h"
#include "frontend/garagescene/CarDummyPhysics.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/same_bits.h"
#include "vehicle/car/CarStatus.h"
#include "vehicle/input/ZAV_CarInput.h"
#include "vehicle/visuals/Car_PropSphereDetection.h"
#include "vehicle/visuals/ForceShadowPos.h"
#include "vehicle/visuals/ShadowProjector.h"
#include "vehicle/visuals/TrafficBlobShadow.h"
#include "vehicle/visuals/ZAV_CarShadow.h"
#include "vehicle/visuals/ZAV_CarShadowLight.h"
#include "vehicle/visuals/ZAV_Projector.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"
#include "world/quality/ActionPhaseModule.h"
#include "world/traffic/ZAVInputGetTrafficAILow.h"

namespace {

// Builds small scenes by hand, runs them for a set number of frames or seconds, then compares the
// state of the car's shadow components, or the shader globals they publish, with values worked out
// from the scene. The two fixtures hold a car that stands in play and a display car over a garage
// floor, while the plain tests set up their own game. Colliders laid out as boxes decide what
// shades the car or carries its shadow, and the car's speed is whatever the test writes into its
// input. Components that read their settings on waking are added to an inactive object, which is
// switched on once the fields are set.
class StillInput : public ZAV_CarInput {
public:
    // Zero means the car stands still; a test writes a speed here to make it count as driving
    // without moving it.
    float readout = 0.0f;
    float Get_CurrentSpeed() override { return readout; }
};

// The position is the box's centre, so a floor at y -0.5 with height 1 has its top at y 0, and a
// roof at y 6 with height 0.5 has its underside at 5.75. The returned collider lets the caller
// turn it into a trigger or switch its object off later.
BoxCollider& Box(GameHarness& game, const char* name, const Vector3& at, const Vector3& size, int layer)
{
    GameObject& object = game.engine().CreateGameObject(name);
    object.transform().SetPosition(at);
    object.SetLayer(layer);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
}

}   // namespace

class CarShadowing : public ::testing::Test {
protected:
    GameHarness game;
    // Members are initialised in declaration order, so this has to stay below game, whose engine
    // it uses, and physics is in place before the constructor body creates objects.
    PhysicsWorld& world = AddPhysics(game.engine());
    GameObject* car = nullptr;
    StillInput* input = nullptr;
    ZAV_CarShadow* shadow = nullptr;
    // The shader declares the shadow factor with a default of 1, which is the unshaded value the
    // tests expect back. The fixture keeps its own pointer to the material so that it can read
    // what the shadowing wrote.
    std::shared_ptr<Material> paint = std::make_shared<Material>(
        std::make_shared<Shader>("Car/Body", std::vector<ShaderPropertyInfo>{{"_InGameShadow", ShaderPropertyType::Float, 1.0f}}));

    // The painted body already hangs under the car when the shadowing is added, and one frame
    // passes with nothing overhead, so a test starts from an unshaded car and adds its own roof or
    // zones.
    CarShadowing()
    {
        game.engine().CreateGameObject("Switcher").AddComponent<LightMapGlobalSwitcherHD>();
        car = &game.engine().CreateGameObject("Car");
        input = &car->AddComponent<StillInput>();
        auto& body = game.engine().CreateGameObject("Body", car->transform()).AddComponent<MeshRenderer>();
        body.SetSharedMaterial(paint);
        shadow = &car->AddComponent<ZAV_CarShadow>();
        game.frames(1);
    }
    float Factor() const { return paint->GetFloat("_InGameShadow"); }
};

TEST_F(CarShadowing, ACarStandingUnderARoofDarkensAtLeastOnePerSecondButNoLowerThanTheFloor)
{
    Box(game, "Roof", Vector3(0, 6, 0), Vector3(30, 0.5f, 30), 16);
    game.frames(2);
    // At one per second, 0.2 seconds bring the intensity to -0.2; the 0.02 allows for being
    // slightly behind. The read-out is still 0, so a standing car must darken too.
    game.seconds(0.2);
    EXPECT_EQ(shadow->carLightState, ZAV_CarShadow::CarLightState::Shadow);
    EXPECT_LE(shadow->shadowIntensity, -0.2f + 0.02f);
    // By now 3.2 seconds have passed, more than three times what is needed to reach -1, so this
    // checks the limit and not the speed.
    game.seconds(3.0);
    EXPECT_NEAR(shadow->shadowIntensity, -1.0f, 0.02f) << "kept at -1 before each application";
    EXPECT_FLOAT_EQ(Factor(), ZAV_CarShadow::kMinimumShadowFactor);
}

TEST_F(CarShadowing, OutOfTheShadowItReturnsToNeutralAndDisablingRestoresTheMaterial)
{
    BoxCollider& roof = Box(game, "Roof", Vector3(0, 6, 0), Vector3(30, 0.5f, 30), 16);
    game.seconds(0.5);
    ASSERT_LT(shadow->shadowIntensity, -0.4f);
    // Switching the roof off has to count as leaving the shadow, although neither the car nor the
    // collider moved.
    roof.gameObject().SetActive(false);
    game.seconds(1.0);
    EXPECT_EQ(shadow->carLightState, ZAV_CarShadow::CarLightState::Neutral);
    // Compared exactly: the way back must end on zero and stay there, not swing around it.
    EXPECT_EQ(shadow->shadowIntensity, 0.0f);
    EXPECT_FLOAT_EQ(Factor(), 1.0f);
    // Same place and size as the roof, so the layer is the one thing that can make the result
    // differ.
    Box(game, "Tree", Vector3(0, 6, 0), Vector3(30, 0.5f, 30), 5);
    game.seconds(0.5);
    EXPECT_EQ(shadow->shadowIntensity, 0.0f) << "layer 5 casts no car shadow";
    Box(game, "Roof2", Vector3(0, 6, 0), Vector3(30, 0.5f, 30), 26);
    game.seconds(0.5);
    // The second roof is still overhead when the component is disabled, so the factor of 1 must
    // come from the disabling itself and not from a gradual return.
    shadow->SetEnabled(false);
    EXPECT_FLOAT_EQ(Factor(), 1.0f);
}

TEST_F(CarShadowing, AtNightOverlappingLightZonesKeepTheLightUntilTheLastIsLeft)
{
    DayNightManagerHD::SetState(DayNightManagerHD::DayNightState::Night);
    const int playerLayer = 13;
    GameObject& trigger = game.engine().CreateGameObject("PlayerTrigger", car->transform());
    trigger.SetLayer(playerLayer);
    auto& sphere = trigger.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    trigger.AddComponent<PlayerTrigger>();
    // Kinematic, so that gravity does not pull the car out of the zones while the test waits.
    car->AddComponent<Rigidbody>().SetIsKinematic(true);
    ZAV_CarShadowLight* zones[2];
    for (int i = 0; i < 2; ++i) {
        // The zones span x -5 to 5 and x -1 to 9, so the car at the origin stands in both.
        BoxCollider& zone = Box(game, "LightZone", Vector3(i == 0 ? 0.0f : 4.0f, 0, 0), Vector3(10, 4, 10), 12);
        zone.SetIsTrigger(true);
        zones[i] = &zone.gameObject().AddComponent<ZAV_CarShadowLight>();
    }
    game.frames(3);
    EXPECT_EQ(shadow->numInsideLight, 2);
    EXPECT_EQ(shadow->carLightState, ZAV_CarShadow::CarLightState::Light);
    // Taken while the state is already Light but the read-out is 0. Unlike the darkening under a
    // roof, brightening at night needs a moving car, so the value must be identical half a second
    // later and rise once the read-out is 10.
    const float standing = shadow->shadowIntensity;
    game.seconds(0.5);
    EXPECT_EQ(shadow->shadowIntensity, standing) << "standing still at night the light stays as it is";
    input->readout = 10.0f;
    game.seconds(0.5);
    EXPECT_GT(shadow->shadowIntensity, standing);
    // A zone that is switched off must be counted as left. The other one, from x -1 to 9, still
    // holds the car, so the state stays Light with a count of 1.
    zones[0]->gameObject().SetActive(false);
    game.frames(2);
    EXPECT_EQ(shadow->numInsideLight, 1);
    EXPECT_EQ(shadow->carLightState, ZAV_CarShadow::CarLightState::Light);
    // Well past x 9, the far edge of the remaining zone, so the count drops to 0 and the light
    // ends.
    car->transform().SetPosition(Vector3(40, 0, 0));
    game.frames(3);
    EXPECT_EQ(shadow->numInsideLight, 0);
    EXPECT_EQ(shadow->carLightState, ZAV_CarShadow::CarLightState::Neutral);
}

TEST(ShadowProjector, TheShadowFadesWithTiltAndNarrowsWithRoll)
{
    struct Case { const char* what; Vector3 forward; float k; };
    // A level car gives 1 + 0.08 / 0.92, about 1.087, so the fade is not capped at 1; pointing
    // straight up or down gives 0.
    for (const Case c : {Case{"level", {0, 0, 1}, 1.0f + 0.08f / 0.92f}, Case{"nose up", {0, 1, 0}, 0.0f},
                         Case{"nose down", {0, -1, 0}, 0.0f}}) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(ShadowProjector::TiltFade(c.forward), c.k, 1e-6f);
    }
    struct Roll { Vector3 right; float w; };
    // The width follows the height of the right vector. For (1, 0.6, 0) that is 0.6 / 1.166 =
    // 0.5145 once normalised, and 1 - 0.5145 = 0.4855. At 45 degrees 1 - 0.707 = 0.293 is held at
    // 0.35, while a slight roll with height 0.196 keeps the full width of 1.
    for (const Roll c : {Roll{{1, 0, 0}, 1.0f}, Roll{{0, 1, 0}, 0.35f}, Roll{Vector3(1, 1, 0).normalized(), 0.35f},
                         Roll{Vector3(1, 0.2f, 0).normalized(), 1.0f}, Roll{Vector3(1, 0.6f, 0).normalized(), 0.4855f}}) {
        EXPECT_NEAR(ShadowProjector::RollStretch(c.right), c.w, 1e-3f);
    }
}

TEST(ShadowProjector, ATiltedCarLosesItsShadowAndTheProfileSetsItsReach)
{
    GameHarness game;
    RenderWorld& render = RenderWorld::Install(game.engine(), MakeNullRenderBackend());
    ProfileRig profiles(game);
    GameObject& car = game.engine().CreateGameObject("Car");
    GameObject& holder = game.engine().CreateGameObject("ShadowProjector", car.transform());
    // Inactive while both components are added, so that they wake together once the pair is
    // complete.
    holder.SetActive(false);
    auto& projector = holder.AddComponent<ZAV_Projector>();
    holder.AddComponent<ShadowProjector>();
    holder.SetActive(true);
    game.frames(2);
    EXPECT_TRUE(car.GetComponent<ZAV_CarShadow>()) << "the car gets its in-game shadowing";
    auto module = std::make_shared<ActionPhaseModule>();
    module->shadowProjDistance = 4.0f;
    module->shadowProjIntensity = 0.5f;
    profiles.Use(2, {module});
    // The reach is in force as soon as the profile is used, whereas the strength below is read
    // after another frame, since it also depends on the car's tilt.
    EXPECT_EQ(projector.far, 4.0f);
    game.frames(1);
    // The profile's 0.5 times the level car's fade of about 1.087, so about 0.543.
    EXPECT_NEAR(projector.distance, 0.5f * (1.0f + 0.08f / 0.92f), 1e-5f);
    EXPECT_EQ(ZAV_Projector::shadow_instance.get(), &projector);
    EXPECT_NE(render.shaderGlobals().GetGlobalMatrix("ProjMatrix_A"), Matrix4x4::identity());
    // Turns the nose straight up, where the fade is 0, so the strength becomes 0 whatever the
    // profile says.
    car.transform().SetRotation(Quaternion::Euler(-90, 0, 0));
    game.frames(1);
    EXPECT_NEAR(projector.distance, 0.0f, 1e-5f);
    projector.Init();
    // The attenuation is one minus the strength: 1 - 0 = 1 here.
    EXPECT_NEAR(render.shaderGlobals().GetGlobalVector("ProjAttenuation").x, 1.0f, 1e-5f) << "no shadow at all";
    holder.SetActive(false);
    EXPECT_EQ(render.shaderGlobals().GetGlobalTexture("_ProjTex_Shadow"), render.whiteTexture());
    EXPECT_EQ(render.shaderGlobals().GetGlobalMatrix("ProjMatrix_A"), Matrix4x4::identity());
    // Black differs from the white already in the global, so the check below would notice if
    // destroying the car put the projector's own texture back.
    projector.proj_Tex = render.blackTexture();
    game.engine().Destroy(car);
    game.frames(1);
    EXPECT_EQ(render.shaderGlobals().GetGlobalTexture("_ProjTex_Shadow"), render.whiteTexture())
        << "a destroyed car's shadow is not drawn on";
    EXPECT_FALSE(ZAV_Projector::shadow_instance);
}

TEST(ZAV_Projector, TheLastProjectorOfASlotHoldsItAndTheNextTakesOverWhenItGoes)
{
    GameHarness game;
    RenderWorld& render = RenderWorld::Install(game.engine(), MakeNullRenderBackend());
    auto& first = game.Spawn<ZAV_Projector>();
    first.projector = ZAV_Projector::ProjectorIndex::Projector_B_Persp;
    first.distance = 0.25f;
    first.light_intensity = 3.0f;
    GameObject& other = game.engine().CreateGameObject("Second");
    // The second projector wakes with its slot already chosen and later than the first, which is
    // what makes it the holder.
    other.SetActive(false);
    auto& second = other.AddComponent<ZAV_Projector>();
    second.projector = ZAV_Projector::ProjectorIndex::Projector_B_Persp;
    other.SetActive(true);
    game.frames(1);
    EXPECT_EQ(ZAV_Projector::lightB_instance.get(), &second);
    game.engine().Destroy(other);
    game.frames(2);
    EXPECT_EQ(ZAV_Projector::lightB_instance.get(), &first);
    first.Init();
    const Vector4 attenuation = render.shaderGlobals().GetGlobalVector("ProjAttenuation");
    // The second slot's strength sits in y, as 1 - 0.25 = 0.75, and its light intensity in z.
    EXPECT_NEAR(attenuation.y, 0.75f, 1e-6f);
    EXPECT_EQ(attenuation.z, 3.0f);
    EXPECT_EQ(render.shaderGlobals().GetGlobalColor("_Tint_ProjTex_Shadow"), Color(0, 0, 0, 1))
        << "the tint goes back to black when a projector of the player's car goes";
}

// Each frame the slot's projector publishes its projection times its world-to-local matrix under the slot's name;
// a second game in the same process must find it under that name too.
TEST(ZAV_Projector, EachSlotPublishesItsMatrixUnderItsNameEveryFrameInEveryGame)
{
    struct Case {
        ZAV_Projector::ProjectorIndex slot;
        const char* matrix;
        const char* other;
    };
    const Case cases[] = {{ZAV_Projector::ProjectorIndex::Projector_A_Ortho, "ProjMatrix_A", "ProjMatrix_B"},
                          {ZAV_Projector::ProjectorIndex::Projector_B_Persp, "ProjMatrix_B", "ProjMatrix_A"}};
    for (int run = 0; run < 2; ++run) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.matrix) + " in game " + std::to_string(run));
            // A fresh engine and render world for both slots in both runs, four games in one
            // process, so a property name looked up in an earlier game cannot be relied on.
            GameHarness game;
            RenderWorld& render = RenderWorld::Install(game.engine(), MakeNullRenderBackend());
            GameObject& holder = game.engine().CreateGameObject("Projector");
            holder.SetActive(false);
            auto& projector = holder.AddComponent<ZAV_Projector>();
            projector.projector = c.slot;
            holder.SetActive(true);
            // Two poses in a row show that the matrix is worked out again after a move and not
            // just once on waking.
            for (const Vector3& at : {Vector3(1.0f, 2.0f, 3.0f), Vector3(-40.0f, 7.5f, 12.0f)}) {
                holder.transform().SetPositionAndRotation(at, Quaternion::Euler(80.0f, 30.0f * at.x, 0.0f));
                game.frames(1);
                // Projection on the left, world-to-local on the right; the order matters, and the
                // comparison is bit for bit, so a result that is merely close fails.
                const Matrix4x4 expected = projector.projectionMatrix * holder.transform().worldToLocalMatrix();
                EXPECT_TRUE(SameBits(render.shaderGlobals().GetGlobalMatrix(c.matrix), expected));
                EXPECT_EQ(render.shaderGlobals().GetGlobalMatrix(c.other), Matrix4x4::identity())
                    << "the other slot's matrix is left alone";
            }
        }
    }
}

class DisplayCar : public ::testing::Test {
protected:
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    GameObject* car = nullptr;
    Rigidbody* body = nullptr;
    CarDummyPhysics* dummy = nullptr;
    ForceShadowPos* plane = nullptr;

    // Leaves the car active with its plane placed, or left alone for a kinematic body. The floor's
    // top is at y 0 and the plane starts 0.4 below the car.
    void Make(bool kinematic, float heading, float tilt)
    {
        Box(game, "GarageFloor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20), 10);
        car = &game.engine().CreateGameObject("Car_000");
        car->SetActive(false);
        car->transform().SetPosition(Vector3(1, 1.5f, 2));
        car->transform().SetRotation(Quaternion::Euler(tilt, heading, 0));
        body = &car->AddComponent<Rigidbody>();
        body->SetIsKinematic(kinematic);
        car->AddComponent<BoxCollider>();
        dummy = &car->AddComponent<CarDummyPhysics>();
        GameObject& shadow = game.engine().CreateGameObject("ShadowPlane", car->transform());
        shadow.transform().SetLocalPosition(Vector3(0, -0.4f, 0));
        plane = &shadow.AddComponent<ForceShadowPos>();
        // The car is still inactive during these frames, which gives the floor's collider time to
        // join the physics world before the plane looks for ground.
        game.frames(3);
        car->SetActive(true);
        game.frames(2);
    }
};

TEST_F(DisplayCar, ItsPlaneSettlesOneMillimetreAboveTheFloorTurnedWithTheHeadingOnly)
{
    Make(false, 30.0f, 10.0f);
    Transform& shadow = plane->transform();
    EXPECT_EQ(shadow.parent(), nullptr) << "the plane left the car";
    EXPECT_EQ(dummy->shadow.get(), plane);
    EXPECT_NEAR(shadow.position().y, 0.001f, 1e-5f);
    // With the car tilted by 10 and turned by 30 degrees, the plane's offset of 0.4 would lean it
    // to about x 0.965. Expecting 1 means it is placed under the car's own position.
    EXPECT_NEAR(shadow.position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(shadow.up().y, 1.0f, 1e-5f) << "not tilted";
    EXPECT_NEAR(shadow.eulerAngles().y, 30.0f, 1e-3f);
    EXPECT_EQ(plane->GetWorldOriginPos(), shadow.position());
    // The plane is no longer a child, so deactivating the car does not reach it through the
    // hierarchy; the car has to hide it through the reference checked above.
    car->SetActive(false);
    EXPECT_FALSE(shadow.gameObject().activeSelf()) << "hidden with its car";
}

TEST_F(DisplayCar, AKinematicCarKeepsThePlaneAtItsAuthoredPose)
{
    Make(true, 30.0f, 0.0f);
    EXPECT_EQ(plane->transform().parent(), &car->transform());
    EXPECT_EQ(plane->transform().localPosition(), Vector3(0, -0.4f, 0));
}

TEST_F(DisplayCar, TheBottomPositionFollowsTheLowestWheelAndStopsAtAMissingPiece)
{
    Make(true, 0.0f, 0.0f);
    auto& status = car->AddComponent<CarStatus>();
    // Adds a wheel whose underside is at the given world height: the cube is one unit high, so its
    // centre goes half a unit above, for example 0.6 for a bottom of 0.1.
    const auto wheel = [&](float bottom) {
        GameObject& object = game.engine().CreateGameObject("Wheel", car->transform());
        auto& filter = object.AddComponent<MeshFilter>();
        filter.SetSharedMesh(Mesh::CreatePrimitive(PrimitiveType::Cube));
        object.AddComponent<MeshRenderer>();
        object.transform().SetPosition(Vector3(0, bottom + 0.5f, 0));
        status.references.wheels.emplace_back(&object);
    };
    wheel(0.2f);
    wheel(0.1f);
    plane->ForceBottomPosition();
    EXPECT_NEAR(plane->transform().position().y, 0.1f, 1e-5f);
    // A bottom at -600 is rejected and the car's own height, 1.5, is used, even though two
    // believable wheels are in the list as well.
    wheel(-600.0f);
    plane->ForceBottomPosition();
    EXPECT_NEAR(plane->transform().position().y, body->transform().position().y, 1e-5f) << "implausible bounds";
    // Put at the front so that it is met before the valid wheels. The plane is moved to a place no
    // placement would give, so staying there proves that nothing was written.
    status.references.wheels.insert(status.references.wheels.begin(), Ref<GameObject>());
    plane->transform().SetPosition(Vector3(5, 5, 5));
    plane->ForceBottomPosition();
    EXPECT_EQ(plane->transform().position(), Vector3(5, 5, 5)) << "a missing wheel stops the placement";
}

TEST(TrafficBlobShadow, AParkedCarsShadowIsLaidAgainOneSecondAfterItStopsAndEveryFrameWhilePushed)
{
    GameHarness game;
    PhysicsWorld& world = AddPhysics(game.engine());
    (void)world;
    Box(game, "Street", Vector3(0, -0.5f, 0), Vector3(40, 1, 40), 17);
    GameObject& car = game.engine().CreateGameObject("ParkedCar");
    car.SetActive(false);
    car.transform().SetPosition(Vector3(0, 0.6f, 0));
    auto& body = car.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    auto& traffic = car.AddComponent<ZAVInputGetTrafficAILow>();
    GameObject& blob = game.engine().CreateGameObject("Blob", car.transform());
    auto& shadow = blob.AddComponent<TrafficBlobShadow>();
    game.frames(3);
    car.SetActive(true);
    game.frames(1);
    EXPECT_NEAR(blob.transform().position().y, 0.01f, 1e-4f);
    traffic.SetKinematic(false);
    // Releasing the parked car through its traffic component is what turns on the laying in each
    // frame; the body is switched separately below.
    EXPECT_TRUE(shadow.updateEveryFrame);
    body.SetIsKinematic(false);
    car.transform().SetPosition(Vector3(0, 3, 0));
    game.frames(1);
    EXPECT_NEAR(blob.transform().position().y, 0.01f, 1e-4f) << "laid onto the street while pushed around";
    traffic.SetKinematic(true);
    body.SetIsKinematic(true);
    game.frames(1);
    // The blob lay near y 0 under a car at about 3, so it hangs about 3 below it. Lowering the car
    // to 2 carries it to about -1, under the street, until it is laid again.
    car.transform().SetPosition(Vector3(4, 2, 0));
    game.seconds(0.5);
    EXPECT_LT(blob.transform().position().y, -0.5f) << "carried along, not laid again yet";
    // With the half second before, 1.1 seconds have passed since the car stopped, just over the
    // one-second delay.
    game.seconds(0.6);
    EXPECT_NEAR(blob.transform().position().y, 0.01f, 1e-4f);
}

TEST(PropSphere, TheProfileSizesTheSphereAtOnce)
{
    GameHarness game;
    ProfileRig profiles(game);
    GameObject& car = game.engine().CreateGameObject("Car");
    auto& sphere = car.AddComponent<SphereCollider>();
    car.AddComponent<Car_PropSphereDetection>();
    auto module = std::make_shared<ActionPhaseModule>();
    module->propSphereSize = 40.0f;
    profiles.Use(1, {module});
    // No frame is run in this test, so the radius must change within the profile switch itself.
    EXPECT_EQ(sphere.radius(), 40.0f);
    profiles.Use(0, {});
    EXPECT_EQ(sphere.radius(), 40.0f) << "a profile without driving settings changes nothing";
}
