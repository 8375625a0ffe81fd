/*
 * Registers the spot with ActionPhaseLogic while it is enabled; InstantiateSpawners then draws one
 * weighted entry and places a copy of that spawner's object under the spot. GetRandomIndex
 * collects the integer weights and GetRandomWeightedIndex makes the draw. A negative index or an
 * entry without a spawner places nothing.
 */
#include "world/props/PropParkingPositionLogic.h"

#include <cmath>
#include <limits>

#include "actionphase/driving/ActionPhaseLogic.h"
#include "platform/engine.h"
#include "platform/game_object.h"

void PropParkingPositionLogic::OnEnable()
{
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->AddParkingProp(*this);
}

void PropParkingPositionLogic::OnDisable()
{
    if (ActionPhaseLogic* driver = ActionPhaseLogic::instance()) driver->RemoveParkingProp(*this);
}

void PropParkingPositionLogic::InstantiateSpawners()
{
    // Repeated calls keep the copy already placed, while a draw that placed nothing is tried again
    // on the next call.
    if (!currentSpawner) SelectSpanwer();
}

void PropParkingPositionLogic::SelectSpanwer()
{
    const int index = GetRandomIndex();
    if (index < 0) return;
    SceneryObjectSpawner* chosen = spawnersAvailable_[static_cast<std::size_t>(index)].spawner.get();
    if (!chosen) return;
    InstantiateParams params;
    params.position = transform().position();
    params.rotation = transform().rotation();
    params.parent = &transform();
    params.worldPositionStays = true;
    currentSpawner = engine().Instantiate(chosen->gameObject(), params);
}

int PropParkingPositionLogic::GetRandomIndex()
{
    std::vector<float> weights;
    weights.reserve(spawnersAvailable_.size());
    for (const SpawnerRandomWeight& entry : spawnersAvailable_) weights.push_back(static_cast<float>(entry.weight));
    return GetRandomWeightedIndex(weights);
}

int PropParkingPositionLogic::GetRandomWeightedIndex(std::span<const float> weights)
{
    if (weights.empty()) return -1;
    float sum = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float weight = weights[i];
        if (weight == std::numeric_limits<float>::infinity()) return static_cast<int>(i);
        if (weight >= 0.0f && !std::isnan(weight)) sum += weight;
    }
    const float r = engine().random().value();
    float total = 0.0f;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const float weight = weights[i];
        // Zero, negative and NaN weights are skipped, so sum is above 0 whenever the division
        // below is reached.
        if (!(weight > 0.0f)) continue;
        // Weights 1 and 3 give running totals of 0.25 and 1.0, so r = 0.2 picks index 0 and r =
        // 0.6 picks index 1.
        total += weight / sum;
        if (r <= total) return static_cast<int>(i);
    }
    return -1;
}
