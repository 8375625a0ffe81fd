// The base of every navigable page: its canvas and the raycasters, clipping masks, UI tweens and layout
// controllers below it, a panel state, the child sequences that play while it is on screen, and whether the
// back action may act on it.
//
// A hidden panel keeps its object active: the navigation manager switches its canvas, raycasters, tweens and
// layout controllers off instead. The child arrays are collected once, at creation; elements added later are
// not switched with the panel.
#pragma once

#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/ui_graphics.h"
#include "ui/animation/ZavSequence.h"
#include "ui/animation/ZavUIFX_Tween.h"

class UINavigationManager;

class NavPanel : public Component {
public:
    enum class NavPanelState { Disabled = 0, Showed = 4, HasPopUpOnTop = 5 };

    // Shown, on top or covered by a popup.
    virtual bool IsShowed() const;
    virtual void ToggleCanvas(bool on);
    void ToggleRaycast(bool on);
    void ToggleMasks(bool on);
    void ToggleTweeners(bool on);
    void ToggleLayouts(bool on);
    // Lets the layout settle once: one frame later the controllers run for two frames, then callback.
    void ResetLayouts(std::function<void()> callback);
    void PauseAllChildSequences();

    void SetbackButtonAllowed(bool value) { backButtonAllowed = value; }
    bool GetbackButtonAllowed() const { return backButtonAllowed; }

    bool backButtonAllowed = true;
    Ref<Canvas> canvas;
    std::vector<Ref<GraphicRaycaster>> raycasters;
    std::vector<Ref<RectMask2D>> masks;
    std::vector<Ref<ZavUIFX_Tween>> tweeners;
    std::vector<Ref<Component>> layouts;
    NavPanelState navPanelState = NavPanelState::Disabled;
    std::vector<Ref<ZavSequence>> childSequences;

protected:
    NavPanel() = default;

    // State Disabled; collect the children; everything switched off.
    void Awake() override;
    void OnDestroy() override;
    // The scene's manager, when there is one.
    static UINavigationManager* Manager();
    // Registers with the scene's manager now when there is one, and when a manager raises Started (a panel
    // created before its manager); the manager ignores a panel it already holds.
    void JoinNavigation();
    virtual void RegisterWith(UINavigationManager& manager) = 0;

private:
    void OnManagerStarted();
    Routine ResetLayoutsRoutine(std::function<void()> callback);
};
