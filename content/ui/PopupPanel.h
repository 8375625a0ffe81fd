// A popup of the interface: the dimmed page and its panel over `area`, with the default in and out sequences and
// the popup's own component on the page.
#pragma once

#include "content/ui/UiTheme.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/rect_transform.h"
#include "ui/navigation/DefaultSequencesNavPopUp.h"

template <class Popup>
GameObject& PopupPanel(GameObject& root, const UiTheme::Area& area)
{
    GameObject& panel = UiTheme::PopupPage(root, area);
    auto& defaults = root.AddComponent<DefaultSequencesNavPopUp>();
    defaults.popUpGroup = root.GetComponent<CanvasGroup>();
    defaults.panelTransform = panel.GetComponent<RectTransform>();
    root.AddComponent<Popup>().defaultSequences = defaults;
    return panel;
}
