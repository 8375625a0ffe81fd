// Building the city sector headless, with physics, as a drive's first sector load does: the street plan laid
// out, every street and block mesh gathered, the ground, block and building colliders made. Target: under
// 150 ms, half of the budget of a whole drive's start (driving scene and city up to the first car).
#include <benchmark/benchmark.h>

#include "EngineHarness.h"
#include "content/sectors/CitySector.h"
#include "content/city/CityMeshBuilder.h"
#include "platform/mesh.h"
#include "platform/mesh_renderer.h"
#include "platform/physics.h"

namespace {
constexpr int kCityIndex = 4;

void BM_BuildCitySector(benchmark::State& state)
{
    EngineHarness engine;
    AddPhysics(engine.engine());
    engine->scenes().RegisterScene("Empty", 0, [](Engine&) {});
    engine->scenes().RegisterScene("City", kCityIndex, CitySector::BuildCity);
    for (auto _ : state) {
        state.PauseTiming();
        engine->scenes().LoadScene("Empty");
        state.ResumeTiming();
        engine->scenes().LoadScene("City");
    }
    // The draw cost of what was built: drawn objects and the vertices of their meshes.
    double vertices = 0.0;
    const auto filters = engine->FindObjectsOfType<MeshFilter>();
    for (const MeshFilter* filter : filters) vertices += filter->sharedMesh() ? filter->sharedMesh()->vertexCount() : 0;
    state.counters["meshes"] = static_cast<double>(filters.size());
    state.counters["vertices"] = vertices;
}
BENCHMARK(BM_BuildCitySector)->Unit(benchmark::kMillisecond);

// The meshes of one downtown block, the heaviest kind: facades, trees and lamps gathered into one mesh.
void BM_GatherOneBlockMesh(benchmark::State& state)
{
    const CityBlock& block = CityPlan::Instance().block(CityPlan::kParkColumn - 1, CityPlan::kParkRow);
    for (auto _ : state) {
        CityMeshBuilder mesh;
        for (const CityBuilding& building : block.buildings) mesh.Building(building);
        benchmark::DoNotOptimize(mesh.Build("Block"));
    }
}
BENCHMARK(BM_GatherOneBlockMesh)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
