// platform/ui_scroll_snap.h: a horizontal strip of full-width screens that shows one at a time (a main-menu
// slider). The screens are the children of content, left to right; the strip slides to the chosen screen over
// snapSeconds of real time (it keeps moving while the game is paused). Stepping past either end does nothing.
// DistributePages lays the screens out side by side, each one viewport wide and as tall as the content, with the
// content as wide as all of them; pages added or removed at run time are laid out again at once.
#pragma once

#include "platform/component.h"
#include "platform/event.h"
#include "platform/math.h"

class GameObject;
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

    // Puts page last in the strip (it keeps its world pose until laid out) and lays the strip out again.
    void AddChild(GameObject& page);
    // Takes the page at index out of the strip (it becomes a root object, where it stood) and lays the strip out
    // again; the screen shown stays shown, or its neighbour when it was the one removed. Null for an index outside.
    GameObject* RemoveChild(int index);
    // Each screen one viewport wide, side by side from the content's left edge.
    void DistributePages();
    // Lays the strip out for the viewport's current size and shows the current screen at once, without sliding
    // (the current screen is brought inside the strip first).
    void UpdateLayout();

protected:
    void LateUpdate() override;

private:
    float ViewportWidth() const;
    void SetCurrent(int index);

    int current = 0;
    float slideFrom = 0.0f;
    float slideElapsed = 0.0f;
    bool sliding = false;
};
