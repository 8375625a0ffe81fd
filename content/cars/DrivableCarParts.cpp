#include "content/cars/DrivableCarParts.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/cars/CarAudio.h"
#include "content/cars/CarBodyBuilder.h"
#include "content/cars/ShadowLooks.h"
#include "content/cars/TireEffectLooks.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/mesh_builder.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "vehicle/car/CarStatus_ActionPhase.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/visuals/CarCollisionController.h"
#include "vehicle/visuals/Car_PropSphereDetection.h"
#include "vehicle/visuals/ShadowProjector.h"
#include "vehicle/visuals/ZAV_Projector.h"

namespace {
constexpr int kCollisionCells = 7;   // per side of the collision box: about five hundred vertices

// Vertex attributes of one mesh that a split interpolates.
struct Attributes {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;

    int Midpoint(int a, int b)
    {
        positions.push_back((positions[a] + positions[b]) * 0.5f);
        if (!normals.empty()) normals.push_back((normals[a] + normals[b]).normalized());
        if (!uvs.empty()) uvs.push_back((uvs[a] + uvs[b]) * 0.5f);
        return static_cast<int>(positions.size()) - 1;
    }
};

std::vector<int> SplitOnce(const std::vector<int>& triangles, Attributes& attributes,
                           std::map<std::pair<int, int>, int>& midpoints)
{
    const auto middle = [&](int a, int b) {
        const std::pair<int, int> edge = a < b ? std::make_pair(a, b) : std::make_pair(b, a);
        const auto found = midpoints.find(edge);
        if (found != midpoints.end()) return found->second;
        return midpoints[edge] = attributes.Midpoint(a, b);
    };
    std::vector<int> split;
    split.reserve(triangles.size() * 4);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        const int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        for (const int index : {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca}) split.push_back(index);
    }
    return split;
}

// A box of the given size, its faces divided into cells, as a collision mesh (convex: a part of the body).
std::shared_ptr<Mesh> CollisionBox(const std::string& name, const Vector3& size)
{
    MeshBuilder box;
    box.AddBeveledBox(Vector3::zero(), size, 0.0f);
    std::shared_ptr<Mesh> coarse = box.Build(name);
    return DrivableCarParts::Subdivided(*coarse, 6 * (kCollisionCells + 1) * (kCollisionCells + 1));
}

// The cabin collides through a mesh that dents, in place of its box. Dents of a collision mesh carry a random
// jitter; on the lower body they would soon reach the road, and a hull that scrapes the road dents further
// with every scrape until the car sticks. The cabin stands high enough for that never to happen.
Ref<MeshCollider> AddCollisionMesh(GameObject& root)
{
    Transform* cabin = root.transform().Find("Cabin");
    BoxCollider* box = cabin ? cabin->gameObject().GetComponent<BoxCollider>() : nullptr;
    if (!box) return nullptr;
    const Vector3 size = box->size();
    const std::shared_ptr<PhysicMaterial> friction = box->sharedMaterial();
    GameObject& shape = cabin->gameObject();
    root.engine().DestroyImmediate(*box);
    std::shared_ptr<Mesh> mesh = CollisionBox(root.name() + " CabinCollision", size);
    MeshCollider& collider = shape.AddComponent<MeshCollider>();
    collider.SetConvex(true);
    collider.SetSharedMesh(std::make_shared<CollisionMesh>(CollisionMesh{mesh->vertices(), mesh->triangles()}));
    if (friction) collider.SetSharedMaterial(friction);
    return collider;
}

std::shared_ptr<Material> GlassMaterial()
{
    auto glass = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    glass->SetName("Car Glass");
    glass->SetColor(Color(0.06f, 0.08f, 0.1f, 0.82f));
    glass->SetFloat("_Glossiness", 0.96f);
    glass->SetFloat("_GlassTransparency", 0.0f);
    glass->SetFloat("_ShatterOpacity", 0.0f);
    glass->SetRenderQueue(RenderQueue::Transparent);
    return glass;
}

// The windscreen as the driver sees it: a pane inside the cabin, shown with the interior view only.
Renderer& AddInteriorWindow(GameObject& interior, const CarTemplateData& car, const std::shared_ptr<Material>& glass)
{
    GameObject& pane = interior.engine().CreateGameObject("InteriorGlass", interior.transform());
    const float halfWidth = car.width * 0.42f;
    const float bottom = CarBodyBuilder::kGroundClearance + car.height + 0.05f, top = bottom + car.height * 0.7f;
    const float front = car.length * 0.2f;
    const Vector3 corners[] = {{-halfWidth, bottom, front}, {halfWidth, bottom, front},
                               {halfWidth, top, front - 0.35f}, {-halfWidth, top, front - 0.35f}};
    MeshBuilder shape;
    shape.AddPolygon(corners, Vector3(0.0f, 0.3f, -1.0f).normalized());
    pane.AddComponent<MeshFilter>().SetSharedMesh(shape.Build(car.templateName + " InteriorGlass"));
    MeshRenderer& renderer = pane.AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(glass);
    pane.SetActive(false);
    return renderer;
}

ParticleSystem& AddGlassFragments(GameObject& root, const CarTemplateData& car)
{
    ParticleSystem& fragments = TireEffectLooks::Debris(root.engine(), "GlassFragments", root.transform(),
                                                        Color(0.75f, 0.85f, 0.9f, 0.9f));
    fragments.transform().SetLocalPosition({0.0f, CarBodyBuilder::kGroundClearance + car.height + 0.3f, 0.0f});
    fragments.emission.rateOverTime = 0.0f;
    fragments.emission.bursts = {ParticleBurst{0.0f, 60}};
    fragments.main.loop = false;
    fragments.main.duration = 1.0f;
    fragments.main.startSpeed = MinMaxCurve(1.5f, 4.0f);
    fragments.shape.radius = car.width * 0.4f;
    return fragments;
}

void ConfigureDamage(GameObject& root, const CarTemplateData& car)
{
    auto& damage = *root.GetComponent<ZAVVP::ZAVVP_VehicleDamage>();
    GameObject* body = root.transform().Find("Body") ? &root.transform().Find("Body")->gameObject() : nullptr;
    if (body) {
        MeshFilter& filter = *body->GetComponent<MeshFilter>();
        filter.SetSharedMesh(DrivableCarParts::Subdivided(*filter.sharedMesh(), DrivableCarParts::kMinimumBodyVertices));
        damage.DeformMeshes.emplace_back(filter);
        root.GetComponent<CarStatus_ActionPhase>()->references.baseRendererContainer = *body;
    }
    if (Ref<MeshCollider> cabin = AddCollisionMesh(root)) damage.DeformColliders.push_back(cabin);
    const auto glass = GlassMaterial();
    if (Transform* windows = root.transform().Find("Glass")) {
        Renderer& renderer = *windows->gameObject().GetComponent<Renderer>();
        renderer.SetSharedMaterial(glass);
        damage.externalGlassRenderers.emplace_back(renderer);
    }
    GameObject& interior = root.engine().CreateGameObject("Interior", root.transform());
    damage.internalGlassRenderer = AddInteriorWindow(interior, car, glass);
    damage.glassFragments_VFX.emplace_back(AddGlassFragments(root, car));
    damage._glassSound = CarAudioClip(root.engine(), DrivableCarParts::kGlassShatterClip);
}

// Under the car, the shadow projector (slot A) throws the dark footprint on the ground; at the nose a second
// projector (slot B) throws a pool of light ahead. The shadow projector keeps its object level under the car
// and fades it as the car tilts; the object looks along its -z as projections do, so "up" looks down.
void AddProjectors(GameObject& root, const CarTemplateData& car)
{
    GameObject& shadow = root.engine().CreateGameObject("ShadowProjector", root.transform());
    ZAV_Projector& footprint = shadow.AddComponent<ZAV_Projector>();
    footprint.projector = ZAV_Projector::ProjectorIndex::Projector_A_Ortho;
    footprint.orthographic = true;
    footprint.orthoSize = (car.length + 0.6f) * 0.25f;
    footprint.aspect = (car.width + 0.5f) / (car.length + 0.6f);
    footprint.distance = 1.0f;
    footprint.proj_Tex = ShadowLooks::ProjectorShadowTexture();
    shadow.AddComponent<ShadowProjector>();

    GameObject& beam = root.engine().CreateGameObject("LightProjector", root.transform());
    beam.transform().SetLocalPosition({0.0f, CarBodyBuilder::kGroundClearance + car.height, car.length * 0.5f});
    const Vector3 ahead = Vector3(0.0f, -0.45f, 1.0f).normalized();
    beam.transform().SetLocalRotation(Quaternion::LookRotation(-ahead, Vector3::up()));
    ZAV_Projector& pool = beam.AddComponent<ZAV_Projector>();
    pool.projector = ZAV_Projector::ProjectorIndex::Projector_B_Persp;
    pool.orthographic = false;
    pool.fov = 50.0f;
    pool.aspect = 0.8f;
    pool.near = 0.3f;
    pool.far = 25.0f;
    pool.distance = 0.5f;
    pool.light_intensity = 0.6f;
    pool.proj_Tex = ShadowLooks::ProjectorLightTexture();
}

// The car's own materials take the in-game shadow factor, neutral until a shadow or a light zone says more.
void TakeInGameShadow(GameObject& root)
{
    for (const char* part : {"Body", "Trim"}) {
        Transform* found = root.transform().Find(part);
        Renderer* renderer = found ? found->gameObject().GetComponent<Renderer>() : nullptr;
        if (!renderer) continue;
        for (const auto& material : renderer->sharedMaterials()) {
            if (material) material->SetFloat("_InGameShadow", 1.0f);
        }
    }
}

// The trigger sphere inside which the world spawns props; the graphics profile sizes it.
void AddPropSphere(GameObject& root)
{
    GameObject& sphere = root.engine().CreateGameObject("PropSphereDetection", root.transform());
    sphere.SetLayer(root.layer());
    SphereCollider& trigger = sphere.AddComponent<SphereCollider>();
    trigger.SetRadius(30.0f);
    trigger.SetIsTrigger(true);
    sphere.AddComponent<Car_PropSphereDetection>();
}
}  // namespace

std::shared_ptr<Mesh> DrivableCarParts::Subdivided(const Mesh& mesh, int minimumVertices)
{
    Attributes attributes{mesh.vertices(), mesh.normals(), mesh.uv()};
    std::vector<std::vector<int>> submeshes;
    for (int i = 0; i < mesh.subMeshCount(); ++i) submeshes.push_back(mesh.GetTriangles(i));
    for (int level = 0; level < 4 && static_cast<int>(attributes.positions.size()) < minimumVertices; ++level) {
        std::map<std::pair<int, int>, int> midpoints;
        for (std::vector<int>& triangles : submeshes) triangles = SplitOnce(triangles, attributes, midpoints);
    }
    auto split = std::make_shared<Mesh>();
    split->SetName(mesh.name());
    split->SetVertices(std::move(attributes.positions));
    if (!attributes.normals.empty()) split->SetNormals(std::move(attributes.normals));
    if (!attributes.uvs.empty()) split->SetUVs(0, std::move(attributes.uvs));
    split->SetSubMeshCount(static_cast<int>(submeshes.size()));
    for (std::size_t i = 0; i < submeshes.size(); ++i) split->SetTriangles(std::move(submeshes[i]), static_cast<int>(i));
    split->MarkDynamic();
    return split;
}

void DrivableCarParts::Add(GameObject& root, const CarTemplateData& car)
{
    ConfigureDamage(root, car);
    root.AddComponent<CarCollisionController>();
    AddPropSphere(root);
    TakeInGameShadow(root);
    AddProjectors(root, car);
}
