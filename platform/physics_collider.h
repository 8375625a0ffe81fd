// platform/physics_collider.h: the solid and trigger shapes of the physics kind.
//
// A collider takes part while it is enabled and its object is active. It belongs to the nearest enabled
// Rigidbody on its own object or a parent (attachedRigidbody) and moves with it; without one it is static and
// follows its transform. Shapes are scaled by the transform's lossy scale. Disabling a collider or
// deactivating its object ends its overlaps and contacts without exit hooks; enabling it again reports enter
// at the next step. Wheel colliders are colliders too (isWheelCollider), but they are never solid: they have
// no shape in the simulation and raise no contact or trigger hooks.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/physics_types.h"

class PhysicsWorld;
namespace physics_detail {
struct ColliderState;
class WorldCore;
}

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return trigger; }
    void SetIsTrigger(bool value);
    // Null means the world's default surface (friction 0.6, no bounce).
    const std::shared_ptr<PhysicMaterial>& sharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> value);

    // The body this collider moves with, or null for a static collider (also while not simulated).
    Rigidbody* attachedRigidbody() const;
    // World-space box around the shape as the simulation holds it; an empty box at the transform when the
    // collider is not simulated.
    Bounds bounds() const;
    // The point of the shape nearest to position; position itself when inside (or not simulated).
    Vector3 ClosestPoint(const Vector3& position) const;
    // A ray against this collider alone; triggers, masks and the rest of the world play no part.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    virtual bool isWheelCollider() const { return false; }

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Geometry setters of the kinds call this; the shape is rebuilt before the next step or query.
    void ShapeChanged();

private:
    friend class physics_detail::WorldCore;
    friend class PhysicsWorld;
    bool trigger = false;
    std::shared_ptr<PhysicMaterial> material;
    PhysicsWorld* world = nullptr;
    physics_detail::ColliderState* state = nullptr;
    // Given when the collider first takes part and kept for its life: contact and trigger pairs are ordered by
    // it, so their hooks come in the same order in every run of the same scene.
    std::uint64_t sequence = 0;
};

class BoxCollider final : public Collider {
public:
    Vector3 center() const { return boxCenter; }
    void SetCenter(const Vector3& value);
    Vector3 size() const { return boxSize; }
    void SetSize(const Vector3& value);

private:
    Vector3 boxCenter;
    Vector3 boxSize{1.0f, 1.0f, 1.0f};
};

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return sphereCenter; }
    void SetCenter(const Vector3& value);
    float radius() const { return sphereRadius; }
    void SetRadius(float value);

private:
    Vector3 sphereCenter;
    float sphereRadius = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    enum class Direction { X = 0, Y = 1, Z = 2 };

    Vector3 center() const { return capsuleCenter; }
    void SetCenter(const Vector3& value);
    float radius() const { return capsuleRadius; }
    void SetRadius(float value);
    // End to end, caps included; never less than the diameter.
    float height() const { return capsuleHeight; }
    void SetHeight(float value);
    Direction direction() const { return axis; }
    void SetDirection(Direction value);

private:
    Vector3 capsuleCenter;
    float capsuleRadius = 0.5f;
    float capsuleHeight = 2.0f;
    Direction axis = Direction::Y;
};

// A triangle mesh, or its convex hull when convex is set. On a non-kinematic body the hull is used either way:
// moving concave meshes are not simulated. A new mesh may be given at any time (damage deforms a car's body
// this way); the shape is rebuilt before the next step.
class MeshCollider final : public Collider {
public:
    const std::shared_ptr<const CollisionMesh>& sharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<const CollisionMesh> value);
    bool convex() const { return isConvex; }
    void SetConvex(bool value);

private:
    std::shared_ptr<const CollisionMesh> mesh;
    bool isConvex = false;
};
