/*
 * Builds the workshop page by code and wires its controllers to the objects they drive.
 * BuildWorkshopPage puts the screen, camera, tab and buy-button components on one page object and
 * fills it from the back forward: orbit surface, free-camera area, tab strip, item list, buy
 * buttons. The list's icons come from templates, which must be registered before BuildList loads
 * them. One fade material, kept in the engine's resources, is shared by those templates, the
 * separators and the list's scroll mask.
 */
#include "content/workshop/WorkshopScreen.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/photomode/PhotoMode.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "customization/workshop/CustomizationCameraController.h"
#include "customization/workshop/UIPresetIcon.h"
#include "customization/workshop/UIPresetIconColors.h"
#include "customization/workshop/UISingleItemIcon.h"
#include "customization/workshop/UISkinIcon.h"
#include "customization/workshop/UITabButton.h"
#include "customization/workshop/UIWorkshopBuyButtons.h"
#include "customization/workshop/UIWorkshopNew.h"
#include "customization/workshop/UIWorkshopTabs.h"
#include "frontend/garagescene/CameraOrbiter.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/enum_names.h"
#include "platform/material.h"
#include "platform/resources.h"
#include "platform/texture.h"
#include "platform/ui_graphics.h"
#include "platform/ui_toolkit.h"
#include "platform/ui_layout.h"
#include "platform/ui_text.h"
#include "platform/ui_widgets.h"
#include "ui/widgets/ScrollMask.h"
#include "ui/widgets/ScrollTweenElement.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/NavTopBar.h"

namespace {
using Module = Customization::CustomizationModule;
using Limits = CameraOrbiter::AngleConstraints;

// RegisterWorkshopIconTemplates files a builder under each of these names and BuildList loads the
// template by the same name, so a new kind of icon needs its constant used in both places.
// kColorIcon also serves as the test for whether the set is registered.
constexpr const char* kColorIcon = "P_UI_WorkshopIcon_Color";
constexpr const char* kImageIcon = "P_UI_WorkshopIcon_Image";
constexpr const char* kSkinIcon = "P_UI_WorkshopIcon_Skin";
constexpr const char* kSmokeIcon = "P_UI_WorkshopIcon_Smoke";
constexpr const char* kWindowIcon = "P_UI_WorkshopIcon_Window";
constexpr const char* kNeonIcon = "P_UI_WorkshopIcon_Neon";
constexpr float kIconSize = 150.0f;
constexpr float kSkinIconWidth = 300.0f;
// The material every graphic of the list's icons and separators draws with: its "_AlphaMask" ramp fades them out
// over this share of the list's width at each end.
constexpr const char* kListFadeMaterial = "M_UI_WorkshopListFade";
// With a share of 0.07, each end's ramp takes about 9 of the 128 texels. On a list 0.96 of a
// 1920-wide page, about 1843 units, that fades roughly the outer 129 units, a little less than one
// 150-unit icon.
constexpr int kListFadeTexels = 128;
constexpr float kListFadeShare = 0.07f;

// Yaw and pitch limits in degrees, zoom in metres (closest first): wide about the body, tight at the wheel.
struct TabLimits {
    Module tab;
    Limits limits;
};
// BuildOrbitSurface copies these rows to the camera controller, so a module without a row gets no
// limits from this page. The wheel, wheel colour and caliper rows are equal on purpose of framing
// the same part: change one and the view's range differs between those tabs.
const TabLimits kTabLimits[] = {
    {Module::BODY_COLOR, {-60.0f, 60.0f, -5.0f, 25.0f, 1.5f, -1.0f}},
    {Module::WHEEL, {-25.0f, 25.0f, -5.0f, 15.0f, 0.6f, -0.5f}},
    {Module::WHEEL_COLOR, {-25.0f, 25.0f, -5.0f, 15.0f, 0.6f, -0.5f}},
    {Module::CALIPER, {-25.0f, 25.0f, -5.0f, 15.0f, 0.6f, -0.5f}},
    {Module::SKIN, {-60.0f, 60.0f, -5.0f, 25.0f, 1.5f, -1.0f}},
    {Module::GLASS_WINDOW_TINT, {-40.0f, 40.0f, -5.0f, 20.0f, 1.0f, -0.8f}},
    {Module::TIRE_SMOKE, {-45.0f, 45.0f, -5.0f, 20.0f, 1.0f, -1.0f}},
    {Module::NEON, {-45.0f, 45.0f, -5.0f, 15.0f, 1.0f, -1.0f}},
};

// The callers add the RectTransform themselves, through Stretched, Span or AddComponent, before
// they place anything inside the new child.
GameObject& Child(GameObject& parent, const std::string& name)
{
    return parent.engine().CreateGameObject(name, parent.transform());
}

// Opaque in the middle, clear at both ends, one texel tall (only the place along the list counts). The scroll
// mask scales canvas units to the list's width; the offset of one half brings the list, centred on its canvas,
// onto 0..1.
std::shared_ptr<Material> MakeListFadeMaterial()
{
    // No mipmaps, since the ramp is a lookup along the list rather than a picture. With the Clamp
    // mode below, a sample past either end repeats the end texel, which is clear, so nothing wraps
    // round to the opaque middle.
    auto ramp = std::make_shared<Texture2D>(kListFadeTexels, 1, TextureFormat::RGBA32, false);
    ramp->SetName("T_UI_WorkshopListFade");
    ramp->SetWrapMode(TextureWrapMode::Clamp);
    for (int x = 0; x < kListFadeTexels; ++x) {
        const float along = static_cast<float>(x) / static_cast<float>(kListFadeTexels - 1);
        // The distance to the nearer end, measured in fade widths and capped at 1. Texel 0 gives
        // 0; texel 4 gives 0.031 / 0.07 = 0.45; texel 9 gives 0.071 / 0.07, capped to 1. The far
        // end mirrors this, so texel 127 is clear again.
        const float alpha = Mathf::Clamp01(std::min(along, 1.0f - along) / kListFadeShare);
        ramp->SetPixel(x, 0, Color(1.0f, 1.0f, 1.0f, alpha));
    }
    ramp->Apply(false);
    auto material = std::make_shared<Material>(ShaderLibrary().Find("UI/Default"));
    material->SetName(kListFadeMaterial);
    material->SetTexture(ScrollMask::kAlphaMask, ramp);
    material->SetTextureOffset(ScrollMask::kAlphaMask, {0.5f, 0.5f});
    return material;
}

// Makes the material on the first call for an engine and hands out the registered one afterwards.
// The mask and the graphics must hold the same object, because what is set on the mask's material
// has to reach what the icons draw with.
std::shared_ptr<Material> ListFadeMaterial(Engine& engine)
{
    Resources& resources = Resources::Of(engine);
    if (!resources.Contains<Material>(kListFadeMaterial)) resources.Register(kListFadeMaterial, MakeListFadeMaterial());
    return resources.Load<Material>(kListFadeMaterial);
}

// The true takes in inactive children as well. Marks start switched off, and without it they would
// show at full strength near the list's ends once switched on.
void FadeAtListEdges(GameObject& root, const std::shared_ptr<Material>& fade)
{
    for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true)) graphic->SetMaterial(fade);
}

// Wraps an icon's builder so that the fade follows it. The order matters: graphics are collected
// at the moment of the call, so one added later would miss the material. The lambda holds its own
// shared pointer, which keeps the material alive as long as the builder.
TemplateBuilder FadingIcon(void (*build)(GameObject&), std::shared_ptr<Material> fade)
{
    return [build, fade](GameObject& root) {
        build(root);
        FadeAtListEdges(root, fade);
    };
}

// The canvas whose batch draws what lies under object: the nearest one up that sorts on its own, else the root.
Canvas& WorkshopScreenDrawingCanvas(GameObject& object)
{
    Canvas* canvas = object.GetComponentInParent<Canvas>();
    while (!canvas->isRootCanvas() && !canvas->overrideSorting()) {
        // The search continues from the parent because a lookup from the canvas's own object would
        // find the same canvas again and never end. A canvas that is not a root has a parent, so
        // the step up is valid.
        canvas = canvas->transform().parent()->gameObject().GetComponentInParent<Canvas>();
    }
    return *canvas;
}

// A picture layer inside an icon. It ignores raycasts so that a tap on it reaches the button on
// the icon's root, and it starts white, the tint that leaves a sprite's colours unchanged.
Ref<Image> Layer(GameObject& parent, const std::string& name, Vector2 min, Vector2 max)
{
    Image* image = Box(parent, name, min, max, Color::white()).GetComponent<Image>();
    image->SetRaycastTarget(false);
    return Ref<Image>(image);
}

// A plain sign that starts hidden, for its controller to switch on. Like Layer it ignores
// raycasts, so showing it does not take taps from the button beneath.
Ref<GameObject> Mark(GameObject& parent, const std::string& name, Vector2 min, Vector2 max, const Color& color)
{
    GameObject& mark = Box(parent, name, min, max, color);
    mark.GetComponent<Image>()->SetRaycastTarget(false);
    mark.SetActive(false);
    return Ref<GameObject>(&mark);
}

Ref<GameObject> IconMark(GameObject& parent, const std::string& name, Icon icon, Vector2 min, Vector2 max,
                         const Color& tint)
{
    // IconSpan already makes the image ignore taps, so hiding it is all that is left to do here.
    GameObject& mark = IconSpan(parent, name, icon, min, max, tint).gameObject();
    mark.SetActive(false);
    return Ref<GameObject>(&mark);
}

// The parts every icon has: a tappable face, its fading content and the four kinds of mark.
GameObject& IconBase(GameObject& root, UIItemIcon& icon, float width)
{
    RectTransform& rect = root.AddComponent<RectTransform>();
    rect.SetSizeDelta({width, kIconSize});
    LayoutElement& layout = root.AddComponent<LayoutElement>();
    layout.preferredWidth = width;
    layout.preferredHeight = kIconSize;
    Image& face = FaceOn(root, UiShape::Card, UiTheme::kChip);
    Button& button = root.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    UiTheme::ButtonStates(button);
    icon.button = button;
    root.AddComponent<ScrollTweenElement>().background = face;   // shrinks out of the list's view, pops back in
    // What shows the item goes under this child, whose canvas group can fade it as one. The marks
    // below are added to the root after it, so they draw over the content and keep their own
    // opacity while it fades.
    GameObject& content = Child(root, "Content");
    Stretched(content);
    content.AddComponent<CanvasGroup>();
    icon.visualContent = content;
    icon.canvasGroup = content.GetComponent<CanvasGroup>();
    icon.selectors = {Mark(root, "Selected", {0.0f, 0.0f}, {1.0f, 0.06f}, UiTheme::kPrimary)};
    icon.owneds = {IconMark(root, "Locked", Icon::Lock, {0.72f, 0.72f}, {0.96f, 0.96f}, UiTheme::kText)};
    icon.currentApplieds = {IconMark(root, "Applied", Icon::Check, {0.04f, 0.72f}, {0.28f, 0.96f}, UiTheme::kPositive)};
    icon.warningNewContent = {Mark(root, "New", {0.78f, 0.04f}, {0.96f, 0.22f}, UiTheme::kNegative)};
    // A disc keeps its proportions, so the dot stays round on wide icons too: its box is 27 x 27
    // on a 150-wide icon but 54 x 27 on a 300-wide one.
    UiTheme::Face(*icon.warningNewContent.front()->GetComponent<Image>(), UiShape::Disc);
    return content;
}

// Builds two alternative stacks over the same square, three layers for metallic and solid paints
// and two for matte ones. Within a stack the order is bottom to top, so the shade and gloss must
// follow their base.
void ColorIcon(GameObject& root)
{
    UIPresetIcon& icon = root.AddComponent<UIPresetIcon>();
    GameObject& content = IconBase(root, icon, kIconSize);
    icon.layersMetallicSolid = {Layer(content, "Base", {0.15f, 0.15f}, {0.85f, 0.85f}),
                                Layer(content, "Shade", {0.15f, 0.15f}, {0.85f, 0.45f}),
                                Layer(content, "Gloss", {0.25f, 0.6f}, {0.5f, 0.8f})};
    icon.layersMatte = {Layer(content, "MatteBase", {0.15f, 0.15f}, {0.85f, 0.85f}),
                        Layer(content, "MatteShade", {0.15f, 0.15f}, {0.85f, 0.45f})};
}

// Three upright stripes that meet without gaps at 0.38 and 0.62 of the width. On a 150-wide icon
// they run 22.5 to 57, 57 to 93 and 93 to 127.5. Smoke, window and neon icons share this builder
// and differ in their template names.
void ThreeColourIcon(GameObject& root)
{
    UIPresetIconColors& icon = root.AddComponent<UIPresetIconColors>();
    GameObject& content = IconBase(root, icon, kIconSize);
    icon.layersColor1 = {Layer(content, "Colour1", {0.15f, 0.15f}, {0.38f, 0.85f})};
    icon.layersColor2 = {Layer(content, "Colour2", {0.38f, 0.15f}, {0.62f, 0.85f})};
    icon.layersColor3 = {Layer(content, "Colour3", {0.62f, 0.15f}, {0.85f, 0.85f})};
}

void ImageIcon(GameObject& root)
{
    UISingleItemIcon& icon = root.AddComponent<UISingleItemIcon>();
    GameObject& content = IconBase(root, icon, kIconSize);
    icon.image = Layer(content, "Picture", {0.1f, 0.1f}, {0.9f, 0.9f});
}

void SkinIcon(GameObject& root)
{
    UISkinIcon& icon = root.AddComponent<UISkinIcon>();
    GameObject& content = IconBase(root, icon, kSkinIconWidth);
    // Siblings draw in the order they are made: the temporary picture, the thumbnail over the same
    // area, then the loading parts over both. Swapping the first two would let the temporary
    // picture cover the thumbnail.
    GameObject& temp = Child(content, "Temp");
    Span(temp, {0.05f, 0.05f}, {0.95f, 0.95f});
    icon.tempImage = temp.AddComponent<RawImage>();
    GameObject& picture = Child(content, "Thumbnail");
    Span(picture, {0.05f, 0.05f}, {0.95f, 0.95f});
    icon.image = picture.AddComponent<RawImage>();
    icon.loadingParent = Child(content, "Loading");
    Span(*icon.loadingParent, {0.0f, 0.0f}, {1.0f, 1.0f});
    icon.loadingSpinner = Mark(*icon.loadingParent, "Spinner", {0.4f, 0.3f}, {0.6f, 0.7f}, UiTheme::kBusy);
    icon.loadingTimer = Mark(*icon.loadingParent, "Waiting", {0.45f, 0.4f}, {0.55f, 0.6f},
                             UiTheme::WithAlpha(UiTheme::kHighlight, 0.8f));
    // The shade darkens the whole picture and can be filled vertically to show progress. It lies
    // over the spinner and the waiting mark but under the retry button, which is made after it.
    Image& fill = *Box(*icon.loadingParent, "Fill", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kDim).GetComponent<Image>();
    fill.SetRaycastTarget(false);
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Vertical);
    icon.loadingFill = Ref<Image>(&fill);
    Button& retry = ActionButton(*icon.loadingParent, "Retry", "str_general_retry", {0.1f, 0.3f}, {0.9f, 0.7f},
                                 UiTheme::kHardCurrencyFace, UiTheme::kTypeCaption);
    // The retry button is a button of its own inside the tappable icon, so a tap on it calls
    // OnRetry instead of selecting the skin.
    retry.onClick.Add(&icon, &UISkinIcon::OnRetry);
    icon.loadingRetry = Ref<GameObject>(&retry.gameObject());
    icon.loadingRetry->SetActive(false);
    icon.yourDesignBcg = Mark(content, "YourDesign", {0.0f, 0.0f}, {1.0f, 0.2f}, UiTheme::kPositive);
    // Made after its green strip so that the text draws over it. Strip and tag are separate
    // objects that both start hidden, so both have to be switched on to show the label.
    icon.yourDesignTag = Ref<GameObject>(&LocalisedCaption(content, "YourDesignTag", "str_workshop_your_design",
                                                           {0.0f, 0.0f}, {1.0f, 0.2f}, UiTheme::kTypeCaption)
                                                               .gameObject());
    icon.yourDesignTag->SetActive(false);
    icon.spMegaSkin = Mark(content, "MegaSkin", {0.0f, 0.8f}, {0.3f, 1.0f}, UiTheme::kPremium);
}

// Makes a divider laid out like an icon, with a content child and canvas group, but with no
// button. Its object starts inactive under the hidden holder until it is wanted in the list.
Ref<UIGenericItem> Separator(GameObject& parent, const std::string& name, float width)
{
    GameObject& object = Child(parent, name);
    RectTransform& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta({width, kIconSize});
    LayoutElement& layout = object.AddComponent<LayoutElement>();
    layout.preferredWidth = width;
    layout.preferredHeight = kIconSize;
    // The visible bar is a tenth of the item's width, the rest being space around it: 3 units for
    // a width of 30 and 1.2 for a width of 12. It is 120 units tall.
    GameObject& content = Box(object, "Content", {0.45f, 0.1f}, {0.55f, 0.9f}, UiTheme::kSheen);
    content.AddComponent<CanvasGroup>();
    UIGenericItem& item = object.AddComponent<UIGenericItem>();
    item.visualContent = content;
    item.canvasGroup = content.GetComponent<CanvasGroup>();
    FadeAtListEdges(object, ListFadeMaterial(parent.engine()));
    object.SetActive(false);
    return Ref<UIGenericItem>(&item);
}

void BuildTabStrip(GameObject& page, UIWorkshopTabs& tabs)
{
    GameObject& strip = Box(page, "Tabs", {0.02f, 0.3f}, {0.98f, 0.37f}, UiTheme::kOverlayPanel);
    // Tabs divide the strip evenly, whatever their number, and each face is inset by 0.005 on both
    // sides. With eight tabs, for instance, a share is 0.125, so the first face spans 0.005 to
    // 0.12 and the second 0.13 to 0.245.
    const float share = 1.0f / static_cast<float>(std::size(UIWorkshopTabs::kTabOrder));
    float left = 0.0f;
    for (Module kind : UIWorkshopTabs::kTabOrder) {
        // The module's name becomes part of the localisation key, so renaming a module also calls
        // for a new key. A module without a name gets "?" in both the object's name and the key.
        const std::string name(EnumName(kind).value_or("?"));
        Button& face = ActionButton(strip, "Tab_" + name, "str_workshop_tab_" + name, {left + 0.005f, 0.08f},
                                    {left + share - 0.005f, 0.92f}, UiTheme::kChip, UiTheme::kTypeSmall);
        UITabButton& button = face.gameObject().AddComponent<UITabButton>();
        button.module = kind;
        button.button = face;
        button.onActiveVeil = Mark(face.gameObject(), "Active", {0.0f, 0.0f}, {1.0f, 0.1f}, UiTheme::kPrimary);
        button.newContentWarning = Mark(face.gameObject(), "New", {0.88f, 0.7f}, {0.98f, 0.95f}, UiTheme::kNegative);
        tabs.moduleButtons.emplace_back(&button);
        left += share;
    }
}

void BuildList(GameObject& page, UIWorkshopTabs& tabs)
{
    // At 0.18 of a 1080-high page the list is about 194 units tall, which leaves some 22 units
    // above and below the 150-unit icons.
    GameObject& list = Box(page, "List", {0.02f, 0.12f}, {0.98f, 0.3f}, UiTheme::kOverlayPanel);
    ScrollRect& scroll = list.AddComponent<ScrollRect>();
    scroll.vertical = false;
    scroll.movementType = MovementType::Clamped;
    GameObject& view = Child(list, "View");
    Span(view, {0.0f, 0.0f}, {1.0f, 1.0f});
    view.AddComponent<RectMask2D>();
    ScrollMask& fade = view.AddComponent<ScrollMask>();   // the icons fade out towards the view's ends
    fade.mat = ListFadeMaterial(page.engine());
    // The mask converts canvas units into places along the list, so it needs the canvas the icons
    // are really drawn on, which may lie above the page's own. The page must already hang under
    // its parent canvas here.
    Canvas& drawing = WorkshopScreenDrawingCanvas(page);
    fade.cachedCanvas = drawing;
    fade.cachedCanvasTransform = drawing.GetComponent<RectTransform>();
    GameObject& content = Child(view, "Content");
    RectTransform& contentRect = content.AddComponent<RectTransform>();
    // Anchor and pivot both sit at the middle of the view's left edge, so the row starts there and
    // grows to the right. Its width starts at zero and is set by the size fitter from the items in
    // it.
    contentRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    contentRect.SetPivot({0.0f, 0.5f});
    contentRect.SetSizeDelta({0.0f, kIconSize});
    HorizontalLayoutGroup& layout = content.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = 12.0f;
    // Items keep the width of their own rectangles, so 150-wide icons, 300-wide skins and narrow
    // separators can stand in one row without being stretched to fill it.
    layout.childControlWidth = layout.childControlHeight = false;
    layout.childForceExpandWidth = layout.childForceExpandHeight = false;
    layout.childAlignment = TextAnchor::MiddleLeft;
    ContentSizeFitter& fitter = content.AddComponent<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::PreferredSize;
    scroll.content = contentRect;
    scroll.viewport = view.GetComponent<RectTransform>();
    // An inactive parent keeps whatever is parked under it from being drawn or tapped, whatever
    // the child's own state. The separators below are created here.
    GameObject& hidden = Child(list, "Hidden");
    hidden.AddComponent<RectTransform>();
    hidden.SetActive(false);
    GameObject& poolObject = Child(list, "Pool");
    poolObject.AddComponent<RectTransform>();
    tabs.pool = poolObject.AddComponent<UIPool>();
    tabs.itemLayout = contentRect;
    tabs.hiddenLayout = hidden.GetComponent<RectTransform>();
    tabs.scrollLayout = layout;
    tabs.scrollSizeFitter = fitter;
    tabs.scrollRect = scroll;
    // Made after the view, so the shades lie over the icons at both ends; as marks they let taps
    // and drags through to the list.
    tabs.gradientLeft = Mark(list, "ShadeLeft", {0.0f, 0.0f}, {0.03f, 1.0f}, UiTheme::kBackdrop);
    tabs.gradientRight = Mark(list, "ShadeRight", {0.97f, 0.0f}, {1.0f, 1.0f}, UiTheme::kBackdrop);
    tabs.separator_Default = Separator(hidden, "separator_Default", 30.0f);
    tabs.separator_Solid = Separator(hidden, "separator_Solid", 30.0f);
    tabs.separator_Metallic = Separator(hidden, "separator_Metallic", 30.0f);
    tabs.separator_Matte = Separator(hidden, "separator_Matte", 30.0f);
    tabs.separator_Thin = Separator(hidden, "separator_Thin", 12.0f);
    Engine& engine = page.engine();
    // The template's component is used without a check, so the six names must have been registered
    // by now. BuildWorkshopPage sees to that before it calls this method.
    tabs.colorIconTemplate = engine.LoadTemplate(kColorIcon)->GetComponent<UIPresetIcon>();
    tabs.imageIconTemplate = engine.LoadTemplate(kImageIcon)->GetComponent<UISingleItemIcon>();
    tabs.skinIconTemplate = engine.LoadTemplate(kSkinIcon)->GetComponent<UISkinIcon>();
    tabs.smokeIconTemplate = engine.LoadTemplate(kSmokeIcon)->GetComponent<UIPresetIconColors>();
    tabs.windowIconTemplate = engine.LoadTemplate(kWindowIcon)->GetComponent<UIPresetIconColors>();
    tabs.neonIconTemplate = engine.LoadTemplate(kNeonIcon)->GetComponent<UIPresetIconColors>();
}

// A buy button: a coloured face with a label, localised from `key`, or written by the buy buttons when it is empty.
Ref<AnimatedButton> BuyButton(GameObject& row, const std::string& name, const std::string& key, float left, const Color& color,
                              Ref<Text>& label)
{
    // Callers place the buttons 0.2 apart and each is 0.18 wide, which leaves gaps of 0.02. The
    // fifth starts at 0.8 and ends at 0.98, still inside the row.
    GameObject& object = Box(row, name, {left, 0.1f}, {left + 0.18f, 0.9f}, color);
    Button& face = object.AddComponent<Button>();
    face.SetTargetGraphic(object.GetComponent<Image>());
    // Just the keyboard tint is taken from the theme; the other states keep the button's own
    // defaults, unlike the icons, which go through ButtonStates.
    face.colors.selectedColor = UiTheme::kKeyboardSelection;
    label = key.empty() ? &Caption(object, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeText)
                        : &LocalisedCaption(object, "Label", key, {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeText);
    AnimatedButton& animated = object.AddComponent<AnimatedButton>();
    animated.button = face;
    object.SetActive(false);
    return Ref<AnimatedButton>(&animated);
}

// Each button has a fixed slot, so hiding one leaves a gap rather than moving its neighbours.
// BuyButton also fills in the label reference it is given, which is how the price texts reach the
// controller.
void BuildBuyButtons(GameObject& page, UIWorkshopBuyButtons& buy)
{
    GameObject& row = Child(page, "BuyButtons");
    Span(row, {0.02f, 0.01f}, {0.98f, 0.11f});
    Ref<Text> unused;
    buy.buttonCurrency = BuyButton(row, "WorkshopBuySoftButton", "", 0.0f, UiTheme::kSoftCurrencyFace,
                                   buy.textCurrency);
    buy.buttonHardCurrency = BuyButton(row, "WorkshopBuyHardButton", "", 0.2f, UiTheme::kHardCurrencyFace,
                                       buy.textHardCurrency);
    Ref<AnimatedButton> video = BuyButton(row, "WorkshopBuyVideoButton", "str_workshop_watch_video", 0.4f,
                                          UiTheme::kPremium, unused);
    // The reward component sits on the same object as the animated button, so the two are shown
    // and hidden together.
    buy.buttonVideoReward = video->gameObject().AddComponent<UIRewardButtonWorkshop>();
    buy.buttonIAP = BuyButton(row, "WorkshopBuyIapButton", "", 0.6f, UiTheme::kPremium, buy.textIAP);
    buy.buttonApplyFree = BuyButton(row, "WorkshopApplyButton", "str_workshop_purchase_megaskin", 0.8f,
                                    UiTheme::kPositive, buy.textCurrencyApply);
    // Both references point at the one label of the apply button, so text written through either
    // replaces what the other wrote.
    buy.textIAPApply = buy.textCurrencyApply;
}

// Lays a drag area between the tab strip, which ends at 0.37, and 0.88 of the page's height. The
// image is fully transparent but still a raycast target, without which the orbiter's object would
// receive no drags.
void BuildOrbitSurface(GameObject& page, CustomizationCameraController& camera)
{
    GameObject& surface = Child(page, "OrbitSurface");
    Span(surface, {0.0f, 0.38f}, {1.0f, 0.88f});
    Image& catcher = surface.AddComponent<Image>();
    catcher.SetColor(UiTheme::kClear);
    camera.cameraOrbiter = surface.AddComponent<CameraOrbiter>();
    for (const TabLimits& entry : kTabLimits) camera.anglesConstraints.push_back({entry.tab, entry.limits});
}
}  // namespace

// Registers all six templates together, which BuildWorkshopPage relies on when it tests for one of
// them. Registering kColorIcon elsewhere on its own would make it skip the other five.
void RegisterWorkshopIconTemplates(Engine& engine)
{
    const std::shared_ptr<Material> fade = ListFadeMaterial(engine);
    engine.RegisterTemplate(kColorIcon, FadingIcon(ColorIcon, fade));
    engine.RegisterTemplate(kImageIcon, FadingIcon(ImageIcon, fade));
    engine.RegisterTemplate(kSkinIcon, FadingIcon(SkinIcon, fade));
    engine.RegisterTemplate(kSmokeIcon, FadingIcon(ThreeColourIcon, fade));
    engine.RegisterTemplate(kWindowIcon, FadingIcon(ThreeColourIcon, fade));
    engine.RegisterTemplate(kNeonIcon, FadingIcon(ThreeColourIcon, fade));
}

UIWorkshopNew& BuildWorkshopPage(GameObject& safeArea, UITopbar& topbar)
{
    Engine& engine = safeArea.engine();
    // Templates stay with the engine, so a second page reuses them. This must come before
    // BuildList, which loads them.
    if (!engine.HasTemplate(kColorIcon)) RegisterWorkshopIconTemplates(engine);
    GameObject& page = UiTheme::Page(engine.CreateGameObject(kWorkshopPageName, safeArea.transform()));
    UIWorkshopNew& workshop = page.AddComponent<UIWorkshopNew>();
    workshop.topBars = {Ref<NavTopBar>(topbar)};
    workshop.topBarSequenceType = TopbarSequenceType::CrossFade;
    CustomizationCameraController& camera = page.AddComponent<CustomizationCameraController>();
    // Comes first so that everything added later lies above it and gets the pointer first; built
    // last, it would take drags meant for the free-camera area.
    BuildOrbitSurface(page, camera);
    AddEnterFreeCameraArea(page);   // over the car, above the orbit surface: dragging beside the car orbits
    UIWorkshopTabs& tabs = page.AddComponent<UIWorkshopTabs>();
    tabs.workshop = workshop;
    tabs.customizationCameraController = camera;
    BuildTabStrip(page, tabs);
    BuildList(page, tabs);
    UIWorkshopBuyButtons& buy = page.AddComponent<UIWorkshopBuyButtons>();
    buy.workshop = workshop;
    BuildBuyButtons(page, buy);
    // The screen gets its controllers once their parts are built, while tabs and buy buttons were
    // given the screen before, so the links run both ways. The page object holds all of these
    // components, and the returned reference is valid as long as it exists.
    workshop.tabsController = tabs;
    workshop.buyButtonsController = buy;
    workshop.customizationCameraController = camera;
    return workshop;
}
