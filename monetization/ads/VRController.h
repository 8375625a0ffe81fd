// The rewarded videos: one unit, Common, reloaded as soon as a video has closed. No rule and no remove-ads
// applies here. The reward listeners are read when the reward arrives, so one added while a video plays runs.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "monetization/ads/FullScreenAdController.h"

class VRController : public FullScreenAdController<int, 1> {
public:
    enum class RewardedAdUnit { Common = 0 };
    using OnRewarded = std::function<void(const AdReward&)>;
    static constexpr const char* placement_test_id = "test/rewarded";

    static std::unique_ptr<VRController> Create(AdOrchestrator& queue);
    explicit VRController(AdOrchestrator& queue);

    void Enqueue(RewardedAdUnit unit) { FullScreenAdController::Enqueue(static_cast<int>(unit)); }
    // The unit's ready video is shown: when the reward is earned, onRewarded, then the general reward
    // listeners, then the unit's (only when the unit had reward listeners at the show). Without one: onNotLoaded,
    // then the not-loaded listeners.
    void Show(RewardedAdUnit unit, OnRewarded onRewarded, const Action& onNotLoaded, std::string placement = {});
    bool IsAvailable(RewardedAdUnit unit) const { return FullScreenAdController::IsAvailable(static_cast<int>(unit)); }
    using FullScreenAdController::IsAvailable;
    AdControllerEvents& Specific(RewardedAdUnit unit) { return FullScreenAdController::Specific(static_cast<int>(unit)); }
    using FullScreenAdController::Specific;
    RewardedAdUnit GetLastShown() const { return static_cast<RewardedAdUnit>(GetLastIdShown()); }

    Event<>& OnRewardedListeners() { return onRewarded; }
    Event<>& OnRewardedListeners(RewardedAdUnit unit);
    void ClearSpecificListeners(int unit) override;

    std::string GetTestId() const override { return placement_test_id; }
    std::string_view TypeName() const override { return "VRController"; }
    AdOrchestrator::AdType AdType() const override { return AdOrchestrator::AdType::rewarded; }

protected:
    AdFormat Format() const override { return AdFormat::Rewarded; }

private:
    Event<> onRewarded;
    std::array<std::optional<Event<>>, 1> specificActions_OnRewarded{};
};
