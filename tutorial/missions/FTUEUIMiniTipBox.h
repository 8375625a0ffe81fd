// The one-line hint strip above the driving HUD. `Show` makes the box visible and touchable and plays the in
// animation (with a text, it writes the text first); `Hide` plays the out animation and, when it has completed,
// makes the box invisible and untouchable and calls the caller's continuation. `Activate` and `Deactivate` only
// make it visible or invisible: neither changes whether it counts as showing.
#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/ui_text.h"
#include "ui/animation/ZavSequence.h"

class FTUEUIMiniTipBox : public Component {
public:
    // Invisible and not showing, as the controller creates it.
    void Initialize();
    void Show();
    void Show(const std::string& text);
    void Hide(std::function<void()> onFinish);
    void Activate();
    void Deactivate();

    Ref<CanvasGroup> canvasGroup;
    Ref<Text> lbText;
    Ref<ZavSequence> sequenceIN;
    Ref<ZavSequence> sequenceOUT;
    bool isShowing = false;

private:
    void SetVisible(bool visible);
    void FinishHide(const std::function<void()>& onFinish);
};
