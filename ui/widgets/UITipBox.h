// A dialog tip box: one localised line shown with its in animation and hidden with its out animation, by the
// controller, by time, by its own button or by a tap anywhere (after a first second in which touches are
// ignored). Each on-hide continuation runs exactly once, however the box was hidden.
#pragma once

#include <functional>

#include "platform/canvas.h"
#include "platform/component.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/animation/ZavSequence.h"
#include "ui/widgets/DialogEntry.h"

class UITipBox : public Component {
public:
    static constexpr float kTapIgnoredSeconds = 1.0f;

    virtual void TapInButton();
    virtual void Setup(bool autoHide, std::function<void()> onHide, const DialogEntry& entry);
    virtual void Hide();
    virtual void ForceHide();
    virtual void PreShow();
    virtual void OnChangeLenguage();
    void Show();
    void TapInScreen();
    void OnHideFinish();

    const DialogEntry& dialogEntry() const { return entry; }
    bool isShowing() const { return showing; }

    Ref<ZavSequence> inAnim, outAnim;
    Ref<Text> text;
    Ref<Button> closeBtn;
    Ref<CanvasGroup> canvasg;
    std::function<void()> OnHide;
    TipBoxTap tapMode = TipBoxTap::InScreen;
    bool isTapAvaliable = false;
    bool hasBeenTap = false;
    bool isShowed = false;
    RoutineHandle tapCorrutine;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    DialogEntry entry;
    bool showing = false;

private:
    Routine TapWatch();
    void OnInAnimCompleted();
};
