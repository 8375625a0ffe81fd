// The one-line hint strip above the driving HUD. `Show` writes the text and plays the in animation; `Hide` plays
// the out animation and, when it has completed, makes the box invisible and untouchable and calls the caller's
// continuation. `Deactivate` only makes it invisible: it still counts as showing.
#pragma once

#include <functional>
#include <string>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/ui_text.h"
#include "ui/animation/ZavSequence.h"

class FTUEUIMiniTipBox : public Component {
public:
    void Show(const std::string& text);
    void Hide(std::function<void()> onFinish);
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
