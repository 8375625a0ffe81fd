/*
 * Sets the traffic spawner's amount from the active profile index, at Start and on each profile
 * change: with an own amount of 20 and the default carAmountLow, index 0 gives 5, and another
 * index or no manager gives 20.
 */
#include "vehicle/visuals/TSTrafficSpawnerProfileConfigurator.h"

#include "platform/game_object.h"
#include "world/quality/PerformanceManager.h"
#include "world/traffic/TSTrafficSpawner.h"

void TSTrafficSpawnerProfileConfigurator::OnEnable()
{
    PerformanceManager::OnPerformanceProfileChanged.Add(this, &TSTrafficSpawnerProfileConfigurator::OnProfileChanged);
}

void TSTrafficSpawnerProfileConfigurator::OnDisable()
{
    PerformanceManager::OnPerformanceProfileChanged.Remove(this,
                                                           &TSTrafficSpawnerProfileConfigurator::OnProfileChanged);
}

void TSTrafficSpawnerProfileConfigurator::Start()
{
    spawner = GetComponent<TSTrafficSpawner>();
    // Read before OnProfileChanged can overwrite amount, or the lowered count would become the
    // default.
    if (const TSTrafficSpawner* own = spawner.get()) carAmountLow_default = own->amount;
    OnProfileChanged();
}

void TSTrafficSpawnerProfileConfigurator::OnProfileChanged()
{
    TSTrafficSpawner* own = spawner.get();
    // A profile event between OnEnable and Start finds no spawner yet.
    if (!own) return;
    const PerformanceManager* manager = PerformanceManager::instance();
    own->amount = manager && manager->actualProfileIndex == 0 ? carAmountLow : carAmountLow_default;
}
