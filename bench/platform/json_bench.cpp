// JSON objects from outside input. Target on one core: an object of 250,000 members built, written and parsed
// back in under 1 s in all; the time per member stays flat from 10,000 to 250,000 members (n log n at worst).
#include <benchmark/benchmark.h>

#include <string>

#include "platform/json.h"

namespace {
JsonValue WideObject(std::int64_t members)
{
    JsonValue object;
    for (std::int64_t i = 0; i < members; ++i) object.Set("parameter_" + std::to_string(i), JsonValue(i));
    return object;
}
}  // namespace

static void BM_BuildWideObject(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(WideObject(state.range(0)));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildWideObject)->Arg(10000)->Arg(250000)->Unit(benchmark::kMillisecond);

static void BM_WriteWideObject(benchmark::State& state)
{
    const JsonValue object = WideObject(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(object.Dump());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WriteWideObject)->Arg(10000)->Arg(250000)->Unit(benchmark::kMillisecond);

static void BM_ParseWideObject(benchmark::State& state)
{
    const std::string text = WideObject(state.range(0)).Dump();
    for (auto _ : state) benchmark::DoNotOptimize(JsonValue::Parse(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseWideObject)->Arg(10000)->Arg(250000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
