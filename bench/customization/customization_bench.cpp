// Costs of car looks. Targets: a full set with a megaskin applied to a display car on the null backend under
// 0.5 ms; a set's JSON text written and read back under 10 µs; 10,000 keyed inventory lookups under 0.2 ms.
#include <benchmark/benchmark.h>

#include "EngineHarness.h"
#include "content/cars/CarLooks.h"
#include "content/cars/CarTemplates.h"
#include "customization/apply/Customizator.h"
#include "customization/apply/ManagerCustomization.h"
#include "customization/model/CarInventory.h"
#include "customization/model/PresetDatabase.h"
#include "frame/GameHost.h"
#include "platform/engine.h"
#include "platform/render_backend.h"
#include "platform/rendering.h"
#include "vehicle/car/CarStatus.h"

using namespace Customization;

namespace {
// Sets up what car looks need around an engine: the game host, a render world on the null backend
// and the car templates. Declare it after the harness, so that it is destroyed first, while the
// engine it refers to still exists.
struct LooksScope {
    explicit LooksScope(Engine& engine) : host(GameHostParts{.engine = &engine})
    {
        RenderWorld::Install(engine, MakeNullRenderBackend());
        RegisterCarTemplates(engine);
    }
    ~LooksScope()
    {
        // Both registrations are static and would outlast this scope. The destructor body runs
        // before the members are destroyed, so host is still in place here.
        CarInventory::RegisterResource(nullptr);
        PresetDatabase::RegisterResource(nullptr);
    }
    GameHostScope host;
};

void MegaskinOnADisplayCar(benchmark::State& state)
{
    EngineHarness game;
    LooksScope looks(game.engine());
    // The template is picked by its position in the list and the skin below by a literal ID, so a
    // change to one calls for a look at the other.
    const CarTemplateData& data = AllCarTemplates()[9];
    CarStatus& car = *game->Instantiate(data.templateName)->GetComponent<CarStatus>();
    game.frames(1);
    const SkinPresetSO* skin = PresetDatabase::presetDatabase().GetSkinByID("Car_009_Skin_06");
    // The skin is looked up once, outside the loop. The same skin goes onto the same car each
    // time, so nearly all iterations measure applying it again over itself.
    for (auto _ : state) Customizator::ApplySkinToMaterial(&skin->skin, &car, true);
}
BENCHMARK(MegaskinOnADisplayCar)->Unit(benchmark::kMicrosecond);

void JsonTextToSetAndBack(benchmark::State& state)
{
    CarCustomizationSet set;
    set[CustomizationModule::BODY_COLOR] = "paint_metallic_blue";
    set[CustomizationModule::WHEEL] = "WHEEL_010";
    set[CustomizationModule::SKIN] = "CUSTOM_SKIN";
    set[CustomizationModule::NEON] = "neon_blue";
    for (auto _ : state) {
        // The text just written is the input of the read, so one iteration covers both directions.
        const std::string text = ManagerCustomization::GetJSON_Customization(set);
        benchmark::DoNotOptimize(ManagerCustomization::GetCustomization_FromJSON(CarID::car_009, text));
    }
}
BENCHMARK(JsonTextToSetAndBack)->Unit(benchmark::kMicrosecond);

void TenThousandKeyedLookups(benchmark::State& state)
{
    CarInventory inventory = CarLooks::BuildCarInventory();
    // Keys and modules are paired by index, so the two arrays must keep the same length, which is
    // also the 5 in i % 5. Iteration 7 looks up "caliper_blue" in CaliperModule.
    const std::string keys[] = {"paint_matte_grey", "rim_gold", "caliper_blue", "neon_green", "missing"};
    const Module modules[] = {Module::BodyModule, Module::WheelColorModule, Module::CaliperModule, Module::NeonModule,
                              Module::SkinModule};
    for (auto _ : state) {
        // The reported time is for the whole batch: 200 µs means 20 ns a lookup. Each of the five
        // pairs gets 2,000 of them.
        for (int i = 0; i < 10000; ++i) {
            benchmark::DoNotOptimize(inventory.GetItemByKey(CarID::car_009, modules[i % 5], keys[i % 5]));
        }
    }
}
BENCHMARK(TenThousandKeyedLookups)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
