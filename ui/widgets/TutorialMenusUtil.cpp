/*
 * Switches a canvas group's input and alpha together, either at once or through a fade whose
 * completion runs the callback.
 */
#include "ui/widgets/TutorialMenusUtil.h"

#include "platform/canvas.h"
#include "platform/tween_ui_shortcuts.h"

namespace ZUNO::UI::UTILS {

void TutorialMenusUtil::ActivateCanvasGroup(CanvasGroup* cg, bool enableState, float fadeTime,
                                            std::function<void()> onFinished)
{
    if (!cg) return;
    const float target = enableState ? 1.0f : 0.0f;
    cg->SetBlocksRaycasts(enableState);
    cg->SetInteractable(enableState);
    if (fadeTime != 0.0f) {
        DOFade(*cg, target, fadeTime)
            .SetAutoKill(true)
            .OnComplete([onFinished = std::move(onFinished)] {
                if (onFinished) onFinished();
            })
            .Play();
        return;
    }
    cg->SetAlpha(target);
    if (onFinished) onFinished();
}

bool TutorialMenusUtil::GetStateBlock(const CanvasGroup* cg)
{
    // A group that is fading in reports false until its alpha is exactly 1, although it already
    // takes input. One that is fading out reports false at once, because its input flags drop
    // first.
    return cg && cg->alpha() == 1.0f && cg->blocksRaycasts() && cg->interactable();
}

}  // namespace ZUNO::UI::UTILS
