/*
 * Shows a taken picture in the screen's proportions and sends its file with the typed text to the
 * share sheet. ConfigurePreview must run first, as it sets both the image and the filePath that
 * SendShareClick passes on.
 */
#include "actionphase/photo/UIPhotoPreview.h"

#include "frame/GameHost.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "platform/rendering.h"
#include "platform/share.h"
#include "platform/texture.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"

void UIPhotoPreview::ConfigureTopBars()
{
    for (const Ref<NavTopBar>& bar : topBars) {
        auto* topbar = dynamic_cast<UITopbar*>(bar.get());
        if (!topbar) continue;
        topbar->ConfigureTopBar(UIStore::Placement::top_bar_photo_mode, UITopbar::TopLeftButtonState::BACK, false,
                                false, false, false, false, kTitleKey, topBarSequenceType);
    }
}

void UIPhotoPreview::ConfigurePreview(std::shared_ptr<Texture2D> previewShot, const std::string& path)
{
    FitToScreenAspect();
    if (RawImage* image = previewImage.get()) image->SetTexture(std::move(previewShot));
    // Clears what was typed for an earlier picture.
    if (InputField* input = inputShareText.get()) input->SetText({});
    filePath = path;
}

// The picture keeps its height and takes the width of the screen's shape, as the root canvas's camera sees it.
void UIPhotoPreview::FitToScreenAspect()
{
    RawImage* image = previewImage.get();
    RectTransform* rect = image ? image->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    float aspect = 16.0f / 9.0f;
    UINavigationManager* navigation = UINavigationManager::instance();
    // The canvas camera's aspect comes first, then the screen's size if its height is above zero,
    // and 16:9 when neither is there.
    if (const Camera* camera = navigation ? navigation->GetCanvasCamera() : nullptr) {
        aspect = camera->aspect();
    } else if (const RenderWorld* world = RenderWorld::Of(engine()); world && world->screen().height() > 0) {
        aspect = static_cast<float>(world->screen().width()) / static_cast<float>(world->screen().height());
    }
    const float height = rect->rect().height;
    // A height of 900 at 16:9 gives a width of 1600.
    rect->SetSizeWithCurrentAnchors(RectAxis::Horizontal, aspect * height);
}

void UIPhotoPreview::SendShareClick()
{
    const Text* typed = shareText.get();
    if (ShareSheet* sheet = GameHost::share()) sheet->Share({filePath, kShareSubject, typed ? typed->text() : "", ""});
    // The screen closes even without a share sheet, and does not wait for a result from it.
    if (UINavigationManager* navigation = UINavigationManager::instance()) navigation->ForceUnstackScreen<UIPhotoPreview>();
}
