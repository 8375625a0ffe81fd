// platform/physics_types.h: the plain values of the physics kind: modes and flags, physic materials, collision
// meshes, and the records casts and contacts hand to game code (hits, contact points, collisions).
//
// Pointers to colliders and rigid bodies inside these records are valid for the call that produced them (the
// cast, or the contact hook); keep a Ref<Collider> to hold on to one longer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// UseGlobal follows PhysicsWorld::queriesHitTriggers (true unless changed).
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };

// Discrete moves bodies by whole steps. The continuous modes sweep fast bodies against the world, so a car at
// 150 km/h (0.83 m per 0.02 s step) cannot pass through a wall thinner than that.
enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b)
{
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag)
{
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

enum class PhysicMaterialCombine { Average, Minimum, Multiply, Maximum };

// A surface asset. Identity is the object itself: the game keys tables by it, and a freshly made material is
// a sentinel equal to no other. Colliders share it through std::shared_ptr; edits reach the solver at the next
// physics step. Two touching colliders combine their values by the more specific mode of the two
// (Maximum > Multiply > Minimum > Average).
class PhysicMaterial {
public:
    explicit PhysicMaterial(std::string materialName = {}) : name(std::move(materialName)) {}

    std::string name;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;
};

// Triangle soup for mesh colliders, in the collider's local space; three indices per triangle, wound clockwise
// seen from the front (the side casts hit).
struct CollisionMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
};

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
    int triangleIndex = -1;   // for mesh colliders; -1 otherwise

    Rigidbody* rigidbody() const;   // the collider's attached body, or null
    Transform* transform() const;   // the body's transform when attached, else the collider's
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;   // points from the other collider towards this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;   // negative while penetrating
};

// What a collision hook receives: the other side of the pair as seen from the receiving object.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    Rigidbody* rigidbody = nullptr;   // its attached body, or null
    GameObject* gameObject = nullptr; // the body's object when attached, else the collider's
    Transform* transform = nullptr;
    std::span<const ContactPoint> contacts;   // empty in exit hooks
    // Velocity of the other side minus this side at the contact, measured before the step's solve (so an
    // impact shows its closing speed). A car landing on the ground sees a positive y.
    Vector3 relativeVelocity;
    Vector3 impulse;   // total impulse of the step on this side, N·s

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts[static_cast<std::size_t>(index)]; }
};
