/*
 * Builds photo mode's camera rigs and UI pages in code and registers them with the engine as named
 * templates. RegisterPhotoMode hands over one builder function per template, and each builder
 * fills the root object it is given. A page builder adds its screen component first, then creates
 * the controls and stores references to them in that component's fields, which is how the screen
 * reaches them later. The two camera screens do not hold a rig, only the template name of one, so
 * those names tie pages and rigs together. The rigs share one pivot layout, and the camera pages
 * share the time slider and the watermark.
 */
#include "content/photomode/PhotoMode.h"

#include <string>

#include "actionphase/photo/PhotoModeCamLogic.h"
#include "actionphase/photo/PhotoModeCamLogic_Menu.h"
#include "actionphase/photo/PhotoModeRotateArea.h"
#include "actionphase/photo/UIPhotoMode.h"
#include "actionphase/photo/UIPhotoPreview.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frontend/menu/UIEnterFreeCameraClickable.h"
#include "frontend/menu/UIFreeCamMode.h"
#include "platform/engine.h"
#include "platform/camera.h"
#include "platform/ui_toolkit.h"
#include "ui/animation/UITopbar.h"
#include "ui/navigation/UINavigationManager.h"
#include "world/quality/CameraSettingsInstance.h"

namespace {
// Returns the Transform rather than the object, so a caller can hang the next link of a chain from
// it through gameObject().
Transform& Child(GameObject& parent, const std::string& name, Vector3 localPosition = {})
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    object.transform().SetLocalPosition(localPosition);
    return object.transform();
}

// Two pivot chains: yaw and pitch pivots carry the target the moves try; their mirrors take each move that
// sweeps clear, and the camera point lives under the mirrors, so a refused move never carries it along.
PhotoModeCamLogic& BuildPivots(GameObject& root, PhotoModeCamLogic& logic)
{
    Transform& yaw = Child(root, "YawAxis");
    Transform& pitch = Child(yaw.gameObject(), "PitchAxis");
    // The distance from the pivots is this local z, so turning yaw or pitch swings the point
    // around the root without changing its zoom. Target and camera point both start at (0, 0,
    // kStartZoom) under unturned pivots, so they coincide and there is no gap to ease across at
    // the start.
    Transform& target = Child(pitch.gameObject(), "CamTarget", {0.0f, 0.0f, PhotoModeCamLogic::kStartZoom});
    Transform& yawMirror = Child(root, "Yaw_T");
    Transform& pitchMirror = Child(yawMirror.gameObject(), "Pitch_T");
    Transform& lens = Child(pitchMirror.gameObject(), "PhotoCamera", {0.0f, 0.0f, PhotoModeCamLogic::kStartZoom});
    // The logic works through these six references and not by object name, so a renamed pivot does
    // no harm here, but a swapped pair would mix the tried move with the accepted one.
    logic.yawAxis = yaw.gameObject();
    logic.pitchAxis = pitch.gameObject();
    logic.camTransform = target.gameObject();
    logic.yaw_T = yawMirror.gameObject();
    logic.pitch_T = pitchMirror.gameObject();
    logic.camera_T = lens.gameObject();
    return logic;
}

void BuildRig(GameObject& root)
{
    // BuildPivots has to run before the camera is set up, because it fills camera_T, which the
    // next line dereferences.
    PhotoModeCamLogic& logic = BuildPivots(root, root.AddComponent<PhotoModeCamLogic>());
    GameObject& lens = *logic.camera_T;
    // The tag lets a lookup of the main camera by tag find this one.
    lens.SetTag("MainCamera");
    Camera& camera = lens.AddComponent<Camera>();
    camera.SetFieldOfView(PhotoModeCamLogic::kWideFov);
    // Geometry nearer than 0.1 or farther than 1500 units from the lens is clipped.
    camera.SetNearClipPlane(0.1f);
    camera.SetFarClipPlane(1500.0f);
    camera.SetClearFlags(CameraClearFlags::Skybox);
    lens.AddComponent<FlareLayer>();
    lens.AddComponent<CameraSettingsInstance>();
    // BuildPivots leaves cam alone since the garage's rig shares it, so the rig that has a Camera
    // sets the field itself.
    logic.cam = camera;
}

// The garage's rig has no camera of its own: the garage camera shows the placement this rig moves.
void BuildMenuRig(GameObject& root) { BuildPivots(root, root.AddComponent<PhotoModeCamLogic_Menu>()); }

// Min and max are fractions of the parent's rectangle and may go outside 0 to 1, as the hour
// label's do. Text starts centred; callers that need another alignment or colour change it on the
// returned Text.
Text& Caption(GameObject& parent, const std::string& name, const std::string& text, Vector2 min, Vector2 max,
              float fontSize)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Span(object, min, max);
    Text& caption = object.AddComponent<Text>();
    caption.SetFontSize(fontSize);
    caption.SetAlignment(TextAnchor::MiddleCenter);
    caption.SetText(text);
    return caption;
}

// The face's own Image becomes the button's target graphic, so state changes show on the box and
// not on the label. The button is returned so that a caller can attach a click handler or store it
// in its screen.
Button& LabelledButton(GameObject& parent, const std::string& name, const std::string& text, Vector2 min, Vector2 max,
                       const Color& color)
{
    GameObject& face = Box(parent, name, min, max, color);
    Button& button = face.AddComponent<Button>();
    button.SetTargetGraphic(face.GetComponent<Image>());
    Caption(face, "Label", text, {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeBody);
    return button;
}

// The time-of-day slider with its hour label over the handle, for photo mode and the garage's free camera alike.
template <class Screen>
Slider& TimeSlider(GameObject& controls, Screen& screen)
{
    // Screen can be any type with a ChangeTime method that fits onValueChanged and an hourText
    // field that takes the caption; the two camera screens share no other requirement here.
    GameObject& bar = Box(controls, "TimeSlider", {0.25f, 0.05f}, {0.75f, 0.11f}, UiTheme::kOverlayPanel);
    Slider& slider = bar.AddComponent<Slider>();
    // Fill and handle start with zero width at the left edge, and the slider moves them through
    // fillRect and handleRect as its value changes.
    GameObject& fill = Box(bar, "Fill", {0.0f, 0.0f}, {0.0f, 1.0f}, UiTheme::kSecondary);
    slider.fillRect = fill.GetComponent<RectTransform>();
    GameObject& handle = Box(bar, "Handle", {0.0f, 0.0f}, {0.0f, 1.0f}, UiTheme::kPrimary);
    // The handle's span has no width of its own, so the size delta supplies all 24 units, while
    // the zero keeps it as tall as the bar. The hour label is measured against this: from -2.5 to
    // 3.5 is 6 handle widths, 6 x 24 = 144 units, centred on the handle.
    handle.GetComponent<RectTransform>()->SetSizeDelta({24.0f, 0.0f});
    slider.handleRect = handle.GetComponent<RectTransform>();
    slider.SetTargetGraphic(handle.GetComponent<Image>());
    slider.onValueChanged.Add(&screen, &Screen::ChangeTime);
    // The hour rides above the handle, so the hour read and the handle's place on the bar go together.
    screen.hourText = Caption(handle, "HourText", "12:00", {-2.5f, 1.15f}, {3.5f, 2.35f}, UiTheme::kTypeBody);
    return slider;
}

// What only the picture shows: the game's name in a corner.
GameObject& Watermark(GameObject& root)
{
    // Hangs from the page root beside the controls, not under them, so the controls can be
    // switched off while it shows. It starts inactive, and the screen gets it as addsGroup to turn
    // on.
    GameObject& watermark = root.engine().CreateGameObject("AddsGroup", root.transform());
    Stretched(watermark);
    Text& mark = Caption(watermark, "Watermark", "TORVANE", {0.72f, 0.03f}, {0.98f, 0.1f}, UiTheme::kTypeLarge);
    mark.SetColor(UiTheme::kPrimary);
    mark.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    watermark.SetActive(false);
    return watermark;
}

void BuildPhotoModeScreen(GameObject& root)
{
    UiTheme::Page(root);
    UIPhotoMode& screen = root.AddComponent<UIPhotoMode>();
    ListSharedTopbar(screen);
    screen.photoModePrefab = kPhotoModeRigTemplate;
    // Created before the controls, so the full-screen touch area lies beneath them and a press on
    // a button or the slider is not taken as a camera turn.
    GameObject& area = Box(root, "PhotoModeRotateArea", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kClear);
    area.AddComponent<PhotoModeRotateArea>();
    GameObject& controls = root.engine().CreateGameObject("PhotoModeControls", root.transform());
    Stretched(controls);
    screen.photoModeCreation = controls;
    screen.timeSlider = TimeSlider(controls, screen);
    Button& repair = LabelledButton(controls, "PhotoRepairButton", "REPAIR", {0.03f, 0.05f}, {0.18f, 0.13f},
                                    UiTheme::kSecondary);
    repair.onClick.Add(&screen, &UIPhotoMode::RepairClick);
    // Kept as the whole object, so the screen can show or hide box and label together.
    screen.repairButton = repair.gameObject();
    LabelledButton(controls, "ShareButton", "SHARE", {0.82f, 0.05f}, {0.97f, 0.13f}, UiTheme::kPrimary)
        .onClick.Add(&screen, &UIPhotoMode::ShareClick);
    screen.addsGroup = Watermark(root);
}

// One set of the free camera's controls, faded as a whole.
CanvasGroup& ControlSet(GameObject& controls, const std::string& name)
{
    GameObject& set = controls.engine().CreateGameObject(name, controls.transform());
    Stretched(set);
    return set.AddComponent<CanvasGroup>();
}

// The garage's free camera: the whole screen turns the camera; the simple set offers the advanced one, which
// carries the time of day; the photo button stays in both.
void BuildFreeCamModeScreen(GameObject& root)
{
    UiTheme::Page(root);
    UIFreeCamMode& screen = root.AddComponent<UIFreeCamMode>();
    screen.photoModePrefab = kPhotoModeMenuRigTemplate;
    GameObject& area = Box(root, "PhotoModeRotateArea", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kClear);
    area.AddComponent<PhotoModeRotateArea>();
    GameObject& controls = root.engine().CreateGameObject("FreeCamControls", root.transform());
    Stretched(controls);
    screen.photoModeCreation = controls;
    CanvasGroup& simple = ControlSet(controls, "SimpleControls");
    screen.simpleMode = simple;
    // This button and the photo button are handed to the screen as references, with no click
    // handler attached here, unlike repair and share.
    screen.btnShowAdvance = LabelledButton(simple.gameObject(), "AdvancedCameraButton", "TIME", {0.03f, 0.05f},
                                           {0.18f, 0.13f}, UiTheme::kSecondary);
    CanvasGroup& advanced = ControlSet(controls, "AdvancedControls");
    screen.advanceMode = advanced;
    screen.timeSlider = TimeSlider(advanced.gameObject(), screen);
    // Its parent is the controls object rather than either set, so fading a CanvasGroup does not
    // touch it.
    screen.btnPhoto = LabelledButton(controls, "PhotoButton", "PHOTO", {0.82f, 0.05f}, {0.97f, 0.13f},
                                     UiTheme::kPrimary);
    screen.addsGroup = Watermark(root);
}

void BuildPhotoPreviewScreen(GameObject& root)
{
    FaceOn(UiTheme::Page(root), UiShape::Plain, UiTheme::kDarkBackdrop);
    UIPhotoPreview& screen = root.AddComponent<UIPhotoPreview>();
    ListSharedTopbar(screen);
    GameObject& picture = root.engine().CreateGameObject("PreviewImage", root.transform());
    // Centred at 58% of the page's height, with a 16:9 size of 960 by 540, which leaves the lower
    // strip for the text field and the send button.
    Anchored(picture, {0.5f, 0.58f}, {0.0f, 0.0f}, {960.0f, 540.0f});
    screen.previewImage = picture.AddComponent<RawImage>();
    GameObject& field = Box(root, "ShareTextInput", {0.2f, 0.08f}, {0.65f, 0.18f}, UiTheme::kOverlayPanel);
    InputField& input = field.AddComponent<InputField>();
    input.SetCharacterLimit(140);
    Text& typed = Caption(field, "Text", "", {0.03f, 0.0f}, {0.97f, 1.0f}, UiTheme::kTypeText);
    // Caption centres its text, so this is set afterwards to make typing run from the left edge.
    typed.SetAlignment(TextAnchor::MiddleLeft);
    // The input field and the screen's shareText refer to the same Text object, so what is typed
    // is what shareText shows.
    input.textComponent = typed;
    screen.inputShareText = input;
    screen.shareText = typed;
    LabelledButton(root, "SendShareButton", "SEND", {0.68f, 0.08f}, {0.8f, 0.18f}, UiTheme::kPrimary)
        .onClick.Add(&screen, &UIPhotoPreview::SendShareClick);
}
}  // namespace

void AddEnterFreeCameraArea(GameObject& page)
{
    // Covers the middle 40% of the page in each direction. The box is clear but still has an
    // Image, which gives touches a surface to land on.
    GameObject& area = Box(page, "EnterFreeCameraArea", {0.3f, 0.35f}, {0.7f, 0.75f}, UiTheme::kClear);
    area.AddComponent<UIEnterFreeCameraClickable>();
}

void RegisterPhotoMode(Engine& engine)
{
    // Pages are registered under the navigator's prefix, so "UIPhotoMode" becomes
    // "P_UI_UIPhotoMode". The rigs keep their bare names, because the screens' photoModePrefab
    // fields use those constants unchanged.
    const std::string prefix = UINavigationManager::kResourcePrefix;
    engine.RegisterTemplate(kPhotoModeRigTemplate, BuildRig);
    engine.RegisterTemplate(kPhotoModeMenuRigTemplate, BuildMenuRig);
    engine.RegisterTemplate(prefix + "UIPhotoMode", BuildPhotoModeScreen);
    engine.RegisterTemplate(prefix + "UIPhotoPreview", BuildPhotoPreviewScreen);
    engine.RegisterTemplate(prefix + "UIFreeCamMode", BuildFreeCamModeScreen);
}
