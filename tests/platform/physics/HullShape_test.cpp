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

// A rounded car body of many points: a grid over an ellipsoid whose flat roof has its points on one plane, and
// a filling of inner points.
std::vector<btVector3> BodyCloud(int count)
{
    std::vector<btVector3> points;
    std::mt19937 random(5);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < count; ++i) {
        const float a = unit(random) * 3.1416f, b = unit(random) * 1.5708f;
        points.emplace_back(0.9f * std::cos(b) * std::cos(a), std::min(0.6f * std::sin(b), 0.45f), 2.2f * std::cos(b) * std::sin(a));
        if (i % 3 == 0) points.emplace_back(unit(random) * 0.5f, unit(random) * 0.3f, unit(random) * 1.5f);
    }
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
    // Along the faces' normals, where many points give dots that differ only by rounding.
    for (int i = -20; i <= 20; ++i) {
        directions.emplace_back(i * 1e-7f, 1.0f, -i * 3e-8f);
        directions.emplace_back(1.0f, i * 1e-7f, i * 2e-7f);
    }
    return directions;
}

// Support points (without margin, with it, and the virtual one) and the box that differ from Bullet's hull.
int Differing(const std::vector<btVector3>& points, bool narrow, const btVector3& scaling)
{
    btConvexHullShape reference = BulletHull(points);
    HullShape hull(points);
    if (narrow) hull.UseNarrowSearch();
    reference.setLocalScaling(scaling);
    hull.setLocalScaling(scaling);
    reference.setMargin(0.01f);
    hull.setMargin(0.01f);
    int differing = 0;
    for (const btVector3& direction : Directions()) {
        differing += !SameBits(reference.localGetSupportVertexWithoutMarginNonVirtual(direction),
                               hull.localGetSupportVertexWithoutMarginNonVirtual(direction));
        differing += !SameBits(reference.localGetSupportVertexNonVirtual(direction), hull.localGetSupportVertexNonVirtual(direction));
        differing += !SameBits(reference.localGetSupportingVertex(direction), hull.localGetSupportingVertex(direction));
    }
    const btTransform pose(btQuaternion(btVector3(0.3f, 1, 0.2f).normalized(), 0.7f), btVector3(4, -2, 9));
    btVector3 referenceLow, referenceHigh, low, high;
    reference.getAabb(pose, referenceLow, referenceHigh);
    hull.getAabbNonVirtual(pose, low, high);
    return differing + !(SameBits(referenceLow, low) && SameBits(referenceHigh, high));
}

// Each cloud with both searches (eight and four points at a time), unscaled and scaled.
TEST(HullShapeTest, EverySupportPointIsBulletsOwnInEveryBit)
{
    std::vector<btVector3> withInfinity = CarCloud();
    withInfinity.emplace_back(std::numeric_limits<float>::infinity(), 0.0f, 0.0f);
    const std::vector<std::vector<btVector3>> clouds = {CarCloud(), BodyCloud(1501), withInfinity};
    for (std::size_t cloud = 0; cloud < clouds.size(); ++cloud) {
        for (const bool narrow : {false, true}) {
            for (const btVector3& scaling : {btVector3(1, 1, 1), btVector3(1.5f, -0.5f, 2.0f)}) {
                EXPECT_EQ(Differing(clouds[cloud], narrow, scaling), 0)
                    << "cloud " << cloud << (narrow ? " narrow" : " wide") << " scaling " << scaling.x();
            }
        }
    }
    EXPECT_EQ(HullShape(CarCloud()).searchedPoints(), 8u + 40u + 2u + 150u);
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
