// The labels over networked cars: placed above their car, turned like the camera, sized by camera depth, lifted
// to the car's measured height, their colour sprites tinted.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "multiplayer/car/NetNickNameColor.h"
#include "multiplayer/car/RotateToCamera.h"
#include "platform/camera.h"
#include "platform/line_renderer.h"
#include "platform/physics_collider.h"
#include "platform/physics.h"
#include "platform/transform.h"

// Checks the label by stepping whole frames of a small scene and reading the results back from its
// transform and fields. The fixture makes a camera, a car and a label that are not yet connected.
// Follow connects them, so it has to run before the first frame, while tests move the car or add
// colliders around it. The sprite colour test stands apart, with its own harness and no frames,
// because SetColor acts at once.
class RotateToCameraTest : public ::testing::Test {
protected:
    GameHarness game;
    Camera* camera = &game->CreateGameObject("Camera").AddComponent<Camera>();
    GameObject& car = game->CreateGameObject("CarRender");
    RotateToCamera* label = &game->CreateGameObject("LabelParent").AddComponent<RotateToCamera>();

    void Follow()
    {
        // The camera is assigned after Init, so the test's own camera is the one in use whatever
        // Init stores there.
        label->Init(&car.transform());
        label->cam = camera;
    }
};

TEST_F(RotateToCameraTest, ScaleFollowsCameraDepthWithinItsBoundsLowerBoundFirst)
{
    camera->transform().SetRotation(Quaternion::Euler({0.0f, 30.0f, 0.0f}));
    Follow();
    struct Case { float factor, min, max, depth, scale; };
    // 0.05 * 40 gives 2, inside the bounds, and 0.05 * 3000 gives 150, cut to 100. The last two
    // cases have min above max: 0.5 is under min and becomes 1, while 5 passes min and is cut to
    // 0.15. Testing max first would turn 0.5 into 0.15.
    for (const Case& c : {Case{0.05f, 0.0f, 100.0f, 40.0f, 2.0f}, Case{0.05f, 0.0f, 100.0f, 3000.0f, 100.0f},
                          Case{1.0f, 1.0f, 0.15f, 0.5f, 1.0f}, Case{1.0f, 1.0f, 0.15f, 5.0f, 0.15f}}) {
        SCOPED_TRACE(c.depth);
        label->scaleFactor = c.factor;
        label->min = c.min;
        label->max = c.max;
        // The car sits up_offset below the target, so the lifted label lands on the camera's axis
        // at exactly c.depth. The camera is only yawed, so the vertical lift does not alter the
        // depth.
        car.transform().SetPosition(camera->transform().forward() * c.depth - Vector3::up() * label->up_offset);
        game.frames(1);
        EXPECT_NEAR(label->transform().localScale().x, c.scale, 1e-3f);
        const Vector3 expected = camera->transform().forward() * c.depth;
        EXPECT_NEAR(Vector3::Distance(label->transform().position(), expected), 0.0f, 1e-2f);
        EXPECT_LT(Quaternion::Angle(label->transform().rotation(), camera->transform().rotation()), 0.01f);
    }
}

TEST_F(RotateToCameraTest, HeightIsMeasuredOnceOnTheCarBodyLayerIgnoringTriggers)
{
    AddPhysics(game.engine());
    GameObject& trigger = game->CreateGameObject("Trigger");
    trigger.SetLayer(RotateToCamera::kCarBodyLayer);
    // Both decoys lie above the car, and each fails just one condition: this one has the right
    // layer but is a trigger, the road is solid but on another layer.
    trigger.transform().SetPosition({0.0f, 2.5f, 0.0f});
    trigger.AddComponent<BoxCollider>().SetIsTrigger(true);
    GameObject& otherLayer = game->CreateGameObject("Road");
    otherLayer.transform().SetPosition({0.0f, 2.0f, 0.0f});
    otherLayer.AddComponent<BoxCollider>();
    Follow();
    game.frames(3);
    // A miss leaves raycasted false and the height at 3, so the measurement is still open when the
    // body appears later.
    EXPECT_FALSE(label->raycasted);
    EXPECT_EQ(label->up_offset, 3.0f);

    GameObject& body = game->CreateGameObject("Body");
    body.SetLayer(RotateToCamera::kCarBodyLayer);
    // A box 2.4 high centred on the origin has its top at 1.2, which is the height expected below.
    body.AddComponent<BoxCollider>().SetSize({2.0f, 2.4f, 4.0f});
    game.frames(3);
    EXPECT_TRUE(label->raycasted);
    EXPECT_NEAR(label->up_offset, 1.2f, 1e-3f);
    EXPECT_NEAR(label->transform().position().y, 1.2f + label->up_offset_B, 1e-3f);
}

TEST(NetNickNameColor, TintsItsOwnSpriteAndNoOther)
{
    GameHarness game;
    GameObject& label = game->CreateGameObject("Nickname");
    SpriteRenderer& marked = label.AddComponent<SpriteRenderer>();
    GameObject& plain = game->CreateGameObject("Frame", label.transform());
    SpriteRenderer& unmarked = plain.AddComponent<SpriteRenderer>();
    // This object gets the component without a sprite, so SetColor has to cope with finding none.
    GameObject& bare = game->CreateGameObject("NoSprite", label.transform());
    const Color red{1.0f, 0.0f, 0.0f, 1.0f};
    label.AddComponent<NetNickNameColor>().SetColor(red);
    bare.AddComponent<NetNickNameColor>().SetColor(red);
    EXPECT_EQ(marked.color(), red);
    EXPECT_EQ(unmarked.color(), Color::white());
}
