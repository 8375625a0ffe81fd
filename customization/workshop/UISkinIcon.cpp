/*
 * Shows a skin's picture once it arrives and, until then, the state of its pack's download. Setup
 * resets the loading marks; a routine polls the loader frame by frame and ends by choosing
 * spinner, retry or timer, while OnThumbnailReady removes the loading parent and lets taps
 * through. The checking flag keeps a second routine from starting beside a running one.
 */
#include "customization/workshop/UISkinIcon.h"

#include "frame/assetpacks/DeliveryLoader.h"
#include "frame/assetpacks/ManagerMegaskinsLoader.h"
#include "platform/texture.h"

void UISkinIcon::Switch(const Ref<GameObject>& object, bool active)
{
    if (object && object->activeSelf() != active) object->SetActive(active);
}

void UISkinIcon::Setup(UIWorkshopTabs* tabs, int iconIndex, const std::string& itemId, const std::string& bundle, bool customSkin)
{
    UIItemIcon::Setup(tabs, iconIndex, itemId);
    bundleID = bundle;
    isCustomSkin = customSkin;
    ConfigureThumbnail();
    // Taps do nothing until OnThumbnailReady sets this, also when the icon is reused for another
    // item.
    thumbnailReady = false;
}

void UISkinIcon::ConfigureThumbnail()
{
    Switch(loadingParent, true);
    if (loadingFill) loadingFill->gameObject().SetActive(true);
    Switch(loadingSpinner, false);
    Switch(loadingRetry, false);
    Switch(loadingTimer, false);
    if (image) image->gameObject().SetActive(false);
    Switch(yourDesignBcg, isCustomSkin);
    Switch(yourDesignTag, isCustomSkin);
    Switch(spMegaSkin, !isCustomSkin);
}

void UISkinIcon::OnThumbnailReady(std::shared_ptr<Texture> texture)
{
    Switch(loadingParent, false);
    if (image) {
        image->gameObject().SetActive(true);
        image->SetTexture(std::move(texture));
    }
    thumbnailReady = true;
}

void UISkinIcon::OnTempThumbnailReady(std::shared_ptr<Texture> texture)
{
    if (tempImage) tempImage->SetTexture(std::move(texture));
}

// The base class wires the button to its virtual OnClick, so taps arrive at this override.
void UISkinIcon::OnClick()
{
    if (thumbnailReady) UIItemIcon::OnClick();
}

void UISkinIcon::ResetThumbnail()
{
    if (image) image->SetTexture(nullptr);
    UIItemIcon::ResetThumbnail();
}

void UISkinIcon::OnEnable()
{
    DeliveryLoader::DownloadSilenceRoutineStarted.Add(this, &UISkinIcon::OnDownloadSilenceRoutine);
    StartChecking();
}

void UISkinIcon::OnDisable()
{
    DeliveryLoader::DownloadSilenceRoutineStarted.Remove(this, &UISkinIcon::OnDownloadSilenceRoutine);
    StopAllRoutines();
    // The stopped routine cannot reach its own end, so the flag is cleared here; left set, it
    // would make StartChecking return at once on the next enable.
    checking = false;
}

void UISkinIcon::OnDownloadSilenceRoutine() { StartChecking(); }

void UISkinIcon::StartChecking()
{
    if (checking) return;
    checking = true;
    StartRoutine(CheckProgress());
}

void UISkinIcon::OnRetry()
{
    if (ManagerMegaskinsLoader* loader = ManagerMegaskinsLoader::instance()) loader->SkipQueue(bundleID);
    // Hides the retry mark before the restart, because CheckProgress quits at once while that mark
    // is active.
    ConfigureThumbnail();
    StopAllRoutines();
    checking = false;
    StartChecking();
}

Routine UISkinIcon::CheckProgress()
{
    if (loadingRetry && loadingRetry->activeSelf()) {
        EndChecking();
        co_return;
    }
    if (bundleID.empty()) {
        // The car's own design needs no pack: it waits for its miniature only.
        Switch(loadingTimer, false);
        if (loadingFill) loadingFill->gameObject().SetActive(false);
        Switch(loadingSpinner, true);
        EndChecking();
        co_return;
    }
    Switch(loadingTimer, DeliveryLoader::silentDownloadBundle != bundleID);
    float progress = 0.0f;
    for (;;) {
        progress = DeliveryLoader::GetDownloadProgress(bundleID);
        // The fill covers what is still to come: progress 0.25 gives 0.75.
        if (loadingFill) loadingFill->SetFillAmount(1.0f - progress);
        co_await NextFrame{};
        // A non-empty status replaces the progress with -2, which ends the loop and selects the
        // retry branch, even over a finished 1.0.
        if (!DeliveryLoader::silentDownloadBundleStatus.empty()) progress = -2.0f;
        if (progress < 0.0f || progress >= 1.0f) break;
    }
    if (progress >= 1.0f) {
        Switch(loadingSpinner, true);
        Switch(loadingRetry, false);
        Switch(loadingTimer, false);
    } else if (progress < -1.0f) {
        Switch(loadingRetry, true);
    } else {
        // Reached for progress from -1 up to just below 0: -1 shows the timer, while -2 has
        // already gone to retry.
        Switch(loadingTimer, true);
    }
    EndChecking();
}
