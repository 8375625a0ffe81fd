// Per-hit and per-frame costs of the driven car's looks. Targets: one dent of a 5,000-vertex body mesh and a
// 1,000-vertex collision mesh, the collider's shape rebuilt, under 0.5 ms; sorting one collision of 20 contact
// points under 10 µs; one frame of the car's in-game shadowing with its line cast under 5 µs.
#include <benchmark/benchmark.h>

#include <memory>
#include <span>
#include <vector>

#include "EngineHarness.h"
#include "platform/game_object.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"
#include "vehicle/damage/ZAVVP_VehicleDamage.h"
#include "vehicle/visuals/ZAVVP_CarVisuals.h"
#include "vehicle/visuals/ZAV_CarShadow.h"
#include "world/lighting/LightMapGlobalSwitcherHD.h"

namespace {

// The frame step of each component, called directly so the engine's frame around it is not timed.
class TimedDamage : public ZAVVP::ZAVVP_VehicleDamage {
public:
    using ZAVVP::ZAVVP_VehicleDamage::Update;
};
class TimedShadow : public ZAV_CarShadow {
public:
    using ZAV_CarShadow::Start;
    using ZAV_CarShadow::Update;
};

// A grid of side x side vertices, 2 m across, at a height of 1 m, with its triangles.
std::pair<std::vector<Vector3>, std::vector<int>> Grid(int side)
{
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i < side; ++i) {
        for (int j = 0; j < side; ++j) {
            vertices.emplace_back(-1.0f + 2.0f * i / (side - 1), 1.0f, -1.0f + 2.0f * j / (side - 1));
            if (i + 1 == side || j + 1 == side) continue;
            const int a = i * side + j;
            triangles.insert(triangles.end(), {a, a + 1, a + side, a + 1, a + side + 1, a + side});
        }
    }
    return {vertices, triangles};
}

void OneDent(benchmark::State& state)
{
    EngineHarness game;
    AddPhysics(game.engine());
    GameObject& car = game.engine().CreateGameObject("Car");
    car.SetActive(false);
    auto& body = car.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& damage = car.AddComponent<TimedDamage>();
    auto& visuals = car.AddComponent<ZAVVP::ZAVVP_CarVisuals>();
    auto& filter = game.engine().CreateGameObject("Body", car.transform()).AddComponent<MeshFilter>();
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices(Grid(71).first);   // 5,041 vertices
    filter.SetSharedMesh(mesh);
    auto& hull = game.engine().CreateGameObject("Hull", car.transform()).AddComponent<MeshCollider>();
    auto collision = std::make_shared<CollisionMesh>();
    std::tie(collision->vertices, collision->triangles) = Grid(32);   // 1,024 vertices
    hull.SetConvex(true);   // a moving body collides through the mesh's hull
    hull.SetSharedMesh(collision);
    damage.DeformMeshes.emplace_back(&filter);
    damage.DeformColliders.emplace_back(&hull);
    car.SetActive(true);
    game.frames(2);
    float sign = 1.0f;
    for (auto _ : state) {
        visuals.localImpactPosition = Vector3(0.3f * sign, 1.0f, 0.0f);
        visuals.localImpactVelocity = Vector3(0.0f, -20.0f * sign, 0.0f);
        damage.Update();
        benchmark::DoNotOptimize(Physics::Raycast(game.engine(), Vector3(0, 5, 0), Vector3::down(), 10.0f));
        sign = -sign;
    }
}
BENCHMARK(OneDent)->Unit(benchmark::kMicrosecond);

void SortTwentyContacts(benchmark::State& state)
{
    EngineHarness game;
    AddPhysics(game.engine());
    GameObject& car = game.engine().CreateGameObject("Car");
    auto& body = car.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& carBox = car.AddComponent<BoxCollider>();
    auto& visuals = car.AddComponent<ZAVVP::ZAVVP_CarVisuals>();
    GameObject& wall = game.engine().CreateGameObject("Wall");
    wall.transform().SetPosition(Vector3(0, 0, 10));
    auto& wallBox = wall.AddComponent<BoxCollider>();
    game.frames(3);
    body.SetVelocity(Vector3(3, 0, 4));
    std::vector<ContactPoint> contacts(20);
    for (int i = 0; i < 20; ++i) {
        contacts[static_cast<std::size_t>(i)] = {Vector3(-1.0f + 0.1f * i, 0.5f, 2.0f), Vector3(0, 0, -1), &carBox,
                                                 &wallBox, -0.01f};
    }
    Collision hit;
    hit.collider = &wallBox;
    hit.contacts = std::span<const ContactPoint>(contacts);
    hit.relativeVelocity = Vector3(-3, 0, -4);
    for (auto _ : state) visuals.ProcessContacts(hit, false);
}
BENCHMARK(SortTwentyContacts)->Unit(benchmark::kMicrosecond);

void CarShadowFrame(benchmark::State& state)
{
    EngineHarness game;
    AddPhysics(game.engine());
    game.engine().CreateGameObject("Switcher").AddComponent<LightMapGlobalSwitcherHD>();
    for (int i = 0; i < 50; ++i) {
        GameObject& building = game.engine().CreateGameObject("Building");
        building.SetLayer(16);
        building.transform().SetPosition(Vector3(20.0f * (i % 10) - 100.0f, 10.0f, 20.0f * (i / 10) - 50.0f));
        building.AddComponent<BoxCollider>().SetSize(Vector3(8, 20, 8));
    }
    GameObject& car = game.engine().CreateGameObject("Car");
    car.SetActive(false);
    auto& shadow = car.AddComponent<TimedShadow>();
    car.SetActive(true);
    game.frames(3);
    for (auto _ : state) shadow.Update();
}
BENCHMARK(CarShadowFrame)->Unit(benchmark::kMicrosecond);

}   // namespace
BENCHMARK_MAIN();
