/*
 * Turns bare objects and images into themed pages, popups and faces. PopupPage and DeveloperPage
 * both start from Page and then add what sets them apart. Face and IconFace take their sprite from
 * the engine's IconAtlas and choose how the image draws it, while ButtonStates sets a button's
 * tints.
 */
#include "content/ui/UiTheme.h"

#include "content/ui/IconAtlas.h"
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
    Face(root.AddComponent<Image>(), UiShape::Plain).SetColor(kBackdrop);
    GameObject& panel = Box(root, "Panel", area.min, area.max, kPanel);
    Face(*panel.GetComponent<Image>(), UiShape::Panel);
    return panel;
}

Image& UiTheme::Face(Image& image, UiShape shape)
{
    image.SetSprite(IconAtlas::Of(image.engine()).Get(shape));
    // Nine-slicing keeps a shape's corners intact while its middle stretches. Disc, Dial and
    // Needle would be distorted by that, so they are drawn whole with their proportions kept;
    // Plain is drawn whole too but may stretch freely.
    const bool stretches = shape != UiShape::Plain && shape != UiShape::Disc && shape != UiShape::Dial &&
                           shape != UiShape::Needle;
    image.SetType(stretches ? ImageType::Sliced : ImageType::Simple);
    image.SetPreserveAspect(shape == UiShape::Disc || shape == UiShape::Dial || shape == UiShape::Needle);
    return image;
}

Image& UiTheme::IconFace(Image& image, Icon icon, const Color& tint)
{
    image.SetSprite(IconAtlas::Of(image.engine()).Get(icon));
    image.SetType(ImageType::Simple);
    image.SetPreserveAspect(true);
    image.SetColor(tint);
    return image;
}

void UiTheme::ButtonStates(Button& button)
{
    button.colors.highlightedColor = {1.0f, 1.0f, 1.0f, 1.0f};
    button.colors.pressedColor = {0.72f, 0.72f, 0.72f, 1.0f};
    button.colors.selectedColor = kKeyboardSelection;
    button.colors.disabledColor = {0.55f, 0.55f, 0.55f, 0.55f};
}

GameObject& UiTheme::DeveloperPage(GameObject& root)
{
    constexpr int kOverThePages = 50;
    Page(root, {.fades = false});
    root.GetComponent<Canvas>()->SetSortingOrder(kOverThePages);
    return root;
}
