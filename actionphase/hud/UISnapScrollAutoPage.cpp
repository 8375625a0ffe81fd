/*
 * Advances a snap-scroll on an unscaled timer that the drag handlers hold back and restart.
 */
#include "actionphase/hud/UISnapScrollAutoPage.h"

#include "platform/engine.h"
#include "platform/ui_scroll_snap.h"
#include "platform/ui_widgets.h"

void UISnapScrollAutoPage::Update()
{
    // Leaves a tenth of the velocity each frame, whatever the frame time.
    if (scroll) scroll->SetVelocity(scroll->velocity() * 0.1f);
    if (timer < timeToChangeScreen) {
        timer += engine().time().unscaledDeltaTime();
        return;
    }
    // The timer stays full during a drag; OnEndDrag restarts it.
    if (dragging || !scrollSnap) return;
    timer = 0.0f;
    const bool last = scrollSnap->currentScreen() >= scrollSnap->screenCount() - 1;
    scrollSnap->GoToScreen(last ? 0 : scrollSnap->currentScreen() + 1);
}

void UISnapScrollAutoPage::OnBeginDrag(PointerEventData&) { dragging = true; }

void UISnapScrollAutoPage::OnEndDrag(PointerEventData&)
{
    dragging = false;
    timer = 0.0f;
}
