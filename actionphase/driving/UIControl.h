// One option of the driving-controls choice on the pause screen. It shows itself selected (white) or not
// (`colorFadeout`) at once when it is created, and fades between the two over `fadeTime` of real time (the
// game is paused while it shows). A tap hands its control type to the controls choice.
#pragma once

#include "platform/color.h"
#include "platform/component.h"
#include "platform/ui_graphics.h"
#include "playerdata/ControlType.h"

class UIControlsHut;

class UIControl : public Component {
public:
    static constexpr float kDefaultFadeSeconds = 0.15f;

    void OnClick();
    // Starts the fade when the state changes; nothing otherwise.
    void FadeImage(bool select);
    void InstantFade(bool select);
    // Selected exactly when `control` is the saved type, a saved Default_buttons counting as Buttons.
    bool MatchesSaved(ControlType saved) const;

    Ref<UIControlsHut> controlHut;
    ControlType control = ControlType::Buttons;
    Ref<Image> sprite;
    Color colorFadeout{0.35f, 0.35f, 0.35f, 1.0f};
    float fadeTime = kDefaultFadeSeconds;
    bool selected = false;

protected:
    void Start() override;

private:
    Routine Fade(bool select);
    void SetColor(const Color& color);

    RoutineHandle fading;
};
