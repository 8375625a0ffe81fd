#include "content/sectors/SectorDressing.h"

#include <memory>
#include <string>

#include "content/cars/ShadowLooks.h"
#include "platform/engine.h"
#include "platform/light.h"
#include "platform/mesh_builder.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "vehicle/visuals/LightController.h"
#include "vehicle/visuals/TrafficBlobShadow.h"
#include "vehicle/visuals/ZAV_CarShadowLight.h"
#include "world/props/ZAV_CrashableObject.h"

namespace {

std::shared_ptr<Material> Lit(const Color& color, float glossiness = 0.1f)
{
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    material->SetColor(color);
    material->SetFloat("_Glossiness", glossiness);
    return material;
}

GameObject& Block(Engine& engine, const std::string& name, Transform* parent, const Vector3& centre,
                  const Vector3& size, const std::shared_ptr<Material>& material)
{
    MeshBuilder shape;
    shape.AddBeveledBox(Vector3::zero(), size, std::min(0.05f, size.y * 0.25f));
    GameObject& object = parent ? engine.CreateGameObject(name, *parent) : engine.CreateGameObject(name);
    object.transform().SetLocalPosition(centre);
    object.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(name));
    object.AddComponent<MeshRenderer>().SetSharedMaterial(material);
    return object;
}

// Posts on the avenue's south pavement, each with a lamp head over the road; the controller lights the heads
// in running bursts.
void BuildLampRow(Engine& engine)
{
    GameObject& row = engine.CreateGameObject("LampRow");
    const auto post = Lit(Color(0.25f, 0.27f, 0.3f, 1.0f), 0.4f);
    auto glow = std::make_shared<Material>(ShaderLibrary().Find("Unlit/Color"));
    glow->SetColor(Color(1.0f, 0.85f, 0.55f, 1.0f));
    LightController& controller = row.AddComponent<LightController>();
    controller.mode = LightController::Behabiour::Burst;
    controller.burstSize = 3;
    controller.invertBurst = true;
    controller.timeInterval = 0.25f;
    controller.timeBetweenBursts = 1.0f;
    for (int i = 0; i < SectorDressing::kLampCount; ++i) {
        const float x = SectorDressing::kLampRowStartX + SectorDressing::kLampSpacing * static_cast<float>(i);
        const float foot = SectorDressing::kPavementTop;
        const std::string number = std::to_string(i);
        Block(engine, "LampPost " + number, &row.transform(), {x, foot + 2.5f, SectorDressing::kLampSide}, {0.15f, 5.0f, 0.15f},
              post);
        GameObject& head = Block(engine, "Lamp " + number, &row.transform(), {x, foot + 5.0f, SectorDressing::kLampSide + 0.6f},
                                 {0.35f, 0.15f, 0.9f}, glow);
        Light& light = head.AddComponent<Light>();
        light.SetColor(Color(1.0f, 0.85f, 0.55f, 1.0f));
        light.SetRange(12.0f);
        head.AddComponent<LensFlare>().SetBrightness(1.5f);
        controller.lights.emplace_back(head);
    }
}

// A roof on pillars over the avenue: it stands between the car and the high sun, so the car darkens below it.
void BuildRoofedStretch(Engine& engine)
{
    GameObject& shelter = engine.CreateGameObject("RoofedStretch");
    shelter.SetLayer(SectorDressing::kShadowCasterLayer);
    const auto concrete = Lit(Color(0.62f, 0.6f, 0.57f, 1.0f));
    const float width = 2.0f * CitySector::kRoadHalfWidth + 10.0f;
    const float middleX = SectorDressing::kRoofStartX + SectorDressing::kRoofLength * 0.5f;
    const float avenue = WorldLayout::kMainAvenueZ;
    GameObject& roof = Block(engine, "Roof", &shelter.transform(), {middleX, SectorDressing::kRoofHeight, avenue},
                             {SectorDressing::kRoofLength, 0.4f, width}, concrete);
    roof.SetLayer(SectorDressing::kShadowCasterLayer);
    roof.AddComponent<BoxCollider>().SetSize({SectorDressing::kRoofLength, 0.4f, width});
    for (const float side : {-1.0f, 1.0f}) {
        for (const float dx : {2.0f, SectorDressing::kRoofLength - 2.0f}) {
            const Vector3 at{SectorDressing::kRoofStartX + dx, SectorDressing::kRoofHeight * 0.5f,
                             avenue + side * (CitySector::kRoadHalfWidth + 3.0f)};
            GameObject& pillar = Block(engine, "Pillar", &shelter.transform(), at, {0.6f, SectorDressing::kRoofHeight, 0.6f},
                                       concrete);
            pillar.SetLayer(SectorDressing::kShadowCasterLayer);
            pillar.AddComponent<BoxCollider>().SetSize({0.6f, SectorDressing::kRoofHeight, 0.6f});
        }
    }
}

// A trigger across the avenue under the lamps' light: the car counts as lit while inside it at night.
void BuildLightZone(Engine& engine)
{
    GameObject& zone = engine.CreateGameObject("CarShadowLightZone");
    zone.transform().SetPosition({SectorDressing::kLightZoneX, 2.0f, WorldLayout::kMainAvenueZ});
    BoxCollider& box = zone.AddComponent<BoxCollider>();
    box.SetSize({30.0f, 4.0f, 2.0f * CitySector::kRoadHalfWidth});
    box.SetIsTrigger(true);
    zone.AddComponent<ZAV_CarShadowLight>();
}

// A parked car body on the pavement beside the avenue, on its own pad; its blob shadow settles on the pad (the only layer the
// shadow looks for), and it stands still until something knocks it over.
void BuildParkedCar(Engine& engine)
{
    const Vector3 at = SectorDressing::kParkedCarPosition;
    GameObject& pad = Block(engine, "ParkingPad", nullptr, {at.x, at.y + 0.02f, at.z}, {6.0f, 0.04f, 3.0f},
                            Lit(Color(0.3f, 0.3f, 0.32f, 1.0f)));
    pad.SetLayer(SectorDressing::kBlobGroundLayer);
    pad.AddComponent<BoxCollider>().SetSize({6.0f, 0.04f, 3.0f});

    GameObject& car = engine.CreateGameObject("ParkedCar");
    car.SetLayer(SectorDressing::kBlobGroundLayer + 1);
    car.transform().SetPositionAndRotation(at, Quaternion::Euler(0.0f, 90.0f, 0.0f));   // parked along the avenue
    const auto paint = Lit(Color(0.15f, 0.35f, 0.7f, 1.0f), 0.7f);
    Block(engine, "Body", &car.transform(), {0.0f, 0.6f, 0.0f}, {1.7f, 0.7f, 4.1f}, paint);
    Block(engine, "Cabin", &car.transform(), {0.0f, 1.2f, -0.2f}, {1.5f, 0.5f, 2.0f}, Lit(Color(0.1f, 0.12f, 0.15f, 1.0f), 0.9f));
    BoxCollider& shape = car.AddComponent<BoxCollider>();
    shape.SetCenter({0.0f, 0.75f, 0.0f});
    shape.SetSize({1.7f, 1.0f, 4.1f});
    Rigidbody& body = car.AddComponent<Rigidbody>();
    body.SetMass(1100.0f);
    body.SetIsKinematic(true);
    car.AddComponent<ZAV_CrashableObject>();

    GameObject& blob = engine.CreateGameObject("BlobShadow", car.transform());
    // The shadow looks down into the ground with the car's forward as its up: the quad lies across its own z.
    blob.AddComponent<MeshFilter>().SetSharedMesh(
        ShadowLooks::ShadowQuad("BlobShadow", 1.1f, 2.4f, Vector3::right(), Vector3::up(), Vector3::back()));
    blob.AddComponent<MeshRenderer>().SetSharedMaterial(ShadowLooks::BlobShadowMaterial());
    blob.AddComponent<TrafficBlobShadow>();
}

}  // namespace

void SectorDressing::Build(Engine& engine)
{
    BuildLampRow(engine);
    BuildRoofedStretch(engine);
    BuildLightZone(engine);
    BuildParkedCar(engine);
}
