/*
 * Forwards text lookup to the localisation manager and switches a tip box through its canvas
 * group; a null box is ignored, so callers may pass one unchecked.
 */
#include "ui/widgets/UIUtils.h"

#include "frame/LocalizationManager.h"
#include "ui/widgets/TutorialMenusUtil.h"
#include "ui/widgets/UITipBox.h"

namespace ZUNO::UI {

std::string UIUtils::LocalizedText(const std::string& key) { return LocalizationManager::TextOf(key); }

void UIUtils::ActivateTipBox(UITipBox* tip)
{
    if (tip) UTILS::TutorialMenusUtil::ActiveBlock(tip->canvasg.get(), true);
}

void UIUtils::DeactivateTipBox(UITipBox* tip)
{
    if (tip) UTILS::TutorialMenusUtil::ActiveBlock(tip->canvasg.get(), false);
}

}  // namespace ZUNO::UI
