// Box pairs, and sphere and box pairs, with a trigger on one side. Triggers only tell whether they overlap, so
// such a pair takes a plain overlap test (separating axes for two boxes, the distance from the sphere's centre to
// the box otherwise) and keeps at most one point in its manifold, instead of the full box-box clipping or the
// iterative convex search with their persistent points; solid pairs keep Bullet's own algorithms.
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/world_core.h"

namespace physics_detail {

namespace {
bool IsTrigger(const btCollisionObjectWrapper* wrapper)
{
    const auto* tag = static_cast<const ObjectTag*>(wrapper->getCollisionObject()->getUserPointer());
    return tag && tag->trigger;
}

// The largest gap between the two boxes along any separating axis of an oriented-box pair; at most 0 when
// they overlap.
btScalar Separation(const btBoxShape& boxA, const btTransform& poseA, const btBoxShape& boxB, const btTransform& poseB)
{
    const btVector3 a = boxA.getHalfExtentsWithMargin();
    const btVector3 b = boxB.getHalfExtentsWithMargin();
    const btMatrix3x3& axesA = poseA.getBasis();
    const btMatrix3x3& axesB = poseB.getBasis();
    btScalar r[3][3];
    btScalar absR[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axesA.getColumn(i).dot(axesB.getColumn(j));
            absR[i][j] = std::abs(r[i][j]) + btScalar(1e-6);   // near-parallel edges give no false gap
        }
    }
    const btVector3 offset = poseB.getOrigin() - poseA.getOrigin();
    const btScalar t[3] = {offset.dot(axesA.getColumn(0)), offset.dot(axesA.getColumn(1)), offset.dot(axesA.getColumn(2))};
    btScalar gap = -BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
        gap = std::max(gap, std::abs(t[i]) - (a[i] + rb));
    }
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        gap = std::max(gap, std::abs(along) - (ra + b[j]));
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
            const btScalar rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
            const btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            const btScalar length = std::sqrt(absR[i1][j] * absR[i1][j] + absR[i2][j] * absR[i2][j]);
            gap = std::max(gap, (std::abs(along) - (ra + rb)) / std::max(length, btScalar(1e-6)));
        }
    }
    return gap;
}

// How far the sphere's surface is from the box; below 0 when they overlap.
btScalar SphereBoxGap(const btSphereShape& sphere, const btTransform& spherePose, const btBoxShape& box,
                      const btTransform& boxPose)
{
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 local = boxPose.invXform(spherePose.getOrigin());
    const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                            btClamped(local.z(), -half.z(), half.z()));
    const btScalar outside = (local - nearest).length();
    if (outside > 0) return outside - sphere.getRadius();
    const btScalar depth = std::min({half.x() - std::abs(local.x()), half.y() - std::abs(local.y()),
                                     half.z() - std::abs(local.z())});
    return -depth - sphere.getRadius();
}

btScalar Gap(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
{
    const btCollisionShape& shapeA = *a->getCollisionShape();
    const btCollisionShape& shapeB = *b->getCollisionShape();
    if (shapeA.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return SphereBoxGap(static_cast<const btSphereShape&>(shapeA), a->getWorldTransform(),
                            static_cast<const btBoxShape&>(shapeB), b->getWorldTransform());
    }
    if (shapeB.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return SphereBoxGap(static_cast<const btSphereShape&>(shapeB), b->getWorldTransform(),
                            static_cast<const btBoxShape&>(shapeA), a->getWorldTransform());
    }
    return Separation(static_cast<const btBoxShape&>(shapeA), a->getWorldTransform(),
                      static_cast<const btBoxShape&>(shapeB), b->getWorldTransform());
}

class TriggerBoxAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    TriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                        const btCollisionObjectWrapper* b)
        : btActivatingCollisionAlgorithm(info, a, b)
    {
        if (m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject())) {
            manifold = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
        }
    }
    ~TriggerBoxAlgorithm() override
    {
        if (manifold) m_dispatcher->releaseManifold(manifold);
    }

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override
    {
        (void)info;
        if (!manifold) return;
        result->setPersistentManifold(manifold);
        manifold->clearManifold();
        const btScalar gap = Gap(a, b);
        if (gap > GapLimit(a, b)) return;
        btVector3 normal = a->getWorldTransform().getOrigin() - b->getWorldTransform().getOrigin();
        normal = normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized();
        result->addContactPoint(normal, b->getWorldTransform().getOrigin(), gap);
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override
    {
        if (manifold) manifolds.push_back(manifold);
    }

private:
    // Two boxes touch when they overlap. A sphere and a box keep the reach of the convex search they replace,
    // which reports points up to the touching distance.
    static btScalar GapLimit(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
    {
        const bool sphere = a->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE ||
                            b->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
        return sphere ? kContactReportDistance : 0;
    }
    btPersistentManifold* manifold = nullptr;
};
}   // namespace

btCollisionAlgorithm* BoxPairCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                  const btCollisionObjectWrapper* a,
                                                                  const btCollisionObjectWrapper* b)
{
    if (!IsTrigger(a) && !IsTrigger(b)) return solids.CreateCollisionAlgorithm(info, a, b);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxAlgorithm));
    return new (memory) TriggerBoxAlgorithm(info, a, b);
}

btCollisionAlgorithm* SphereBoxPairCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                        const btCollisionObjectWrapper* a,
                                                                        const btCollisionObjectWrapper* b)
{
    if (!IsTrigger(a) && !IsTrigger(b)) return solids->CreateCollisionAlgorithm(info, a, b);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerBoxAlgorithm));
    return new (memory) TriggerBoxAlgorithm(info, a, b);
}

}   // namespace physics_detail
