/*
 * Teaches the engine how to assemble the toasts, tip boxes and beacons shown while driving.
 * RegisterDrivingToasts pairs resource names with builder functions, and a builder receives a root
 * object, lays it out, adds the child graphics and hands them to the fields of a behaviour
 * component on it. The small helpers at the top create a child, a picture, an icon or a label, and
 * the builders are put together from them. Component fields are filled after AddComponent has
 * returned, so a component can't rely on them while it is being added. Showing, moving and filling
 * the pieces is left to those components.
 */
#include "content/hud/DrivingToasts.h"

#include <string>

#include "content/cars/DrivableCarTemplates.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/LocalizationItem.h"
#include "monetization/ads/UIRewardButtonCIG.h"
#include "platform/engine.h"
#include "platform/physics_collider.h"
#include "platform/type_name.h"
#include "platform/ui_toolkit.h"
#include "tutorial/guidance/Beacon.h"
#include "tutorial/missions/FTUEUIMiniTipBox.h"
#include "ui/toasts/AdvancedToastsManager.h"
#include "ui/toasts/CIGVRToast.h"
#include "ui/toasts/UIAdToastGoogle_A.h"
#include "ui/toasts/UIAdToastGoogle_B.h"
#include "ui/toasts/UIProgressToast.h"
#include "ui/widgets/ScreenBeacon.h"
#include "ui/widgets/UINumberIncrementEffect.h"
#include "ui/widgets/UITipBox.h"
#include "ui/widgets/UITipBoxController.h"
#include "ui/widgets/UITipBoxNarrative.h"

namespace {
// The anchor is a fraction of the parent's rectangle and the position an offset from that point:
// {0.5, 0.5} measures from the centre, {0, 0.5} from the middle of the left edge. The object is
// created under its parent first, because the layout is relative to it.
GameObject& Child(GameObject& parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Anchored(object, anchor, position, size);
    return object;
}

// Fixed to the parent's centre, so positions passed here are offsets from the middle. The Image is
// returned so that callers can turn it into a radial gauge, add a Button to its object or store it
// in a component field.
Image& Picture(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, Color color,
               UiShape shape = UiShape::Card)
{
    return FaceOn(Child(parent, name, {0.5f, 0.5f}, position, size), shape, color);
}

Image& IconPicture(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, Icon icon,
                   Color tint = UiTheme::kText)
{
    Image& image = UiTheme::IconFace(Child(parent, name, {0.5f, 0.5f}, position, size).AddComponent<Image>(), icon, tint);
    // Without this the icon would catch the touches landing on it; now they reach the graphic
    // beneath, as with the Video icon lying on the CIGVRButton face.
    image.SetRaycastTarget(false);
    return image;
}

// Leaves the wording unset: callers pass the label on to a component field, a LocalizationItem or
// a counter, which supplies it.
Text& Line(GameObject& parent, const std::string& name, Vector2 position, Vector2 size, float fontSize)
{
    Text& label = Child(parent, name, {0.5f, 0.5f}, position, size).AddComponent<Text>();
    label.SetFontSize(fontSize);
    label.SetAlignment(TextAnchor::MiddleCenter);
    return label;
}

// A line showing its key's text in the player's language, shrunk to fit where a language words it longer.
Text& LocalisedLine(GameObject& parent, const std::string& name, const std::string& key, Vector2 position, Vector2 size,
                    float fontSize)
{
    Text& label = Line(parent, name, position, size, fontSize);
    label.SetResizeTextForBestFit(true);
    // The requested size is the upper bound, so short wording keeps its designed size and long
    // wording shrinks no further than 12. A fontSize below 12 would cross the two bounds.
    label.SetResizeTextBounds(12.0f, fontSize);
    LocalizationItem& localized = label.gameObject().AddComponent<LocalizationItem>();
    localized.text = label;
    localized.key = key;
    return label;
}

// The panel of one phase of the progress toast: a faded-out group at the toast's left edge.
template <class Components>
void PhasePanel(GameObject& root, const std::string& name, Components& parts)
{
    // The three phases of the toast get the same place and size and therefore lie on top of one
    // another; their separate CanvasGroups and RectTransforms are what lets the toast fade or move
    // one without the others. Any phase type works here if it has cgMainPanel and rtMainPanel.
    GameObject& panel = Child(root, name, {0.0f, 0.5f}, {0.0f, 0.0f}, {460.0f, 160.0f});
    FaceOn(panel, UiShape::Card, UiTheme::kToastPanel);
    parts.cgMainPanel = panel.AddComponent<CanvasGroup>();
    parts.rtMainPanel = panel.GetComponent<RectTransform>();
}

// Builds two nested rectangles of equal size: the outer one holds the row's place in the panel,
// while the inner one carries the graphics and can be shifted without disturbing that place.
// Callers use y = 50, 0 and -50, so rows 44 high are 6 apart and reach 72 from the centre, inside
// the panel's half height of 80.
void ProgressRow(GameObject& phase, const std::string& name, float y, UIProgressToast::RowPhase2& row)
{
    GameObject& line = Child(phase, name, {0.5f, 0.5f}, {0.0f, y}, {440.0f, 44.0f});
    row.rtMainPanel = line.GetComponent<RectTransform>();
    GameObject& content = Child(line, "Content", {0.5f, 0.5f}, {0.0f, 0.0f}, {440.0f, 44.0f});
    row.rtVisualContent = content.GetComponent<RectTransform>();
    row.imgBackground = FaceOn(content, UiShape::Card, UiTheme::kText);
    row.imgGlow = Picture(content, "Glow", {0.0f, 0.0f}, {440.0f, 44.0f}, UiTheme::kClear);
    row.icon = IconPicture(content, "Icon", {-190.0f, 0.0f}, {36.0f, 36.0f}, Icon::Beacon);
    row.txtProgress = Line(content, "Progress", {20.0f, 0.0f}, {300.0f, 40.0f}, UiTheme::kTypeSmall);
    GameObject& check = Child(content, "Check", {0.5f, 0.5f}, {190.0f, 0.0f}, {36.0f, 36.0f});
    UiTheme::IconFace(check.AddComponent<Image>(), Icon::Check, UiTheme::kHighlight);
    row.imgCheck = check.GetComponent<RectTransform>();
    // The group sits on the same object as the check's rectangle, so the mark can be faded and
    // scaled independently of the rest of the row.
    row.cgCheck = check.AddComponent<CanvasGroup>();
}

void BuildProgressToast(GameObject& root)
{
    Anchored(root, {0.0f, 0.5f}, {40.0f, 120.0f}, {700.0f, 180.0f});
    // Added before the toast component, so it is already on the object if the component looks for
    // it while being set up. It is separate from the group on MainPanel, which is the one stored
    // in the toast.
    root.AddComponent<CanvasGroup>();
    UIProgressToast& toast = root.AddComponent<UIProgressToast>();
    GameObject& main = Child(root, "MainPanel", {0.0f, 0.5f}, {350.0f, 0.0f}, {700.0f, 180.0f});
    toast.mainPanel = main.AddComponent<CanvasGroup>();
    toast.imgCarThumbnail = IconPicture(main, "CarThumbnail", {-260.0f, 0.0f}, {180.0f, 120.0f}, Icon::Car);
    PhasePanel(main, "Phase1", toast.cPhase1);
    // Valid only after PhasePanel has filled rtMainPanel; the same order holds for the second and
    // third phases below.
    GameObject& phase1 = toast.cPhase1.rtMainPanel->gameObject();
    // The three icons share one spot, so whatever drives the toast has to leave a single one
    // visible.
    toast.cPhase1.imgIconKm = IconPicture(phase1, "IconKm", {-170.0f, 0.0f}, {60.0f, 60.0f}, Icon::Beacon);
    toast.cPhase1.imgIconBp = IconPicture(phase1, "IconBp", {-170.0f, 0.0f}, {60.0f, 60.0f}, Icon::Gift);
    toast.cPhase1.imgIconChallenge = IconPicture(phase1, "IconChallenge", {-170.0f, 0.0f}, {60.0f, 60.0f}, Icon::Trophy);
    toast.cPhase1.txtMilestone = Line(phase1, "Milestone", {40.0f, 40.0f}, {320.0f, 40.0f}, UiTheme::kTypeSmall);
    Image& gauge = Picture(phase1, "Gauge", {150.0f, -20.0f}, {100.0f, 100.0f}, UiTheme::kHighlight, UiShape::Disc);
    // Filled with Radial360 draws a sector in proportion to the fill amount: 0.25 shows a quarter
    // of the disc.
    gauge.SetType(ImageType::Filled);
    gauge.SetFillMethod(FillMethod::Radial360);
    toast.cPhase1.imgCircleFill = gauge;
    Text& percentage = Line(gauge.gameObject(), "Percentage", {0.0f, 0.0f}, {100.0f, 40.0f}, UiTheme::kTypeSmall);
    UINumberIncrementEffect& counter = percentage.gameObject().AddComponent<UINumberIncrementEffect>();
    counter.lblNumber = percentage;
    counter.appendLabel = "%";
    // The field takes the increment effect, not the Text itself, so percentage changes go through
    // the counter, which writes to lblNumber and has the percent sign as its suffix.
    toast.cPhase1.txtPercentage = counter;
    PhasePanel(main, "Phase2", toast.cPhase2);
    GameObject& phase2 = toast.cPhase2.rtMainPanel->gameObject();
    ProgressRow(phase2, "RowDistance", 50.0f, toast.cPhase2.rowDistance);
    ProgressRow(phase2, "RowBlueprints", 0.0f, toast.cPhase2.rowBlueprints);
    ProgressRow(phase2, "RowChallenges", -50.0f, toast.cPhase2.rowChallenges);
    toast.cPhase2.colorCompleted = UiTheme::kHighlight;
    toast.cPhase2.colorNotCompleted = UiTheme::kToastPanel;
    toast.cPhase2.colorGlowCompleted = UiTheme::kSheen;
    // Matches the clear colour ProgressRow gives the glow, so a new row already has the glow of an
    // uncompleted one. Its background starts as kText, which is neither of the two background
    // colours set above.
    toast.cPhase2.colorGlowNotCompleted = UiTheme::kClear;
    PhasePanel(main, "Phase3", toast.cPhase3);
    GameObject& phase3 = toast.cPhase3.rtMainPanel->gameObject();
    LocalisedLine(phase3, "Claim", "str_general_claim", {0.0f, 30.0f}, {400.0f, 50.0f}, UiTheme::kTypeText);
    Button& claim = Picture(phase3, "ClaimButton", {0.0f, -40.0f}, {220.0f, 60.0f}, UiTheme::kHighlight, UiShape::Button).gameObject()
        .AddComponent<Button>();
    // The listener refers to this toast instance. The toast sits on root, an ancestor of the
    // button, so both go when the hierarchy is destroyed.
    claim.onClick.Add(&toast, &UIProgressToast::Pressed_Claim);
    // Starts just outside the button: the face reaches 110 from its centre, while the shine's left
    // edge is at 130 - 15 = 115.
    toast.cPhase3.rtButtonShine = Child(claim.gameObject(), "Shine", {0.5f, 0.5f}, {130.0f, 0.0f}, {30.0f, 60.0f}).GetComponent<RectTransform>();
}

// The coin-multiplier offer: the multiplier on the timer disc, what the offer gives and the video button.
void BuildCIGVRToast(GameObject& root)
{
    Anchored(root, {1.0f, 0.5f}, {-260.0f, 60.0f}, {420.0f, 200.0f});
    root.AddComponent<CanvasGroup>();
    FaceOn(root, UiShape::Card, UiTheme::kToastPanel);
    // Placed on the object ahead of CIGVRToast, so the reward button is there if the toast looks
    // for it while being added.
    root.AddComponent<UIRewardButtonCIG>();
    CIGVRToast& toast = root.AddComponent<CIGVRToast>();
    toast.shine = Child(root, "Shine", {0.5f, 0.5f}, {-120.0f, 20.0f}, {170.0f, 170.0f}).GetComponent<RectTransform>();
    Image& circle = Picture(root, "ProgressCircle", {-120.0f, 20.0f}, {150.0f, 150.0f}, UiTheme::kHighlight, UiShape::Disc);
    circle.SetType(ImageType::Filled);
    circle.SetFillMethod(FillMethod::Radial360);
    toast.progressCircle = circle;
    // A child of the timer disc, covering its middle: 150 across against 116 leaves a ring 17 wide
    // in which the radial fill can be seen.
    Image& back = Picture(circle.gameObject(), "MultiplierBack", {0.0f, 0.0f}, {116.0f, 116.0f}, UiTheme::kToastPanel,
                          UiShape::Disc);
    toast.textMultiplier = Line(back.gameObject(), "Multiplier", {0.0f, 0.0f}, {116.0f, 90.0f}, UiTheme::kTypeBig);
    toast.textMultiplier->SetColor(UiTheme::kHighlight);
    toast.textBonus = LocalisedLine(root, "Bonus", "str_cig_vr_bonus", {70.0f, 50.0f}, {240.0f, 40.0f}, UiTheme::kTypeLabel);
    toast.textWatchAd = LocalisedLine(root, "WatchAd", "str_cig_vr_watch", {70.0f, 10.0f}, {240.0f, 40.0f}, UiTheme::kTypeSmall);
    // The two offline lines occupy the same places as Bonus and WatchAd, at heights 50 and 10. One
    // pair has to be hidden while the other shows, or the texts overlap.
    toast.textNoInternet01 = LocalisedLine(root, "NoInternet01", "str_pop_up_no_internet", {70.0f, 50.0f}, {240.0f, 40.0f},
                                           UiTheme::kTypeSmall);
    toast.textNoInternet02 = LocalisedLine(root, "NoInternet02", "str_activate_internet_cig_multiplier_toast",
                                           {70.0f, 10.0f}, {240.0f, 40.0f}, UiTheme::kTypeTiny);
    Image& face = Picture(root, "CIGVRButton", {70.0f, -60.0f}, {240.0f, 60.0f}, UiTheme::kHighlight, UiShape::Button);
    Button& button = face.gameObject().AddComponent<Button>();
    // Names the face as the graphic the button tints for its pressed and disabled states.
    button.SetTargetGraphic(&face);
    toast.button = button;
    IconPicture(face.gameObject(), "Video", {-80.0f, 0.0f}, {40.0f, 40.0f}, Icon::VideoToken, UiTheme::kToastPanel);
    LocalisedLine(face.gameObject(), "Label", "str_workshop_watch_video", {20.0f, 0.0f}, {150.0f, 44.0f}, UiTheme::kTypeLabel)
        .SetColor(UiTheme::kToastPanel);
}

// One layout serves both ad toasts. A type fits if it has lbText, lbTextCountdown and
// sequenceFillImage; renaming one of these in either class stops its instantiation from compiling.
template <class Countdown>
void BuildCountdownToast(GameObject& root)
{
    UiTheme::Page(root, {.takesTaps = false});
    Countdown& toast = root.AddComponent<Countdown>();
    GameObject& panel = Child(root, "Panel", {0.5f, 0.5f}, {0.0f, 200.0f}, {520.0f, 160.0f});
    FaceOn(panel, UiShape::Card, UiTheme::kToastPanel);
    toast.lbText = Line(panel, "Text", {-60.0f, 0.0f}, {380.0f, 60.0f}, UiTheme::kTypeText);
    toast.lbTextCountdown = Line(panel, "Countdown", {190.0f, 0.0f}, {100.0f, 100.0f}, UiTheme::kTypeBig);
    Image& fill = Picture(panel, "Fill", {190.0f, 0.0f}, {120.0f, 120.0f}, UiTheme::kHighlight, UiShape::Disc);
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Radial360);
    toast.sequenceFillImage = fill;
}

void BuildTopCanvas(GameObject& root) { UiTheme::Page(root, {.fades = false}); }

// Shared by the narrative and plain boxes, which need canvasg and text in their type. Both callers
// add the Button to root first, so it is present before the box component arrives.
template <class Kind>
Kind& TipBox(GameObject& root, Vector2 size)
{
    Anchored(root, {0.5f, 0.0f}, {0.0f, 260.0f}, size);
    FaceOn(root, UiShape::Card, UiTheme::kToastPanel);
    CanvasGroup& group = root.AddComponent<CanvasGroup>();
    Kind& box = root.AddComponent<Kind>();
    box.canvasg = group;
    // The text area is 60 smaller than the box in both directions: 900 by 220 gives 840 by 160,
    // and 700 by 140 gives 640 by 80. A size of 60 or less would leave no room for text.
    box.text = Line(root, "Text", {0.0f, -10.0f}, {size.x - 60.0f, size.y - 60.0f}, UiTheme::kTypeLabel);
    return box;
}

void BuildNarrativeTipBox(GameObject& root)
{
    root.AddComponent<Button>();
    UITipBoxNarrative& box = TipBox<UITipBoxNarrative>(root, {900.0f, 220.0f});
    box.title = Line(root, "Title", {-250.0f, 80.0f}, {340.0f, 40.0f}, UiTheme::kTypeLabel);
    // The portrait hangs over the left edge: the box ends at -450 and the disc spans -600 to -440,
    // overlapping it by 10.
    box.characterImage = Picture(root, "Portrait", {-520.0f, 0.0f}, {160.0f, 160.0f}, Color::white(), UiShape::Disc);
    box.arrows = Child(root, "Arrows", {1.0f, 0.0f}, {-40.0f, 30.0f}, {40.0f, 30.0f});
}

void BuildPlainTipBox(GameObject& root)
{
    root.AddComponent<Button>();
    TipBox<UITipBox>(root, {700.0f, 140.0f});
}

void BuildMiniTipBox(GameObject& root)
{
    Anchored(root, {0.5f, 1.0f}, {0.0f, -300.0f}, {800.0f, 70.0f});
    FaceOn(root, UiShape::Card, UiTheme::kToastPanel);
    FTUEUIMiniTipBox& box = root.AddComponent<FTUEUIMiniTipBox>();
    box.canvasGroup = root.AddComponent<CanvasGroup>();
    // The box starts invisible and stays so until something raises the group's alpha.
    box.canvasGroup->SetAlpha(0.0f);
    box.lbText = Line(root, "Text", {0.0f, 0.0f}, {780.0f, 60.0f}, UiTheme::kTypeLabel);
}

// The marker stretches over the HUD once it is set up; its icons are moved to the target's screen point.
void BuildScreenBeacon(GameObject& marker)
{
    Stretched(marker);
    ScreenBeacon& beacon = marker.AddComponent<ScreenBeacon>();
    GameObject& limits = marker.engine().CreateGameObject("Limits", marker.transform());
    RectTransform& area = Stretched(limits);
    // Insets the area by 80 on all four sides; the maximum offsets are negative because they count
    // from the top right corner. On a 1920 by 1080 canvas this leaves 1760 by 920, and an 80-wide
    // icon centred on the border still keeps 40 from the screen edge.
    area.SetOffsetMin({80.0f, 80.0f});
    area.SetOffsetMax({-80.0f, -80.0f});
    beacon.limits = limits.GetComponent<RectTransform>();
    // A point without size. It carries just the mini mark, while the front and behind icons are
    // its siblings under Limits and can be placed independently of it.
    GameObject& main = Child(limits, "MainBeacon", {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    beacon.mainBeacon = main.GetComponent<RectTransform>();
    GameObject& front = Child(limits, "IconFront", {0.5f, 0.5f}, {0.0f, 0.0f}, {80.0f, 80.0f});
    beacon.beaconIconFront = front.GetComponent<RectTransform>();
    Image& mark = IconPicture(front, "MainMark", {0.0f, 0.0f}, {80.0f, 80.0f}, Icon::Beacon, UiTheme::kHighlight);
    beacon.mainMark = mark.GetComponent<RectTransform>();
    // The list gathers the main mark, the behind icon and the arrow tip. The white mini mark is
    // left out, so changes applied through the list don't reach it.
    beacon.sprites.emplace_back(mark);
    beacon.distanceLabel = Line(front, "Distance", {0.0f, -60.0f}, {160.0f, 40.0f}, UiTheme::kTypeSmall);
    GameObject& behind = Child(limits, "IconBehind", {0.5f, 0.5f}, {0.0f, 0.0f}, {70.0f, 70.0f});
    beacon.beaconIconBehind = behind.GetComponent<RectTransform>();
    beacon.sprites.emplace_back(IconPicture(behind, "Behind", {0.0f, 0.0f}, {70.0f, 70.0f}, Icon::Beacon, UiTheme::kHighlight));
    GameObject& arrow = Child(behind, "Arrow", {0.5f, 0.5f}, {0.0f, 0.0f}, {110.0f, 30.0f});
    beacon.beaconArrow = arrow.GetComponent<RectTransform>();
    // The tip lies at the right end of the 110-wide arrow, so turning the arrow about its centre
    // carries the tip round at radius 55. Unrotated it begins at 55 - 12 = 43, clear of the icon's
    // half width of 35.
    beacon.sprites.emplace_back(IconPicture(arrow, "Tip", {55.0f, 0.0f}, {24.0f, 24.0f}, Icon::ArrowRight, UiTheme::kHighlight));
    GameObject& mini = Child(main, "MiniMark", {0.5f, 0.5f}, {0.0f, 0.0f}, {24.0f, 24.0f});
    FaceOn(mini, UiShape::Disc, Color::white());
    mini.AddComponent<CanvasGroup>();
    beacon.miniMark = mini.GetComponent<RectTransform>();
}

void BuildBeacon(GameObject& root)
{
    SphereCollider& sphere = root.AddComponent<SphereCollider>();
    // A trigger reports overlaps without pushing back, so cars drive through the beacon. No radius
    // is set here.
    sphere.SetIsTrigger(true);
    root.SetLayer(DrivableCars::kDetectPlayerLayer);
    Beacon& beacon = root.AddComponent<Beacon>();
    beacon.trigger = sphere;
    GameObject& marker = root.engine().CreateGameObject("ScreenBeacon", root.transform());
    BuildScreenBeacon(marker);
    // The lookup depends on BuildScreenBeacon having run, since that call adds the ScreenBeacon
    // component to the marker.
    beacon.screenBeacon = marker.GetComponent<ScreenBeacon>();
}

// The key is built from the type's name, so renaming a toast class changes the resource it is
// registered under, and lookups must form the name the same way.
std::string ToastTemplate(const std::string& typeName) { return AdvancedToastsManager::kResourcePrefix + typeName; }
}  // namespace

// Hands over function pointers and builds nothing itself. An instantiation asking for one of these
// names needs this call to have been made first.
void RegisterDrivingToasts(Engine& engine)
{
    engine.RegisterTemplate(ToastTemplate(TypeName<UIProgressToast>()), BuildProgressToast);
    engine.RegisterTemplate(ToastTemplate(TypeName<CIGVRToast>()), BuildCIGVRToast);
    engine.RegisterTemplate(ToastTemplate(TypeName<UIAdToastGoogle_A>()), BuildCountdownToast<UIAdToastGoogle_A>);
    engine.RegisterTemplate(ToastTemplate(TypeName<UIAdToastGoogle_B>()), BuildCountdownToast<UIAdToastGoogle_B>);
    engine.RegisterTemplate(AdvancedToastsManager::kTopCanvasResource, BuildTopCanvas);
    engine.RegisterTemplate(UITipBoxController::kNarrativeResource, BuildNarrativeTipBox);
    engine.RegisterTemplate(UITipBoxController::kPlainResource, BuildPlainTipBox);
    engine.RegisterTemplate(DrivingToasts::kMiniTipBoxTemplate, BuildMiniTipBox);
    engine.RegisterTemplate(DrivingToasts::kBeaconTemplate, BuildBeacon);
    // The same builder also runs inside BuildBeacon, so a change to the marker's layout affects
    // both the standalone marker and the one nested in a beacon.
    engine.RegisterTemplate(Beacon::kScreenBeaconResource, BuildScreenBeacon);
}
