/*
 * Exercises ray, line and swept-shape queries against a small row of boxes, then materials and
 * mesh colliders. The cast tests share the row built in SetUp and change layers, enabled state or
 * trigger mode to decide which box a query may report. None of them calls steps(), so a query has
 * to see transforms and components as they were last set. The material tests use the plain fixture
 * instead, and two of them step the world to let bodies fall and settle.
 */
#include <memory>

#include "PhysicsFixture.h"

namespace {
class CastTest : public PhysicsFixture {
protected:
    // A row of unit boxes along +z at z = 5, 10, 15: solid, trigger, solid on layer 9.
    BoxCollider* near = nullptr;
    // The trigger stands between the two solid boxes, so a ray that takes triggers stops here and
    // one that ignores them goes on to the far box.
    BoxCollider* zone = nullptr;
    BoxCollider* far = nullptr;

    // The box keeps its default size of one unit, so its faces lie 0.5 before and behind z. Every
    // distance expected below follows from that.
    BoxCollider& Wall(float z, std::string name, int layer = 0)
    {
        GameObject& object = engine->CreateGameObject(std::move(name));
        object.transform().SetPosition({0, 0, z});
        object.SetLayer(layer);
        return object.AddComponent<BoxCollider>();
    }
    void SetUp() override
    {
        near = &Wall(5, "Near");
        zone = &Wall(10, "Zone");
        zone->SetIsTrigger(true);
        far = &Wall(15, "Far", 9);
    }
};
}   // namespace

TEST_F(CastTest, RayReportsTheNearestHitWithinDistanceAndMask)
{
    RaycastHit hit;
    // The near box is centred at z = 5, so its front face is at 4.5. The normal points back
    // against the ray.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 4.5f});
    ExpectNear(hit.normal, {0, 0, -1});
    // Without a body, the hit has no rigidbody and its transform is that of the collider's own
    // object.
    EXPECT_EQ(hit.rigidbody(), nullptr);
    EXPECT_EQ(hit.transform(), &near->transform());

    // A reach of 4.0 ends half a metre before the face at 4.5.
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, hit));   // no direction, no ray
    // The first two boxes are on layer 0, so a mask of layer 9 alone lets the ray through to the
    // last one.
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, Mathf::Infinity, LayerBit(9)));
    EXPECT_EQ(hit.collider, far);
    EXPECT_TRUE(Physics::Raycast(engine.engine(), Vector3{0, 0, 0}, Vector3{0, 0, 1}, 100.0f));
}

TEST_F(CastTest, ShortAndLongRaysFindTheSameHits)
{
    // Rays up to 4 m and longer ones reach the broadphase by different roads; either way the same hit, and a
    // ray that starts inside a box does not hit it.
    Rigidbody& crate = Box({0, 0, 7.5f});
    // A kinematic body is not pulled down by gravity, so the crate keeps its front face at z = 7.
    crate.SetIsKinematic(true);
    struct Case { Vector3 origin; float maxDistance; const Collider* expected; float distance; };
    // From z = 3 the near face is 4.5 - 3 = 1.5 away, so a reach of 1.4 finds nothing. A start at
    // 5.2 lies inside the near box, which spans 4.5 to 5.5; the ray passes on to the crate at 7 -
    // 5.2 = 1.8. Reaches of 3.9 and 4.1 sit on either side of the 4 m limit.
    const Case cases[] = {{{0, 0, 3}, 3.9f, near, 1.5f},     {{0, 0, 3}, 4.1f, near, 1.5f},
                          {{0, 0, 3}, 40.0f, near, 1.5f},    {{0, 0, 5.2f}, 3.9f, crate.GetComponent<Collider>(), 1.8f},
                          {{0, 0, 5.2f}, 40.0f, crate.GetComponent<Collider>(), 1.8f},
                          {{0, 0, 3}, 1.4f, nullptr, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from z " << c.origin.z << ", reach " << c.maxDistance);
        RaycastHit hit;
        const bool found = world.Raycast(c.origin, {0, 0, 1}, hit, c.maxDistance);
        ASSERT_EQ(found, c.expected != nullptr);
        // A miss leaves nothing meaningful in the hit to compare.
        if (!found) continue;
        EXPECT_EQ(hit.collider, c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        ExpectNear(hit.normal, {0, 0, -1});
    }
}

TEST_F(CastTest, TriggerInteractionDecidesWhetherTriggersAreHit)
{
    struct Case { QueryTriggerInteraction mode; bool globalHits; const BoxCollider* expected; };
    // Moving the near box to layer 3 takes it out of the mask. The trigger then comes first and
    // the solid far box second, so the collider reported tells whether triggers counted.
    near->gameObject().SetLayer(3);
    zone->gameObject().SetLayer(4);
    const std::uint32_t mask = LayerBit(4) | LayerBit(9);
    // Collide and Ignore are paired with the opposite global setting to show that they override
    // it; UseGlobal is tried with both.
    const Case cases[] = {{QueryTriggerInteraction::Collide, false, zone},
                          {QueryTriggerInteraction::Ignore, true, far},
                          {QueryTriggerInteraction::UseGlobal, true, zone},
                          {QueryTriggerInteraction::UseGlobal, false, far}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode) << ", global " << c.globalHits);
        world.SetQueriesHitTriggers(c.globalHits);
        RaycastHit hit;
        ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, mask, c.mode));
        EXPECT_EQ(hit.collider, c.expected);
    }
}

TEST_F(CastTest, AllHitsComeNearestFirstAndLinecastStopsAtItsEnd)
{
    // Collide is passed explicitly, so the count of three does not depend on the global trigger
    // setting.
    const auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, ~0u, QueryTriggerInteraction::Collide);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, near);
    EXPECT_EQ(hits[1].collider, zone);
    EXPECT_EQ(hits[2].collider, far);
    RaycastHit hit;
    // The line ends at z = 4, short of the face at 4.5.
    EXPECT_FALSE(world.Linecast({0, 0, 0}, {0, 0, 4}, hit));
    // Coming from z = 20, the line meets the far box on its back face at 15.5, which is 4.5 from
    // the start.
    ASSERT_TRUE(world.Linecast({0, 0, 20}, {0, 0, 0}, hit, ~0u, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

TEST_F(CastTest, SweptShapesHitWhatTheRayWouldMiss)
{
    // The ray passes 0.8 m beside the boxes; a 0.5 m sphere, a wide box and a capsule do not.
    RaycastHit hit;
    EXPECT_FALSE(world.Raycast({1.3f, 0, 0}, {0, 0, 1}, hit));
    // The sphere's centre passes 0.8 beside the box edge. With radius 1 it touches when it is
    // sqrt(1 - 0.64) = 0.6 before the face, at a distance of about 3.9.
    ASSERT_TRUE(world.SphereCast({1.3f, 0, 0}, 1.0f, {0, 0, 1}, hit, 100.0f, ~0u, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, near);
    EXPECT_GT(hit.distance, 3.5f);
    EXPECT_LT(hit.distance, 4.5f);
    // The extents are half sizes: the box reaches from x = 1.3 down to 0.3, inside the wall's 0.5,
    // and its front leads by 0.2, giving 4.5 - 0.2 = 4.3.
    ASSERT_TRUE(world.BoxCast({1.3f, 0, 0}, {1, 0.2f, 0.2f}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_NEAR(hit.distance, 4.3f, 0.05f);
    ASSERT_TRUE(world.CapsuleCast({1.3f, -1, 0}, {1.3f, 1, 0}, 0.9f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(world.SphereCastAll({1.3f, 0, 0}, 1.0f, {0, 0, 1}, 100.0f, ~0u, QueryTriggerInteraction::Collide).size(),
              3u);
    // At y = 3 the swept box reaches down to 2.5, well above the walls' tops at 0.5.
    EXPECT_EQ(world.BoxCastAll({0, 3, 0}, {0.5f, 0.5f, 0.5f}, {0, 0, 1}).size(), 0u);
}

TEST_F(CastTest, SweepsIgnoreCollidersOverlappingTheirStart)
{
    RaycastHit hit;
    // The sweep starts at the centre of the near box, which must not count as a hit at distance
    // zero. The trigger is ignored by mode, so the far box is next.
    ASSERT_TRUE(world.SphereCast({0, 0, 5}, 0.25f, {0, 0, 1}, hit, 100.0f, ~0u, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, far);
}

TEST_F(CastTest, DisabledCollidersAndInactiveObjectsAreNotHit)
{
    RaycastHit hit;
    near->SetEnabled(false);
    ASSERT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, ~0u, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider, far);
    far->gameObject().SetActive(false);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, ~0u, QueryTriggerInteraction::Ignore));
    // The far object is still inactive, so this hit can come from the near box alone and shows
    // that enabling brings a collider back.
    near->SetEnabled(true);
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.0f, ~0u, QueryTriggerInteraction::Ignore));
}

TEST_F(CastTest, ARayAgainstOneColliderSeesOnlyIt)
{
    RaycastHit hit;
    EXPECT_FALSE(near->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 4.0f));
    // The near box stands in front but is not asked. The distance is 15 - 0.5 = 14.5.
    ASSERT_TRUE(far->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100.0f));
    EXPECT_EQ(hit.collider, far);
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    // An outside point is brought to the surface, here x = 3 to the face at 0.5, while an inside
    // point comes back unchanged.
    ExpectNear(far->ClosestPoint({3, 0, 15}), {0.5f, 0, 15});
    ExpectNear(far->ClosestPoint({0.1f, 0.2f, 15}), {0.1f, 0.2f, 15});
    const Bounds box = far->bounds();
    EXPECT_NEAR(box.center.z, 15.0f, 1e-3f);
    EXPECT_NEAR(box.size().x, 1.0f, 0.1f);
}

TEST_F(CastTest, HitsOnABodyNameTheChildColliderThatWasHit)
{
    GameObject& car = engine->CreateGameObject("Car");
    car.transform().SetPosition({0, 0, -10});
    car.AddComponent<BoxCollider>();
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    GameObject& roof = engine->CreateGameObject("Roof", car.transform());
    // The roof box spans y = 1.5 to 2.5 and the car's own box -0.5 to 0.5, so rays at y = 2 and y
    // = 0 can each meet one of them only.
    roof.transform().SetLocalPosition({0, 2, 0});
    BoxCollider& roofBox = roof.AddComponent<BoxCollider>();
    roof.SetLayer(7);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({0, 2, -20}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, &roofBox);
    EXPECT_EQ(hit.rigidbody(), &body);
    // The hit's transform is that of the body's object, even though the collider belongs to the
    // child.
    EXPECT_EQ(hit.transform(), &car.transform());
    EXPECT_FALSE(world.Raycast({0, 2, -20}, {0, 0, 1}, hit, 100.0f, ~LayerBit(7))) << "the roof's layer is masked out";
    ASSERT_TRUE(world.Raycast({0, 0, -20}, {0, 0, 1}, hit, 100.0f, ~LayerBit(7)));
    EXPECT_EQ(hit.collider, car.GetComponent<BoxCollider>());
}

TEST_F(CastTest, MeshCollidersAreHitOnTheirFrontAndTakeANewMeshAtRunTime)
{
    auto quad = std::make_shared<CollisionMesh>();
    quad->vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}};
    quad->triangles = {0, 1, 2, 0, 2, 3};   // clockwise seen from above
    GameObject& floor = engine->CreateGameObject("Floor");
    floor.transform().SetPosition({0, -3, 0});
    MeshCollider& mesh = floor.AddComponent<MeshCollider>();
    mesh.SetSharedMesh(quad);
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast({1, 0, 1}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider, &mesh);
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);
    // This ray starts below the floor at y = -6 and meets the quad from underneath.
    EXPECT_FALSE(world.Raycast({1, -6, 1}, {0, 1, 0}, hit)) << "the back face is not hit";

    // A copy is edited and set anew, so the collider gets a different mesh object. Its vertices at
    // 2 over an origin at -3 put the surface at y = -1, one metre below the ray's start.
    auto raised = std::make_shared<CollisionMesh>(*quad);
    for (Vector3& v : raised->vertices) v.y = 2.0f;
    mesh.SetSharedMesh(raised);
    ASSERT_TRUE(world.Raycast({1, 0, 1}, {0, -1, 0}, hit, 10.0f, ~0u));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-3f) << "hit the rebuilt mesh 2 m above the floor's origin";
}

using MaterialTest = PhysicsFixture;

TEST_F(MaterialTest, SharedMaterialsKeepTheirIdentityByName)
{
    BoxCollider& near = Ground();
    const auto grass = world.SharedMaterial("Grass");
    EXPECT_EQ(world.SharedMaterial("Grass"), grass);
    EXPECT_NE(world.SharedMaterial("Asphalt"), grass);
    // Identity is the pointer, not the name: a material made outside the world is a different one
    // even when it is also called "Grass".
    EXPECT_NE(std::make_shared<PhysicMaterial>("Grass"), grass);
    near.SetSharedMaterial(grass);
    EXPECT_EQ(near.sharedMaterial(), grass);
}

TEST_F(MaterialTest, BouncinessReachesTheSolver)
{
    Ground(-20.0f);
    Rigidbody& dull = Ball({-5, -15, 0});
    Rigidbody& lively = Ball({5, -15, 0});
    auto rubber = std::make_shared<PhysicMaterial>("Rubber");
    rubber->bounciness = 0.9f;
    // Maximum takes the larger bounciness of the two touching materials, so the ground's own value
    // cannot lower the ball's 0.9.
    rubber->bounceCombine = PhysicMaterialCombine::Maximum;
    lively.GetComponent<Collider>()->SetSharedMaterial(rubber);
    steps(55);   // both land after about 0.9 s
    EXPECT_GT(lively.velocity().y, 3.0f) << "bounced";
    EXPECT_LT(std::abs(dull.velocity().y), 1.0f) << "landed";
}

TEST_F(MaterialTest, AMeshOnAMovingBodyIsItsHullAndRestsOnTheGround)
{
    Ground();
    auto cube = std::make_shared<CollisionMesh>();
    cube->vertices = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                      {-0.5f, -0.5f, 0.5f},  {0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},  {-0.5f, 0.5f, 0.5f}};
    cube->triangles = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4, 3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
    GameObject& crate = engine->CreateGameObject("Crate");
    crate.transform().SetPosition({0, 3, 0});
    MeshCollider& mesh = crate.AddComponent<MeshCollider>();
    mesh.SetSharedMesh(cube);
    Rigidbody& body = crate.AddComponent<Rigidbody>();
    steps(150);
    EXPECT_NEAR(body.position().y, 0.5f, 0.03f);
    // The point is straight above the crate, so the closest point lies on the hull's top face,
    // half a unit over the centre.
    EXPECT_NEAR(mesh.ClosestPoint({0, 3, 0}).y, body.position().y + 0.5f, 0.03f);
    mesh.SetConvex(true);
    EXPECT_EQ(mesh.ClosestPoint(body.position()), body.position()) << "inside a convex mesh";
}
