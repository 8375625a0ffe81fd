/*
 * Eases the download's progress bar towards its latest figure and forwards its buttons to the
 * DeliveryLoader. UpdateProgress only stores the target, and Update moves the slider there frame
 * by frame. The button actions change nothing here: they leave a request or an error code with the
 * loader.
 */
#include "frame/assetpacks/ui/UIBundleDownloadProgress.h"

#include "frame/LV_LoadingManager.h"
#include "platform/math.h"
#include "platform/ui_toolkit.h"

void UIBundleDownloadProgress::Start()
{
    if (LV_LoadingManager* loading = LV_LoadingManager::instance()) {
        loading->ToggleLoading(true);
        loading->ForceToggleLoading(false);
    }
    if (statusText) statusText->SetText("");
}

void UIBundleDownloadProgress::Update()
{
    if (!slider) return;
    // From 0 with a target of 50 and a speed of 0.1 the slider shows 5, then 9.5. The clamp keeps
    // a speed above 1 from overshooting.
    slider->SetValue(slider->value() + (targetValue - slider->value()) * Mathf::Clamp01(animSpeed));
}

void UIBundleDownloadProgress::UpdateProgress(float progress, const std::string& text)
{
    targetValue = progress;
    if (statusText) statusText->SetText(text);
}

void UIBundleDownloadProgress::ShowSkipButton()
{
    if (skipButton) skipButton->SetActive(true);
}

void UIBundleDownloadProgress::ShowDebugButtons()
{
    if (errorButtons) errorButtons->SetActive(true);
}

void UIBundleDownloadProgress::SkipButton()
{
    if (DeliveryLoader* loader = DeliveryLoader::instance()) loader->SetWantToSkip(true);
}

void UIBundleDownloadProgress::ForceDownloadError(DeliveryLoader::DeliveryLoaderError error)
{
    if (DeliveryLoader* loader = DeliveryLoader::instance()) loader->SetDownloadCodeError(error);
}
