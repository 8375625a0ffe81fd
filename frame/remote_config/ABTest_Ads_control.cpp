/*
 * Turns the placement names of the ad rules into enum values, which the lookup then compares, so
 * String_to_Enum has to run before GetPlacementDelivered.
 */
#include "frame/remote_config/ABTest_Ads_control.h"

#include <optional>

#include "frame/remote_config/EnumMemberName.h"

RemoteBuildResult ABTest_Ads_control::String_to_Enum()
{
    for (ADSC_placement_delivered& entry : ads_control.ad_placement_delivered) {
        const std::optional<Network_Analytic_Placement> placement = ParseMemberName<Network_Analytic_Placement>(entry.placement);
        // A failure leaves the entries before this one converted and the later ones untouched.
        if (!placement) return RemoteBuildResult::Fail("'" + entry.placement + "' is no ad placement");
        entry.placement_enum = *placement;
    }
    return RemoteBuildResult::Ok();
}

bool ABTest_Ads_control::GetPlacementDelivered(Network_Analytic_Placement placement) const
{
    for (const ADSC_placement_delivered& entry : ads_control.ad_placement_delivered)
        if (entry.placement_enum == placement) return entry.enabled;
    return false;
}
