/*
 * Wires the button's click at start; a click then clears the whole group's marks, sets its own and
 * hands the colour to the popup.
 */
#include "multiplayer/ui/UIPlayerColorButton.h"

#include "multiplayer/ui/UIMultiplayerAccess.h"
#include "platform/game_object.h"
#include "platform/ui_graphics.h"
#include "platform/ui_widgets.h"

void UIPlayerColorButton::Start()
{
    if (Image* mark = selected.get()) mark->gameObject().SetActive(false);
    if (!access) access = GetComponentInParent<UIMultiplayerAccess>();
    Button* button = GetComponent<Button>();
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.Add(this, &UIPlayerColorButton::OnClick);
}

void UIPlayerColorButton::OnClick()
{
    // The marks go off before this one's comes on, so allButtons may include this button itself.
    for (const Ref<UIPlayerColorButton>& other : allButtons) {
        if (other && other->selected) other->selected->gameObject().SetActive(false);
    }
    UIMultiplayerAccess* popup = access.get();
    if (!popup) return;
    if (Image* mark = selected.get()) mark->gameObject().SetActive(true);
    popup->SetPlayercolor(playerColor);
}
