// Box pairs, sphere and box pairs, and bodies of boxes and spheres against a box or sphere, with a trigger on one
// side. Triggers only tell whether they overlap, so such a pair takes a plain overlap test (separating axes for
// two boxes, the distance from the sphere's centre to the box otherwise) and keeps at most one point in each
// manifold, instead of the full box-box clipping, the iterative convex search with their persistent points or a
// child algorithm for each part of a body; solid pairs keep Bullet's own algorithms.
#include <BulletCollision/CollisionDispatch/btBoxBoxCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "platform/physics/world_core.h"

namespace physics_detail {

namespace {
bool IsTrigger(const btCollisionObjectWrapper* wrapper)
{
    const auto* tag = static_cast<const ObjectTag*>(wrapper->getCollisionObject()->getUserPointer());
    return tag && tag->trigger;
}

// The largest gap between the two boxes along any separating axis of an oriented-box pair; at most 0 when
// they overlap. The search ends at the first axis that shows a gap above `enough`.
btScalar Separation(const btVector3& a, const btTransform& poseA, const btVector3& b, const btTransform& poseB,
                    btScalar enough)
{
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
    if (gap > enough) return gap;
    for (int j = 0; j < 3; ++j) {
        const btScalar ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
        const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        gap = std::max(gap, std::abs(along) - (ra + b[j]));
    }
    if (gap > enough) return gap;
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

// How far the sphere's surface is from the box (its half extents); below 0 when they overlap.
btScalar SphereBoxGap(btScalar radius, const btTransform& spherePose, const btVector3& half, const btTransform& boxPose)
{
    const btVector3 local = boxPose.invXform(spherePose.getOrigin());
    const btVector3 nearest(btClamped(local.x(), -half.x(), half.x()), btClamped(local.y(), -half.y(), half.y()),
                            btClamped(local.z(), -half.z(), half.z()));
    const btScalar outside = (local - nearest).length();
    if (outside > 0) return outside - radius;
    const btScalar depth = std::min({half.x() - std::abs(local.x()), half.y() - std::abs(local.y()),
                                     half.z() - std::abs(local.z())});
    return -depth - radius;
}

// The gap given for boxes known to overlap without measuring how deep.
constexpr btScalar kOverlapping = btScalar(1e-3);

bool Contains(const btVector3& half, const btTransform& pose, const btVector3& point)
{
    const btVector3 local = pose.invXform(point);
    return std::abs(local.x()) <= half.x() && std::abs(local.y()) <= half.y() && std::abs(local.z()) <= half.z();
}

bool BoxOrSphere(const btCollisionShape& shape)
{
    return shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// What an overlap test reads of a shape: its kind, and a box's half extents with margin or a sphere's radius in
// every component (nothing of a body's compound, which counts by its revision).
struct TriggerBoxesForm {
    int type = INVALID_SHAPE_PROXYTYPE;
    btVector3 size{0, 0, 0};

    static TriggerBoxesForm Of(const btCollisionShape& shape)
    {
        const int type = shape.getShapeType();
        if (type == SPHERE_SHAPE_PROXYTYPE) {
            const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
            return {type, {radius, radius, radius}};
        }
        if (type == BOX_SHAPE_PROXYTYPE) return {type, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()};
        return {type, {0, 0, 0}};
    }
    bool Sphere() const { return type == SPHERE_SHAPE_PROXYTYPE; }
};

bool SameForm(const TriggerBoxesForm& a, const TriggerBoxesForm& b)
{
    return a.type == b.type && a.size == b.size;
}

// Two boxes touch when they overlap. A sphere keeps the reach of the convex search it replaces, which reports
// points up to the touching distance.
btScalar GapLimit(const TriggerBoxesForm& a, const TriggerBoxesForm& b)
{
    return a.Sphere() || b.Sphere() ? kContactReportDistance : 0;
}

// The gap between two boxes or spheres (two spheres are measured as a sphere and its bounding box); it is
// exact up to the limit and only known to be above it beyond.
btScalar Gap(const TriggerBoxesForm& a, const btTransform& poseA, const TriggerBoxesForm& b, const btTransform& poseB)
{
    if (a.Sphere() && !b.Sphere()) return SphereBoxGap(a.size.x(), poseA, b.size, poseB);
    if (b.Sphere()) {
        if (a.Sphere()) return (poseA.getOrigin() - poseB.getOrigin()).length() - (a.size.x() + b.size.x());
        return SphereBoxGap(b.size.x(), poseB, a.size, poseA);
    }
    // A box whose centre lies in the other overlaps it: the common case of a part inside a large volume.
    if (Contains(a.size, poseA, poseB.getOrigin()) || Contains(b.size, poseB, poseA.getOrigin())) return -kOverlapping;
    return Separation(a.size, poseA, b.size, poseB, GapLimit(a, b));
}

// The normal an overlap point gives, from b's centre towards a's (up when they coincide).
btVector3 OverlapNormal(const btTransform& poseA, const btTransform& poseB)
{
    const btVector3 normal = poseA.getOrigin() - poseB.getOrigin();
    return normal.fuzzyZero() ? btVector3(0, 1, 0) : normal.normalized();
}

// One overlap point, in the manifold's own order of the two objects.
void AddOverlapPoint(btManifoldResult& result, const btTransform& poseA, const btTransform& poseB, btScalar gap)
{
    result.addContactPoint(OverlapNormal(poseA, poseB), poseB.getOrigin(), gap);
}

TriggerTestAudit triggerBoxesAudit;

// Whether two manifolds hold the same points, as the contact pass reads them.
bool TriggerBoxesSamePoints(const btPersistentManifold& a, const btPersistentManifold& b)
{
    if (a.getNumContacts() != b.getNumContacts()) return false;
    for (int i = 0; i < a.getNumContacts(); ++i) {
        const btManifoldPoint& p = a.getContactPoint(i);
        const btManifoldPoint& q = b.getContactPoint(i);
        if (p.getDistance() != q.getDistance() || p.m_normalWorldOnB != q.m_normalWorldOnB ||
            p.m_positionWorldOnA != q.m_positionWorldOnA || p.m_positionWorldOnB != q.m_positionWorldOnB ||
            p.m_index0 != q.m_index0 || p.m_index1 != q.m_index1 || p.getAppliedImpulse() != q.getAppliedImpulse()) {
            return false;
        }
    }
    return true;
}

// The point a manifold result adds for two whole objects, given in the manifold's own order, written straight into
// the cleared manifold: there is no cached point to match, and a pair with a trigger takes no response, so it
// has no friction or bounce to combine. The audit adds it through a manifold result as well and compares.
bool AddWholeObjectsOverlapPoint(btPersistentManifold& manifold, const btCollisionObjectWrapper& a,
                                 const btTransform& poseA, const btCollisionObjectWrapper& b, const btTransform& poseB,
                                 btScalar gap)
{
    const bool adds = gap <= manifold.getContactBreakingThreshold();
    if (adds) {
        const btVector3 normal = OverlapNormal(poseA, poseB);
        const btVector3& onB = poseB.getOrigin();
        const btVector3 onA = onB + normal * gap;
        btManifoldPoint point(poseA.invXform(onA), poseB.invXform(onB), normal, gap);
        point.m_positionWorldOnA = onA;
        point.m_positionWorldOnB = onB;
        point.m_partId0 = point.m_partId1 = -1;
        point.m_index0 = point.m_index1 = -1;
        manifold.addManifoldPoint(point);
    }
    if (!triggerBoxesAudit.enabled) return adds;
    btPersistentManifold expected(manifold.getBody0(), manifold.getBody1(), 0, manifold.getContactBreakingThreshold(),
                                  manifold.getContactProcessingThreshold());
    btManifoldResult result(&a, &b);
    result.setPersistentManifold(&expected);
    AddOverlapPoint(result, poseA, poseB, gap);
    if (!TriggerBoxesSamePoints(manifold, expected)) ++triggerBoxesAudit.mismatches;
    return adds;
}

// What an overlap test reads of its two sides, whole objects: their shapes, the sizes of them that count and their
// poses, bit for bit. What the test of a pair that keeps its result reads comes first, together, so that such a
// pair costs a line of its algorithm and one of each side's object. A side that did not change is tested again from
// what was taken of it, without reading its object's pose or its shape.
class TriggerBoxesSides {
public:
    // Whether both sides are as they were when last taken. A plain collision object (a static or a riding trigger)
    // tells by its update revision, which every new pose or shape it is given moves on and which the in-place
    // resize of a riding box follows with a new pose; a body, which Bullet moves without one, is compared bit for
    // bit.
    bool Unchanged() const { return Unchanged(0) && Unchanged(1); }
    const btCollisionShape& Shape(int side) const { return *shapes[side]; }
    // The side's object as last taken.
    const btCollisionObject* Object(int side) const { return objects[side]; }
    const TriggerBoxesForm& Form(int side) const { return forms[side]; }
    const btTransform& Pose(int side) const { return poses[side]; }
    void Take(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b)
    {
        Take(0, a);
        Take(1, b);
    }
    // After a Take of the same two whole objects: takes again only the sides that changed since.
    void Refresh(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b)
    {
        if (!Unchanged(0)) Take(0, a);
        if (!Unchanged(1)) Take(1, b);
    }

private:
    bool Unchanged(int side) const
    {
        const btCollisionObject& object = *objects[side];
        if (!byRevision[side]) return Matches(side);
        if (object.getUpdateRevisionInternal() != revisions[side]) return false;
        if (triggerBoxesAudit.enabled && !Matches(side)) ++triggerBoxesAudit.mismatches;
        return true;
    }
    // Whether the side is bit for bit as it was when last taken; the pose first, which a moving body changes.
    bool Matches(int side) const
    {
        const btCollisionObject& object = *objects[side];
        if (!SameBits(object.getWorldTransform(), poses[side])) return false;
        const btCollisionShape* other = object.getCollisionShape();
        if (other != shapes[side]) return false;
        const TriggerBoxesForm form = TriggerBoxesForm::Of(*other);
        return form.type == forms[side].type && SameBits(form.size, forms[side].size);
    }
    void Take(int side, const btCollisionObjectWrapper& wrapper)
    {
        objects[side] = wrapper.getCollisionObject();
        byRevision[side] = objects[side]->getInternalType() == btCollisionObject::CO_COLLISION_OBJECT;
        revisions[side] = objects[side]->getUpdateRevisionInternal();
        shapes[side] = wrapper.getCollisionShape();
        forms[side] = TriggerBoxesForm::Of(*shapes[side]);
        poses[side] = wrapper.getWorldTransform();
    }
    static bool SameBits(const btVector3& a, const btVector3& b)
    {
        for (int i = 0; i < 3; ++i) {
            if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
        }
        return true;
    }
    static bool SameBits(const btTransform& a, const btTransform& b)
    {
        for (int row = 0; row < 3; ++row) {
            if (!SameBits(a.getBasis()[row], b.getBasis()[row])) return false;
        }
        return SameBits(a.getOrigin(), b.getOrigin());
    }

    std::array<const btCollisionObject*, 2> objects{};
    std::array<int, 2> revisions{};
    std::array<bool, 2> byRevision{};
    std::array<const btCollisionShape*, 2> shapes{};
    std::array<TriggerBoxesForm, 2> forms{};
    std::array<btTransform, 2> poses{};
};

// How far a trigger sphere's centre may move in the frame of what it was tested against (a box, or a body of boxes
// and spheres), from where it was at that test, before any of the test's answers (touching up to the touching
// distance, or not) can change: a gap to the sphere changes by at most the distance its centre moves in that frame,
// the parts of a body being fixed in it. Only those answers are read of a trigger pair's manifolds, so while the
// centre stays that near, they keep the points of the last test (or none). The margins cover the rounding of both
// gaps.
class TriggerSphereReach {
public:
    // `other` and `revision`: what the sphere was tested against, as far as the frame does not place it.
    bool Holds(const btTransform& frame, const btVector3& sphereCentre, const TriggerBoxesForm& sphere,
               const TriggerBoxesForm& other, int revision) const
    {
        if (distance <= 0 || revision != otherRevision || !SameForm(sphere, sphereForm) || !SameForm(other, otherForm)) {
            return false;
        }
        return (frame.invXform(sphereCentre) - centre).length2() < distance * distance;
    }
    // Before the answers of a test.
    void Start(const btTransform& frame, const btVector3& sphereCentre, const TriggerBoxesForm& sphere,
               const TriggerBoxesForm& other, int revision)
    {
        centre = frame.invXform(sphereCentre);
        sphereForm = sphere;
        otherForm = other;
        otherRevision = revision;
        distance = BT_LARGE_FLOAT;
    }
    // One answer: its gap, the gap up to which it touches, and how far what it measured reaches from the frame's
    // origin (its place and size), which the rounding grows with.
    void Answer(btScalar gap, btScalar limit, btScalar extent)
    {
        if (distance <= 0) return;
        const btScalar scale = centre.length() + sphereForm.size.x() + extent;
        distance = std::min(distance, std::abs(gap - limit) - (btScalar(1e-3) + btScalar(1e-5) * scale));
    }
    void Forget() { distance = 0; }

private:
    btScalar distance = 0;   // 0 or below: nothing known
    int otherRevision = 0;
    btVector3 centre{0, 0, 0};
    TriggerBoxesForm sphereForm;
    TriggerBoxesForm otherForm;
};

// Bullet's discrete dispatch of a pair with its algorithm, from the pair's two objects as the algorithm took them at
// its last test instead of through the pair's proxies.
void TriggerBoxesDispatch(btCollisionAlgorithm& algorithm, const TriggerBoxesSides& sides, btCollisionDispatcher& dispatcher,
                          const btDispatcherInfo& info)
{
    const btCollisionObject* a = sides.Object(0);
    const btCollisionObject* b = sides.Object(1);
    if (!dispatcher.needsCollision(a, b)) return;
    const btCollisionObjectWrapper wrapperA(nullptr, a->getCollisionShape(), a, a->getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper wrapperB(nullptr, b->getCollisionShape(), b, b->getWorldTransform(), -1, -1);
    btManifoldResult result(&wrapperA, &wrapperB);
    algorithm.processCollision(&wrapperA, &wrapperB, info, &result);
}

// A pair of two collision objects keeps the point of its last test while neither side changed: the manifold is
// written by this algorithm alone and the test would write the same point again. A part of a body is tested
// anew every time, as the body's own algorithm reworks its parts' manifolds between the tests.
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
        if (a->m_parent || b->m_parent) {
            TestParts(*a, *b, *result);
            return;
        }
        if (Keeps()) return;
        if (tested) {
            sides.Refresh(*a, *b);
        } else {
            sides.Take(*a, *b);
        }
        tested = true;
        if (ReachHolds()) {
            AuditKeptReach();
            return;
        }
        const btScalar gap = Gap(sides.Form(0), sides.Pose(0), sides.Form(1), sides.Pose(1));
        // The manifold is this algorithm's alone: one known to be empty stays so without a write.
        if (holding) manifold->clearManifold();
        NoteTriggerManifoldWritten(*manifold, true);
        holding = gap <= GapLimit(sides.Form(0), sides.Form(1)) &&
                  AddWholeObjectsOverlapPoint(*manifold, *a, sides.Pose(0), *b, sides.Pose(1), gap);
        TakeReach(gap);
    }
    // Whether a test of its two whole objects would keep the manifold as it is.
    bool Keeps() const { return !manifold || (tested && sides.Unchanged()); }
    // Tests its two whole objects again as Bullet's dispatch would, once it has tested them; false before.
    bool Retest(btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
    {
        if (!tested) return false;
        TriggerBoxesDispatch(*this, sides, dispatcher, info);
        return true;
    }
    const TriggerBoxesSides& Sides() const { return sides; }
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
    // A part of a body, whose own algorithm reworks the manifold between the tests: tested anew from its wrappers.
    void TestParts(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, btManifoldResult& result)
    {
        tested = false;
        holding = true;
        reach.Forget();
        manifold->clearManifold();
        NoteTriggerManifoldWritten(*manifold, false);
        const TriggerBoxesForm formA = TriggerBoxesForm::Of(*a.getCollisionShape());
        const TriggerBoxesForm formB = TriggerBoxesForm::Of(*b.getCollisionShape());
        const btScalar gap = Gap(formA, a.getWorldTransform(), formB, b.getWorldTransform());
        if (gap > GapLimit(formA, formB)) return;
        AddOverlapPoint(result, a.getWorldTransform(), b.getWorldTransform(), gap);
    }

    // The gap up to which the test leaves a point in the manifold.
    btScalar TouchLimit() const
    {
        return std::min(GapLimit(sides.Form(0), sides.Form(1)), manifold->getContactBreakingThreshold());
    }
    // The side that is a sphere when the other is a box; -1 otherwise.
    int SphereSide() const
    {
        const bool box0 = sides.Form(0).type == BOX_SHAPE_PROXYTYPE;
        const bool box1 = sides.Form(1).type == BOX_SHAPE_PROXYTYPE;
        if (sides.Form(0).Sphere() && box1) return 0;
        return sides.Form(1).Sphere() && box0 ? 1 : -1;
    }
    // The sphere's reach is measured in the box's frame, where the gap of a sphere and a box measures it.
    bool ReachHolds() const
    {
        const int sphere = SphereSide();
        return sphere >= 0 && reach.Holds(sides.Pose(1 - sphere), sides.Pose(sphere).getOrigin(), sides.Form(sphere),
                                          sides.Form(1 - sphere), 0);
    }
    void TakeReach(btScalar gap)
    {
        const int sphere = SphereSide();
        if (sphere < 0) {
            reach.Forget();
            return;
        }
        const TriggerBoxesForm& box = sides.Form(1 - sphere);
        reach.Start(sides.Pose(1 - sphere), sides.Pose(sphere).getOrigin(), sides.Form(sphere), box, 0);
        reach.Answer(gap, TouchLimit(), box.size.length());
    }
    void AuditKeptReach() const
    {
        if (!triggerBoxesAudit.enabled) return;
        ++triggerBoxesAudit.reachKept;
        const btScalar gap = Gap(sides.Form(0), sides.Pose(0), sides.Form(1), sides.Pose(1));
        if ((gap <= TouchLimit()) != holding) ++triggerBoxesAudit.mismatches;
    }

    btPersistentManifold* manifold = nullptr;
    bool tested = false;    // the manifold holds the result of testing the sides as they are kept below
    bool holding = false;   // the manifold may hold points
    TriggerBoxesSides sides;
    TriggerSphereReach reach;
};

// The most parts a body may have for the plain test, each with its manifold kept in the algorithm itself.
constexpr int kMaxTriggerParts = 8;

bool OfBoxesAndSpheres(const btCompoundShape& compound)
{
    if (compound.getNumChildShapes() > kMaxTriggerParts) return false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (!BoxOrSphere(*compound.getChildShape(i))) return false;
    }
    return true;
}

// A body's compound against a trigger box or sphere. Each part of the body that overlaps the trigger gives a
// point in a manifold of its own, named by the part's child index, so the trigger hears of every collider of the
// body it overlaps, as with a child algorithm per part. The body's parts are fixed for the algorithm's life: a
// body put together again leaves the world, and its pairs with it.
class TriggerCompoundAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    TriggerCompoundAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
                             const btCollisionObjectWrapper* b, bool compoundFirst)
        : btActivatingCollisionAlgorithm(info, a, b), compoundIsA(compoundFirst)
    {
        if (!m_dispatcher->needsCollision(a->getCollisionObject(), b->getCollisionObject())) return;
        const auto& compound = static_cast<const btCompoundShape&>(*(compoundIsA ? a : b)->getCollisionShape());
        parts = std::min(compound.getNumChildShapes(), kMaxTriggerParts);
        for (int i = 0; i < parts; ++i) {
            manifolds[std::size_t(i)] = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
            partForms[std::size_t(i)] = TriggerBoxesForm::Of(*compound.getChildShape(i));
        }
    }
    ~TriggerCompoundAlgorithm() override
    {
        for (int i = 0; i < parts; ++i) m_dispatcher->releaseManifold(manifolds[std::size_t(i)]);
    }

    // The points go into the algorithm's own manifolds, not through the result. While the body, its parts'
    // places in it and the trigger stay as they were, the manifolds keep the points of the last test.
    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo&, btManifoldResult*) override
    {
        const btCollisionObjectWrapper* body = compoundIsA ? a : b;
        const auto& compound = static_cast<const btCompoundShape&>(*body->getCollisionShape());
        const bool wholeObjects = !a->m_parent && !b->m_parent;
        if (wholeObjects && Keeps()) return;
        if (wholeObjects && tested) {
            sides.Refresh(*a, *b);
        } else {
            sides.Take(*a, *b);
        }
        const int triggerSide = compoundIsA ? 1 : 0;
        const TriggerBoxesForm& triggerForm = sides.Form(triggerSide);
        const btTransform& triggerPose = sides.Pose(triggerSide);
        const btTransform& bodyPose = body->getWorldTransform();
        if (wholeObjects && tested &&
            reach.Holds(bodyPose, triggerPose.getOrigin(), triggerForm, TriggerBoxesForm{}, compound.getUpdateRevision())) {
            AuditKeptReach(compound, bodyPose);
            return;
        }
        tested = wholeObjects;
        compoundRevision = compound.getUpdateRevision();
        if (wholeObjects && triggerForm.Sphere()) {
            reach.Start(bodyPose, triggerPose.getOrigin(), triggerForm, TriggerBoxesForm{}, compoundRevision);
        } else {
            reach.Forget();
        }
        const int count = std::min(compound.getNumChildShapes(), parts);
        for (int i = 0; i < count; ++i) {
            const std::uint32_t bit = 1u << i;
            // A part's manifold is this algorithm's alone: one known to be empty stays so without a write.
            if (holding & bit) manifolds[std::size_t(i)]->clearManifold();
            holding &= ~bit;
            NoteTriggerManifoldWritten(*manifolds[std::size_t(i)], wholeObjects);
            const TriggerBoxesForm& part = partForms[std::size_t(i)];
            if (triggerBoxesAudit.enabled && !SameForm(part, TriggerBoxesForm::Of(*compound.getChildShape(i)))) {
                ++triggerBoxesAudit.mismatches;
            }
            const btTransform partPose = bodyPose * compound.getChildTransform(i);
            const btScalar gap = Gap(part, partPose, triggerForm, triggerPose);
            reach.Answer(gap, GapLimit(part, triggerForm),
                         compound.getChildTransform(i).getOrigin().length() + part.size.length());
            if (gap > GapLimit(part, triggerForm)) continue;
            // Only that they overlap, and which part, is read: the point goes straight in, with no cached points to
            // match, friction to combine or callbacks to run. The manifolds were made with the sides in the
            // algorithm's order, so the body is the manifold's first when it is the algorithm's.
            const bool bodyFirst = compoundIsA;
            if (triggerBoxesAudit.enabled && bodyFirst != (manifolds[std::size_t(i)]->getBody0() == body->getCollisionObject())) {
                ++triggerBoxesAudit.mismatches;
            }
            const btVector3 normal =
                bodyFirst ? OverlapNormal(partPose, triggerPose) : OverlapNormal(triggerPose, partPose);
            btManifoldPoint point(btVector3(0, 0, 0), btVector3(0, 0, 0), normal, gap);
            point.m_positionWorldOnA = point.m_positionWorldOnB = triggerPose.getOrigin();
            (bodyFirst ? point.m_index0 : point.m_index1) = i;
            manifolds[std::size_t(i)]->addManifoldPoint(point);
            holding |= bit;
        }
    }
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifoldArray) override
    {
        for (int i = 0; i < parts; ++i) manifoldArray.push_back(manifolds[std::size_t(i)]);
    }
    // Whether a test of its two whole objects would keep the manifolds as they are: the body, its parts' places in
    // it and the trigger are as they were at the last test.
    bool Keeps() const
    {
        if (!tested || !sides.Unchanged()) return false;
        const auto& compound = static_cast<const btCompoundShape&>(sides.Shape(compoundIsA ? 0 : 1));
        return compound.getUpdateRevision() == compoundRevision;
    }
    bool Retest(btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
    {
        if (!tested) return false;
        TriggerBoxesDispatch(*this, sides, dispatcher, info);
        return true;
    }
    const TriggerBoxesSides& Sides() const { return sides; }

private:
    // Audit of a retest passed over by the reach: each part's full test gives the answer its manifold holds.
    void AuditKeptReach(const btCompoundShape& compound, const btTransform& bodyPose) const
    {
        if (!triggerBoxesAudit.enabled) return;
        ++triggerBoxesAudit.reachKept;
        const int triggerSide = compoundIsA ? 1 : 0;
        const int count = std::min(compound.getNumChildShapes(), parts);
        for (int i = 0; i < count; ++i) {
            const TriggerBoxesForm& part = partForms[std::size_t(i)];
            const btTransform partPose = bodyPose * compound.getChildTransform(i);
            const btScalar gap = Gap(part, partPose, sides.Form(triggerSide), sides.Pose(triggerSide));
            const bool touches = gap <= GapLimit(part, sides.Form(triggerSide));
            if (touches != ((holding >> i) & 1u)) ++triggerBoxesAudit.mismatches;
        }
    }

    bool compoundIsA;
    bool tested = false;   // the manifolds hold the result of testing the sides as they are kept below
    int compoundRevision = 0;
    std::uint32_t holding = 0;   // by part: its manifold may hold points
    TriggerBoxesSides sides;
    int parts = 0;
    std::array<btPersistentManifold*, kMaxTriggerParts> manifolds{};
    // The parts' shapes, which stay for the algorithm's life, as their tests read them.
    std::array<TriggerBoxesForm, kMaxTriggerParts> partForms{};
    TriggerSphereReach reach;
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

btCollisionAlgorithm* CompoundTriggerPairCreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
{
    const btCollisionObjectWrapper* body = compoundFirst ? a : b;
    const btCollisionObjectWrapper* other = compoundFirst ? b : a;
    const auto& compound = static_cast<const btCompoundShape&>(*body->getCollisionShape());
    if (!IsTrigger(other) || !OfBoxesAndSpheres(compound)) return solids->CreateCollisionAlgorithm(info, a, b);
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerCompoundAlgorithm));
    return new (memory) TriggerCompoundAlgorithm(info, a, b, compoundFirst);
}

btDefaultCollisionConstructionInfo CollisionConfigurationInfo()
{
    btDefaultCollisionConstructionInfo info;
    info.m_customCollisionAlgorithmMaxElementSize =
        static_cast<int>(std::max(sizeof(TriggerBoxAlgorithm), sizeof(TriggerCompoundAlgorithm)));
    return info;
}

TriggerTestAudit& TriggerTestAuditing() { return triggerBoxesAudit; }

namespace {
// Whether the algorithm's kept objects are the pair's, which the audit checks after every retest from them.
bool TriggerPairsSameObjects(const btBroadphasePair& pair, const TriggerBoxesSides& sides)
{
    return pair.m_pProxy0->m_clientObject == sides.Object(0) && pair.m_pProxy1->m_clientObject == sides.Object(1);
}

template <class Algorithm>
bool TriggerPairsHandled(btBroadphasePair& pair, Algorithm& algorithm, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info)
{
    if (algorithm.Keeps()) return true;
    if (info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE) return false;
    if (!algorithm.Retest(dispatcher, info)) return false;
    if (triggerBoxesAudit.enabled && !TriggerPairsSameObjects(pair, algorithm.Sides())) ++triggerBoxesAudit.mismatches;
    return true;
}
}   // namespace

// A pair whose trigger test would keep its result is passed over without setting up its test, and one tested before
// is tested again from the objects its algorithm holds, without reading the pair's proxies; Bullet's own dispatch
// does the rest. Most trigger pairs, a static or a slow riding trigger against a still one, keep theirs.
void TriggerPairsNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    if (btCollisionAlgorithm* algorithm = pair.m_algorithm) {
        const std::type_info& type = typeid(*algorithm);
        if (type == typeid(TriggerBoxAlgorithm) &&
            TriggerPairsHandled(pair, static_cast<TriggerBoxAlgorithm&>(*algorithm), dispatcher, info)) {
            return;
        }
        if (type == typeid(TriggerCompoundAlgorithm) &&
            TriggerPairsHandled(pair, static_cast<TriggerCompoundAlgorithm&>(*algorithm), dispatcher, info)) {
            return;
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

bool SelfCheckingTriggerAlgorithm(const btCollisionAlgorithm* algorithm)
{
    return dynamic_cast<const TriggerBoxAlgorithm*>(algorithm) || dynamic_cast<const TriggerCompoundAlgorithm*>(algorithm);
}

}   // namespace physics_detail
