#include "content/ui/UiTheme.h"

#include "content/ui/UiBuild.h"
#include "platform/ui_toolkit.h"

GameObject& UiTheme::Page(GameObject& root, PageParts parts)
{
    Stretched(root);
    root.AddComponent<Canvas>();
    if (parts.takesTaps) root.AddComponent<GraphicRaycaster>();
    if (parts.fades) root.AddComponent<CanvasGroup>();
    return root;
}

GameObject& UiTheme::PopupPage(GameObject& root, const Area& area)
{
    Page(root);
    root.AddComponent<Image>().SetColor(kBackdrop);
    return Box(root, "Panel", area.min, area.max, kPanel);
}

GameObject& UiTheme::DeveloperPage(GameObject& root)
{
    constexpr int kOverThePages = 50;
    Page(root, {.fades = false});
    root.GetComponent<Canvas>()->SetSortingOrder(kOverThePages);
    return root;
}
