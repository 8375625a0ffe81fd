/*
 * Places a shadow plane beneath a car by raycasting for the floor, or by measuring the wheels.
 * LateUpdate retries each frame while the plane has a parent; the first floor hit there detaches
 * it, and from then on the HasParent check makes the placement methods return at once. In the two
 * raycast paths a kinematic body gets the saved local pose back instead. Awake must save that pose
 * before its first placement, which already moves the plane.
 */
#include "vehicle/visuals/ForceShadowPos.h"

#include <limits>
#include <string>

#include "frame/ManagerErrors.h"
#include "frontend/garagescene/CarDummyPhysics.h"
#include "platform/enum_names.h"
#include "platform/game_object.h"
#include "platform/physics.h"
#include "vehicle/car/CarStatus.h"

namespace {

constexpr float kMaxPlausibleHeight = 500.0f;   // m; wheel bounds beyond it are not a real floor

std::string CarName(const CarStatus& car)
{
    return std::string(EnumName(car.carID).value_or(std::to_string(static_cast<int>(car.carID))));
}

}   // namespace

void ForceShadowPos::Awake()
{
    _rigidbody = GetComponentInParent<Rigidbody>();
    localPos = transform().localPosition();
    localrot = transform().localRotation();
    ApplyShadowPlanePosition();
    worldOriginPos = transform().position();
}

void ForceShadowPos::LateUpdate()
{
    ApplyShadowPlanePosition();
}

bool ForceShadowPos::HasParent() const
{
    return transform().parent() != nullptr;
}

void ForceShadowPos::CarStatusOnEnable()
{
    gameObject().SetActive(true);
}

void ForceShadowPos::CarStatusOnDisable()
{
    gameObject().SetActive(false);
}

float ForceShadowPos::FloorHeight(const Rigidbody& body, bool& hit) const
{
    RaycastHit floor;
    hit = Physics::Raycast(engine(), body.transform().position() + Vector3::up() * kRayLift, Vector3::down(), floor,
                           kRayLength, kFloorLayerMask);
    // With the floor at 0 and the body at 0.5 the ray starts at 1.5 and the result is 0.001; a
    // floor more than 9 m below the body's origin is out of reach.
    return hit ? floor.point.y + kOverFloor : y;
}

void ForceShadowPos::PlaceUnder(const Rigidbody& body, float height)
{
    const Transform& car = body.transform();
    // The forward vector is flattened first, so a pitched or rolled car still gets a level plane.
    const Vector3 heading = Vector3::ProjectOnPlane(car.forward(), Vector3::up());
    transform().SetRotation(Quaternion::LookRotation(heading, Vector3::up()));
    const Vector3 at = car.position();
    transform().SetPosition(Vector3(at.x, height, at.z));
    worldOriginPos = transform().position();
}

void ForceShadowPos::ApplyShadowPlanePosition()
{
    if (!HasParent()) return;
    const Rigidbody* body = _rigidbody.get();
    if (!body) return;
    if (body->isKinematic()) {
        transform().SetLocalPosition(localPos);
        transform().SetLocalRotation(localrot);
        return;
    }
    bool hit = false;
    const float height = FloorHeight(*body, hit);
    // On a miss the plane stays a child at height y, so the next LateUpdate casts again.
    if (hit) SettleOnFloor();
    PlaceUnder(*body, height);
}

void ForceShadowPos::SettleOnFloor()
{
    // Both this lookup and the local position need the parent, so they come before SetParent
    // clears it.
    if (CarDummyPhysics* dummy = GetComponentInParent<CarDummyPhysics>()) dummy->SetCarShadow(this);
    relativeDummyPos = transform().localPosition();
    transform().SetParent(nullptr, true);
}

void ForceShadowPos::ForceShadowPlanePosition()
{
    if (!HasParent()) return;
    if (!_rigidbody) _rigidbody = GetComponentInParent<Rigidbody>();
    const Rigidbody* body = _rigidbody.get();
    if (!body) return;
    if (body->isKinematic()) {
        transform().SetLocalPosition(localPos);
        transform().SetLocalRotation(localrot);
        return;
    }
    bool hit = false;
    // The value of hit is ignored here, so a found floor does not detach the plane and LateUpdate
    // keeps control of it.
    PlaceUnder(*body, FloorHeight(*body, hit));
}

void ForceShadowPos::ForceBottomPosition()
{
    if (!HasParent()) return;
    const CarStatus* car = GetComponentInParent<CarStatus>();
    if (!car) {
        ManagerErrors::BreadcrumbMessage("Error - ForceBottomPosition - \"carStatus\" is null");
        return;
    }
    const std::vector<Ref<GameObject>>& wheels = car->references.wheels;
    if (wheels.empty()) {
        ManagerErrors::BreadcrumbMessage("Error - ForceBottomPosition - \"goWheels\" is null");
        return;
    }
    // Each wheel must exist and have a renderer, or the method returns with the plane unmoved;
    // past the loop lowest therefore comes from the renderers' bounds.
    float lowest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        const GameObject* wheel = wheels[i].get();
        if (!wheel) {
            ManagerErrors::BreadcrumbMessage("Error - ForceBottomPosition - \"indexedWheel\" is null at index -> " +
                                             std::to_string(i) + ". OPT Info: CatStatus - " + CarName(*car));
            return;
        }
        const std::vector<Renderer*> renderers = wheel->GetComponentsInChildren<Renderer>(true);
        if (renderers.empty()) {
            ManagerErrors::BreadcrumbMessage("Error - ForceBottomPosition - \"wheelRenderers\" are null. OPT Info: CatStatus - " +
                                             CarName(*car));
            return;
        }
        for (const Renderer* renderer : renderers) lowest = Mathf::Min(lowest, renderer->bounds().min().y);
    }
    const Rigidbody* body = _rigidbody.get();
    // A bound of 600 or -600, for instance, is replaced by the body's height; without a body it is
    // used as it is.
    if ((lowest < -kMaxPlausibleHeight || lowest > kMaxPlausibleHeight) && body) lowest = body->transform().position().y;
    const Vector3 at = car->transform().position();
    transform().SetPosition(Vector3(at.x, lowest, at.z));
    worldOriginPos = transform().position();
}
