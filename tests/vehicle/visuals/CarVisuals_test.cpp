/*
 * Checks how the car's visuals turn collision contacts into impacts and drags. ContactRig supplies
 * the car, its wheel and the colliders to hit; a test sets the body's velocity, builds a Hit and
 * passes it to ProcessContacts. Impacts add up until a frame releases them as one averaged batch,
 * visible for that single frame, while a drag stays in localDragVelocity and fades once contacts
 * stop. The last test lets the simulation produce the contacts instead.
 */
#include "ContactRig.h"

using CarVisuals = ContactRig;

TEST_F(CarVisuals, SortsEachContactIntoAnImpactADragOrNothing)
{
    struct Case {
        const char* what;
        Vector3 carVelocity;
        bool first;           // the collision's first contact
        bool wheelContact;
        int impacts;
        bool drags;
    };
    // The sliding pair shows that the first contact has a lower bar: 2.5 m/s is an impact on first
    // touch and a drag later on. Speed towards the wall matters, so 10 m/s along it with 0.5 m/s
    // into it is no impact.
    const Case cases[] = {
        {"head-on at 10 m/s", {0, 0, 10}, true, false, 1, false},
        {"head-on at 10 m/s, later step", {0, 0, 10}, false, false, 1, false},
        {"sliding along at 0.5 m/s towards it", {10, 0, 0.5f}, false, false, 0, true},
        {"sliding, first contact at 2.5 m/s", {2.5f, 0, 0}, true, false, 1, false},
        {"sliding, later contact at 2.5 m/s", {2.5f, 0, 0}, false, false, 0, true},
        {"moving apart", {0, 0, -3}, false, false, 0, false},
        {"the wheel on the road", {0, 0, 10}, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Sums and drag outlive a call, so both are cleared or a case would inherit the result of
        // the one before.
        visuals->m_sumImpactCount = 0;
        visuals->localDragVelocity = Vector3::zero();
        body->SetVelocity(c.carVelocity);
        Hit hit = Contact(*wall, {0, 0.5f, 2}, {0, 0, -1}, -c.carVelocity);
        // The car's own collider decides here: touching with a wheel counts for nothing, even at
        // 10 m/s.
        if (c.wheelContact) hit.contact.thisCollider = wheel;
        visuals->ProcessContacts(View(hit), c.first);
        EXPECT_EQ(visuals->m_sumImpactCount, c.impacts);
        EXPECT_EQ(visuals->localDragVelocity.sqrMagnitude() > 0.0f, c.drags);
    }
}

TEST_F(CarVisuals, ADragIsSoftOnlyOnAStaticColliderWithAMaterial)
{
    struct Case { const char* what; Collider* other; bool soft; };
    for (const Case c : {Case{"hedge", softWall, true}, Case{"bare wall", wall, false},
                         Case{"parked car", parked, false}}) {
        SCOPED_TRACE(c.what);
        // Moves across the normal with no speed into the surface, so each case is purely a drag.
        body->SetVelocity({5, 0, 0});
        Hit hit = Contact(*c.other, {1, 0.5f, 0}, {0, 0, -1}, {-5, 0, 0});
        visuals->ProcessContacts(View(hit), false);
        EXPECT_EQ(visuals->localDragSoftSurface, c.soft);
    }
}

TEST_F(CarVisuals, ImpactsBetweenTwoReleasesComeOutAsOneAveragedBatchOnOneFrame)
{
    game.seconds(1.0);   // well past the first interval
    body->SetVelocity({0, 0, 10});
    Hit left = Contact(*wall, {-1, 0.5f, 2}, {0, 0, -1}, {0, 0, -10});
    // The two hits average to x = (-1 + 1) / 2 = 0 and a velocity of (-10 - 6) / 2 = -8.
    Hit right = Contact(*softWall, {1, 0.5f, 2}, {0, 0, -1}, {0, 0, -6});
    visuals->ProcessContacts(View(left), true);
    visuals->ProcessContacts(View(right), false);
    ASSERT_EQ(visuals->m_sumImpactCount, 2);
    game.frames(1);
    EXPECT_NEAR(visuals->localImpactPosition.x, 0.0f, 1e-4f);
    EXPECT_NEAR(visuals->localImpactPosition.z, 2.0f, 1e-4f);
    EXPECT_NEAR(visuals->localImpactVelocity.z, -8.0f, 1e-4f);
    EXPECT_FALSE(visuals->localImpactSoftSurface) << "one soft batch of two is not mostly soft";
    EXPECT_EQ(visuals->m_sumImpactCount, 0);
    // Values last one frame, so a reader that skips a frame misses the impact.
    game.frames(1);
    EXPECT_EQ(visuals->localImpactVelocity, Vector3::zero());
    EXPECT_EQ(visuals->localImpactPosition, Vector3::zero());
}

TEST_F(CarVisuals, TheNextBatchWaitsAtLeastThePartOfTheIntervalItsSpreadLeaves)
{
    game.seconds(1.0);
    body->SetVelocity({0, 0, 10});
    Hit hit = Contact(*wall, {0, 0.5f, 2}, {0, 0, -1}, {0, 0, -10});
    visuals->ProcessContacts(View(hit), true);
    // Releases the first batch and starts the interval that the second one has to wait out.
    game.frames(1);
    ASSERT_NE(visuals->localImpactVelocity, Vector3::zero());
    visuals->ProcessContacts(View(hit), true);
    // Starts at 1 for the frame run just before the loop; the cap of 60 ends the wait if no
    // release comes.
    int framesUntilRelease = 1;
    game.frames(1);
    while (visuals->localImpactVelocity == Vector3::zero() && framesUntilRelease < 60) {
        game.frames(1);
        ++framesUntilRelease;
    }
    const float waited = static_cast<float>(framesUntilRelease) * EngineHarness::kFrameSeconds;
    // The interval is 0.2 s give or take 0.08 s, with one frame of slack at either end because
    // releases fall on whole frames.
    EXPECT_GE(waited, 0.12f - EngineHarness::kFrameSeconds);
    EXPECT_LE(waited, 0.28f + EngineHarness::kFrameSeconds);
}

TEST_F(CarVisuals, AfterTheContactEndsTheDragFadesByTenPerSecond)
{
    body->SetVelocity({5, 0, 0});
    Hit hit = Contact(*wall, {1, 0.5f, 2}, {0, 0, -1}, {-5, 0, 0});
    // Repeated contacts build the drag up to more than 4 of the 5 m/s before the fade is measured.
    for (int i = 0; i < 30; ++i) visuals->ProcessContacts(View(hit), false);
    const float before = visuals->localDragVelocity.magnitude();
    ASSERT_GT(before, 4.0f);
    game.frames(6);   // 0.1 s at 60 frames per second
    // The fade is a factor per frame: 1 - 10/60 = 0.833, and after six frames 0.335 of the drag is
    // left. A smooth exponential would leave 0.368, outside the tolerance.
    const float keep = 1.0f - 10.0f * EngineHarness::kFrameSeconds;
    EXPECT_NEAR(visuals->localDragVelocity.magnitude(), before * std::pow(keep, 6.0f), 1e-3f);
}

TEST_F(CarVisuals, AHeadOnHitOnAWallGivesAnImpactAndSlidingAfterwardsOnlyDrags)
{
    body->SetVelocity({0, 0, 10});
    bool released = false;
    // An impact shows for one frame, so it is looked for after each one, for at most 240 frames.
    for (int i = 0; i < 240 && !released; ++i) {
        game.frames(1);
        released = visuals->localImpactVelocity != Vector3::zero();
    }
    ASSERT_TRUE(released) << "the simulated hit reaches the visuals";
    EXPECT_LT(visuals->localImpactVelocity.z, -5.0f);
    body->SetVelocity({8, 0, 0.3f});
    int laterImpacts = 0;
    for (int i = 0; i < 30; ++i) {
        game.frames(1);
        if (visuals->localImpactVelocity != Vector3::zero()) ++laterImpacts;
        // Contact with the wall takes speed away, so the slide is renewed each frame. Its 0.3 m/s
        // towards the wall keeps the car touching without making an impact.
        body->SetVelocity({8, 0, 0.3f});
    }
    EXPECT_EQ(laterImpacts, 0);
    EXPECT_GT(visuals->localDragVelocity.x, 1.0f);
}
