#include <cmath>

#include "PhysicsFixture.h"

namespace {

class JointTest : public PhysicsFixture {
protected:
    // A body without colliders under parent (or at the root), jointed to connected.
    ConfigurableJoint& Jointed(const Vector3& position, Rigidbody* connected, Transform* parent = nullptr)
    {
        GameObject& object = engine->CreateGameObject("Jointed");
        if (parent) object.transform().SetParent(parent, false);
        object.transform().SetPosition(position);
        object.AddComponent<Rigidbody>().SetMass(2.0f);
        ConfigurableJoint& joint = object.AddComponent<ConfigurableJoint>();
        joint.SetConnectedBody(connected);
        return joint;
    }
};

float AngleBetween(const Quaternion& a, const Quaternion& b)
{
    return Quaternion::Angle(a, b);
}

}  // namespace

// The jointed body is a child of the car's object: the car's moves and in-between poses drag its transform,
// yet it shows its own simulated pose, held at the anchor by the joint.
TEST_F(JointTest, ALockedJointCarriesAChildBodyWithTheCar)
{
    Rigidbody& car = Box({0, 1, 0}, 1000.0f, {2, 1, 4}, "Car");
    car.SetUseGravity(false);
    car.SetInterpolation(RigidbodyInterpolation::Interpolate);
    const Vector3 seat{0.3f, 0.5f, 0.2f};
    ConfigurableJoint& joint = Jointed(car.transform().TransformPoint(seat), &car, &car.transform());
    Rigidbody& camera = *joint.GetComponent<Rigidbody>();
    steps(1);
    car.SetVelocity({0, 0, 10});
    car.SetAngularVelocity({0, 1, 0});
    engine.frames(70, 0.013f);   // frames that fall between steps: the car shows in-between poses
    const Vector3 expected = car.position() + car.rotation() * seat;
    ExpectNear(camera.position(), expected, 0.02f);
    EXPECT_LT(AngleBetween(camera.rotation(), car.rotation()), 1.0f);
    ExpectNear(camera.transform().position(), camera.position(), 1e-4f);
    EXPECT_GT(car.position().z, 8.0f) << "the car did move";
}

TEST_F(JointTest, TheConnectedAnchorIsWorkedOutAgainOnlyWhileAutomatic)
{
    struct Case {
        bool automatic;
        float expectedY;   // where the body settles after being lifted by 1 m and the joint set up again
    };
    const Case cases[] = {{true, 4.0f}, {false, 3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.automatic ? "automatic" : "kept");
        EngineHarness fresh;
        AddPhysics(fresh.engine());
        GameObject& object = fresh->CreateGameObject("Jointed");
        object.transform().SetPosition({1, 3, 0});
        object.AddComponent<Rigidbody>();
        ConfigurableJoint& joint = object.AddComponent<ConfigurableJoint>();   // to the world
        fresh.frames(25, kStep);
        EXPECT_NEAR(object.transform().position().y, 3.0f, 0.01f) << "held against gravity";
        ExpectNear(joint.connectedAnchor(), {1, 3, 0}, 1e-3f);
        // The switch sets the joint up again at the next step, after the game lifted the body.
        joint.SetAutoConfigureConnectedAnchor(c.automatic);
        object.transform().SetPosition({1, 4, 0});
        fresh.frames(50, kStep);
        EXPECT_NEAR(object.transform().position().y, c.expectedY, 0.02f);
    }
}

TEST_F(JointTest, SpringsTurnABodyBackToRestAndAResetTurnStaysPut)
{
    Rigidbody& car = Box({0, 1, 0}, 1000.0f, {2, 1, 4}, "Car");
    car.SetUseGravity(false);
    ConfigurableJoint& joint = Jointed({0, 1.5f, 0}, &car, &car.transform());
    joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = ConfigurableJointMotion::Limited;
    joint.angularXDrive = joint.angularYZDrive = JointDrive{200.0f, 10.0f};
    joint.GetComponent<Rigidbody>()->SetUseGravity(false);
    steps(1);
    Transform& seat = joint.transform();
    seat.SetLocalRotation(Quaternion::Euler(0, 20, 0));   // a turn within the limits
    steps(2);
    EXPECT_GT(AngleBetween(seat.rotation(), car.rotation()), 10.0f);
    steps(150);
    EXPECT_LT(AngleBetween(seat.rotation(), car.rotation()), 1.0f) << "the springs brought it back";

    seat.SetLocalRotation(Quaternion::Euler(0, 25, 0));
    steps(1);
    seat.SetLocalRotation(Quaternion::identity());   // the reset the interior camera does
    joint.GetComponent<Rigidbody>()->SetAngularVelocity(Vector3::zero());
    for (int i = 0; i < 20; ++i) {
        steps(1);
        ASSERT_LT(AngleBetween(seat.rotation(), car.rotation()), 0.5f) << "step " << i;
    }
}

TEST_F(JointTest, AJointOutlivesItsConnectedBodyAndHoldsNothingWithoutABody)
{
    Rigidbody& anchor = Box({0, 5, 0}, 10.0f, {1, 1, 1}, "Anchor");
    anchor.SetUseGravity(false);
    ConfigurableJoint& joint = Jointed({0, 3, 0}, &anchor);
    steps(5);
    engine->Destroy(anchor.gameObject());
    steps(25);
    EXPECT_EQ(joint.connectedBody(), nullptr);
    EXPECT_NEAR(joint.transform().position().y, 3.0f, 0.02f) << "tied to the world where it was";

    GameObject& loose = engine->CreateGameObject("No Body");
    loose.transform().SetPosition({5, 3, 0});
    loose.AddComponent<ConfigurableJoint>();
    steps(5);
    EXPECT_NEAR(loose.transform().position().y, 3.0f, 1e-6f) << "nothing to hold, nothing moves";
}

namespace {

// A tug on the ground and a cart hanging on its hinge 1 m behind it, the hinge turning about the vertical.
class HingeTest : public PhysicsFixture {
protected:
    Rigidbody& tug = Box({0, 0.5f, 0}, 1000.0f, {1.5f, 1, 2.5f}, "Tug");
    Rigidbody& cart = Box({0, 0.5f, -3.0f}, 200.0f, {1.2f, 0.8f, 2}, "Cart");
    HingeJoint& hinge = cart.gameObject().AddComponent<HingeJoint>();

    HingeTest()
    {
        Ground();
        hinge.SetAnchor({0, 0, 1.8f});
        hinge.SetAxis({0, 1, 0});
        hinge.SetConnectedBody(&tug);
    }
    // Where the hinge's anchor is on the cart and where it is on the tug, in the world.
    float AnchorGap() const
    {
        const Vector3 onCart = cart.position() + cart.rotation() * hinge.anchor();
        const Vector3 onTug = tug.position() + tug.rotation() * Vector3(0, 0, -1.2f);
        return (onCart - onTug).magnitude();
    }
};

}  // namespace

TEST_F(HingeTest, ACartFollowsTheTugAndSwingsOnlyAboutTheAxis)
{
    steps(10);
    ASSERT_TRUE(hinge.holding());
    for (int i = 0; i < 60; ++i) {   // pulled off to the side: the cart must swing round
        tug.SetVelocity({3, 0, 6});
        steps(1);
    }
    EXPECT_LT(AnchorGap(), 0.05f) << "the anchor stays together";
    EXPECT_GT(cart.position().z, 2.0f) << "the cart was towed";
    const Vector3 cartUp = cart.rotation() * Vector3::up();
    EXPECT_GT(Vector3::Dot(cartUp, Vector3::up()), 0.99f) << "no roll or pitch about other axes";
    EXPECT_GT(Quaternion::Angle(cart.rotation(), Quaternion::identity()), 5.0f) << "yet it swung about the hinge";
}

TEST_F(HingeTest, NullFreesTheCartAndReconnectingHoldsItWhereItIsThen)
{
    steps(5);
    hinge.SetConnectedBody(nullptr);
    EXPECT_EQ(hinge.connectedBody(), nullptr);
    tug.SetVelocity({0, 0, 8});
    steps(30);
    EXPECT_FALSE(hinge.holding());
    EXPECT_LT(cart.position().z, -2.5f) << "a freed cart stays behind";
    EXPECT_GT(AnchorGap(), 3.0f);

    cart.transform().SetPosition(tug.position() + Vector3(0, 0, -3.0f));
    hinge.SetConnectedBody(&tug);
    EXPECT_EQ(hinge.connectedBody(), &tug);
    steps(30);
    EXPECT_TRUE(hinge.holding());
    EXPECT_LT(AnchorGap(), 0.05f);
}

TEST_F(HingeTest, TheHingeHoldsAcrossKinematicSwitchesOfEitherBody)
{
    steps(5);
    struct Case {
        const char* name;
        Rigidbody* body;
    };
    for (const Case& c : {Case{"tug", &tug}, Case{"cart", &cart}}) {
        SCOPED_TRACE(c.name);
        c.body->SetIsKinematic(true);
        steps(3);
        c.body->SetIsKinematic(false);
        tug.SetVelocity({0, 0, 5});
        steps(40);
        EXPECT_TRUE(hinge.holding());
        EXPECT_EQ(hinge.connectedBody(), &tug);
        EXPECT_LT(AnchorGap(), 0.05f) << "the anchor did not move on the tug";
    }
    tug.SetIsKinematic(true);   // a gliding tug drags its cart along
    for (int i = 0; i < 40; ++i) {
        tug.MovePosition(tug.position() + Vector3(0, 0, 0.1f));
        steps(1);
    }
    EXPECT_LT(AnchorGap(), 0.1f);
}
