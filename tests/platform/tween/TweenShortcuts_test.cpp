/*
 * Checks the shortcuts that tween a transform's position, rotation and scale, including shakes and
 * punches, and what becomes of a tween whose object is destroyed. The object hangs under a parent
 * that is off the origin, so world and local positions differ and a mix-up between them would
 * show. Position shakes and punches are sampled in fine frames, with bounds checked along the way
 * and the starting position at the end.
 */
#include <cmath>

#include "TweenFixture.h"

struct TweenShortcuts : TweenFixture {
    GameObject& parent = harness->CreateGameObject("parent");
    GameObject& object = harness->CreateGameObject("object", parent.transform());
    Transform& transform = object.transform();

    void SetUp() override { parent.transform().SetPosition({0.0f, 10.0f, 0.0f}); }
};

TEST_F(TweenShortcuts, MoveRotateAndScaleTheTransform)
{
    // The target is a world position. The object starts at world (0, 10, 0), so x alone moves, and
    // the end is (4, 0, 0) seen from the parent.
    DOMove(transform, {4.0f, 10.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).Play();
    Step(2);
    EXPECT_EQ(transform.position(), Vector3(2.0f, 10.0f, 0.0f));   // world
    Step(2);
    EXPECT_EQ(transform.localPosition(), Vector3(4.0f, 0.0f, 0.0f));

    DOLocalMove(transform, {0.0f, 2.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).Play();
    DOScale(transform, 2.0f, 1.0f).SetEase(Ease::Linear).Play();
    // From 350 to 30 degrees is 40 by the short way, so halfway is 350 + 20 = 370, the same as 10.
    transform.SetEulerAngles({0.0f, 350.0f, 0.0f});
    DORotate(transform, {0.0f, 30.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).Play();
    Step(2);
    EXPECT_EQ(transform.localPosition(), Vector3(2.0f, 1.0f, 0.0f));
    EXPECT_EQ(transform.localScale(), Vector3(1.5f, 1.5f, 1.5f));
    EXPECT_LT(Quaternion::Angle(transform.rotation(), Quaternion::Euler(0.0f, 10.0f, 0.0f)), 0.01f);   // the short way
    Step(2);
    EXPECT_LT(Quaternion::Angle(transform.rotation(), Quaternion::Euler(0.0f, 30.0f, 0.0f)), 0.01f);
}

TEST_F(TweenShortcuts, LocalRotationIgnoresTheParent)
{
    // The parent's turn makes world and local rotation differ; halfway to 40 is 20 in local terms
    // only.
    parent.transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    DOLocalRotate(transform, {0.0f, 0.0f, 40.0f}, 1.0f).SetEase(Ease::Linear).Play();
    Step(2);
    EXPECT_LT(Quaternion::Angle(transform.localRotation(), Quaternion::Euler(0.0f, 0.0f, 20.0f)), 0.01f);
}

TEST_F(TweenShortcuts, ShakesStayWithinStrengthAndEndWhereTheyBegan)
{
    const Vector3 start(1.0f, 2.0f, 3.0f);
    transform.SetLocalPosition(start);
    Tween shake = DOShakePosition(transform, 1.0f, Vector3(0.5f, 0.5f, 0.0f));
    shake.Play();
    bool moved = false;
    for (int frame = 0; frame < 64; ++frame) {
        // 64 frames of 1/64 s add up to exactly 1 s in binary, so the shake completes on the last
        // frame.
        harness.frames(1, 1.0f / 64.0f);
        const Vector3 offset = transform.localPosition() - start;
        // Without this flag, a shake that never moved would pass the bounds below.
        moved = moved || offset.magnitude() > 0.05f;
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), 0.5f + 1e-5f);
        EXPECT_FLOAT_EQ(offset.z, 0.0f);
    }
    EXPECT_TRUE(moved);
    EXPECT_TRUE(shake.IsComplete());
    EXPECT_EQ(transform.localPosition(), start);

    DOShakeRotation(transform, 0.5f, 30.0f).Play();
    DOShakeScale(transform, 0.5f, 0.3f).Play();
    Step(2);
    EXPECT_LT(Quaternion::Angle(transform.localRotation(), Quaternion::identity()), 0.01f);
    EXPECT_EQ(transform.localScale(), Vector3::one());
}

TEST_F(TweenShortcuts, PunchesSwingAlongTheirVectorAndSettle)
{
    // Ten swings a second: out to 2, back to 1.8 * elasticity, out to 1.6, ... sampled every 10 ms.
    struct Case { float elasticity; float deepestBack; float shallowestBack; };
    // With full elasticity the swing back reaches -1.8 at the deepest, and the samples must catch
    // at least -1.6. With none, x never goes below 0.
    const Case cases[] = {{1.0f, -1.8f, -1.6f}, {0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "elasticity " << c.elasticity);
        transform.SetLocalPosition(Vector3::zero());
        Tween punch = DOPunchPosition(transform, {2.0f, 0.0f, 0.0f}, 1.0f, 10, c.elasticity);
        punch.Play();
        float most = 0.0f, least = 0.0f;
        for (int frame = 0; frame < 100; ++frame) {
            harness.frames(1, 0.01f);
            most = std::max(most, transform.localPosition().x);
            least = std::min(least, transform.localPosition().x);
            EXPECT_FLOAT_EQ(transform.localPosition().y, 0.0f);
        }
        EXPECT_LE(most, 2.0f + 1e-4f);
        EXPECT_GT(most, 1.8f);
        EXPECT_GE(least, c.deepestBack - 1e-4f);
        EXPECT_LE(least, c.shallowestBack + 1e-4f);
        EXPECT_EQ(transform.localPosition(), Vector3::zero());
    }
    DOPunchScale(transform, {0.5f, 0.5f, 0.5f}, 0.5f).Play();
    DOPunchRotation(transform, {0.0f, 20.0f, 0.0f}, 0.5f).Play();
    Step(2);
    EXPECT_EQ(transform.localScale(), Vector3::one());
    EXPECT_LT(Quaternion::Angle(transform.localRotation(), Quaternion::identity()), 0.01f);
}

TEST_F(TweenShortcuts, ATweenDiesWithItsObject)
{
    Tween move = DOMove(transform, {5.0f, 0.0f, 0.0f}, 1.0f);
    move.Play();
    Step(1);
    harness->Destroy(object);   // at the end of this frame
    // The object goes only at the end of this frame, so the tween is still active after it and is
    // dropped in the next one.
    Step(1);
    EXPECT_TRUE(move.IsActive());
    Step(1);
    EXPECT_FALSE(move.IsActive());
}
