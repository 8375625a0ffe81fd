// platform/physics.h: 3D physics as game code sees it. Rigid bodies, colliders and wheel colliders are
// components (physics_rigidbody.h, physics_collider.h, wheel_collider.h); the world they live in is an engine
// system made once by the app (AddPhysics) and stepped by the engine's fixed step:
//
//   frame start: bodies that show an interpolated pose get their simulated pose back
//   each physics step: physics-step hooks (forces) → OnPhysicsSimulate: transforms moved by the game go into
//     the simulation, wheels, integration, contacts, poses back to transforms → OnPhysicsDeliver: trigger and
//     collision enter/stay/exit, once per collider pair, to the components of both objects (and of an attached
//     body's object), also to disabled components of active objects; enters and stays first, then exits, each
//     in the order the pairs' colliders first took part (never by address), the earlier collider's side first
//   before the frame's updates: interpolated or extrapolated poses for bodies that ask for them
//
// Layers: 32, with a symmetric collision matrix (all pairs collide until told otherwise); it filters contacts,
// triggers and wheel probes, and stays as set until changed. A contact or trigger pair needs a rigid body on
// at least one side (kinematic counts). Solid colliders of one body collide as that body's layer.
//
// Casts take a layer mask (collider layers), a maximum distance (capped at 100 km) and the trigger mode; they
// see the world as of the last step or structural change, never disabled colliders or inactive objects, and
// sweeps ignore colliders that already overlap the shape at the start. Bullet stays inside platform/physics/.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/layers.h"
#include "platform/physics_collider.h"
#include "platform/physics_hinge_joint.h"
#include "platform/physics_joint.h"
#include "platform/physics_rigidbody.h"
#include "platform/physics_types.h"
#include "platform/wheel_collider.h"

namespace physics_detail {
class WorldCore;
}

class PhysicsWorld final : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The engine's world, or null when the app made none.
    static PhysicsWorld* Of(const Engine& engine) { return engine.GetSystem<PhysicsWorld>(); }

    Vector3 gravity() const;
    void SetGravity(const Vector3& value);   // default (0, -9.81, 0)
    bool queriesHitTriggers() const { return hitTriggers; }
    void SetQueriesHitTriggers(bool value) { hitTriggers = value; }

    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // The layers layer collides with.
    std::uint32_t GetLayerCollisionMask(int layer) const;
    // Between two colliders that take part now; forgotten when either is disabled or deactivated.
    void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

    // One material per name for the life of the world: the same name always gives the same material.
    std::shared_ptr<PhysicMaterial> SharedMaterial(std::string_view name);

    // Nearest hit.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = Mathf::Infinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                 std::uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal)
    {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                 std::uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal)
    {
        RaycastHit ignored;
        return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
    }
    bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                  std::uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool Linecast(const Vector3& start, const Vector3& end, std::uint32_t layerMask = kDefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal)
    {
        RaycastHit ignored;
        return Linecast(start, end, ignored, layerMask, triggers);
    }
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = Mathf::Infinity, std::uint32_t layerMask = kDefaultRaycastLayers,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction, RaycastHit& hit,
                 const Quaternion& orientation = Quaternion::identity(), float maxDistance = Mathf::Infinity,
                 std::uint32_t layerMask = kDefaultRaycastLayers,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
                     RaycastHit& hit, float maxDistance = Mathf::Infinity,
                     std::uint32_t layerMask = kDefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Every hit, nearest first (one per collider and, for meshes, per triangle crossed).
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = Mathf::Infinity,
                                       std::uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                          float maxDistance = Mathf::Infinity,
                                          std::uint32_t layerMask = kDefaultRaycastLayers,
                                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                                       const Quaternion& orientation = Quaternion::identity(),
                                       float maxDistance = Mathf::Infinity,
                                       std::uint32_t layerMask = kDefaultRaycastLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Work counters since the world was made: collider shapes built, bodies whose compound of solids was put
    // together again, colliders whose body and shape structure updates looked at, and static colliders whose
    // pose a step compared with their transform. Structure changes and steps cost only what changed; these show it.
    std::uint64_t shapeBuilds() const;
    std::uint64_t bodyRebuilds() const;
    std::uint64_t attachmentChecks() const;
    std::uint64_t staticSyncs() const;
    // A check of the trigger tests' shortcuts, for tests (it holds for every world while on): a result kept while
    // both sides seem unchanged is checked against the sides bit for bit, and a point written straight into its
    // manifold against the one Bullet's manifold result would add. triggerTestMismatches counts the differences;
    // turning the check on or off starts the count at 0.
    void SetTriggerTestAudit(bool on);
    std::uint64_t triggerTestMismatches() const;

    // Engine side.
    void OnInputUpdate() override;
    void OnPhysicsSimulate(float step) override;
    void OnPhysicsDeliver() override;
    void OnBeforeUpdate() override;
    physics_detail::WorldCore& core() { return *impl; }

private:
    std::unique_ptr<physics_detail::WorldCore> impl;
    bool hitTriggers = true;
};

// Adds the physics world to the engine (once; a second call returns the first world).
PhysicsWorld& AddPhysics(Engine& engine);

// The casts of the engine's world; all of them report no hit when the app made no world.
namespace Physics {
template <class... Args>
bool Raycast(Engine& engine, Args&&... args)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    return world && world->Raycast(std::forward<Args>(args)...);
}
template <class... Args>
bool Linecast(Engine& engine, Args&&... args)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    return world && world->Linecast(std::forward<Args>(args)...);
}
template <class... Args>
bool SphereCast(Engine& engine, Args&&... args)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    return world && world->SphereCast(std::forward<Args>(args)...);
}
template <class... Args>
bool BoxCast(Engine& engine, Args&&... args)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    return world && world->BoxCast(std::forward<Args>(args)...);
}
template <class... Args>
bool CapsuleCast(Engine& engine, Args&&... args)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    return world && world->CapsuleCast(std::forward<Args>(args)...);
}
template <class... Args>
std::vector<RaycastHit> RaycastAll(Engine& engine, Args&&... args)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    return world ? world->RaycastAll(std::forward<Args>(args)...) : std::vector<RaycastHit>{};
}
template <class... Args>
std::vector<RaycastHit> SphereCastAll(Engine& engine, Args&&... args)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    return world ? world->SphereCastAll(std::forward<Args>(args)...) : std::vector<RaycastHit>{};
}
template <class... Args>
std::vector<RaycastHit> BoxCastAll(Engine& engine, Args&&... args)
{
    PhysicsWorld* world = PhysicsWorld::Of(engine);
    return world ? world->BoxCastAll(std::forward<Args>(args)...) : std::vector<RaycastHit>{};
}
}   // namespace Physics
