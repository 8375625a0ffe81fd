// platform/ui_scroll_snap.h: a horizontal strip of full-width screens that shows one at a time (a main-menu
// slider). The screens are the children of content, left to right; the strip slides to the chosen screen over
// snapSeconds of real time (it keeps moving while the game is paused). Stepping past either end does nothing.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

class RectTransform;

class ScrollSnap final : public Component {
public:
    Ref<RectTransform> content;
    float snapSeconds = 0.25f;
    Event<int> onScreenChanged;   // the new screen index

    int screenCount() const;
    int currentScreen() const { return current; }
    void NextScreen() { GoToScreen(current + 1); }
    void PreviousScreen() { GoToScreen(current - 1); }
    // An index outside the strip is ignored.
    void GoToScreen(int index);
    // The content's x for a screen: screens are one viewport width apart.
    float ScreenOffset(int index) const;

protected:
    void LateUpdate() override;

private:
    int current = 0;
    float slideFrom = 0.0f;
    float slideElapsed = 0.0f;
    bool sliding = false;
};
