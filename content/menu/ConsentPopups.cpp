/*
 * Builds the COPPA consent popup, the IDFA explanation popup and the loader object with its
 * tracking step. RegisterConsentPopups binds each builder to a template name, and a builder then
 * receives a root object to fill. It lays out panel, texts and buttons under that root, adds the
 * controlling component to the root itself, and hands it references to the parts it works with.
 * Button clicks go straight to that component's methods, so the builders keep no state of their
 * own.
 */
#include "content/menu/ConsentPopups.h"

#include <string>

#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/CoppaManager.h"
#include "frame/IDFALoader.h"
#include "frame/LocalizationItem.h"
#include "frame/UIGdprPopup.h"
#include "platform/engine.h"
#include "platform/ui_toolkit.h"
#include "ui/navigation/DefaultSequencesNavPopUp.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// Size and position are in layout units, with the position taken as an offset from the anchor. The
// anchors are left as the new RectTransform has them, unlike the fractional boxes used for the
// main menu.
RectTransform& Box(GameObject& object, Vector2 size, Vector2 position)
{
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

// No string is set on the text here. The LocalizationItem beside it gets the text component and
// the key, so the wording comes from the key and a caller that wants other words has to change the
// item, not just the text.
Text& LocalisedText(Engine& engine, const std::string& name, Transform& parent, const std::string& key, float fontSize,
                    Vector2 size, Vector2 position)
{
    GameObject& object = engine.CreateGameObject(name, parent);
    Box(object, size, position);
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetAlignment(TextAnchor::MiddleCenter);
    auto& localized = object.AddComponent<LocalizationItem>();
    localized.text = text;
    localized.key = key;
    return text;
}

// The label is given the button's own size at offset zero, so it lies centred over the whole face.
Button& LabelledButton(Engine& engine, const std::string& name, Transform& parent, const std::string& labelKey,
                       Vector2 size, Vector2 position, const Color& colour = UiTheme::kSecondary)
{
    GameObject& object = engine.CreateGameObject(name, parent);
    Box(object, size, position);
    Button& button = object.AddComponent<Button>();
    Image& face = UiTheme::Face(object.AddComponent<Image>(), UiShape::Button);
    face.SetColor(colour);
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    // Low buttons get the smaller type: the 72-unit links take the Label size, the 120-unit
    // answers take kTypeLarge. A height of exactly 100 counts as large.
    const float fontSize = size.y < 100.0f ? UiTheme::TypeSize(UiTheme::TypeRole::Label) : UiTheme::kTypeLarge;
    LocalisedText(engine, "Label", object.transform(), labelKey, fontSize, size, {0.0f, 0.0f});
    return button;
}

void BuildCoppaPopup(GameObject& root)
{
    Engine& engine = root.engine();
    UiTheme::Page(root);
    GameObject& panel = engine.CreateGameObject("Panel", root.transform());
    RectTransform& panelRect = Box(panel, {1200.0f, 800.0f}, {0.0f, 0.0f});
    UiTheme::Face(panel.AddComponent<Image>(), UiShape::Panel).SetColor(UiTheme::kPanel);
    auto& defaults = root.AddComponent<DefaultSequencesNavPopUp>();
    // The group is looked up, not added here, so the root has to carry a CanvasGroup by this
    // point. Keep this after the Page call.
    defaults.popUpGroup = root.GetComponent<CanvasGroup>();
    defaults.panelTransform = panelRect;

    GameObject& content = engine.CreateGameObject("CoppaUI", panel.transform());
    Stretched(content);
    LocalisedText(engine, "Title", content.transform(), "str_coppa_title", UiTheme::kTypeDisplay, {1100.0f, 120.0f},
                  {0.0f, 290.0f});
    // Narrower than the panel, so the sentence breaks into two lines of about the same length.
    LocalisedText(engine, "Text", content.transform(), "str_coppa_text", UiTheme::TypeSize(UiTheme::TypeRole::Body),
                  {760.0f, 200.0f}, {0.0f, 120.0f});
    // The two answers mirror each other about the middle. With a width of 420 and centres at 240
    // and -240 they span 30 to 450 and -450 to -30, which leaves a gap of 60.
    Button& accept = LabelledButton(engine, "CoppaAcceptButton", content.transform(), "str_coppa_accept",
                                    {420.0f, 120.0f}, {240.0f, -110.0f}, UiTheme::kPrimary);
    Button& close = LabelledButton(engine, "CoppaCloseButton", content.transform(), "str_coppa_close",
                                   {420.0f, 120.0f}, {-240.0f, -110.0f}, UiTheme::kNeutral);
    Button& privacy = LabelledButton(engine, "CoppaPrivacyButton", content.transform(), "str_coppa_privacy",
                                     {420.0f, 72.0f}, {-240.0f, -296.0f}, UiTheme::kChip);
    Button& terms = LabelledButton(engine, "CoppaTermsButton", content.transform(), "str_coppa_terms",
                                   {420.0f, 72.0f}, {240.0f, -296.0f}, UiTheme::kChip);

    // A sibling of CoppaUI and not its child, so the content and the busy mark can be switched
    // separately. Being created later, it also lies above the content.
    GameObject& busy = engine.CreateGameObject("LoadingCoppa", panel.transform());
    Box(busy, {160.0f, 160.0f}, {0.0f, 0.0f});
    UiTheme::IconFace(busy.AddComponent<Image>(), Icon::Respawn, UiTheme::kBusy);

    auto& popup = root.AddComponent<CoppaManager>();
    popup.defaultSequences = defaults;
    popup.CoppaUI = content;
    popup.loadingCoppa = busy;
    popup.privacyPolicyLink = kPrivacyPolicyLink;
    popup.termsOfUseLink = kTermsOfUseLink;
    accept.onClick.Add(&popup, &CoppaManager::AcceptCoppa);
    close.onClick.Add(&popup, &CoppaManager::CloseAppClick);
    privacy.onClick.Add(&popup, &CoppaManager::PrivacyClick);
    terms.onClick.Add(&popup, &CoppaManager::TermsClick);
}

// The body text is created without a key or a string. It is handed to the popup component as
// _bodyCustomPopupTMP, and the single button reports to NextPressed.
void BuildIdfaPopup(GameObject& root)
{
    Engine& engine = root.engine();
    UiTheme::Page(root);
    GameObject& panel = engine.CreateGameObject("Panel", root.transform());
    Box(panel, {1200.0f, 700.0f}, {0.0f, 0.0f});
    UiTheme::Face(panel.AddComponent<Image>(), UiShape::Panel).SetColor(UiTheme::kPanel);
    GameObject& bodyObject = engine.CreateGameObject("Body", panel.transform());
    Box(bodyObject, {1100.0f, 400.0f}, {0.0f, 100.0f});
    Text& body = bodyObject.AddComponent<Text>();
    body.SetFontSize(UiTheme::kTypeLarge);
    body.SetAlignment(TextAnchor::MiddleCenter);
    auto& popup = root.AddComponent<ZUNO::Idfa::UIGdprPopup>();
    popup._bodyCustomPopupTMP = body;
    Button& next = LabelledButton(engine, "IdfaContinueButton", panel.transform(), "str_continue", {420.0f, 120.0f},
                                  {0.0f, -230.0f});
    next.onClick.Add(&popup, &ZUNO::Idfa::UIGdprPopup::NextPressed);
}

// The loader with its platform step, which waits inactive until the explanation has been answered.
void BuildIdfaLoader(GameObject& root)
{
    auto& loader = root.AddComponent<ZUNO::Idfa::IDFALoader>();
    GameObject& tracking = root.engine().CreateGameObject("IDFATracking", root.transform());
    // The step sits on a child object of its own, so switching it off leaves the loader on the
    // root active. The loader keeps a direct reference through which it can still reach the
    // inactive step.
    loader._idfaTracking = tracking.AddComponent<ZUNO::Idfa::IDFATracking>();
    tracking.SetActive(false);
}
}  // namespace

void RegisterConsentPopups(Engine& engine)
{
    // The names are lookup keys and must match what the opener asks for: this one carries the
    // navigation manager's prefix, the next comes from IDFALoader's own constant. There is no
    // HasTemplate check, so each call registers all three again.
    engine.RegisterTemplate(std::string(UINavigationManager::kResourcePrefix) + "CoppaManager", BuildCoppaPopup);
    engine.RegisterTemplate(ZUNO::Idfa::IDFALoader::kPopupTemplate, BuildIdfaPopup);
    engine.RegisterTemplate("IDFALoader", BuildIdfaLoader);
}
