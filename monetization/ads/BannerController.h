// The bottom banner: one unit, Common. A loaded banner is on screen until hidden; showing and hiding do not use
// it up. The latest wish (shown or hidden) is kept, so a banner that finishes loading later appears or is hidden
// at once accordingly.
#pragma once

#include <memory>
#include <string>

#include "monetization/ads/BaseAdController.h"

class BannerController : public BaseAdController<int, 1> {
public:
    enum class BannerAdUnit { Common = 0 };
    static constexpr const char* placement_test_id = "test/banner";

    static std::unique_ptr<BannerController> Create(AdOrchestrator& queue);
    explicit BannerController(AdOrchestrator& queue);

    void Enqueue(BannerAdUnit unit) { BaseAdController::Enqueue(static_cast<int>(unit)); }
    using BaseAdController::Enqueue;
    void Show(BannerAdUnit unit);
    void Hide();
    void ShowCurrent() { Show(static_cast<BannerAdUnit>(currentAdId)); }
    void RemoveCurrent() { RemoveAd(currentAdId); }
    void SetDefaultVisibility(bool visible) { showOnLoad = visible; }
    bool IsCurrentBannerShown() const { return bannerIsShown; }
    bool ShowOnLoad() const { return showOnLoad; }
    bool IsAvailable(BannerAdUnit unit) const { return BaseAdController::IsAvailable(static_cast<int>(unit)); }
    using BaseAdController::IsAvailable;
    AdControllerEvents& Specific(BannerAdUnit unit) { return BaseAdController::Specific(static_cast<int>(unit)); }
    using BaseAdController::Specific;
    BannerAdUnit GetLastShown() const { return static_cast<BannerAdUnit>(GetLastIdShown()); }
    // While the current unit holds a loaded banner: its view's height in pixels as the network made it, and the
    // adaptive banner's height for the screen as it is now; 0 otherwise, a banner still loading included.
    float GetBannerHeight() const;
    float GetBannerHeight2() const;

    Event<>& OnShow() { return onShow; }
    Event<>& OnHide() { return onHide; }

    std::string GetTestId() const override { return placement_test_id; }
    std::string_view TypeName() const override { return "BannerController"; }
    AdOrchestrator::AdType AdType() const override { return AdOrchestrator::AdType::banner; }

protected:
    void Load(const std::string& adId, AdOrchestrator::Done done) override;
    void RemoveAdWithoutCheckingAutomatic(int unit) override;

private:
    void OnViewLoaded(int unit);
    void PutOnScreen(int unit);

    bool showOnLoad = false;
    bool bannerIsShown = false;
    Event<> onShow;
    Event<> onHide;
};
