/*
 * Checks the geometric types used for picking and culling: planes, rectangles, boxes and the six
 * planes of a camera's view. The edge rules differ and are pinned down here: a rectangle leaves
 * out its far edges, while a box includes its faces. The frustum test joins the parts, taking
 * planes from a view-projection matrix and testing boxes against them.
 */
#include <gtest/gtest.h>

#include "math_expect.h"

TEST(Plane, DistanceSideAndRaycast)
{
    const Plane ground(Vector3::up() * 5.0f, Vector3(0, 2, 0));   // normal is normalised
    ExpectNear(ground.normal, Vector3::up());
    // The distance is minus the normal's dot product with the point, -(1 * 2). With the normal
    // left at length 5 it would be -10, and distances to points would be scaled too.
    EXPECT_FLOAT_EQ(ground.distance, -2.0f);
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint({3, 7, 1}), 5.0f);
    EXPECT_TRUE(ground.GetSide({0, 3, 0}));
    EXPECT_FALSE(ground.GetSide({0, 1, 0}));
    ExpectNear(ground.ClosestPointOnPlane({4, 9, -1}), {4, 2, -1});

    struct Case { Ray ray; bool hit; float enter; };
    // The ray's direction is normalised, so (0, -2, 0) from height 10 enters after 8 units, not 4.
    const Case cases[] = {
        {Ray({0, 10, 0}, {0, -2, 0}), true, 8.0f},
        {Ray({0, 10, 0}, {1, -1, 0}), true, 8.0f * std::sqrt(2.0f)},
        {Ray({0, 10, 0}, {0, 1, 0}), false, -8.0f},    // plane behind the ray
        {Ray({0, 10, 0}, {1, 0, 0}), false, 0.0f},     // parallel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ray.ToString());
        // Starting at -1 shows that a miss writes the distance too: negative for a plane behind, 0
        // for a parallel one. Only the returned bool tells a hit.
        float enter = -1.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
    }
}

TEST(Plane, ThreePointsClockwiseFaceTheViewer)
{
    // Seen from above (+y): origin, then forward, then right is clockwise.
    const Plane plane(Vector3::zero(), Vector3::forward(), Vector3::right());
    // The normal is the cross product of the two edges from the first point, here forward x right
    // = up. Swapping two points would turn it over.
    ExpectNear(plane.normal, Vector3::up());
    EXPECT_FLOAT_EQ(plane.flipped().GetDistanceToPoint({0, 1, 0}), -1.0f);
}

TEST(Rect, ContainsMinEdgesAndOverlapsOnlyWithArea)
{
    const Rect rect(10, 20, 30, 40);
    EXPECT_EQ(rect.xMax(), 40.0f);
    EXPECT_EQ(rect.yMax(), 60.0f);
    EXPECT_TRUE(rect.center().Equals({25, 40}));
    struct Case { Vector2 point; bool inside; };
    // The near edges count as inside and the far ones don't, so rectangles laid side by side never
    // both claim a point.
    const Case cases[] = {{{10, 20}, true}, {{39.99f, 59.99f}, true}, {{40, 30}, false}, {{20, 60}, false},
                          {{9.99f, 30}, false}};
    for (const Case& c : cases) EXPECT_EQ(rect.Contains(c.point), c.inside) << c.point.ToString();
    EXPECT_TRUE(rect.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(rect.Overlaps(Rect(40, 20, 5, 5)));   // touching edges do not overlap
    EXPECT_TRUE(Rect::MinMaxRect(1, 2, 4, 6) == Rect(1, 2, 3, 4));
    EXPECT_EQ(rect.ToString(), "(x:10.00, y:20.00, width:30.00, height:40.00)");
}

TEST(Bounds, GrowsContainsAndIntersects)
{
    // The constructor takes a centre and the full size, so a size of 2 reaches 1 to each side.
    Bounds box(Vector3::zero(), {2, 2, 2});
    ExpectNear(box.min(), {-1, -1, -1});
    box.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(box.min(), {-1, -1, -1});
    ExpectNear(box.max(), {3, 1, 1});
    // The x range grew from -1..1 to -1..3, which moves the centre to 1 and makes the size 4.
    ExpectNear(box.center, {1, 0, 0});
    ExpectNear(box.size(), {4, 2, 2});
    box.Encapsulate(Bounds({0, 5, 0}, {1, 1, 1}));
    ExpectNear(box.max(), {3, 5.5f, 1});

    const Bounds unit(Vector3::zero(), {2, 2, 2});
    EXPECT_TRUE(unit.Contains({1, 1, 1}));   // faces are inside
    EXPECT_FALSE(unit.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(unit.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));    // touching
    EXPECT_FALSE(unit.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
    ExpectNear(unit.ClosestPoint({5, 0.5f, -3}), {1, 0.5f, -1});
    ExpectNear(unit.ClosestPoint({0.2f, 0.3f, 0.4f}), {0.2f, 0.3f, 0.4f});
    // The nearest point is at x = 1, and 3 - 1 = 2 gives 4 when squared.
    EXPECT_FLOAT_EQ(unit.SqrDistance({3, 0, 0}), 4.0f);

    Bounds fromCorners;
    fromCorners.SetMinMax({1, 2, 3}, {3, 6, 9});
    ExpectNear(fromCorners.center, {2, 4, 6});
    ExpectNear(fromCorners.extents, {1, 2, 3});
    fromCorners.Expand(2.0f);
    // Expand adds to the full size, so the half sizes grow by only 1.
    ExpectNear(fromCorners.extents, {2, 3, 4});
    EXPECT_EQ(unit.ToString(), "Center: (0.00, 0.00, 0.00), Extents: (1.00, 1.00, 1.00)");
}

TEST(Bounds, IntersectRayGivesTheEntryDistance)
{
    const Bounds unit(Vector3::zero(), {2, 2, 2});
    float distance = -1.0f;
    EXPECT_TRUE(unit.IntersectRay(Ray({0, 0, -5}, Vector3::forward()), distance));
    // The near face is at z = -1, 4 units from the start at -5.
    EXPECT_FLOAT_EQ(distance, 4.0f);
    EXPECT_TRUE(unit.IntersectRay(Ray({0, 0, 0}, Vector3::right()), distance));
    EXPECT_FLOAT_EQ(distance, 0.0f);   // starting inside
    EXPECT_FALSE(unit.IntersectRay(Ray({0, 3, -5}, Vector3::forward()), distance));
    EXPECT_FALSE(unit.IntersectRay(Ray({0, 0, 5}, Vector3::forward()), distance));   // box behind
}

TEST(Frustum, PlanesFaceInwardsAndCullBoxes)
{
    // A camera at (0, 1, -10) looking along +z. Its view space looks down -z, so the world's z is flipped.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS({0, 1, -10}, Quaternion::identity(), Vector3::one());
    // The inverse takes the world into the camera's frame, and the scale then flips z. In the
    // other order the flip would act on world coordinates, before the camera's offset is removed.
    const Matrix4x4 worldToCamera = Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.inverse();
    const Matrix4x4 viewProjection = Matrix4x4::Perspective(60.0f, 16.0f / 9.0f, 0.3f, 100.0f) * worldToCamera;
    Plane planes[6];
    // The order asserted below is left, right, bottom, top, near, far.
    CalculateFrustumPlanes(viewProjection, planes);

    for (const Plane& plane : planes) {
        EXPECT_NEAR(plane.normal.magnitude(), 1.0f, 1e-5f);
        EXPECT_GT(plane.GetDistanceToPoint({0, 1, 10}), 0.0f);   // a point straight ahead is inside all six
    }
    // The eye itself lies 0.3 behind the near plane.
    EXPECT_NEAR(planes[4].GetDistanceToPoint({0, 1, -10}), -0.3f, 1e-3f);   // near plane 0.3 ahead
    EXPECT_NEAR(planes[5].GetDistanceToPoint({0, 1, 90}), 0.0f, 1e-2f);     // far plane 100 ahead
    EXPECT_GT(planes[0].normal.x, 0.0f);   // left plane faces right
    EXPECT_LT(planes[1].normal.x, 0.0f);
    EXPECT_GT(planes[2].normal.y, 0.0f);   // bottom plane faces up
    EXPECT_LT(planes[3].normal.y, 0.0f);

    struct Case { Bounds box; bool visible; };
    // A box is culled when it lies wholly outside one of the planes. The long box spans z 85 to
    // 115 and so crosses the far plane at 90. At the depth of the box on the left, 10, the view is
    // only about 10.3 wide to each side, so x = -40 is well out.
    const Case cases[] = {
        {Bounds({0, 1, 0}, {1, 1, 1}), true},
        {Bounds({0, 1, -20}, {1, 1, 1}), false},      // behind the camera
        {Bounds({0, 1, 200}, {1, 1, 1}), false},      // past the far plane
        {Bounds({-40, 1, 0}, {1, 1, 1}), false},      // far to the left
        {Bounds({0, 1, 100}, {1, 1, 30}), true},      // crossing the far plane
        {Bounds({0, 1, -10}, {1, 1, 1}), true},   // around the eye, reaching past the near plane
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestPlanesAABB(planes, c.box), c.visible) << c.box.ToString();
    }
}
