/*
 * Supplies the reward side of rewarded videos: Show wraps the caller's function and the listener
 * events into one callback and leaves the display to FullScreenAdController.
 */
#include "monetization/ads/VRController.h"

#include <utility>

std::unique_ptr<VRController> VRController::Create(AdOrchestrator& queue)
{
    return std::make_unique<VRController>(queue);
}

VRController::VRController(AdOrchestrator& queue) : FullScreenAdController(queue, {"Common"})
{
    Initialize();
}

Event<>& VRController::OnRewardedListeners(RewardedAdUnit unit)
{
    std::optional<Event<>>& entry = specificActions_OnRewarded[static_cast<std::size_t>(unit)];
    // Asking for the event creates it, so from then on Show counts the unit as having listeners,
    // even if none was added.
    if (!entry) entry.emplace();
    return *entry;
}

void VRController::ClearSpecificListeners(int unit)
{
    FullScreenAdController::ClearSpecificListeners(unit);
    specificActions_OnRewarded[static_cast<std::size_t>(unit)].reset();
}

void VRController::Show(RewardedAdUnit unit, OnRewarded callerReward, const Action& onNotLoaded, std::string placement)
{
    const std::size_t index = static_cast<std::size_t>(unit);
    const bool unitHadListeners = specificActions_OnRewarded[index].has_value();
    AdShowCallbacks callbacks;
    callbacks.placement = std::move(placement);
    callbacks.rewarded = [this, alive = Alive(), index, unitHadListeners,
                          callerReward = std::move(callerReward)](const AdReward& reward) {
        // The controller may be destroyed while a video plays. The token is tested before any
        // member is touched, and the caller's function is then skipped too.
        if (!alive.lock()) return;
        if (callerReward) callerReward(reward);
        onRewarded.Raise();
        // The event must have existed at the show and still exist now, since
        // ClearSpecificListeners may have reset it meanwhile.
        if (unitHadListeners && specificActions_OnRewarded[index]) specificActions_OnRewarded[index]->Raise();
    };
    ShowFullScreen(static_cast<int>(unit), onNotLoaded, std::move(callbacks));
}
