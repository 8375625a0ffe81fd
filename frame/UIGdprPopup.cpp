#include "frame/UIGdprPopup.h"

#include "frame/LocalizationManager.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/ui_graphics.h"

namespace ZUNO::Idfa {

void UIGdprPopup::Awake()
{
    Text* body = _bodyCustomPopupTMP.get();
    if (!body) return;
    const LocalizationManager* localization = LocalizationManager::instance();
    body->SetText(localization ? localization->GetLocalizedText(kBodyKey) : kBodyKey);
}

// The canvas and ray caster go first, so the popup takes no further touch in the frame before it is removed.
void UIGdprPopup::NextPressed()
{
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetEnabled(false);
    if (GraphicRaycaster* raycaster = GetComponent<GraphicRaycaster>()) raycaster->SetEnabled(false);
    OnIDFACustomPopupAnswered.Raise();
    engine().Destroy(gameObject());
}

}  // namespace ZUNO::Idfa
