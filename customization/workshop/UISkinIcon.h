// A skin's icon: its miniature once rendered, a loading mark until then, and the marks of the car's own design
// (the first icon) or of a megaskin. A tap before the miniature has arrived does nothing.
#pragma once

#include <memory>
#include <string>

#include "customization/workshop/UIItemIcon.h"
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

    Ref<RawImage> image;
    Ref<RawImage> tempImage;
    Ref<GameObject> loadingParent, loadingSpinner, yourDesignBcg, yourDesignTag, spMegaSkin;
    bool thumbnailReady = false;
    std::string bundleID;
    bool isCustomSkin = false;

private:
    static void Switch(const Ref<GameObject>& object, bool active);
};
