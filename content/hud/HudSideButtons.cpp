/*
 * Builds square HUD buttons in code: a card that takes the press, carrying either one icon with
 * its caption or a stack of such pairs under a toggle. MultiFace goes through SideButton with an
 * empty caption key to get a bare card, then lays one stretched child per option over it, so both
 * kinds share size, colours and press behaviour.
 */
#include "content/hud/HudSideButtons.h"

#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/LocalizationItem.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/widgets/ButtonPressAddon.h"
#include "ui/widgets/CustomMultiToggle.h"

// The icon at the top of the face, its localised caption under it, shrunk to fit where a language words it longer.
void HudSideButtons::IconWithCaption(GameObject& face, Icon icon, const std::string& captionKey)
{
    IconAt(face, "Icon", icon, {0.5f, 1.0f}, {0.0f, -44.0f}, {60.0f, 60.0f});
    GameObject& caption = face.engine().CreateGameObject("Caption", face.transform());
    // The strip is 104 wide, kSize.x less 8, which is narrower than the card.
    Anchored(caption, {0.5f, 0.0f}, {0.0f, 20.0f}, {kSize.x - 8.0f, 28.0f});
    GameObject& object = face.engine().CreateGameObject("Label", caption.transform());
    Stretched(object);
    Text& label = object.AddComponent<Text>();
    const float fontSize = UiTheme::kTypeCaption - 2.0f;
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    label.SetResizeTextForBestFit(true);
    // The upper bound is the normal font size, so best fit shrinks a long caption, down to 12, but
    // does not enlarge a short one.
    label.SetResizeTextBounds(12.0f, fontSize);
    label.SetColor(UiTheme::kTextSoft);
    LocalizationItem& localized = object.AddComponent<LocalizationItem>();
    localized.text = label;
    localized.key = captionKey;
}

Button& HudSideButtons::SideButton(GameObject& parent, const std::string& name, Icon icon, const std::string& captionKey,
                                   Vector2 anchor, Vector2 position)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, kSize);
    Image& face = FaceOn(object, UiShape::Card, UiTheme::kHudPanel);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    button.navigation = NavigationMode::None;
    object.AddComponent<ButtonPressAddon>();
    // An empty key leaves out the icon as well as the caption, so the icon argument then has no
    // effect.
    if (!captionKey.empty()) IconWithCaption(object, icon, captionKey);
    return button;
}

CustomMultiToggle& HudSideButtons::MultiFace(GameObject& parent, const std::string& name, const std::vector<Face>& faces,
                                             Vector2 anchor, Vector2 position)
{
    // Needs at least one face, as front() is undefined on an empty list. The icon passed here is
    // not drawn, because the key is empty.
    Button& button = SideButton(parent, name, faces.front().icon, "", anchor, position);
    CustomMultiToggle& toggle = button.gameObject().AddComponent<CustomMultiToggle>();
    for (std::size_t i = 0; i < faces.size(); ++i) {
        GameObject& option = parent.engine().CreateGameObject("Option " + std::to_string(i), button.transform());
        toggle.options.emplace_back(Stretched(option));
        IconWithCaption(option, faces[i].icon, faces[i].captionKey);
        // Option 0 starts as the one active face, otherwise the stacked faces would draw over each
        // other.
        option.SetActive(i == 0);
    }
    return toggle;
}
