/*
 * Leaves the settings object active only when a performance manager exists and its table holds at
 * least two profiles.
 */
#include "reporting/devtools/GraphicsSettingsDebug.h"

#include "platform/game_object.h"
#include "world/quality/PerformanceManager.h"

void GraphicsSettingsDebug::Awake()
{
    const PerformanceManager* manager = PerformanceManager::instance();
    const bool choice = manager && manager->performanceTable && manager->performanceTable->profiles.size() > 1;
    if (settings) settings->SetActive(choice);
}
