// The driving HUD's store-access button: after a 3 s pause its content, layers and gift slide in, the gift
// pulses and shakes, and the content slides out again, looping for ever. It makes way while a collectible
// video-reward offer is on screen and plays again when the offer hides.
#pragma once

#include "platform/component.h"
#include "platform/math.h"
#include "platform/rect_transform.h"

// Marks the store-access button.
class StoreAccess : public Component {};

class StoreAccessAnimation : public Component {
public:
    void Show() { PlayAnimation(); }
    void Hide();

    Ref<RectTransform> rtContent, rtWhiteLayer, rtYellowLayer, rtGift;
    Vector2 v2ContentPos, v2ContentSize, v2GiftAnchoredPos;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine SetUp();
    void InitialState();
    void PlayAnimation();
};
