// Casts through Bullet's broadphase with our filter: layer mask of the hit collider, triggers in or out, and
// the wheel probes' own body left out. Compound children come back as the collider they stand for.
#include <algorithm>

#include "platform/game_object.h"
#include "platform/physics/world_core.h"
#include "platform/physics_collider.h"

namespace physics_detail {

namespace {
// Rays up to this long go to the broadphase as their box (see RayClosest).
constexpr float kShortRay = 4.0f;
}   // namespace

// A null ignoreBody excludes nothing. It is tested first because a collider without a body would
// otherwise equal it and be dropped.
bool QueryFilter::Accepts(const ColliderState& collider) const
{
    if (ignoreBody && collider.body == ignoreBody) return false;
    if (!hitTriggers && collider.owner->isTrigger()) return false;
    return MaskHasLayer(layerMask, collider.owner->gameObject().layer());
}

namespace {
// In a collision world the proxy's client object is the btCollisionObject, whose user pointer
// carries our tag. The tag can be null, which MayHit turns into a refusal.
const ObjectTag* TagOf(const btBroadphaseProxy* proxy)
{
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return static_cast<const ObjectTag*>(object->getUserPointer());
}

// How many of a body's solids a filter takes: a body none of whose parts the filter takes cannot give a hit, and
// one whose parts it takes only in part is tested part by part.
enum class PartsTaken { None, Some, All };

PartsTaken QueriesPartsTaken(const QueryFilter& filter, const BodyState& body)
{
    if (body.solids.empty() || &body == filter.ignoreBody) return PartsTaken::None;
    std::size_t taken = 0;
    for (const ColliderState* part : body.solids) taken += filter.Accepts(*part) ? 1 : 0;
    if (taken == 0) return PartsTaken::None;
    return taken == body.solids.size() ? PartsTaken::All : PartsTaken::Some;
}

// Cheap object-level test before the shape is touched; a body's children are checked one by one later.
bool MayHit(const QueryFilter& filter, const btBroadphaseProxy* proxy)
{
    const ObjectTag* tag = TagOf(proxy);
    if (!tag) return false;
    if (tag->kind == ObjectKind::Body) return QueriesPartsTaken(filter, *tag->body) != PartsTaken::None;
    return filter.Accepts(*tag->collider);
}

bool MayHitWhole(const QueryFilter& filter, const btBroadphaseProxy* proxy)
{
    const ObjectTag* tag = TagOf(proxy);
    if (!tag) return false;
    if (tag->kind == ObjectKind::Body) return tag->body != filter.ignoreBody && !tag->body->solids.empty();
    return filter.Accepts(*tag->collider);
}

// Bullet uses m_triangleIndex for two things: the child number in a compound, or the triangle
// number in a triangle mesh. Shapes that are neither may come without info, which gives -1.
int ChildOf(const btCollisionWorld::LocalShapeInfo* info)
{
    return info ? info->m_triangleIndex : -1;
}

// Gives a triangle number just for a mesh collider that is neither convex nor hullOnly. For the
// rest the same field could hold a compound's child number, so -1 is returned.
int TriangleOf(const ColliderState& collider, const btCollisionWorld::LocalShapeInfo* info)
{
    if (!info || !dynamic_cast<const MeshCollider*>(collider.owner) || collider.hullOnly) return -1;
    const auto* mesh = static_cast<const MeshCollider*>(collider.owner);
    return mesh->convex() ? -1 : info->m_triangleIndex;
}

}   // namespace

// Exact ray tests for boxes and spheres. Bullet's general convex ray test loses precision on large shapes far
// from the origin (a 2 km ground box can be missed altogether), and the exact test is cheaper too. A ray that
// starts inside the shape does not hit it, as with Bullet's own test.
bool AnalyticShape(const btCollisionShape& shape)
{
    return shape.getShapeType() == BOX_SHAPE_PROXYTYPE || shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// Works in the shape's own space, where the box is axis-aligned and the sphere is centred on the
// origin. On a hit, fraction is the share of the way from from to to and normal is in world space;
// on a miss both keep their old values.
bool RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
              btScalar& fraction, btVector3& normal)
{
    const btVector3 start = pose.invXform(from);
    // Left at full length rather than normalized, so the solved parameter is already the fraction
    // from 0 to 1.
    const btVector3 delta = pose.invXform(to) - start;
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
        // Solves a*t*t + 2*b*t + c = 0 for the points at distance radius. Start (-5, 0, 0), delta
        // (10, 0, 0) and radius 1 give a = 100, b = -50, c = 24, disc = 100 and t = (50 - 10) /
        // 100 = 0.4, which is x = -1.
        const btScalar a = delta.length2();
        const btScalar b = start.dot(delta);
        const btScalar c = start.length2() - radius * radius;
        // c is zero or less when the start is inside or on the sphere; a is zero for a ray without
        // length, which would divide by zero below.
        if (c <= 0 || a <= 0) return false;
        const btScalar disc = b * b - a * c;
        if (disc < 0) return false;
        // The smaller root is the near side. A sphere behind the start gives a negative t and is
        // refused.
        const btScalar t = (-b - btSqrt(disc)) / a;
        if (t < 0 || t > 1) return false;
        fraction = t;
        normal = pose.getBasis() * ((start + delta * t) / radius);
        return true;
    }
    // Bullet stores box extents reduced by the collision margin; this getter adds it back to give
    // the full size.
    const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    // Slab test: enter is the latest entry over the three axes, leave the earliest exit, and the
    // ray hits while enter does not pass leave. Half extents of 1, start (-3, 0.5, 0) and delta
    // (4, 0, 0) give enter 0.5 and leave 1 on X, so the hit is at x = -1 with normal (-1, 0, 0).
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces cannot be divided by its delta. It either stays
        // between them for its whole length or misses the box.
        if (btFabs(delta[i]) < 1e-12f) {
            if (start[i] < -half[i] || start[i] > half[i]) return false;
            continue;
        }
        btScalar near = (-half[i] - start[i]) / delta[i];
        btScalar far = (half[i] - start[i]) / delta[i];
        // A ray running towards negative values meets the high face first.
        if (near > far) std::swap(near, far);
        if (near > enter) {
            enter = near;
            // The axis entered last is the one whose face is hit.
            axis = i;
        }
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > 1) return false;   // inside, or out of reach
    btVector3 face(0, 0, 0);
    // The face hit looks against the ray, so its sign is the opposite of the delta's.
    face[axis] = delta[axis] > 0 ? -1 : 1;
    fraction = enter;
    normal = pose.getBasis() * face;
    return true;
}

namespace {
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    // `everyPart`: every body with parts is tested, as the reference the cross-check compares with.
    RayCollector(const QueryFilter& queryFilter, const btVector3& rayFrom, const btVector3& rayTo,
                 std::vector<RawHit>* all, bool everyPart = false)
        : filter(queryFilter), from(rayFrom), to(rayTo), hits(all), wholeBodies(everyPart)
    {
        m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }
    // Boxes and spheres are tested here and answered directly; Bullet tests the rest. Bullet hands the
    // callback over as const, but it is this collector, not shared.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (!(wholeBodies ? MayHitWhole(filter, proxy) : MayHit(filter, proxy))) return false;
        return const_cast<RayCollector*>(this)->TestExactly(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        ColliderState* collider = WorldCore::ColliderOf(result.m_collisionObject, ChildOf(result.m_localShapeInfo));
        if (!collider || !filter.Accepts(*collider)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                    : result.m_collisionObject->getWorldTransform().getBasis() *
                                                          result.m_hitNormalLocal;
        Offer(result.m_collisionObject, *collider, result.m_hitFraction, normal,
              TriangleOf(*collider, result.m_localShapeInfo));
        return m_closestHitFraction;
    }
    RawHit best;

private:
    // True when Bullet still has to test the object.
    bool TestExactly(const btCollisionObject* object)
    {
        const auto* tag = static_cast<const ObjectTag*>(object->getUserPointer());
        btScalar fraction = 0;
        btVector3 normal;
        if (tag->kind != ObjectKind::Body) {
            const btCollisionShape& shape = *object->getCollisionShape();
            if (!AnalyticShape(shape)) return true;
            if (RayShape(shape, object->getWorldTransform(), from, to, fraction, normal)) {
                Offer(object, *tag->collider, fraction, normal, -1);
            }
            // False whether or not the ray hit: the answer is already exact, and Bullet must not
            // test the shape again.
            return false;
        }
        // Child i of the compound has to be the shape of solids[i]; the pose lookup below depends
        // on that order.
        const auto& solids = tag->body->solids;
        const auto* compound = static_cast<const btCompoundShape*>(object->getCollisionShape());
        // One child of another shape hands the whole body to Bullet. This is settled before
        // anything is offered, so no child is reported by both tests.
        for (const ColliderState* child : solids) {
            if (!AnalyticShape(*child->shape.shape)) return true;
        }
        for (std::size_t i = 0; i < solids.size(); ++i) {
            ColliderState& child = *solids[i];
            // MayHit let the body through as a whole, so layer and trigger are checked here for
            // each child.
            if (!filter.Accepts(child)) continue;
            const btTransform pose = object->getWorldTransform() * compound->getChildTransform(static_cast<int>(i));
            if (RayShape(*child.shape.shape, pose, from, to, fraction, normal)) Offer(object, child, fraction, normal, -1);
        }
        return false;
    }
    void Offer(const btCollisionObject* object, ColliderState& collider, btScalar fraction, const btVector3& normal,
               int triangle)
    {
        RawHit hit;
        hit.fraction = fraction;
        hit.point = from.lerp(to, fraction);
        hit.normal = normal;
        hit.collider = &collider;
        hit.triangleIndex = triangle;
        // List mode leaves the closest fraction alone but sets m_collisionObject, which is what
        // Bullet's hasHit() looks at.
        if (hits) {
            hits->push_back(hit);
            m_collisionObject = object;
            return;
        }
        // The closest fraction starts at 1, so without the second condition a first hit exactly at
        // the ray's end would be lost. Of hits at equal distance the first is kept: 0.6, 0.4, 0.4
        // ends with the second.
        if (fraction >= m_closestHitFraction && m_collisionObject) return;
        best = hit;
        m_closestHitFraction = fraction;
        m_collisionObject = object;
    }

    const QueryFilter& filter;
    btVector3 from;
    btVector3 to;
    std::vector<RawHit>* hits;
    bool wholeBodies;
};

// What a sweep casts, for the parts of a body it sweeps itself.
struct SweepCast {
    const btConvexShape& shape;
    btTransform from;
    btTransform to;
};

// Whether the closest-hit collector keeps a hit: a shape that overlaps a collider where the sweep starts does not
// report it, and the hit collider must pass the filter.
bool QueriesSweepTakes(const QueryFilter& filter, const btCollisionObject* object, int part, btScalar fraction)
{
    if (fraction <= 0.0f && !filter.acceptStartOverlap) return false;
    const ColliderState* collider = WorldCore::ColliderOf(object, part);
    return collider && filter.Accepts(*collider);
}

// Hands a compound part's hits on with the part's index, as Bullet's compound sweep does.
class QueriesPartResult final : public btCollisionWorld::ConvexResultCallback {
public:
    QueriesPartResult(int partIndex, btCollisionWorld::ConvexResultCallback& whole) : index(partIndex), user(whole)
    {
        m_closestHitFraction = user.m_closestHitFraction;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return user.needsCollision(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = index;
        if (!result.m_localShapeInfo) result.m_localShapeInfo = &info;
        const btScalar closest = user.addSingleResult(result, normalInWorldSpace);
        m_closestHitFraction = user.m_closestHitFraction;
        return closest;
    }

private:
    int index;
    btCollisionWorld::ConvexResultCallback& user;
};

// The one hit a convex part's sweep reports, kept to be handed on later in the compound's order.
struct QueriesPartHit {
    int index = -1;
    bool found = false;
    bool normalInWorldSpace = true;
    btVector3 normal;
    btVector3 point;
    btScalar fraction = 1.0f;
};

class QueriesPartCapture final : public btCollisionWorld::ConvexResultCallback {
public:
    QueriesPartCapture(btScalar closest, QueriesPartHit& into) : hit(into) { m_closestHitFraction = closest; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        hit.found = true;
        hit.normalInWorldSpace = normalInWorldSpace;
        hit.normal = result.m_hitNormalLocal;
        hit.point = result.m_hitPointLocal;
        hit.fraction = result.m_hitFraction;
        return m_closestHitFraction;
    }

private:
    QueriesPartHit& hit;
};

// Sweeps the parts of a body the filter takes, in the order and with the poses Bullet's compound sweep uses;
// a convex part the filter leaves out could only give a hit the filter throws away, so it is not swept.
//
// For the closest hit alone (`Closest`), the parts that are boxes or spheres are swept first and the others after
// them, each into a record of its own; the records are then handed on in the compound's order with Bullet's own
// test against the closest fraction so far, which keeps the first of the closest hits, as the plain sweep does. A
// later part whose box, in its own frame, stays farther than `kSweepPartSlack` from the cast's box over the way
// up to the closest hit kept so far is not swept: Bullet's sweep stops only where the shapes come within a
// millimetre, so it could only report a later hit, which the closest one already beats.
class QueriesPartSweep final : public btDbvt::ICollide {
public:
    QueriesPartSweep(const SweepCast& sweep, const QueryFilter& queryFilter, const btCollisionObject& body,
                     btCollisionWorld::ConvexResultCallback& result, std::uint64_t& partsPassed)
        : cast(sweep), filter(queryFilter), object(body), pose(body.getWorldTransform()),
          compound(static_cast<const btCompoundShape&>(*body.getCollisionShape())),
          whole(nullptr, &compound, &body, pose, -1, -1), user(result), passed(partsPassed)
    {
    }
    // Plain: each part's hits go to the collector as they come.
    void Run()
    {
        Visit();
        for (const int index : order) Part(index);
    }
    void Closest()
    {
        Visit();
        for (const int index : order) {
            const btCollisionShape* shape = compound.getChildShape(index);
            if (!shape->isConvex()) {
                for (const int each : order) Part(each);
                return;
            }
        }
        const btScalar start = user.m_closestHitFraction;
        btScalar closest = start;
        hits.assign(order.size(), QueriesPartHit{});
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (Cheap(order[i])) Capture(i, start, closest);
        }
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (Cheap(order[i])) continue;
            if (OutOfReach(order[i], closest)) {
                ++passed;
                continue;
            }
            Capture(i, start, closest);
        }
        for (QueriesPartHit& hit : hits) Hand(hit);
    }
    void Process(const btDbvtNode* leaf) override { order.push_back(leaf->dataAsInt); }

private:
    static constexpr btScalar kSweepPartSlack = 0.05f;   // m

    void Visit()
    {
        order.clear();
        btVector3 low, high, endLow, endHigh;
        cast.shape.getAabb(pose.inverse() * cast.from, low, high);
        cast.shape.getAabb(pose.inverse() * cast.to, endLow, endHigh);
        low.setMin(endLow);
        high.setMax(endHigh);
        if (const btDbvt* tree = compound.getDynamicAabbTree()) {
            const ATTRIBUTE_ALIGNED16(btDbvtVolume) bounds = btDbvtVolume::FromMM(low, high);
            tree->collideTV(tree->m_root, bounds, *this);
            return;
        }
        for (int i = 0; i < compound.getNumChildShapes(); ++i) order.push_back(i);
    }
    bool Skipped(int index, const btCollisionShape& shape) const
    {
        const auto& solids = static_cast<const ObjectTag*>(object.getUserPointer())->body->solids;
        const bool known = index >= 0 && static_cast<std::size_t>(index) < solids.size() && shape.isConvex();
        return known && !filter.Accepts(*solids[static_cast<std::size_t>(index)]);
    }
    bool Cheap(int index) const
    {
        const int type = compound.getChildShape(index)->getShapeType();
        return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
    }
    void Part(int index)
    {
        const btCollisionShape* shape = compound.getChildShape(index);
        if (Skipped(index, *shape)) return;
        const btTransform partPose = pose * compound.getChildTransform(index);
        QueriesPartResult result(index, user);
        btCollisionObjectWrapper part(&whole, shape, &object, partPose, -1, index);
        btCollisionWorld::objectQuerySingleInternal(&cast.shape, cast.from, cast.to, &part, result, 0);
    }
    // Sweeps the part at `slot` of the order into its record; a hit the collector would keep lowers `closest`.
    void Capture(std::size_t slot, btScalar start, btScalar& closest)
    {
        const int index = order[slot];
        const btCollisionShape* shape = compound.getChildShape(index);
        if (Skipped(index, *shape)) return;
        QueriesPartHit& hit = hits[slot];
        hit.index = index;
        const btTransform partPose = pose * compound.getChildTransform(index);
        QueriesPartCapture result(start, hit);
        btCollisionObjectWrapper part(&whole, shape, &object, partPose, -1, index);
        btCollisionWorld::objectQuerySingleInternal(&cast.shape, cast.from, cast.to, &part, result, 0);
        if (hit.found && hit.fraction < closest && QueriesSweepTakes(filter, &object, index, hit.fraction)) {
            closest = hit.fraction;
        }
    }
    // True when the cast, moving without turning, stays farther than the slack from the part's box up to `fraction`.
    bool OutOfReach(int index, btScalar fraction) const
    {
        if (!(cast.from.getBasis() == cast.to.getBasis())) return false;
        const btTransform toPart = (pose * compound.getChildTransform(index)).inverse();
        btTransform reached = cast.from;
        reached.setOrigin(cast.from.getOrigin().lerp(cast.to.getOrigin(), fraction));
        btVector3 low, high, endLow, endHigh, partLow, partHigh;
        cast.shape.getAabb(toPart * cast.from, low, high);
        cast.shape.getAabb(toPart * reached, endLow, endHigh);
        low.setMin(endLow);
        high.setMax(endHigh);
        const btVector3 slack(kSweepPartSlack, kSweepPartSlack, kSweepPartSlack);
        compound.getChildShape(index)->getAabb(btTransform::getIdentity(), partLow, partHigh);
        return !TestAabbAgainstAabb2(low - slack, high + slack, partLow, partHigh);
    }
    // Bullet's compound sweep hands a part's hit on only when it beats the closest one so far.
    void Hand(QueriesPartHit& hit)
    {
        if (!hit.found || !(hit.fraction < user.m_closestHitFraction)) return;
        btCollisionWorld::LocalShapeInfo info;
        info.m_shapePart = -1;
        info.m_triangleIndex = hit.index;
        btCollisionWorld::LocalConvexResult result(&object, &info, hit.normal, hit.point, hit.fraction);
        user.addSingleResult(result, hit.normalInWorldSpace);
    }

    const SweepCast& cast;
    const QueryFilter& filter;
    const btCollisionObject& object;
    const btTransform& pose;
    const btCompoundShape& compound;
    btCollisionObjectWrapper whole;
    btCollisionWorld::ConvexResultCallback& user;
    std::uint64_t& passed;
    std::vector<int> order;
    std::vector<QueriesPartHit> hits;
};

class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
public:
    // `everyPart`: every body with parts goes to Bullet whole, as the reference the cross-check compares with.
    SweepCollector(const QueryFilter& queryFilter, const SweepCast& sweep, std::vector<RawHit>* all,
                   std::uint64_t& partsPassed, bool everyPart = false)
        : filter(queryFilter), cast(sweep), hits(all), passed(partsPassed), wholeBodies(everyPart)
    {
    }
    // A body's parts are swept here, and Bullet is told to leave it, unless every hit is kept and the filter takes
    // all of its parts; Bullet hands the callback over as const, but it is this collector, not shared.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const ObjectTag* tag = TagOf(proxy);
        if (!tag) return false;
        if (tag->kind != ObjectKind::Body) return filter.Accepts(*tag->collider);
        if (wholeBodies) return MayHitWhole(filter, proxy);
        const PartsTaken taken = QueriesPartsTaken(filter, *tag->body);
        if (taken == PartsTaken::None) return false;
        if (taken == PartsTaken::All && hits) return true;
        auto& self = *const_cast<SweepCollector*>(this);
        QueriesPartSweep sweep(cast, filter, *static_cast<const btCollisionObject*>(proxy->m_clientObject), self, passed);
        if (hits) sweep.Run();
        else sweep.Closest();
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const int part = ChildOf(result.m_localShapeInfo);
        if (!QueriesSweepTakes(filter, result.m_hitCollisionObject, part, result.m_hitFraction)) {
            return m_closestHitFraction;
        }
        ColliderState* collider = WorldCore::ColliderOf(result.m_hitCollisionObject, part);
        RawHit hit;
        hit.fraction = result.m_hitFraction;
        hit.point = result.m_hitPointLocal;
        hit.normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                              result.m_hitNormalLocal;
        hit.collider = collider;
        hit.triangleIndex = TriangleOf(*collider, result.m_localShapeInfo);
        if (hits) {
            hits->push_back(hit);
            return m_closestHitFraction;
        }
        best = hit;
        found = true;
        m_closestHitFraction = result.m_hitFraction;
        return m_closestHitFraction;
    }
    RawHit best;
    bool found = false;

private:
    const QueryFilter& filter;
    const SweepCast& cast;
    std::vector<RawHit>* hits;
    std::uint64_t& passed;
    bool wholeBodies;
};

bool QueriesSameHit(const RawHit& a, const RawHit& b)
{
    return a.fraction == b.fraction && a.point == b.point && a.normal == b.normal && a.collider == b.collider &&
           a.triangleIndex == b.triangleIndex;
}

// The order of hits with equal fractions is not defined, since std::sort is not stable.
void SortByFraction(std::vector<RawHit>& hits)
{
    std::sort(hits.begin(), hits.end(), [](const RawHit& x, const RawHit& y) { return x.fraction < y.fraction; });
}
}   // namespace

// A ray's broadphase cost: a long one walks the tree along the ray, a short one's box is tiny, so asking the
// broadphase for the proxies the box overlaps is cheaper (a wheel probe or a visual wheel's ray). Either way
// each candidate is tested as a ray cast would.
bool WorldCore::RayClosest(const btVector3& from, const btVector3& to, const QueryFilter& filter, RawHit& hit) const
{
    if ((to - from).length2() <= kShortRay * kShortRay) return ProbeRay(from, to, filter, hit);
    RayCollector collector(filter, from, to, nullptr);
    NarrowWalk(filter);
    dynamicsWorld->rayTest(from, to, collector);
    WidenWalk();
    if (crossCheckQueries) {
        RayCollector reference(filter, from, to, nullptr, true);
        dynamicsWorld->rayTest(from, to, reference);
        const bool same = reference.hasHit() == collector.hasHit() &&
                          (!collector.hasHit() || QueriesSameHit(reference.best, collector.best));
        if (!same) ++queryMismatches;
    }
    if (!collector.hasHit()) return false;
    hit = collector.best;
    return true;
}

namespace {
// Tests each proxy the broadphase hands over as Bullet's own ray test would.
struct ProbeVisit final : btBroadphaseAabbCallback {
    // Held by reference: the nearest hit so far builds up in the collector over all visited
    // proxies.
    RayCollector& collector;
    btTransform start;
    btTransform end;
    // A ray has no orientation, so both ends get an identity rotation; the transforms are there
    // because rayTestSingle asks for them.
    ProbeVisit(RayCollector& rays, const btVector3& from, const btVector3& to)
        : collector(rays), start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to)
    {
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        auto* candidate = const_cast<btBroadphaseProxy*>(proxy);
        // For boxes and spheres this call already does the test and returns false, so what follows
        // is for the shapes Bullet has to handle.
        if (!collector.needsCollision(candidate)) return true;
        auto* object = static_cast<btCollisionObject*>(candidate->m_clientObject);
        btCollisionWorld::rayTestSingle(start, end, object, object->getCollisionShape(), object->getWorldTransform(),
                                        collector);
        // Visiting goes on after a hit, because proxies come in tree order and a later one may be
        // nearer.
        return true;
    }
};

// Lists proxies without filtering, so one gathered list can serve rays with different filters.
struct Collect final : btBroadphaseAabbCallback {
    std::vector<const btBroadphaseProxy*>& into;
    explicit Collect(std::vector<const btBroadphaseProxy*>& list) : into(list) {}
    bool process(const btBroadphaseProxy* proxy) override
    {
        into.push_back(proxy);
        return true;
    }
};

// Sorts the corners per component, as FromMM expects a minimum and a maximum. From (1, 0, 2) to
// (0, 3, 2) gives low (0, 0, 2) and high (1, 3, 2); a box with no thickness on an axis is fine.
btDbvtVolume BoxOf(const btVector3& from, const btVector3& to)
{
    btVector3 low = from, high = from;
    low.setMin(to);
    high.setMax(to);
    return btDbvtVolume::FromMM(low, high);
}
}   // namespace

bool WorldCore::ProbeRay(const btVector3& from, const btVector3& to, const QueryFilter& filter, RawHit& hit) const
{
    RayCollector collector(filter, from, to, nullptr);
    ProbeVisit visit(collector, from, to);
    const btDbvtVolume box = BoxOf(from, to);
    const_cast<QueryBroadphase&>(broadphase).aabbTest(box.Mins(), box.Maxs(), visit);
    if (!collector.hasHit()) return false;
    hit = collector.best;
    return true;
}

void WorldCore::GatherCandidates(const btVector3& low, const btVector3& high,
                                 std::vector<const btBroadphaseProxy*>& candidates) const
{
    candidates.clear();
    Collect collect(candidates);
    const_cast<QueryBroadphase&>(broadphase).aabbTest(low, high, collect);
}

// The broadphase hands out the proxies whose tree leaf overlaps the box, in tree order (aabbTest); of
// candidates gathered for a larger box, the same leaf test picks the same proxies in the same order.
bool WorldCore::ProbeRayAmong(const btVector3& from, const btVector3& to, const QueryFilter& filter, RawHit& hit,
                              std::span<const btBroadphaseProxy* const> candidates) const
{
    // The candidates must come from a box that encloses this ray's box. A collider outside the
    // gathered box is not in the list and would be missed without any sign.
    RayCollector collector(filter, from, to, nullptr);
    ProbeVisit visit(collector, from, to);
    const btDbvtVolume box = BoxOf(from, to);
    for (const btBroadphaseProxy* proxy : candidates) {
        // The cast to btDbvtProxy holds because the broadphase is a btDbvtBroadphase. This test
        // stands in for the tree walk, so that ProbeRayAmong and ProbeRay visit the same proxies.
        if (Intersect(static_cast<const btDbvtProxy*>(proxy)->leaf->volume, box)) visit.process(proxy);
    }
    if (!collector.hasHit()) return false;
    hit = collector.best;
    return true;
}

void WorldCore::RayAll(const btVector3& from, const btVector3& to, const QueryFilter& filter,
                       std::vector<RawHit>& hits) const
{
    RayCollector collector(filter, from, to, &hits);
    NarrowWalk(filter);
    dynamicsWorld->rayTest(from, to, collector);
    WidenWalk();
    SortByFraction(hits);
    if (!crossCheckQueries) return;
    std::vector<RawHit> expected;
    RayCollector reference(filter, from, to, &expected, true);
    dynamicsWorld->rayTest(from, to, reference);
    SortByFraction(expected);
    if (!std::equal(hits.begin(), hits.end(), expected.begin(), expected.end(), QueriesSameHit)) ++queryMismatches;
}

bool WorldCore::SweepClosest(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                             const QueryFilter& filter, RawHit& hit) const
{
    const SweepCast cast{shape, from, to};
    SweepCollector collector(filter, cast, nullptr, sweepPartsPassed);
    NarrowWalk(filter);
    dynamicsWorld->convexSweepTest(&shape, from, to, collector);
    WidenWalk();
    if (crossCheckQueries) {
        SweepCollector reference(filter, cast, nullptr, sweepPartsPassed, true);
        dynamicsWorld->convexSweepTest(&shape, from, to, reference);
        const bool same = reference.found == collector.found &&
                          (!collector.found || QueriesSameHit(reference.best, collector.best));
        if (!same) ++queryMismatches;
    }
    if (!collector.found) return false;
    hit = collector.best;
    return true;
}

void WorldCore::SweepAll(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                         const QueryFilter& filter, std::vector<RawHit>& hits) const
{
    const SweepCast cast{shape, from, to};
    SweepCollector collector(filter, cast, &hits, sweepPartsPassed);
    NarrowWalk(filter);
    dynamicsWorld->convexSweepTest(&shape, from, to, collector);
    WidenWalk();
    SortByFraction(hits);
    if (!crossCheckQueries) return;
    std::vector<RawHit> expected;
    SweepCollector reference(filter, cast, &expected, sweepPartsPassed, true);
    dynamicsWorld->convexSweepTest(&shape, from, to, reference);
    SortByFraction(expected);
    if (!std::equal(hits.begin(), hits.end(), expected.begin(), expected.end(), QueriesSameHit)) ++queryMismatches;
}

// ---- casts handed only what their mask can take ----

namespace {
// Past this many static colliders on the mask's layers, the broadphase's own walk is the cheaper road.
constexpr std::size_t kFewStatics = 64;

bool QueriesIsKind(const btCollisionObject* object, ObjectKind kind)
{
    const auto* tag = object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
    return tag && tag->kind == kind;
}
}   // namespace

btBroadphaseProxy* QueryBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher)
{
    const auto* object = static_cast<const btCollisionObject*>(userPtr);
    if (QueriesIsKind(object, ObjectKind::StaticCollider)) ++staticChanges;
    pairCache.Track(*static_cast<btCollisionObject*>(userPtr));   // before the new proxy's first pairs
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr,
                                                             collisionFilterGroup, collisionFilterMask, dispatcher);
    if (QueriesIsKind(object, ObjectKind::Body)) bodyProxies.push_back(proxy);
    return proxy;
}

void QueryBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher)
{
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (QueriesIsKind(object, ObjectKind::StaticCollider)) ++staticChanges;
    if (QueriesIsKind(object, ObjectKind::Body)) std::erase(bodyProxies, proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
    pairCache.Forget(*object);
}

// The walk goes down both trees, the dynamic one first, testing each node's box grown by the cast's box against
// the ray and taking a node's second child before its first. A tree node's box holds its children's, so a leaf
// that passes the test is reached, and only such leaves are. Those of the given proxies are handed over in the
// walk's order, less those the cast's filter cannot take (its callback would pass over them); the test and the ray
// values are the walk's own.
void QueryBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                              const btVector3& aabbMin, const btVector3& aabbMax)
{
    if (!only) {
        btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
        return;
    }
    visits.clear();
    for (const btBroadphaseProxy* proxy : *only) {
        const btDbvtNode* leaf = static_cast<const btDbvtProxy*>(proxy)->leaf;
        const btVector3 bounds[2] = {leaf->volume.Mins() - aabbMax, leaf->volume.Maxs() - aabbMin};
        btScalar near = 1.0f;
        if (!btRayAabb2(rayFrom, callback.m_rayDirectionInverse, callback.m_signs, bounds, near, 0.0f,
                        callback.m_lambda_max)) {
            continue;
        }
        if (!MayHit(*onlyFilter, proxy)) continue;   // the cast's callback would pass over it
        std::uint64_t order = 0;
        if (!WalkOrder(*proxy, order)) {
            btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
            return;
        }
        visits.emplace_back(order, proxy);
    }
    std::sort(visits.begin(), visits.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    const btBroadphaseProxy* last = nullptr;
    for (const auto& [order, proxy] : visits) {
        if (proxy == last) continue;   // handed over twice
        last = proxy;
        callback.process(proxy);
    }
}

// The branches from the root, most significant first (0 for a second child, which the walk takes first), under the
// tree's bit; a leaf is never above another, so the first branch where two paths part decides.
bool QueryBroadphase::WalkOrder(const btBroadphaseProxy& proxy, std::uint64_t& order) const
{
    constexpr int kDeepest = 62;
    const btDbvtNode* node = static_cast<const btDbvtProxy&>(proxy).leaf;
    std::uint64_t branches = 0;
    int depth = 0;
    for (; node->parent; node = node->parent, ++depth) {
        if (depth == kDeepest) return false;
        if (node->parent->childs[0] == node) branches |= std::uint64_t{1} << depth;
    }
    const std::uint64_t tree = node == m_sets[DYNAMIC_SET].m_root ? 0 : 1;
    order = (tree << kDeepest) | (branches << (kDeepest - depth));
    return true;
}

// Hands the broadphase, until WidenWalk, only the proxies a cast with the filter can take when its mask holds few
// static colliders: those statics, the
// colliders of objects given another layer since the last step (the layer a static was added with is its layer
// until then), the riding triggers when triggers count, and every body in the world, whose parts' layers are read
// as they are (a body without parts is passed over by the walk's filter test).
void WorldCore::NarrowWalk(const QueryFilter& filter) const
{
    if (relayeredOverflow) return;
    if (staticsByLayer.builtAt != broadphase.staticChanges) {
        for (auto& layer : staticsByLayer.layers) layer.clear();
        for (const auto& collider : colliders) {
            if (!collider || !collider->inWorld || !collider->object || collider->tag.kind != ObjectKind::StaticCollider) continue;
            staticsByLayer.layers[static_cast<std::size_t>(collider->tag.layer & 31)].push_back(collider.get());
        }
        staticsByLayer.builtAt = broadphase.staticChanges;
    }
    std::size_t statics = 0;
    for (std::size_t layer = 0; layer < 32; ++layer) {
        if (filter.layerMask & (1u << layer)) statics += staticsByLayer.layers[layer].size();
    }
    if (statics > kFewStatics) return;
    maskCandidates.clear();
    for (std::size_t layer = 0; layer < 32; ++layer) {
        if (!(filter.layerMask & (1u << layer))) continue;
        for (const ColliderState* collider : staticsByLayer.layers[layer]) {
            maskCandidates.push_back(collider->object->getBroadphaseHandle());
        }
    }
    for (const Ref<GameObject>& object : relayered) {
        if (!object) continue;
        for (const Collider* collider : object->GetComponents<Collider>()) {
            const ColliderState* state = collider->state;
            if (!state || !state->inWorld || !state->object || state->tag.kind != ObjectKind::StaticCollider) continue;
            maskCandidates.push_back(state->object->getBroadphaseHandle());
        }
    }
    if (filter.hitTriggers) {
        for (const ColliderState* trigger : ridingTriggers) maskCandidates.push_back(trigger->object->getBroadphaseHandle());
    }
    maskCandidates.insert(maskCandidates.end(), broadphase.bodyProxies.begin(), broadphase.bodyProxies.end());
    const_cast<QueryBroadphase&>(broadphase).only = &maskCandidates;
    const_cast<QueryBroadphase&>(broadphase).onlyFilter = &filter;
    ++directCasts;
}

void WorldCore::WidenWalk() const
{
    const_cast<QueryBroadphase&>(broadphase).only = nullptr;
    const_cast<QueryBroadphase&>(broadphase).onlyFilter = nullptr;
}

// UseGlobal takes the world's setting at the time of the call. The filter's other fields keep
// their defaults.
QueryFilter WorldCore::MakeFilter(std::uint32_t layerMask, QueryTriggerInteraction triggers) const
{
    QueryFilter filter;
    filter.layerMask = layerMask;
    filter.hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                         (triggers == QueryTriggerInteraction::UseGlobal && world.queriesHitTriggers());
    return filter;
}

// The length must be that of the cast which produced the fraction: 0.25 of a cast of 20 is a
// distance of 5. For sweeps this is how far the shape moved, not how far away the contact point
// is.
RaycastHit WorldCore::ToHit(const RawHit& raw, float length)
{
    RaycastHit hit;
    hit.point = FromBt(raw.point);
    hit.normal = FromBt(raw.normal).normalized();
    hit.distance = raw.fraction * length;
    hit.collider = raw.collider->owner;
    hit.triangleIndex = raw.triangleIndex;
    return hit;
}

}   // namespace physics_detail

// ---- PhysicsWorld casts ----

using physics_detail::FromBt;
using physics_detail::kMaxQueryDistance;
using physics_detail::RawHit;
using physics_detail::ToBt;
using physics_detail::WorldCore;

namespace {
struct Span {
    Vector3 direction;
    float length = 0.0f;
    bool valid = false;
};

// Accepts a direction of any length and cuts the distance, infinity included, to
// kMaxQueryDistance. A zero direction or a distance of zero or less makes the span invalid, and so
// does NaN, because its comparisons are false.
Span MakeSpan(const Vector3& direction, float maxDistance)
{
    Span span;
    span.direction = direction.normalized();
    span.length = std::min(maxDistance, kMaxQueryDistance);
    span.valid = span.direction.sqrMagnitude() > 0.0f && span.length > 0.0f;
    return span;
}

btTransform Pose(const Vector3& position, const Quaternion& rotation = Quaternion::identity())
{
    return btTransform(ToBt(rotation.normalized()), ToBt(position));
}

// Keeps the order of the raw hits, so the sorted lists from RayAll and SweepAll reach the caller
// nearest first.
std::vector<RaycastHit> ToHits(const std::vector<RawHit>& raws, float length)
{
    std::vector<RaycastHit> hits;
    hits.reserve(raws.size());
    for (const RawHit& raw : raws) hits.push_back(WorldCore::ToHit(raw, length));
    return hits;
}

// Capsule between two points, as Bullet wants it: centred, along its own y axis.
btTransform CapsulePose(const Vector3& point1, const Vector3& point2)
{
    // Points (0, 0, 0) and (0, 0, 2) give a centre of (0, 0, 1) with the y axis turned onto z.
    // Points that coincide give no axis to turn to, so the capsule stays upright.
    const Vector3 axis = point2 - point1;
    const Quaternion turn = axis.sqrMagnitude() > 1e-12f ? Quaternion::FromToRotation(Vector3::up(), axis)
                                                         : Quaternion::identity();
    return Pose((point1 + point2) * 0.5f, turn);
}
}   // namespace

// The pattern the other casts follow: refuse an invalid span, call EnsureStructure before touching
// the broadphase, cast over the cut length, and convert with that same length. hit is written just
// when the result is true.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    const Span span = MakeSpan(direction, maxDistance);
    if (!span.valid) return false;
    impl->EnsureStructure();
    RawHit raw;
    if (!impl->RayClosest(ToBt(origin), ToBt(origin + span.direction * span.length),
                          impl->MakeFilter(layerMask, triggers), raw)) {
        return false;
    }
    hit = WorldCore::ToHit(raw, span.length);
    return true;
}

bool PhysicsWorld::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit, std::uint32_t layerMask,
                            QueryTriggerInteraction triggers)
{
    // The difference serves as both direction and distance: (0, 0, 0) to (3, 4, 0) is a ray of
    // length 5 along (0.6, 0.8, 0). Equal points make an invalid span and return false.
    return Raycast(start, end - start, hit, (end - start).magnitude(), layerMask, triggers);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    const Span span = MakeSpan(direction, maxDistance);
    // Written as a negation so that a NaN radius is refused along with zero and negative ones.
    if (!span.valid || !(radius > 0.0f)) return false;
    impl->EnsureStructure();
    const btSphereShape shape(radius);
    RawHit raw;
    if (!impl->SweepClosest(shape, Pose(origin), Pose(origin + span.direction * span.length),
                            impl->MakeFilter(layerMask, triggers), raw)) {
        return false;
    }
    // The distance is the travel of the sphere's centre: a sphere of radius 0.5 dropped from 10
    // above flat ground reports about 9.5.
    hit = WorldCore::ToHit(raw, span.length);
    return true;
}

bool PhysicsWorld::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                           RaycastHit& hit, const Quaternion& orientation, float maxDistance, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers)
{
    const Span span = MakeSpan(direction, maxDistance);
    if (!span.valid) return false;
    impl->EnsureStructure();
    // Each half extent is raised to at least 0.0001, so (1, 0, 1) is swept as a very thin plate
    // instead of a box without volume.
    const btBoxShape shape(ToBt(Vector3::Max(halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f))));
    RawHit raw;
    // Both poses share the orientation, so the box slides without turning.
    if (!impl->SweepClosest(shape, Pose(center, orientation), Pose(center + span.direction * span.length, orientation),
                            impl->MakeFilter(layerMask, triggers), raw)) {
        return false;
    }
    hit = WorldCore::ToHit(raw, span.length);
    return true;
}

bool PhysicsWorld::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                               RaycastHit& hit, float maxDistance, std::uint32_t layerMask,
                               QueryTriggerInteraction triggers)
{
    const Span span = MakeSpan(direction, maxDistance);
    if (!span.valid || !(radius > 0.0f)) return false;
    impl->EnsureStructure();
    // Bullet measures a capsule's height between the centres of its end spheres, which is the
    // distance between the two points. The full length is that plus twice the radius.
    const btCapsuleShape shape(radius, (point2 - point1).magnitude());
    btTransform from = CapsulePose(point1, point2);
    btTransform to = from;
    // Just the origin moves; the rotation copied from the start pose keeps the capsule's
    // direction.
    to.setOrigin(from.getOrigin() + ToBt(span.direction * span.length));
    RawHit raw;
    if (!impl->SweepClosest(shape, from, to, impl->MakeFilter(layerMask, triggers), raw)) return false;
    hit = WorldCore::ToHit(raw, span.length);
    return true;
}

// An invalid span gives an empty list. A triangle mesh can appear more than once, since each
// triangle the ray hits is its own entry.
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers)
{
    const Span span = MakeSpan(direction, maxDistance);
    if (!span.valid) return {};
    impl->EnsureStructure();
    std::vector<RawHit> raws;
    impl->RayAll(ToBt(origin), ToBt(origin + span.direction * span.length), impl->MakeFilter(layerMask, triggers),
                 raws);
    return ToHits(raws, span.length);
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                    float maxDistance, std::uint32_t layerMask,
                                                    QueryTriggerInteraction triggers)
{
    const Span span = MakeSpan(direction, maxDistance);
    if (!span.valid || !(radius > 0.0f)) return {};
    impl->EnsureStructure();
    const btSphereShape shape(radius);
    std::vector<RawHit> raws;
    // The same sweep as SphereCast, but each accepted hit is kept instead of the nearest one.
    impl->SweepAll(shape, Pose(origin), Pose(origin + span.direction * span.length),
                   impl->MakeFilter(layerMask, triggers), raws);
    return ToHits(raws, span.length);
}

std::vector<RaycastHit> PhysicsWorld::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                                 const Vector3& direction, const Quaternion& orientation,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggerInteraction triggers)
{
    const Span span = MakeSpan(direction, maxDistance);
    if (!span.valid) return {};
    impl->EnsureStructure();
    // The same lower bound as in BoxCast, so a flat box behaves alike in both.
    const btBoxShape shape(ToBt(Vector3::Max(halfExtents, Vector3(1e-4f, 1e-4f, 1e-4f))));
    std::vector<RawHit> raws;
    impl->SweepAll(shape, Pose(center, orientation), Pose(center + span.direction * span.length, orientation),
                   impl->MakeFilter(layerMask, triggers), raws);
    return ToHits(raws, span.length);
}
