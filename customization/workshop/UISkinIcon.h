// A skin's icon: its miniature once rendered, a loading mark until then, and the marks of the car's own design
// (the first icon) or of a megaskin. A tap before the miniature has arrived does nothing.
#pragma once

#include <memory>
#include <string>

#include "customization/workshop/UIItemIcon.h"
#include "platform/routine.h"
#include "platform/ui_graphics.h"

class Texture;

class UISkinIcon : public UIItemIcon {
public:
    void OnClick() override;
    void Setup(UIWorkshopTabs* tabs, int iconIndex, const std::string& itemId, const std::string& bundle, bool customSkin);
    void ResetThumbnail() override;
    void ConfigureThumbnail();
    void OnThumbnailReady(std::shared_ptr<Texture> texture);
    void OnTempThumbnailReady(std::shared_ptr<Texture> texture);
    // The retry button: the car's pack goes first in the download queue and the progress shows again.
    void OnRetry();
    void OnDownloadSilenceRoutine();
    // Shows how far the car's pack has come: the fill falls from full to empty as it downloads, a waiting mark
    // while another pack downloads, the retry button after a failed download. At most one runs at a time.
    Routine CheckProgress();

    Ref<RawImage> image;
    Ref<RawImage> tempImage;
    Ref<GameObject> loadingParent, loadingSpinner, loadingRetry, loadingTimer, yourDesignBcg, yourDesignTag, spMegaSkin;
    Ref<Image> loadingFill;
    bool thumbnailReady = false;
    std::string bundleID;
    bool isCustomSkin = false;
    bool checking = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static void Switch(const Ref<GameObject>& object, bool active);
    void StartChecking();
    void EndChecking() { checking = false; }
};
