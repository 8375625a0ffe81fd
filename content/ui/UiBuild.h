// Small pieces content uses to lay out interface objects it builds by code.
#pragma once

#include <string>

#include "content/ui/UiTheme.h"
#include "platform/game_object.h"
#include "platform/math.h"
#include "platform/rect_transform.h"

class NavScreen;
class Button;
class Image;
class Canvas;
class GraphicRaycaster;
class Text;
enum class TextAnchor;

// A rectangle that fills its parent.
inline RectTransform& Stretched(GameObject& object)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// A rectangle of `size` anchored at one point of its parent, `position` away from it.
inline RectTransform& Anchored(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// A rectangle spanning a share of its parent: anchors min..max, no offset.
inline RectTransform& Span(GameObject& object, Vector2 min, Vector2 max)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(min, max);
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// A child spanning min..max of `parent`, filled with one colour.
GameObject& Box(GameObject& parent, const std::string& name, Vector2 min, Vector2 max, const Color& color);
// `object`'s image with the theme's face `shape` in `color`.
Image& FaceOn(GameObject& object, UiShape shape, const Color& color);
// A child of `size` anchored at one point of `parent`, `position` away, showing `icon`; it takes no taps.
Image& IconAt(GameObject& parent, const std::string& name, Icon icon, Vector2 anchor, Vector2 position, Vector2 size,
              const Color& tint = UiTheme::kText);
// A child spanning min..max of `parent`, showing `icon` with its proportions kept; it takes no taps.
Image& IconSpan(GameObject& parent, const std::string& name, Icon icon, Vector2 min, Vector2 max,
                const Color& tint = UiTheme::kText);
// A child label spanning min..max of `parent`.
Text& Caption(GameObject& parent, const std::string& name, Vector2 min, Vector2 max, float fontSize,
              TextAnchor alignment);
Text& Caption(GameObject& parent, const std::string& name, Vector2 min, Vector2 max, float fontSize);
// The same label showing the text of a localisation key.
Text& LocalisedCaption(GameObject& parent, const std::string& name, const std::string& key, Vector2 min, Vector2 max,
                       float fontSize, TextAnchor alignment);
Text& LocalisedCaption(GameObject& parent, const std::string& name, const std::string& key, Vector2 min, Vector2 max,
                       float fontSize);
// A coloured button spanning min..max of `parent` with a localised label, tinted grey while the keyboard selects it.
Button& ActionButton(GameObject& parent, const std::string& name, const std::string& labelKey, Vector2 min,
                     Vector2 max, const Color& color, float fontSize = UiTheme::kTypeLarge);
Button& ActionButton(GameObject& parent, const std::string& name, const std::string& labelKey,
                     const UiTheme::Area& area,
                     const Color& color, float fontSize = UiTheme::kTypeLarge);

// A developer tool's captioned button on the theme's developer face, anchored at `anchor` of `parent`, `position`
// away.
Button& DeveloperToolButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 anchor,
                            Vector2 position);

// The same button spanning min..max of `parent`; its caption shrinks to fit.
Button& DeveloperSpanButton(GameObject& parent, const std::string& name, const std::string& caption, Vector2 min,
                            Vector2 max);

// How a scene's interface root meets screens of other sizes: pixel for pixel, or scaled from the 1920 x 1080
// the pages are laid out for.
enum class UiScaling { ConstantPixels, WithScreenSize };

struct SceneUiRoot {
    GameObject& object;
    Canvas& canvas;
    GraphicRaycaster& raycaster;
};

// The root object of a scene's interface: a canvas over the screen that takes clicks.
SceneUiRoot BuildSceneUiRoot(Engine& engine, const std::string& name, UiScaling scaling);
// Lists the navigation's shared top bar, where there is one, as the screen's top bar.
void ListSharedTopbar(NavScreen& screen);
// A full-size rectangle under the root that keeps the pages clear of the screen's notch and rounded corners.
Transform& AddSafeArea(Engine& engine, Transform& root);
