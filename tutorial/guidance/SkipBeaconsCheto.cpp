/*
 * Ends the zone guidance from a button in developer builds; in other builds, or without a guidance
 * controller, the call does nothing and the button stays.
 */
#include "tutorial/guidance/SkipBeaconsCheto.h"

#include "frame/BuildFlavour.h"
#include "platform/engine.h"
#include "tutorial/guidance/ZoneCinematicsController.h"

namespace ZUNO::FTUE {

void SkipBeaconsCheto::SkipBeacons()
{
    if (!IsDeveloperBuild()) return;
    ZoneCinematicsController* guidance = engine().FindObjectOfType<ZoneCinematicsController>();
    if (!guidance) return;
    guidance->SkipBeacons();
    engine().Destroy(gameObject());
}

}  // namespace ZUNO::FTUE
