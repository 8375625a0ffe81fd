/*
 * A load runs from Load through the network's answer to OnViewLoaded, which puts the view on
 * screen and raises loaded; the constructor's listener then shows or hides it according to
 * showOnLoad. That flag holds the latest wish, while bannerIsShown records that the view was put
 * up and not hidden since. The network's callbacks test a weak handle before they use the
 * controller.
 */
#include "monetization/ads/BannerController.h"

#include "platform/rendering.h"
#include "platform/screen.h"

namespace {
// The adaptive banner of the engine's screen, in pixels; a screen-less engine reads as a 1080-pixel screen at 160 dpi.
float BannerControllerAdaptiveHeight()
{
    Engine* engine = GameHost::TryEngine();
    const RenderWorld* world = engine ? RenderWorld::Of(*engine) : nullptr;
    if (!world) return AdaptiveBannerHeightPixels(1080.0f, 160.0f);
    return AdaptiveBannerHeightPixels(static_cast<float>(world->screen().height()), world->screen().dpi());
}
}  // namespace

std::unique_ptr<BannerController> BannerController::Create(AdOrchestrator& queue)
{
    return std::make_unique<BannerController>(queue);
}

BannerController::BannerController(AdOrchestrator& queue) : BaseAdController(queue, {"Common"})
{
    Initialize();
    general.loaded.Add(EventKey::Explicit(this, 100), [this] {
        if (showOnLoad) {
            ShowCurrent();
        } else {
            Hide();
        }
    });
}

// The view is held from the start of its load; the queue moves on before any listener hears the result.
void BannerController::Load(const std::string& adId, AdOrchestrator::Done done)
{
    const std::optional<int> found = UnitOfName(adId);
    AdsNetwork* network = Network();
    // An unknown name or an absent network still calls done, so the queue learns that this turn is
    // over. No listener hears of it and no retry is set.
    if (!found || !network) {
        done();
        return;
    }
    const int unit = *found;
    const std::string id = idPlacementPair[Index(unit)];
    AdRequest request = BuildRequest(unit);
    request.bannerHeightPixels = BannerControllerAdaptiveHeight();
    // HasAd is therefore true during the load, and only IsAvailable tells a ready banner. If the
    // load fails, OnFailLoad drops this id through DestroyAd.
    idAdPair[Index(unit)] = id;
    network->Load(AdFormat::Banner, id, request, [this, alive = Alive(), unit, done](const AdError* error) {
        done();
        if (!alive.lock()) return;
        if (error) {
            RaiseLoadFailed(unit, *error);
            return;
        }
        OnViewLoaded(unit);
    });
}

// A loaded view is on screen; the controller's own loaded listener then keeps or hides it.
void BannerController::OnViewLoaded(int unit)
{
    PutOnScreen(unit);
    // This must precede RaiseLoaded, which runs the format's listeners before the unit's
    // OnSuccessLoad. The constructor's listener calls Show or Hide, and both test availability:
    // without it a wanted banner would be reported as not loaded and an unwanted one would stay on
    // screen.
    placementAvailability[Index(unit)] = true;
    SetResponseInfo(unit, AdFormat::Banner);
    RaiseLoaded(unit);
}

float BannerController::GetBannerHeight() const
{
    const std::optional<std::string>& held = idAdPair[Index(currentAdId)];
    const AdsNetwork* network = Network();
    if (!IsAvailable(currentAdId) || !held || !network) return 0.0f;
    return network->BannerHeightPixels(*held);
}

float BannerController::GetBannerHeight2() const
{
    return IsAvailable(currentAdId) ? BannerControllerAdaptiveHeight() : 0.0f;
}

void BannerController::PutOnScreen(int unit)
{
    const std::weak_ptr<char> alive = Alive();
    AdShowCallbacks callbacks;
    callbacks.placement = "banner_default";
    callbacks.paid = [this, alive, unit](const AdValue& value) {
        if (!alive.lock()) return;
        general.paid.Raise(value);
        if (specific[Index(unit)]) specific[Index(unit)]->paid.Raise(value);
    };
    callbacks.impression = [this, alive, unit] {
        if (!alive.lock()) return;
        general.impressionRecorded.Raise();
        if (specific[Index(unit)]) specific[Index(unit)]->impressionRecorded.Raise();
    };
    callbacks.clicked = [this, alive, unit] {
        if (!alive.lock()) return;
        general.clicked.Raise();
        if (specific[Index(unit)]) specific[Index(unit)]->clicked.Raise();
    };
    Network()->Show(AdFormat::Banner, *idAdPair[Index(unit)], std::move(callbacks));
    bannerIsShown = true;
}

void BannerController::Show(BannerAdUnit wanted)
{
    const int unit = static_cast<int>(wanted);
    if (IsAvailable(unit)) {
        // Hide works on currentAdId, so it runs before that changes. It also clears showOnLoad,
        // which is set again at the end.
        if (unit != currentAdId) Hide();
        // Just after a load the view is already up, so this step is skipped and onShow is not
        // raised. Whoever must notice that banner needs the loaded event too.
        if (IsAvailable(unit) && HasAd(unit) && !bannerIsShown && Network()) {
            PutOnScreen(unit);
            onShow.Raise();
        }
        currentAdId = unit;
    } else {
        RaiseNotLoaded(unit);
    }
    showOnLoad = true;
}

void BannerController::Hide()
{
    // With nothing on screen, only the wish is recorded and onHide stays silent.
    if (IsAvailable(currentAdId) && HasAd(currentAdId) && bannerIsShown) {
        if (AdsNetwork* network = Network()) network->Hide(AdFormat::Banner, *idAdPair[Index(currentAdId)]);
        bannerIsShown = false;
        onHide.Raise();
    }
    showOnLoad = false;
}

void BannerController::RemoveAdWithoutCheckingAutomatic(int unit)
{
    DestroyAd(unit, AdFormat::Banner);
}
