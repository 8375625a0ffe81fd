#include "content/DisplayCarParts.h"

#include "content/ShadowLooks.h"
#include "frontend/garagescene/CarDummyPhysics.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "vehicle/visuals/ForceShadowPos.h"

namespace {
constexpr float kPlaneMargin = 0.6f;    // the shadow reaches this far past the body all round

// A flat quad facing up, a little larger than the car, as a child of the car at ground height.
ForceShadowPos& AddShadowPlane(GameObject& root, const CarTemplateData& car)
{
    GameObject& plane = root.engine().CreateGameObject("ShadowPlane", root.transform());
    plane.transform().SetLocalPosition({0.0f, 0.01f, 0.0f});
    plane.SetLayer(root.layer());
    plane.AddComponent<MeshFilter>().SetSharedMesh(
        ShadowLooks::ShadowQuad(car.templateName + " ShadowPlane", car.width * 0.5f + kPlaneMargin,
                                car.length * 0.5f + kPlaneMargin, Vector3::right(), Vector3::forward(), Vector3::up()));
    MeshRenderer& renderer = plane.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(ShadowLooks::BlobShadowMaterial());
    renderer.SetShadowCastingMode(ShadowCastingMode::Off);
    return plane.AddComponent<ForceShadowPos>();
}
}  // namespace

// The body rests (kinematic) until the garage shows the car and releases it: made at the origin, over the
// garage floor, a free body would settle its plane there at once, turned the template's way, before the car
// ever stands on its spot.
void DisplayCarParts::Add(GameObject& root, const CarTemplateData& car)
{
    if (Rigidbody* body = root.GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    CarDummyPhysics& physics = root.AddComponent<CarDummyPhysics>();
    for (WheelCollider* collider : root.GetComponentsInChildren<WheelCollider>(true)) {
        DummyWheel wheel;
        wheel.wheelCollider = collider;
        physics.wheels.push_back(wheel);
    }
    physics.shadow = AddShadowPlane(root, car);
}
