/*
 * Passes trigger contacts on to the ZAV_DarknesMesh beside the touching collider, darkening on
 * entry and brightening on exit. Objects without that component are ignored, and both directions
 * need the profile check to pass.
 */
#include "world/props/ZAV_DarknesMeshTrigger.h"

#include "platform/game_object.h"
#include "platform/physics_collider.h"
#include "world/props/ZAV_DarknesMesh.h"
#include "world/quality/PerformanceManager.h"

bool ZAV_DarknesMeshTrigger::ProfileAllows()
{
    const PerformanceManager* performance = PerformanceManager::instance();
    // Without a performance manager the answer is no; with one, index 1 is refused and 2 upwards
    // pass.
    return performance && performance->actualProfileIndex >= kFirstHdProfile;
}

void ZAV_DarknesMeshTrigger::OnTriggerEnter(Collider& other)
{
    if (!ProfileAllows()) return;
    if (auto* darkness = other.gameObject().GetComponent<ZAV_DarknesMesh>()) darkness->InitDarkenMesh(dark_light_Value);
}

void ZAV_DarknesMeshTrigger::OnTriggerExit(Collider& other)
{
    if (!ProfileAllows()) return;
    auto* darkness = other.gameObject().GetComponent<ZAV_DarknesMesh>();
    if (!darkness) return;
    // Both states must change before LaunchTransition, which returns early on the Finish left by a
    // completed fade.
    darkness->carLightState = CarLightState::Neutral;
    darkness->routine_State = CarLightState::Neutral;
    darkness->LaunchTransition();
}
