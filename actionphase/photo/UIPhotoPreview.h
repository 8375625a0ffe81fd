// The picture just taken, with a text field for what to send with it. Sending opens the share sheet with the
// picture's file (none when it could not be written), subject "Torvane" and the typed text, and takes this
// screen off the navigation stack at once, whatever the player then does with the sheet.
#pragma once

#include <memory>
#include <string>

#include "platform/object.h"
#include "platform/ui_graphics.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/navigation/NavScreen.h"

class Texture2D;

class UIPhotoPreview : public NavScreen {
public:
    static constexpr const char* kTitleKey = "str_photo_mode";
    static constexpr const char* kShareSubject = "Torvane";

    Ref<RawImage> previewImage;
    Ref<InputField> inputShareText;
    Ref<Text> shareText;
    std::string filePath;

    void ConfigureTopBars() override;
    void ConfigurePreview(std::shared_ptr<Texture2D> previewShot, const std::string& path);
    void SendShareClick();

private:
    void FitToScreenAspect();
};
