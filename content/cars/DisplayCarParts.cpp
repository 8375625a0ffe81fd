#include "content/cars/DisplayCarParts.h"

#include "content/cars/ShadowLooks.h"
#include "frontend/garagescene/CarDummyLights.h"
#include "frontend/garagescene/CarDummyPhysics.h"
#include "platform/light.h"
#include "vehicle/car/CarStatus.h"
#include "platform/engine.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "vehicle/visuals/ForceShadowPos.h"

namespace {
const std::string kWheelPrefix = "Wheel ";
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
GameObject& AddMarker(GameObject& parent, const char* name, const Vector3& localPosition)
{
    GameObject& marker = parent.engine().CreateGameObject(name, parent.transform());
    marker.transform().SetLocalPosition(localPosition);
    return marker;
}

// Each "Wheel XX" collider drives the "Visual XX" wheel mesh and the "Caliper XX" caliper of the same corner.
void AddDummyWheels(GameObject& root, CarDummyPhysics& physics)
{
    for (WheelCollider* collider : root.GetComponentsInChildren<WheelCollider>(true)) {
        DummyWheel wheel;
        wheel.wheelCollider = collider;
        const std::string& name = collider->gameObject().name();
        const std::string corner = name.size() > kWheelPrefix.size() ? name.substr(kWheelPrefix.size()) : name;
        if (Transform* visual = root.transform().Find("Visual " + corner)) wheel.wheelVisuals = visual->gameObject();
        if (Transform* caliper = root.transform().Find("Caliper " + corner)) wheel.wheelCalliperVisuals = caliper->gameObject();
        physics.wheels.push_back(wheel);
    }
}

// Camera poses of the miniatures, relative to the car: a three-quarter front view for the garage list, a wider
// side view for skins and a front view for the car in its own paint.
void AddMiniaturePoses(GameObject& root, CarStatus& status, const CarTemplateData& car)
{
    const auto pose = [&](const char* name, Vector3 at, Vector3 lookAt) {
        GameObject& marker = AddMarker(root, name, at);
        marker.transform().SetRotation(Quaternion::LookRotation(lookAt - at));
        return Ref<GameObject>(marker);
    };
    const float reach = car.length * 1.25f;
    const Vector3 centre(0.0f, car.height * 0.8f, 0.0f);
    status.minatureCameraPosition = pose("MiniatureCameraPos", {reach * 0.8f, 1.4f, reach * 0.9f}, centre);
    status.skinThumbnailCameraPos = pose("SkinThumbCameraPos", {reach * 1.2f, 1.2f, reach * 0.2f}, centre);
    status.customSkinThumbCamPos = pose("CustomSkinThumbCameraPos", {reach * 0.6f, 1.3f, reach * 1.1f}, centre);
}

// Two head-lamp spots at the nose, off by day.
void AddFrontLights(GameObject& root, const CarTemplateData& car)
{
    GameObject& lights = AddMarker(root, "FrontLights", {0.0f, car.height * 0.7f, car.length * 0.5f});
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& lamp = AddMarker(lights, side < 0.0f ? "HeadLight L" : "HeadLight R", {side * car.width * 0.35f, 0.0f, 0.0f});
        Light& light = lamp.AddComponent<Light>();
        light.SetType(LightType::Spot);
        light.SetRange(12.0f);
        light.SetSpotAngle(50.0f);
        light.SetIntensity(1.2f);
        light.SetColor(Color(1.0f, 0.96f, 0.86f, 1.0f));
    }
    lights.SetActive(false);
    root.AddComponent<CarDummyLights>().lightsObject = lights;
}

// The car's visible parts sit on the display-car layer; its colliders keep the template's layer.
void MoveRenderersToDisplayLayer(GameObject& root)
{
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true)) {
        GameObject& object = renderer->gameObject();
        if (!object.GetComponent<Collider>()) object.SetLayer(DisplayCarParts::kDisplayLayer);
    }
}
}  // namespace

// The body rests (kinematic) until the garage shows the car and releases it: made at the origin, over the
// garage floor, a free body would settle its plane there at once, turned the template's way, before the car
// ever stands on its spot.
void DisplayCarParts::Add(GameObject& root, const CarTemplateData& car)
{
    root.SetName(std::string(kNamePrefix) + car.templateName + kNameSuffix);
    if (Rigidbody* body = root.GetComponent<Rigidbody>()) body->SetIsKinematic(true);
    CarDummyPhysics& physics = root.AddComponent<CarDummyPhysics>();
    AddDummyWheels(root, physics);
    physics.shadow = AddShadowPlane(root, car);
    if (CarStatus* status = root.GetComponent<CarStatus>()) {
        physics.carStatus = status;
        AddMiniaturePoses(root, *status, car);
    }
    AddFrontLights(root, car);
    MoveRenderersToDisplayLayer(root);
}
