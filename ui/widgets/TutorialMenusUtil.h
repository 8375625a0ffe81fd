// Fading canvas groups in and out for missions, collectibles and toasts. Input follows the requested state at
// once, before any fade ends, so a group that is fading out already ignores taps.
#pragma once

#include <functional>

class CanvasGroup;

namespace ZUNO::UI::UTILS {

class TutorialMenusUtil {
public:
    // Alpha to 1 (enabling) or 0 over fadeTime seconds with the tween engine's defaults; fadeTime 0 sets it at once
    // and calls onFinished at once. A missing group does nothing and calls nothing.
    static void ActivateCanvasGroup(CanvasGroup* cg, bool enableState, float fadeTime, std::function<void()> onFinished);
    static void ActiveBlock(CanvasGroup* cg, bool enableState) { ActivateCanvasGroup(cg, enableState, 0.0f, nullptr); }
    // Fully on: opaque, blocking raycasts and interactable.
    static bool GetStateBlock(const CanvasGroup* cg);
};

}  // namespace ZUNO::UI::UTILS
