// A screen's veils: set up at the scene's front or back anchor, faded in when the screen shows and out when it
// leaves, then put back under this object (the reset is the fade-out's completion).
#pragma once

#include <functional>

#include "platform/component.h"
#include "ui/animation/QX_Veil.h"
#include "ui/animation/VeilBack_CameraPosition.h"
#include "ui/animation/VeilFront_CameraPosition.h"

class VeilActivation : public Component {
public:
    void SetUpFrontVeil();
    void SetUpBackVeil();
    void AnimateFrontVeilTransparency(bool fadeIn, std::function<void()> onCompletion);
    void AnimateBackVeilTransparency(bool fadeIn, std::function<void()> onCompletion);
    void ResetFrontVeil();
    void ResetBackVeil();
    void SetFrontVeilParams(bool active);
    void SetBackVeilParams(bool active);

    Ref<QX_Veil> BackVeil;
    Ref<QX_Veil> FrontVeil;
    Ref<VeilBack_CameraPosition> _backVeilPosition;
    Ref<VeilFront_CameraPosition> _frontVeilPosition;
    float fadeTime = 0.5f;
    float cornerMoveTime = 1.0f;
    bool debug = false;

private:
    static void PlaceAt(QX_Veil* veil, Veil_CameraPosition* anchor);
    void Reset(QX_Veil* veil, Veil_CameraPosition* anchor);
    void Animate(QX_Veil* veil, bool fadeIn, std::function<void()> onCompletion) const;
};
