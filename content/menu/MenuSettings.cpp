/*
 * Lays out the settings page under a UISettings object and connects the widgets to its methods.
 * BuildSettingsPage makes a row of three tabs in one toggle group, then a hidden page for each
 * tab, and the developer section last. The builders hand over what they make through UISettings
 * fields, and the tabs, control toggles, dropdowns and sliders call UISettings when they change.
 * Current values are not filled in here: the dropdowns get no options, the sliders no range or
 * position, and no tab is opened.
 */
#include "content/menu/MenuSettings.h"

#include <string>

#include "content/menu/ConsentPopups.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frontend/menu/UISettings.h"
#include "frontend/menu/UIToggleGraphicOption.h"
#include "platform/engine.h"
#include "platform/ui_dropdown.h"
#include "platform/ui_toolkit.h"
#include "ui/widgets/CustomToggle.h"

namespace {
// A toggle face with its caption; the strip under it lights while it is on.
Toggle& LabelledToggle(GameObject& parent, const std::string& name, const std::string& caption, Vector2 min, Vector2 max,
                       ToggleGroup* group)
{
    GameObject& object = Box(parent, name, min, max, UiTheme::kChip);
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.SetTargetGraphic(object.GetComponent<Image>());
    // A null group leaves the toggle on its own, so it can be switched without affecting others.
    if (group) toggle.SetGroup(group);
    toggle.SetGraphic(Box(object, "Selected", {0.0f, 0.0f}, {1.0f, 0.08f}, UiTheme::kPrimary).GetComponent<Image>());
    // The label starts at 0.1 to stay clear of the strip, which ends at 0.08.
    Caption(object, "Label", {0.05f, 0.1f}, {0.95f, 1.0f}, UiTheme::kTypeLabel).SetText(caption);
    return toggle;
}

// Makes one tab and gives back two things: the toggle through slot and the title text as the
// result. The toggle has two listeners, the page's handler first and then the one that swaps the
// faces. A tab is 0.32 wide, so lefts of 0, 0.34 and 0.68 leave gaps of 0.02 and end at 1.0.
Text& TabToggle(GameObject& row, UISettings& page, const std::string& name, const std::string& key, float left,
                ToggleGroup& group, void (UISettings::*handler)(bool), Ref<Toggle>& slot)
{
    GameObject& object = Box(row, name, {left, 0.0f}, {left + 0.32f, 1.0f}, UiTheme::kChip);
    Toggle& toggle = object.AddComponent<Toggle>();
    toggle.SetTargetGraphic(object.GetComponent<Image>());
    toggle.SetGroup(&group);
    toggle.onValueChanged.Add(&page, handler);
    slot = toggle;
    // The open tab shows a lit face, the others their plain one.
    CustomToggle& faces = object.AddComponent<CustomToggle>();
    faces.image_Off = object.GetComponent<Image>();
    Image& lit = *Box(object, "Selected", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kPrimary).GetComponent<Image>();
    UiTheme::Face(lit, UiShape::Card);   // rounded like the plain face it covers
    faces.image_On = lit;
    // Takes the toggle's present state as the starting point, because the listener below hears
    // only later changes.
    faces.isActive = toggle.isOn();
    // The listener holds a Ref and not a plain reference, so a change that arrives after the faces
    // are gone is ignored.
    toggle.onValueChanged.Add(EventKey::Explicit(&faces, 0), [target = Ref<CustomToggle>(faces)](bool on) {
        if (!target) return;
        if (on) {
            target->ToggleOn();
            return;
        }
        target->ToggleOff();
    });
    return LocalisedCaption(object, "Title", key, {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeText);
}

GameObject& TabPage(GameObject& body, const std::string& name)
{
    GameObject& page = body.engine().CreateGameObject(name, body.transform());
    Span(page, {0.0f, 0.0f}, {1.0f, 0.85f});
    // Pages start hidden, so building them shows nothing until one is activated through the
    // reference kept in UISettings.
    page.SetActive(false);
    return page;
}

// Row captions take the left part of the page, up to 0.34; the controls beside them begin at 0.36.
// The top is the row's upper edge, and a caption is 0.14 high, so 0.75 gives 0.61 to 0.75.
Text& RowCaption(GameObject& page, const std::string& key, float top)
{
    Text& caption =
        LocalisedCaption(page, "Caption_" + key, key, {0.04f, top - 0.14f}, {0.34f, top}, UiTheme::kTypeText,
                         TextAnchor::MiddleLeft);
    caption.SetColor(UiTheme::kTextMuted);
    return caption;
}

// Pass the same top as for the row's caption: the box is inset by 0.01 above and below, so for
// 0.75 it fills 0.62 to 0.74 beside a caption at 0.61 to 0.75. Options and the chosen entry are
// left to the owner of the returned dropdown.
Dropdown& DropdownRow(GameObject& page, const std::string& name, float top)
{
    GameObject& object = Box(page, name, {0.36f, top - 0.13f}, {0.8f, top - 0.01f}, UiTheme::kChip);
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    dropdown.SetTargetGraphic(object.GetComponent<Image>());
    dropdown.captionText = Caption(object, "Caption", {0.04f, 0.0f}, {0.96f, 1.0f}, UiTheme::kTypeText,
                                   TextAnchor::MiddleLeft);
    return dropdown;
}

void BuildGamePage(GameObject& page, UISettings& settings)
{
    RowCaption(page, "str_settings_controls", 0.95f);
    ToggleGroup& controls = page.AddComponent<ToggleGroup>();
    // The three control toggles share one group, so choosing one clears the others. They fill 0.82
    // to 0.94, level with the caption of the row at 0.95.
    settings.arrowsToggle = LabelledToggle(page, "ControlArrows", "Arrows", {0.36f, 0.82f}, {0.5f, 0.94f}, &controls);
    settings.wheelToggle = LabelledToggle(page, "ControlWheel", "Wheel", {0.52f, 0.82f}, {0.66f, 0.94f}, &controls);
    settings.gyroToggle = LabelledToggle(page, "ControlGyro", "Tilt", {0.68f, 0.82f}, {0.82f, 0.94f}, &controls);
    // Handlers are attached after all three references are stored, so whichever runs first finds
    // every control toggle in settings.
    settings.arrowsToggle->onValueChanged.Add(&settings, &UISettings::SetControlArrows);
    settings.wheelToggle->onValueChanged.Add(&settings, &UISettings::SetControlWheel);
    settings.gyroToggle->onValueChanged.Add(&settings, &UISettings::SetControlGyro);
    RowCaption(page, "str_settings_units", 0.75f);
    settings.unitsDropdown = DropdownRow(page, "UnitsDropdown", 0.75f);
    settings.unitsDropdown->onValueChanged.Add(&settings, &UISettings::SetUnits);
    RowCaption(page, "str_settings_language", 0.55f);
    settings.languageDropdown = DropdownRow(page, "LanguageDropdown", 0.55f);
    settings.languageDropdown->onValueChanged.Add(&settings, &UISettings::SetLanguage);
}

// Builds a caption, a slider and a text for the number on one row. The slider is returned and the
// text goes out through value, which the callers point at the matching UISettings field; the text
// stays unset here. The bar is centred on the caption: for a top of 0.7 it spans 0.6 to 0.66 and
// the caption 0.56 to 0.7.
Slider& VolumeRow(GameObject& page, const std::string& name, const std::string& key, float top, Ref<Text>& value)
{
    RowCaption(page, key, top);
    GameObject& bar = Box(page, name, {0.36f, top - 0.1f}, {0.8f, top - 0.04f}, UiTheme::kCard);
    Slider& slider = bar.AddComponent<Slider>();
    // The fill starts with no width, its left and right anchors both being 0.
    slider.fillRect = Box(bar, "Fill", {0.0f, 0.0f}, {0.0f, 1.0f}, UiTheme::kPrimary).GetComponent<RectTransform>();
    GameObject& handle = Box(bar, "Handle", {0.0f, 0.0f}, {0.0f, 1.0f}, UiTheme::kHandle);
    // The handle's anchors also meet at 0, so its width of 24 comes from this size alone.
    handle.GetComponent<RectTransform>()->SetSizeDelta({24.0f, 30.0f});
    slider.handleRect = handle.GetComponent<RectTransform>();
    slider.SetTargetGraphic(handle.GetComponent<Image>());
    value = Caption(page, name + "Value", {0.82f, top - 0.14f}, {0.96f, top}, UiTheme::kTypeText,
                    TextAnchor::MiddleLeft);
    return slider;
}

void BuildGraphicsPage(GameObject& page, UISettings& settings)
{
    RowCaption(page, "str_settings_graphics", 0.95f);
    GameObject& row = page.engine().CreateGameObject("GraphicProfiles", page.transform());
    Span(row, {0.36f, 0.82f}, {0.96f, 0.94f});
    ToggleGroup& group = row.AddComponent<ToggleGroup>();
    settings.graphicToggleGroup = group;
    // The order matters: a name's position becomes the graphicProfileIndex of its toggle, so Low
    // is 0 and Ultra is 3. Reordering or inserting a name changes which profile each button stands
    // for.
    const char* names[] = {"Low", "Medium", "High", "Ultra"};
    for (int index = 0; index < 4; ++index) {
        // Four columns of a quarter each, with toggles 0.23 wide: High, index 2, spans 0.5 to
        // 0.73.
        const float left = 0.25f * static_cast<float>(index);
        Toggle& toggle = LabelledToggle(row, std::string("Profile_") + names[index], names[index], {left, 0.0f},
                                        {left + 0.23f, 1.0f}, &group);
        // No change handler is added for these toggles here; each carries a UIToggleGraphicOption
        // instead, and settings gets only the group.
        UIToggleGraphicOption& option = toggle.gameObject().AddComponent<UIToggleGraphicOption>();
        option.graphicProfileIndex = index;
        GameObject& icon = Box(toggle.gameObject(), "Download", {0.8f, 0.6f}, {0.98f, 0.98f}, UiTheme::kPrimary);
        // The download mark starts hidden, and the option keeps the reference needed to show it.
        icon.SetActive(false);
        option.downloadSprite = icon;
    }
    // The text reference is filled inside VolumeRow while the slider comes back as its result, so
    // both fields are set before the handler is attached on the next line.
    settings.sfxVolumeSlider = VolumeRow(page, "SfxVolume", "str_settings_sfx", 0.7f, settings.sfxVolumeValue);
    settings.sfxVolumeSlider->onValueChanged.Add(&settings, &UISettings::SetGameplaySfxVolume);
    settings.musicVolumeSlider = VolumeRow(page, "MusicVolume", "str_settings_music", 0.5f, settings.musicVolumeValue);
    settings.musicVolumeSlider->onValueChanged.Add(&settings, &UISettings::SetMusicVolume);
    settings.uiSfxVolumeSlider = VolumeRow(page, "UiSfxVolume", "str_settings_ui_sfx", 0.3f, settings.uiSfxVolumeValue);
    settings.uiSfxVolumeSlider->onValueChanged.Add(&settings, &UISettings::SetUiSfxVolume);
}

void BuildAccountPage(GameObject& page, UISettings& settings)
{
    Button& login = ActionButton(page, "SignInButton", "str_settings_sign_in", {0.04f, 0.8f}, {0.4f, 0.95f},
                                 UiTheme::kPrimary, UiTheme::kTypeText);
    login.onClick.Add(&settings, &UISettings::TryLogin);
    settings.accountLoginButton = login.gameObject();
    // The badge has exactly the same rectangle as the sign-in button and begins hidden. Both are
    // stored in settings so that one can take the other's place; showing both at once would make
    // them overlap.
    GameObject& badge = Box(page, "SignedIn", {0.04f, 0.8f}, {0.4f, 0.95f}, UiTheme::kCard);
    LocalisedCaption(badge, "Label", "str_settings_signed_in", {0, 0}, {1, 1}, UiTheme::kTypeText);
    badge.SetActive(false);
    settings.accountLoginConnectedButto = badge;
    RowCaption(page, "str_settings_user_id", 0.7f);
    // Left without text here; settings holds the label so that the id can be written later.
    settings.userIdLabel = Caption(page, "UserId", {0.36f, 0.56f}, {0.96f, 0.7f}, UiTheme::kTypeSmall,
                                   TextAnchor::MiddleLeft);
    Button& rate = ActionButton(page, "RateUsButton", "str_settings_rate_us", {0.04f, 0.35f}, {0.4f, 0.5f},
                                UiTheme::kChip, UiTheme::kTypeText);
    rate.onClick.Add(&settings, &UISettings::RateUs);
    settings.rateUsButton = rate.gameObject();
    ActionButton(page, "PrivacyButton", "str_coppa_privacy", {0.04f, 0.12f}, {0.4f, 0.27f}, UiTheme::kChip,
                 UiTheme::kTypeText)
        .onClick.Add(&settings, &UISettings::ShowPrivacy);
    ActionButton(page, "TermsButton", "str_coppa_terms", {0.44f, 0.12f}, {0.8f, 0.27f}, UiTheme::kChip,
                 UiTheme::kTypeText)
        .onClick.Add(&settings, &UISettings::ShowTerms);
    // The links are plain data on settings, set here together with the buttons whose handlers are
    // ShowPrivacy and ShowTerms.
    settings.privacyLink = kPrivacyPolicyLink;
    settings.termsLink = kTermsOfUseLink;
}

// The developer section behind five taps on the page's bottom corner: the password field and its close button.
void BuildDeveloperSection(GameObject& body, UISettings& settings)
{
    // The box is drawn in the clear colour but still supplies the Image that the button uses as
    // its target graphic.
    GameObject& corner = Box(body, "HiddenDeveloperButton", {0.94f, 0.0f}, {1.0f, 0.08f}, UiTheme::kClear);
    Button& hidden = corner.AddComponent<Button>();
    hidden.SetTargetGraphic(corner.GetComponent<Image>());
    settings.hideEscarabajoButton = hidden;
    GameObject& section = Box(body, "DeveloperSection", {0.25f, 0.3f}, {0.75f, 0.6f}, UiTheme::kCard);
    GameObject& field = Box(section, "DeveloperPassword", {0.05f, 0.45f}, {0.95f, 0.8f}, UiTheme::kChip);
    InputField& input = field.AddComponent<InputField>();
    input.textComponent = Caption(field, "Text", {0.03f, 0.0f}, {0.97f, 1.0f}, UiTheme::kTypeText,
                                  TextAnchor::MiddleLeft);
    settings.escarabajoInputField = input;
    // Like the corner button, the close button gets no listener in this function; settings just
    // receives the reference.
    settings.escarabajoClose = ActionButton(section, "DeveloperCloseButton", "str_general_close", {0.3f, 0.08f},
                                            {0.7f, 0.35f}, UiTheme::kChip, UiTheme::kTypeText);
    // Hidden only after its children are built, and kept in settings so that it can be shown
    // again.
    section.SetActive(false);
    settings.hideSectionEscarabajo = section;
    // Called last, when the corner button, the password field, the close button and the section
    // are all stored in settings. Moving it up would run it with some of these fields still unset.
    settings.DevEscarabajo();
}
}  // namespace

void BuildSettingsPage(UISettings& settings)
{
    GameObject& root = settings.gameObject();
    GameObject& body = Box(root, "Body", UiTheme::kPageBody.min, UiTheme::kPageBody.max, UiTheme::kPanel);
    GameObject& row = root.engine().CreateGameObject("Tabs", body.transform());
    Span(row, {0.02f, 0.87f}, {0.98f, 0.98f});
    // One group for all three tabs, so that opening one switches the previous one off.
    ToggleGroup& tabs = row.AddComponent<ToggleGroup>();
    settings.gameSettingsTitle = TabToggle(row, settings, "Tab_Game", "str_settings_game", 0.0f, tabs,
                                           &UISettings::SetGameSettings, settings.gameToggle);
    settings.graphicsAndSoundSettingsTitle = TabToggle(row, settings, "Tab_Graphics", "str_settings_graphics_sound", 0.34f,
                                                       tabs, &UISettings::SetGraphicsAndSoundSettings, settings.graphicsToggle);
    settings.syncSettingsTitle = TabToggle(row, settings, "Tab_Account", "str_settings_account", 0.68f, tabs,
                                           &UISettings::SetSyncSettings, settings.accountToggle);
    // Must come after the TabToggle calls, since the first of them is what fills gameToggle.
    settings.mainSettingsTab = settings.gameToggle;
    // Each page is filled before its reference is stored as the tab's screen. The pages share the
    // same area, up to 0.85 of the body and below the tab row at 0.87, so only one should be
    // active at a time.
    GameObject& game = TabPage(body, "GameSettings");
    BuildGamePage(game, settings);
    settings.gameSettingsScreen = game;
    GameObject& graphics = TabPage(body, "GraphicsAndSoundSettings");
    BuildGraphicsPage(graphics, settings);
    settings.graphicsAndSoundSettingsScreen = graphics;
    GameObject& account = TabPage(body, "AccountSettings");
    BuildAccountPage(account, settings);
    settings.syncSettingsScreen = account;
    // Added after the pages because its corner button and section lie within the area they cover,
    // and this places them later among the body's children.
    BuildDeveloperSection(body, settings);
}
