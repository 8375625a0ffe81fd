/*
 * Builds interface objects in code. Most helpers create a child under the given parent, place it,
 * add its components and return the component the caller is likely to go on with, such as a Text
 * to fill or a Button to connect. Larger pieces are made from smaller ones: ActionButton is a Box
 * with a new face and a LocalisedCaption inside. For a scene, BuildSceneUiRoot comes first, since
 * AddSafeArea needs its transform to hang from.
 */
#include "content/ui/UiBuild.h"

#include "content/ui/IconAtlas.h"
#include "frame/LocalizationItem.h"
#include "platform/color.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "ui/widgets/IphoneSafeArea.h"

GameObject& Box(GameObject& parent, const std::string& name, Vector2 min, Vector2 max, const Color& color)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Span(object, min, max);
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    // Only a box that reaches all four edges of its parent gets the plain face: (0, 0) to (1, 1)
    // is Plain, while (0, 0) to (1, 0.5) is a Card.
    const bool wholeParent = min.x <= 0.0f && min.y <= 0.0f && max.x >= 1.0f && max.y >= 1.0f;
    UiTheme::Face(image, wholeParent ? UiShape::Plain : UiShape::Card);
    return object;
}

Image& FaceOn(GameObject& object, UiShape shape, const Color& color)
{
    // Adds a new Image rather than looking for one, so this suits an object without a face; what
    // Box returns already has its Image.
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    return UiTheme::Face(image, shape);
}

Image& IconAt(GameObject& parent, const std::string& name, Icon icon, Vector2 anchor, Vector2 position, Vector2 size,
              const Color& tint)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    Image& image = UiTheme::IconFace(object.AddComponent<Image>(), icon, tint);
    // The icon is decoration: left as a raycast target, it could take the pointer hits meant for
    // the control it lies on.
    image.SetRaycastTarget(false);
    return image;
}

Image& IconSpan(GameObject& parent, const std::string& name, Icon icon, Vector2 min, Vector2 max, const Color& tint)
{
    // Unlike IconAt, which takes a size of its own, this icon is placed by `min` and `max` and so
    // follows its parent's size.
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Span(object, min, max);
    Image& image = UiTheme::IconFace(object.AddComponent<Image>(), icon, tint);
    image.SetRaycastTarget(false);
    return image;
}

Text& Caption(GameObject& parent, const std::string& name, Vector2 min, Vector2 max, float fontSize,
              TextAnchor alignment)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Span(object, min, max);
    // The text is left for the caller to set, or for the LocalizationItem that LocalisedCaption
    // adds.
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(alignment);
    return text;
}

Text& Caption(GameObject& parent, const std::string& name, Vector2 min, Vector2 max, float fontSize)
{
    return Caption(parent, name, min, max, fontSize, TextAnchor::MiddleCenter);
}

Text& LocalisedCaption(GameObject& parent, const std::string& name, const std::string& key, Vector2 min, Vector2 max,
                       float fontSize, TextAnchor alignment)
{
    Text& text = Caption(parent, name, min, max, fontSize, alignment);
    // The item sits on the caption's own object and carries the key, so no string is set here. It
    // needs both the Text to write to and the key to look up.
    LocalizationItem& localized = text.gameObject().AddComponent<LocalizationItem>();
    localized.text = text;
    localized.key = key;
    return text;
}

Text& LocalisedCaption(GameObject& parent, const std::string& name, const std::string& key, Vector2 min, Vector2 max,
                       float fontSize)
{
    return LocalisedCaption(parent, name, key, min, max, fontSize, TextAnchor::MiddleCenter);
}

Button& ActionButton(GameObject& parent, const std::string& name, const std::string& labelKey, Vector2 min,
                     Vector2 max, const Color& color, float fontSize)
{
    GameObject& object = Box(parent, name, min, max, color);
    // Replaces the face Box chose, so a button has the button shape even when it fills its parent
    // and Box gave it Plain. The Image is reused, not added a second time.
    UiTheme::Face(*object.GetComponent<Image>(), UiShape::Button);
    Button& button = object.AddComponent<Button>();
    // The button's states show on its target graphic, so it is pointed at the face and not at the
    // label.
    button.SetTargetGraphic(object.GetComponent<Image>());
    UiTheme::ButtonStates(button);
    // The label is a child spanning the whole button, so it stays centred at whatever size the
    // button gets. What a press does is left to the caller, through the returned Button.
    LocalisedCaption(object, "Label", labelKey, {0.0f, 0.0f}, {1.0f, 1.0f}, fontSize);
    return button;
}

Button& ActionButton(GameObject& parent, const std::string& name, const std::string& labelKey,
                     const UiTheme::Area& area,
                     const Color& color, float fontSize)
{
    return ActionButton(parent, name, labelKey, area.min, area.max, color, fontSize);
}

namespace {
// The developer face, a centred caption and the button on an object already placed.
Button& DeveloperButtonOn(GameObject& object, const std::string& caption, bool fitCaption)
{
    UiTheme::Face(object.AddComponent<Image>(), UiShape::Card).SetColor(UiTheme::kDeveloperFace);
    GameObject& labelObject = object.engine().CreateGameObject("Label", object.transform());
    Stretched(labelObject);
    Text& label = labelObject.AddComponent<Text>();
    // The caption is shown as given, with no LocalizationItem, so callers pass finished text here
    // and not a key as for ActionButton.
    label.SetText(caption);
    label.SetFontSize(UiTheme::kTypeCaption);
    label.SetAlignment(TextAnchor::MiddleCenter);
    if (fitCaption) {
        // Best fit may shrink the caption down to 10 but never raises it above the normal caption
        // size.
        label.SetResizeTextForBestFit(true);
        label.SetResizeTextBounds(10.0f, UiTheme::kTypeCaption);
    }
    return object.AddComponent<Button>();
}
}  // namespace

Button& DeveloperToolButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 anchor,
                            Vector2 position)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    // The size is fixed by the theme, so the caption keeps its normal size and must be short
    // enough to fit.
    Anchored(object, anchor, position, UiTheme::kDeveloperButtonSize);
    return DeveloperButtonOn(object, caption, false);
}

Button& DeveloperSpanButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 min, Vector2 max)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Span(object, min, max);
    // The button's size depends on its parent here, so the caption is allowed to shrink with it.
    return DeveloperButtonOn(object, caption, true);
}

SceneUiRoot BuildSceneUiRoot(Engine& engine, const std::string& name, UiScaling scaling)
{
    GameObject& root = engine.CreateGameObject(name);
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    // With any other scaling the root gets no CanvasScaler, so the reference resolution is not
    // applied to it.
    if (scaling == UiScaling::WithScreenSize) {
        auto& scaler = root.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = UiTheme::kReferenceResolution;
    }
    GraphicRaycaster& raycaster = root.AddComponent<GraphicRaycaster>();
    return {root, canvas, raycaster};
}

Transform& AddSafeArea(Engine& engine, Transform& root)
{
    GameObject& safeArea = engine.CreateGameObject("SafeArea", root);
    Stretched(safeArea);
    safeArea.AddComponent<IphoneSafeArea>();
    safeArea.AddComponent<SafeAreaRoot>();   // keeps the pages inside the screen's safe area
    // Pages should be parented to this transform and not to the root, or the safe area components
    // have no hold on them.
    return safeArea.transform();
}

void ListSharedTopbar(NavScreen& screen)
{
    UINavigationManager* navigation = UINavigationManager::instance();
    // Without a navigation manager, or when it has no UITopbar, the screen's list is left as it
    // was. Otherwise the shared bar replaces the whole list, so bars added to the screen earlier
    // are dropped.
    if (UITopbar* topbar = navigation ? navigation->GetTopBar<UITopbar>() : nullptr) screen.topBars = {Ref<NavTopBar>(*topbar)};
}
