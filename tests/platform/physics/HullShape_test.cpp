// A mesh hull searches its points four at a time and each distinct point once. Bullet's own hull is the
// reference: for every direction the search must give the same support point in every bit, and the contact
// tests built on it (GJK with the penetration solver) the same answers.
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "platform/physics/hull_shape.h"

namespace {
using physics_detail::HullShape;

bool SameBits(const btVector3& a, const btVector3& b) { return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(float)) == 0; }

// A car-like cloud: the corners of a box and its faces' corners repeated (as a mesh repeats them per face),
// points on the faces that tie with the corners, a signed-zero twin and points inside.
std::vector<btVector3> CarCloud()
{
    std::vector<btVector3> points;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int repeat = 0; repeat < 3; ++repeat) {
        for (int corner = 0; corner < 8; ++corner) {
            points.emplace_back(corner & 1 ? 0.9f : -0.9f, corner & 2 ? 0.7f : -0.4f, corner & 4 ? 2.1f : -2.2f);
        }
    }
    for (int i = 0; i < 40; ++i) points.emplace_back(unit(random) * 0.9f, 0.7f, unit(random) * 2.0f);
    points.emplace_back(0.0f, 0.7f, 0.0f);
    points.emplace_back(-0.0f, 0.7f, 0.0f);
    for (int i = 0; i < 150; ++i) points.emplace_back(unit(random) * 0.8f, unit(random) * 0.5f, unit(random) * 2.0f);
    points.emplace_back(0.9f, 0.7f, 2.1f);
    return points;
}

btConvexHullShape BulletHull(const std::vector<btVector3>& points)
{
    btConvexHullShape hull;
    for (const btVector3& point : points) hull.addPoint(point, false);
    hull.recalcLocalAabb();
    return hull;
}

std::vector<btVector3> Directions()
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<btVector3> directions = {{0, 0, 0},    {-0.0f, 0, 0}, {1, 0, 0},   {-1, 0, 0},  {0, 1, 0},
                                         {0, -1, 0},   {0, 0, 1},     {0, 0, -1},  {1, 1, 0},   {0, 1, 1},
                                         {1e-30f, 1, 0}, {inf, 0, 0}, {-inf, 1, 0}, {nan, 0, 0}, {nan, nan, nan},
                                         {1e30f, 1e30f, 1e30f}};
    std::mt19937 random(11);
    std::normal_distribution<float> normal;
    for (int i = 0; i < 4000; ++i) directions.emplace_back(normal(random), normal(random), normal(random));
    return directions;
}

TEST(HullShapeTest, EverySupportPointIsBulletsOwnInEveryBit)
{
    const std::vector<btVector3> points = CarCloud();
    for (const btVector3& scaling : {btVector3(1, 1, 1), btVector3(1.5f, -0.5f, 2.0f)}) {
        btConvexHullShape reference = BulletHull(points);
        HullShape hull(points);
        reference.setLocalScaling(scaling);
        hull.setLocalScaling(scaling);
        reference.setMargin(0.01f);
        hull.setMargin(0.01f);
        int differing = 0;
        for (const btVector3& direction : Directions()) {
            differing += !SameBits(reference.localGetSupportVertexWithoutMarginNonVirtual(direction),
                                   hull.localGetSupportVertexWithoutMarginNonVirtual(direction));
            differing += !SameBits(reference.localGetSupportVertexNonVirtual(direction),
                                   hull.localGetSupportVertexNonVirtual(direction));
            differing += !SameBits(reference.localGetSupportingVertex(direction), hull.localGetSupportingVertex(direction));
        }
        EXPECT_EQ(differing, 0) << "scaling " << scaling.x() << " " << scaling.y() << " " << scaling.z();
        btTransform pose(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.7f), btVector3(4, -2, 9));
        btVector3 referenceLow, referenceHigh, low, high;
        reference.getAabb(pose, referenceLow, referenceHigh);
        hull.getAabbNonVirtual(pose, low, high);
        EXPECT_TRUE(SameBits(referenceLow, low) && SameBits(referenceHigh, high));
    }
    EXPECT_EQ(HullShape(points).searchedPoints(), 8u + 40u + 2u + 150u);
}

TEST(HullShapeTest, ABoxMeetsTheHullAsItMeetsBulletsHull)
{
    const std::vector<btVector3> points = CarCloud();
    btConvexHullShape reference = BulletHull(points);
    HullShape hull(points);
    btBoxShape box(btVector3(1.0f, 0.5f, 1.5f));
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver depth;
    std::mt19937 random(3);
    std::uniform_real_distribution<float> spread(-3.5f, 3.5f);
    std::uniform_real_distribution<float> angle(-3.1f, 3.1f);
    int touching = 0;
    for (int i = 0; i < 600; ++i) {
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = btTransform(btQuaternion(angle(random), angle(random), angle(random)), btVector3(0, 0, 0));
        input.m_transformB = btTransform(btQuaternion(angle(random), 0, 0), btVector3(spread(random), spread(random), spread(random)));
        btPointCollector expected, actual;
        btGjkPairDetector(&reference, &box, &simplex, &depth).getClosestPoints(input, expected, nullptr);
        btGjkPairDetector(&hull, &box, &simplex, &depth).getClosestPoints(input, actual, nullptr);
        ASSERT_EQ(expected.m_hasResult, actual.m_hasResult) << i;
        if (!expected.m_hasResult) continue;
        touching += expected.m_distance < 0;
        EXPECT_EQ(std::memcmp(&expected.m_distance, &actual.m_distance, sizeof(float)), 0) << i;
        EXPECT_TRUE(SameBits(expected.m_normalOnBInWorld, actual.m_normalOnBInWorld)) << i;
        EXPECT_TRUE(SameBits(expected.m_pointInWorld, actual.m_pointInWorld)) << i;
    }
    EXPECT_GT(touching, 50);
}
}   // namespace
