// The progress bar of the start-up pack download, over the loading overlay. Its slider takes percentages and
// moves a tenth of the remaining way each frame; the skip button shows when the download takes long, and a
// developer build's error buttons fail the running download with their code.
#pragma once

#include <string>

#include "frame/assetpacks/DeliveryLoader.h"
#include "platform/engine.h"

class Slider;
class Text;

class UIBundleDownloadProgress : public Component {
public:
    void UpdateProgress(float progress) { targetValue = progress; }
    void UpdateProgress(float progress, const std::string& text);
    void ShowSkipButton();
    void ShowDebugButtons();
    // The skip button's action: the download opens the skip form of the dialog on its next frame.
    void SkipButton();
    // An error button's action: the running download fails with `error` on its next frame.
    void ForceDownloadError(DeliveryLoader::DeliveryLoaderError error);

    Ref<Slider> slider;
    Ref<Text> statusText;
    float animSpeed = 0.1f;
    Ref<GameObject> errorButtons;
    Ref<GameObject> skipButton;
    float targetValue = 0.0f;

protected:
    void Start() override;
    void Update() override;
};
