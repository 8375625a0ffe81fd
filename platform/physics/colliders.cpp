// Colliders: the component members, their Bullet shapes, surfaces, and the single-collider queries.
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/hull_shape.h"
#include "platform/physics/world_core.h"

using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::ToBt;
using physics_detail::WorldCore;

namespace physics_detail {

namespace {
// The two sides may ask for different rules. The enumerator with the greater value wins, so the
// order of the enum's values is the precedence, and swapping the sides changes nothing. For x =
// 0.2 and y = 0.6 the rules give: average 0.4, minimum 0.2, multiply 0.12, maximum 0.6.
float Combine(PhysicMaterialCombine a, PhysicMaterialCombine b, float x, float y)
{
    switch (std::max(a, b)) {
    case PhysicMaterialCombine::Average: return 0.5f * (x + y);
    case PhysicMaterialCombine::Minimum: return std::min(x, y);
    case PhysicMaterialCombine::Multiply: return x * y;
    case PhysicMaterialCombine::Maximum: return std::max(x, y);
    }
    // Reached when the winning value is none of the enumerators above; it then counts as an
    // average.
    return 0.5f * (x + y);
}

// The cast is unchecked: a collision object's user pointer must be an ObjectTag or null. The
// ColliderState pointer set in BuildShape sits on the shape, not on the object.
const ObjectTag* TagOf(const btCollisionObject* object)
{
    return static_cast<const ObjectTag*>(object->getUserPointer());
}

btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    const ObjectTag* ta = TagOf(a);
    const ObjectTag* tb = TagOf(b);
    // Without both tags there is no pair of combine rules to choose from, so the values stored on
    // the objects are multiplied.
    if (!ta || !tb) return a->getFriction() * b->getFriction();
    return Combine(ta->frictionCombine, tb->frictionCombine, ta->friction, tb->friction);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    const ObjectTag* ta = TagOf(a);
    const ObjectTag* tb = TagOf(b);
    if (!ta || !tb) return a->getRestitution() * b->getRestitution();
    return Combine(ta->bounceCombine, tb->bounceCombine, ta->bounciness, tb->bounciness);
}

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Bakes the scale into the vertices, because the pose used later carries only position and
// rotation. The mesh needs at least one vertex, or low and high keep their huge start values;
// BuildShape checks this first.
void BuildMesh(ShapeData& data, const CollisionMesh& mesh, const Vector3& scale, bool hull)
{
    const auto scaled = [&](const Vector3& v) { return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z); };
    btVector3 low(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    btVector3 high = -low;
    for (const Vector3& v : mesh.vertices) {
        low.setMin(scaled(v));
        high.setMax(scaled(v));
    }
    // Half the size of the bounding box, wherever it lies: vertices from 0 to 2 on each axis give
    // (1, 1, 1) and a volume of 8. The volume is that of the box, not of the mesh.
    const btVector3 half = (high - low) * 0.5f;
    data.halfExtents = FromBt(half);
    data.volume = 8.0f * half.x() * half.y() * half.z();
    if (hull) {
        std::vector<btVector3> points;
        points.reserve(mesh.vertices.size());
        for (const Vector3& v : mesh.vertices) points.push_back(scaled(v));
        auto shape = std::make_unique<HullShape>(points);
        shape->setMargin(0.01f);
        data.shape = std::move(shape);
        return;
    }
    // Bullet's vertex array stores pointers into these lists instead of copying them, so they live
    // in the ShapeData beside the shape and must not grow once the mesh interface is made.
    data.vertices.reserve(mesh.vertices.size() * 3);
    for (const Vector3& v : mesh.vertices) {
        const btVector3 p = scaled(v);
        data.vertices.insert(data.vertices.end(), {p.x(), p.y(), p.z()});
    }
    const std::size_t vertexCount = mesh.vertices.size();
    // An incomplete triple at the end is ignored: 7 indices give 2 triangles.
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        // Negative indices need their own test, as the largest-index test below would let (-1, 2,
        // 3) through.
        if (a < 0 || b < 0 || c < 0) continue;
        if (static_cast<std::size_t>(std::max({a, b, c})) >= vertexCount) continue;
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    // No usable triangle leaves nothing to build a tree over, so the collider gets a shape without
    // surface. The extents and volume worked out above stay set.
    if (data.indices.empty()) {
        data.shape = std::make_unique<btEmptyShape>();
        return;
    }
    data.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(data.indices.size() / 3), data.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertexCount), data.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    // The shape refers to the mesh interface without owning it, so both have to stay in the same
    // ShapeData. The flag asks for a tree with quantised bounds.
    data.shape = std::make_unique<btBvhTriangleMeshShape>(data.meshInterface.get(), true);
}
}   // namespace

// Ericson's closest point on triangle abc, by the region the point projects into.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c)
{
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    // Behind a along both edges, so the corner itself is nearest. The corner and edge regions are
    // ruled out one after another, and the last formula relies on all of them having failed.
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // Edge ab: d1 - d3 equals the squared length of ab, so the quotient is the share of the way
    // from a to b. With a = (0,0,0), b = (2,0,0), c = (0,2,0) and p = (1,-1,0), d1 = 2, d3 = -2
    // and vc = -8, which gives share 0.5 and the point (1,0,0).
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    // The point projects inside the triangle, and va, vb and vc are the unscaled weights of the
    // corners. For the same triangle and p = (0.5,0.5,3) they are 8, 4 and 4, so the result is a
    // quarter of ab plus a quarter of ac: (0.5,0.5,0).
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// A closed convex mesh contains the point when it lies behind every face (front faces wind clockwise).
Vector3 ClosestPointOnMesh(const CollisionMesh& mesh, const Vector3& scale, const Vector3& local, bool convex)
{
    // Starting from the point itself means a mesh without a valid triangle returns the point
    // unchanged.
    Vector3 nearest = local;
    float best = Mathf::Infinity;
    bool inside = convex;
    const std::size_t count = mesh.vertices.size();
    for (std::size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || static_cast<std::size_t>(std::max({ia, ib, ic})) >= count) continue;
        // Scaled before measuring, since under uneven scale the nearest point of the unscaled mesh
        // can be a different one.
        const Vector3 a = Vector3::Scale(mesh.vertices[static_cast<std::size_t>(ia)], scale);
        const Vector3 b = Vector3::Scale(mesh.vertices[static_cast<std::size_t>(ib)], scale);
        const Vector3 c = Vector3::Scale(mesh.vertices[static_cast<std::size_t>(ic)], scale);
        // A single face with the point in front of it settles that it is outside. A point exactly
        // on a face's plane gives 0 and does not count as in front.
        if (Vector3::Dot(local - a, Vector3::Cross(b - a, c - a)) > 0.0f) inside = false;
        const Vector3 candidate = ClosestPointOnTriangle(local, a, b, c);
        const float distance = (candidate - local).sqrMagnitude();
        if (distance < best) {
            best = distance;
            nearest = candidate;
        }
    }
    return inside ? local : nearest;
}

void InstallSurfaceCombiners()
{
    // Bullet's hooks are process-wide function pointers; these only read the objects they are given, so every
    // world can share them.
    gCalculateCombinedFrictionCallback = &CombinedFriction;
    gCalculateCombinedRestitutionCallback = &CombinedRestitution;
}

namespace {
// Used by both the rebuild and the in-place resize, so they agree on the size. The lower bound
// keeps a flat box solid: size (2, 0, 1) at scale 1 gives (1, 0.0001, 0.5).
Vector3 BoxHalfExtents(const BoxCollider& box, const Vector3& absScale)
{
    const Vector3 half = Vector3::Scale(box.size(), absScale) * 0.5f;
    return {std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f)};
}
}   // namespace

// A box keeps its Bullet shape and takes the margin and dimensions a new one would have, so resizing costs no
// allocation.
bool WorldCore::ResizeBoxInPlace(ColliderState& state)
{
    auto* shape = dynamic_cast<btBoxShape*>(state.shape.shape.get());
    const auto* box = dynamic_cast<const BoxCollider*>(state.owner);
    // False leaves the state untouched: the collider is no box, or it holds no box shape to
    // resize.
    if (!shape || !box) return false;
    const Vector3 scale = box->transform().lossyScale();
    const Vector3 safe = BoxHalfExtents(*box, Vector3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)));
    // A temporary box works out the margin and the inner dimensions. The margin has to be copied
    // first, because btBoxShape::setMargin adjusts the dimensions itself; the next line then
    // overwrites them with the exact values.
    const btBoxShape built(ToBt(safe));
    shape->setMargin(built.getMargin());
    shape->setImplicitShapeDimensions(built.getImplicitShapeDimensions());
    state.shape.halfExtents = safe;
    state.shape.volume = 8.0f * safe.x * safe.y * safe.z;
    state.shape.offset.setOrigin(ToBt(Vector3::Scale(box->center(), scale)));
    return true;
}

// Collects everything in a local ShapeData and moves it into the state at the end. The state then
// holds a shape in every case, an empty one if the collider has no usable geometry. With forceHull
// a mesh becomes a hull even if it isn't marked convex.
void WorldCore::BuildShape(ColliderState& state, bool forceHull)
{
    ShapeData data;
    const Vector3 scale = state.owner->transform().lossyScale();
    const Vector3 absScale(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z));
    Vector3 center;
    if (const auto* box = dynamic_cast<const BoxCollider*>(state.owner)) {
        const Vector3 safe = BoxHalfExtents(*box, absScale);
        data.shape = NewBox(ToBt(safe));
        data.halfExtents = safe;
        data.volume = 8.0f * safe.x * safe.y * safe.z;
        center = box->center();
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(state.owner)) {
        // A sphere can't be stretched, so the largest axis scale counts: radius 0.5 at scale (1,
        // 3, 2) gives 1.5.
        const float radius = std::max(sphere->radius() * std::max({absScale.x, absScale.y, absScale.z}), 1e-4f);
        data.shape = std::make_unique<btSphereShape>(radius);
        data.halfExtents = Vector3(radius, radius, radius);
        data.volume = 4.18879f * radius * radius * radius;
        center = sphere->center();
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(state.owner)) {
        const int axis = static_cast<int>(capsule->direction());
        const float along = axis == 0 ? absScale.x : (axis == 1 ? absScale.y : absScale.z);
        const float across = axis == 0 ? MaxAbs(absScale.y, absScale.z)
                                       : (axis == 1 ? MaxAbs(absScale.x, absScale.z) : MaxAbs(absScale.x, absScale.y));
        // The radius follows the larger scale of the two axes across the capsule, the height the
        // scale along it.
        const float radius = std::max(capsule->radius() * across, 1e-4f);
        // The height includes both caps, while Bullet wants the length of the straight part.
        // Height 2 with radius 0.5 leaves 1; height 0.5 with radius 0.5 is raised to 1 and leaves
        // 0, a sphere.
        const float height = std::max(capsule->height() * along, 2.0f * radius);
        const float cylinder = height - 2.0f * radius;
        if (axis == 0) data.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
        if (axis == 1) data.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
        if (axis == 2) data.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        Vector3 half(radius, radius, radius);
        half[axis] = height * 0.5f;
        data.halfExtents = half;
        data.volume = 3.14159265f * radius * radius * (cylinder + 4.0f / 3.0f * radius);
        center = capsule->center();
    } else if (const auto* meshCollider = dynamic_cast<const MeshCollider*>(state.owner)) {
        const auto& mesh = meshCollider->sharedMesh();
        if (mesh && !mesh->vertices.empty()) {
            BuildMesh(data, *mesh, scale, forceHull || meshCollider->convex());
        } else {
            data.shape = std::make_unique<btEmptyShape>();
        }
    } else {
        data.shape = std::make_unique<btEmptyShape>();
    }
    // The centre takes the signed scale while sizes use the absolute one: centre (1,0,0) at scale
    // (-2,1,1) lands at (-2,0,0), so mirrored objects keep their collider on the right side.
    data.offset.setOrigin(ToBt(Vector3::Scale(center, scale)));
    // Leads from a shape back to its collider, so the state must keep its address while the shape
    // is in use. Set here for new and reused shapes alike.
    data.shape->setUserPointer(&state);
    // Destroys the previous shape if the state still holds one; nothing may point at it by now.
    state.shape = std::move(data);
}

// Reuses the memory of a spare box by ending the old object and constructing a new one in place,
// so nothing of its former margin or user pointer remains. The cast holds because KeepSpareParts
// puts nothing but box shapes into the list.
std::unique_ptr<btCollisionShape> WorldCore::NewBox(const btVector3& halfExtents)
{
    if (spareBoxes.empty()) return std::make_unique<btBoxShape>(halfExtents);
    std::unique_ptr<btCollisionShape> shape = std::move(spareBoxes.back());
    spareBoxes.pop_back();
    auto* box = static_cast<btBoxShape*>(shape.get());
    box->~btBoxShape();
    new (box) btBoxShape(halfExtents);
    return shape;
}

// Works as NewBox does. The object comes back with Bullet's defaults, so user pointer, flags,
// surface and transform have to be set again.
std::unique_ptr<btCollisionObject> WorldCore::NewObject()
{
    if (spareObjects.empty()) return std::make_unique<btCollisionObject>();
    std::unique_ptr<btCollisionObject> object = std::move(spareObjects.back());
    spareObjects.pop_back();
    object->~btCollisionObject();
    new (object.get()) btCollisionObject();
    return object;
}

// Only once nothing points at them any more: the object is out of the world and no body's compound holds the
// shape (bodies come apart before shapes are built).
void WorldCore::KeepSpareParts(ColliderState& collider)
{
    // Other shape types stay with the collider. A box that is taken leaves a null shape behind,
    // which is why bounds and Raycast test for one.
    if (collider.shape.shape && collider.shape.shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        spareBoxes.push_back(std::move(collider.shape.shape));
    }
    if (collider.object) spareObjects.push_back(std::move(collider.object));
}

// Writes the surface twice: to the Bullet object, and to its tag, which the combiners read when
// both sides have one. Values are copied, so a later edit of the material has no effect until this
// runs again.
void WorldCore::ApplySurface(ColliderState& state, btCollisionObject& object)
{
    auto* tag = static_cast<ObjectTag*>(object.getUserPointer());
    const PhysicMaterial* material = state.owner->sharedMaterial().get();
    const PhysicMaterial fallback;
    const PhysicMaterial& surface = material ? *material : fallback;
    object.setFriction(surface.dynamicFriction);
    object.setRestitution(surface.bounciness);
    if (!tag) return;
    tag->friction = surface.dynamicFriction;
    tag->bounciness = surface.bounciness;
    tag->frictionCombine = surface.frictionCombine;
    tag->bounceCombine = surface.bounceCombine;
}

// Reads the transform as it is now, not as of the last step. Scale is left out because shape and
// offset already contain it.
btTransform WorldCore::ColliderWorldTransform(const ColliderState& state) const
{
    const Transform& transform = state.owner->transform();
    return ToBt(transform.position(), transform.rotation()) * state.shape.offset;
}

}   // namespace physics_detail

// ---- components ----

Collider::~Collider()
{
    // Covers a collider destroyed while still registered; the core's state refers back to its
    // owner, which is about to go.
    if (state && world) world->core().Unregister(*this);
}

void Collider::OnEnable()
{
    // Looked up at each enable. Without a physics world the pointer is null, and the other members
    // then fall back to plain answers or do nothing.
    world = PhysicsWorld::Of(engine());
    if (!world) return;
    if (isWheelCollider()) {
        world->core().Register(static_cast<WheelCollider&>(*this));
    } else {
        world->core().Register(*this);
    }
}

void Collider::OnDisable()
{
    // The world pointer is kept, so changes made while disabled still reach the core through
    // ShapeChanged.
    if (!world) return;
    if (isWheelCollider()) {
        world->core().Unregister(static_cast<WheelCollider&>(*this));
    } else {
        world->core().Unregister(*this);
    }
}

// Marks the shape and leaves the building for later, so several changes in a row need not build
// several times. Queries that need the current shape call EnsureStructure first.
void Collider::ShapeChanged()
{
    if (world) world->core().MarkShapeDirty(*this);
}

void Collider::SetIsTrigger(bool value)
{
    if (trigger == value) return;
    trigger = value;
    ShapeChanged();
}

// A surface change needs no new shape, so it goes straight to the core. A null material makes
// ApplySurface use a default PhysicMaterial.
void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> value)
{
    material = std::move(value);
    if (state && world) world->core().SurfaceChanged(*state);
}

Rigidbody* Collider::attachedRigidbody() const
{
    return state && state->body ? state->body->owner : nullptr;
}

namespace {
// The shape's world pose and the Bullet object it sits in (the body for solids of a body).
const btCollisionObject* SimulatedObject(const ColliderState& state)
{
    // A collider with an object of its own is found there; otherwise it is part of its body's
    // object.
    if (state.object) return state.object.get();
    return state.body ? state.body->body.get() : nullptr;
}
// The nearest hit on one collider's shape of the ray from `from` to `to`: how far along it, and the normal.
bool RayOnShape(const ColliderState& state, const btCollisionObject& object, const btTransform& pose,
                const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal)
{
    const btCollisionShape& shape = *state.shape.shape;
    if (physics_detail::AnalyticShape(shape)) return physics_detail::RayShape(shape, pose, from, to, fraction, normal);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    // Triangles seen from behind are skipped, so a ray starting inside a mesh doesn't hit its
    // walls from within.
    result.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    // The collider's own pose is passed in, since the object may be a whole body whose transform
    // is not that of this one shape.
    btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&object),
                                    const_cast<btCollisionShape*>(&shape), pose, result);
    if (!result.hasHit()) return false;
    fraction = result.m_closestHitFraction;
    normal = result.m_hitNormalWorld;
    return true;
}
}   // namespace

Bounds Collider::bounds() const
{
    Bounds result(transform().position(), Vector3::zero());
    // Has to come before the state is read, because pending changes may still have to build the
    // shape. Without a shape the result is an empty box at the object's position.
    if (world) world->core().EnsureStructure();
    if (!state || !state->shape.shape || !world) return result;
    btVector3 low, high;
    state->shape.shape->getAabb(world->core().ColliderWorldTransform(*state), low, high);
    result.SetMinMax(FromBt(low), FromBt(high));
    return result;
}

// Works in the shape's own space, where the geometry is centred and already scaled, and turns the
// result back at the end. Points inside a box, sphere, capsule or convex mesh come back as they
// are; a non-convex mesh gives its nearest surface point. An unregistered collider returns the
// input.
Vector3 Collider::ClosestPoint(const Vector3& position) const
{
    if (!state || !world) return position;
    world->core().EnsureStructure();
    const btTransform pose = world->core().ColliderWorldTransform(*state);
    const Vector3 local = FromBt(pose.invXform(ToBt(position)));
    const Vector3 half = state->shape.halfExtents;
    Vector3 nearest = local;
    if (dynamic_cast<const BoxCollider*>(this)) {
        nearest = Vector3::Max(-half, Vector3::Min(half, local));
    } else if (dynamic_cast<const SphereCollider*>(this)) {
        const float radius = half.x;
        if (local.magnitude() > radius) nearest = local.normalized() * radius;
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(this)) {
        const int axis = static_cast<int>(capsule->direction());
        // Any axis other than the capsule's own holds the radius. For half extents (0.5, 1, 0.5)
        // along y the spine runs from -0.5 to 0.5, so (0, 3, 0) is measured from (0, 0.5, 0) and
        // ends at the top, (0, 1, 0).
        const float radius = half[(axis + 1) % 3];
        Vector3 spine;
        spine[axis] = Mathf::Clamp(local[axis], -(half[axis] - radius), half[axis] - radius);
        const Vector3 offset = local - spine;
        if (offset.magnitude() > radius) nearest = spine + offset.normalized() * radius;
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(this); mesh && mesh->sharedMesh()) {
        nearest = physics_detail::ClosestPointOnMesh(*mesh->sharedMesh(), transform().lossyScale(), local, mesh->convex());
    }
    return FromBt(pose(ToBt(nearest)));
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const
{
    if (!state || !world || isWheelCollider()) return false;
    world->core().EnsureStructure();
    // Checked again, as the structure update may have changed the state. From here on, a miss
    // leaves hit untouched.
    if (!state || !state->shape.shape) return false;
    const btCollisionObject* object = SimulatedObject(*state);
    if (!object) return false;
    const float length = std::min(maxDistance, physics_detail::kMaxQueryDistance);
    // Written as a negation so that a NaN distance is refused together with zero and negative
    // ones. An infinite distance has already been capped.
    if (!(length > 0.0f)) return false;
    const btVector3 from = ToBt(ray.origin);
    const btVector3 to = ToBt(ray.origin + ray.direction * length);
    btScalar fraction = 0;
    btVector3 normal;
    const btTransform pose = world->core().ColliderWorldTransform(*state);
    if (!RayOnShape(*state, *object, pose, from, to, fraction, normal)) return false;
    hit.point = FromBt(from.lerp(to, fraction));
    hit.normal = FromBt(normal).normalized();
    // The fraction runs along the capped length, so 0.25 of 20 gives 5. This is a distance in
    // world units as long as the ray's direction has length 1.
    hit.distance = fraction * length;
    hit.collider = const_cast<Collider*>(this);
    hit.triangleIndex = -1;
    return true;
}

void BoxCollider::SetCenter(const Vector3& value)
{
    // An unchanged value returns early and spares the box an update; the sphere, capsule and mesh
    // setters mark the shape on every call.
    if (value.Equals(boxCenter)) return;
    boxCenter = value;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& value)
{
    if (value.Equals(boxSize)) return;
    boxSize = value;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& value)
{
    sphereCenter = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value)
{
    // Negative values become 0, which BuildShape raises to its small minimum radius.
    sphereRadius = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetCenter(const Vector3& value)
{
    capsuleCenter = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value)
{
    capsuleRadius = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value)
{
    // Not compared with the radius here. BuildShape raises a height that is too small, so radius
    // and height can be set in either order.
    capsuleHeight = std::max(0.0f, value);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction value)
{
    axis = value;
    ShapeChanged();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const CollisionMesh> value)
{
    // A null mesh is allowed and gives the collider an empty shape.
    mesh = std::move(value);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool value)
{
    isConvex = value;
    ShapeChanged();
}

Rigidbody* RaycastHit::rigidbody() const
{
    return collider ? collider->attachedRigidbody() : nullptr;
}

// Prefers the body's transform: a hit on a child collider reports the object that carries the
// rigid body, while hit.collider still names the child.
Transform* RaycastHit::transform() const
{
    if (!collider) return nullptr;
    if (Rigidbody* body = collider->attachedRigidbody()) return &body->transform();
    return &collider->transform();
}
