/*
 * Builds the widget trees for a challenge run. RegisterChallengeScreens gives the engine one
 * builder function per template name. Each popup builder receives a root, puts the popup's
 * component on it and fills that component's fields with the captions, icons and buttons it makes
 * under a centred panel. The in-run panel and the developer list are built directly into a parent
 * instead, and both fetch a template by name, so registration has to come before them. Nothing is
 * kept here between calls: what is built lives in the object tree and in the component fields that
 * refer to it.
 */
#include "content/challenges/ChallengeScreens.h"

#include <string>

#include "actionphase/hud/UIActionPhaseChallenge.h"
#include "actionphase/hud/UIChallengeIntro.h"
#include "actionphase/hud/UIHUD.h"
#include "actionphase/hud/UIChallengeUnlockReward.h"
#include "actionphase/hud/UICheatScrollChallenge.h"
#include "actionphase/hud/UILeaderBoardButton.h"
#include "actionphase/hud/UIRadarArrow.h"
#include "actionphase/hud/UIvalueIncrement.h"
#include "actionphase/hud/UIPostChallenge.h"
#include "actionphase/hud/UIPreChallenge.h"
#include "actionphase/hud/UIRadarResult.h"
#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "frame/BuildFlavour.h"
#include "frame/LocalizationItem.h"
#include "frontend/garage/UIGarageRequirement.h"
#include "frontend/garage/UIGarageRequirements.h"
#include "platform/engine.h"
#include "platform/ui_layout.h"
#include "platform/ui_toolkit.h"
#include "ui/navigation/UINavigationManager.h"

namespace {
// A popup's page: a dimmed backdrop and a centred panel.
GameObject& PopUpPage(GameObject& root) { return UiTheme::PopupPage(root, UiTheme::kPopupMedium); }

// An icon over min..max of `parent`, its proportions kept.
Image& IconBox(GameObject& parent, const std::string& name, Icon icon, Vector2 min, Vector2 max, const Color& tint)
{
    // The corners are fractions of the parent with y counted from the bottom: {0.4, 0.45} to {0.6,
    // 0.85} covers the middle fifth of the width and four tenths of the height. The other layout
    // helpers used here take their min and max the same way.
    GameObject& object = parent.engine().CreateGameObject(name, parent.transform());
    Span(object, min, max);
    return UiTheme::IconFace(object.AddComponent<Image>(), icon, tint);
}

// The kind pictures a popup picks from by the run's kind.
template <class Popup>
void KindPictures(Popup& popup, Engine& engine)
{
    // A template because it asks only for three sprite fields with these names, not for a common
    // base; the intro and the pre-challenge popup both have them. A popup with its fields named
    // otherwise does not compile.
    const IconAtlas& atlas = IconAtlas::Of(engine);
    popup.radarSprite = atlas.Get(Icon::Radar);
    popup.trialSprite = atlas.Get(Icon::Stopwatch);
    popup.destructionSprite = atlas.Get(Icon::Crash);
}

// The component goes on the root and the widgets on the panel, so the fields are the component's
// link to them. The trophy is only the picture the icon is built with; the kind sprites are stored
// beside it for the component to choose from.
void BuildIntro(GameObject& root)
{
    GameObject& panel = PopUpPage(root);
    UIChallengeIntro& intro = root.AddComponent<UIChallengeIntro>();
    KindPictures(intro, root.engine());
    intro.spChallenge = IconBox(panel, "Icon", Icon::Trophy, {0.4f, 0.45f}, {0.6f, 0.85f}, UiTheme::kPrimary);
    intro.challengeName = Caption(panel, "Name", {0.05f, 0.1f}, {0.95f, 0.4f}, UiTheme::kTypeDisplay);
    // The button is on the panel itself and not on a box inside it, so a tap on the name or the
    // picture's surroundings closes the intro too.
    Button& skip = panel.AddComponent<Button>();
    skip.onClick.Add(&intro, &UIChallengeIntro::CloseIntro);
}

// Laid out in bands that do not overlap, from the top: picture and sentence (0.6 to 0.95), record
// title (0.42 to 0.55), record (0.28 to 0.42) and start button (0.04 to 0.22). Text that needs
// more room has to take it from a neighbouring band.
void BuildPreChallenge(GameObject& root)
{
    GameObject& panel = PopUpPage(root);
    UIPreChallenge& popup = root.AddComponent<UIPreChallenge>();
    KindPictures(popup, root.engine());
    GameObject& frame = Box(panel, "Picture", {0.05f, 0.6f}, {0.25f, 0.95f}, UiTheme::kCard);
    popup.challengeIcon = IconBox(frame, "Icon", Icon::Trophy, {0.15f, 0.15f}, {0.85f, 0.85f}, UiTheme::kPrimary);
    // Narrower than the space beside the picture, so each kind's sentence breaks into two lines of about the same
    // length instead of leaving its last word alone.
    popup.lbInfo = Caption(panel, "Description", {0.38f, 0.6f}, {0.86f, 0.95f}, UiTheme::kTypeText);
    popup.lbRecordTitle = Caption(panel, "RecordTitle", {0.05f, 0.42f}, {0.95f, 0.55f}, UiTheme::kTypeBody);
    popup.lbRecord = Caption(panel, "Record", {0.05f, 0.28f}, {0.95f, 0.42f}, UiTheme::kTypeTitle);
    popup.lbRecord->SetColor(UiTheme::kPrimary);
    ActionButton(panel, "StartChallengeButton", "str_challenge_start", {0.3f, 0.04f}, {0.7f, 0.22f}, UiTheme::kPrimary)
        .onClick.Add(&popup, &UIPreChallenge::StartClick);
}

// The lines of a radar run between the record and the buttons: each trap's name and the speed it measured.
void AddRadarResults(GameObject& panel, UIPostChallenge& popup)
{
    // The count, the step and the width belong together. Four lines start at 0.06, 0.28, 0.50 and
    // 0.72, each 0.2 wide with a gap of 0.02, and the last ends at 0.92. A fifth would start at
    // 0.94 and run past the panel's right edge, so a larger count needs a smaller step and width.
    constexpr int kLines = 4;
    for (int i = 0; i < kLines; ++i) {
        const float left = 0.06f + 0.22f * static_cast<float>(i);
        GameObject& line = Box(panel, "RadarResult" + std::to_string(i + 1), {left, 0.27f}, {left + 0.2f, 0.41f},
                               UiTheme::kCard);
        UIRadarResult& result = line.AddComponent<UIRadarResult>();
        result.radarName = Caption(line, "Name", {0.05f, 0.55f}, {0.95f, 0.95f}, UiTheme::kTypeCaption);
        result.radarName->SetColor(UiTheme::kTextMuted);
        result.radarSpeed = Caption(line, "Speed", {0.05f, 0.05f}, {0.95f, 0.58f}, UiTheme::kTypeText);
        // Hidden until something turns it on, so a run of another kind, or one with fewer traps
        // than lines, leaves no empty card behind.
        line.SetActive(false);
        // Added from left to right: index 0 is the leftmost card, the one named RadarResult1.
        popup.radarResults.emplace_back(result);
    }
}

// The won run's completion on the victory badge, counting up to 100 % when the badge comes up.
void AddCompletionCounter(GameObject& badge)
{
    // The step divides the total evenly: from zero, 25 steps of 4 land exactly on 100. Keep that
    // so if either number changes.
    UIvalueIncrement& counter = badge.AddComponent<UIvalueIncrement>();
    counter.ScoreValue1_label = Caption(badge, "Completion", {0.0f, 0.1f}, {0.78f, 0.9f}, UiTheme::kTypeLarge,
                                        TextAnchor::MiddleRight);
    // The sign has a caption of its own. The number is aligned right and the sign left against the
    // same edge at 0.78, so the sign stays in place while the number grows from one digit to
    // three.
    Caption(badge, "Percent", {0.78f, 0.1f}, {1.0f, 0.9f}, UiTheme::kTypeLabel, TextAnchor::MiddleLeft).SetText("%");
    counter.number = 100;
    counter.increment = 4;
}

// The victory and fail badges share one band at the top, and the fail badge (0.42 to 0.58) lies
// inside the span of the victory badge (0.3 to 0.7). Neither is switched off here, so the popup
// has to show just one of them.
void BuildPostChallenge(GameObject& root)
{
    GameObject& panel = PopUpPage(root);
    UIPostChallenge& popup = root.AddComponent<UIPostChallenge>();
    popup.victoryIcon = Box(panel, "Victory", {0.3f, 0.76f}, {0.7f, 0.94f}, UiTheme::kPositive);
    IconBox(*popup.victoryIcon, "Check", Icon::Check, {0.04f, 0.1f}, {0.3f, 0.9f}, UiTheme::kText);
    popup.failIcon = Box(panel, "Fail", {0.42f, 0.76f}, {0.58f, 0.94f}, UiTheme::kNegative);
    IconBox(*popup.failIcon, "Cross", Icon::Close, {0.15f, 0.15f}, {0.85f, 0.85f}, UiTheme::kText);
    AddCompletionCounter(*popup.victoryIcon);
    popup.lbChallengeCompleted = Caption(panel, "Completed", {0.05f, 0.66f}, {0.95f, 0.75f}, UiTheme::kTypeBody);
    popup.lbRecordTitle = Caption(panel, "RecordTitle", {0.05f, 0.56f}, {0.95f, 0.65f}, UiTheme::kTypeBody);
    popup.lbRecord = Caption(panel, "Record", {0.05f, 0.44f}, {0.95f, 0.56f}, UiTheme::kTypeTitle);
    popup.lbRecord->SetColor(UiTheme::kPrimary);
    // These cards fill the strip from 0.27 to 0.41, under the record, which ends at 0.44, and
    // above the buttons, which reach up to 0.22.
    AddRadarResults(panel, popup);
    // The three buttons divide the row evenly: each is 0.28 wide, with 0.04 between them and at
    // both sides, which adds up to exactly 1.
    ActionButton(panel, "RetryButton", "str_challenge_retry", {0.04f, 0.04f}, {0.32f, 0.22f}, UiTheme::kSecondary)
        .onClick.Add(&popup, &UIPostChallenge::ResetChallenge);
    ActionButton(panel, "UnlockedCarButton", "str_challenge_unlocked_car", {0.36f, 0.04f}, {0.64f, 0.22f},
                 UiTheme::kCard)
        .onClick.Add(&popup, &UIPostChallenge::CarUnlockedClicked);
    ActionButton(panel, "ContinueButton", "str_general_continue", {0.68f, 0.04f}, {0.96f, 0.22f}, UiTheme::kPrimary)
        .onClick.Add(&popup, &UIPostChallenge::StartClick);
    // The top right corner is free in either outcome, as the wider of the two badges ends at 0.7.
    AddLeaderboardButton(panel, "ResultLeaderboardButton", Leaderboard::LeaderboardPlacement::after_complete,
                         {0.82f, 0.82f}, {0.97f, 0.97f});
}

// The car a challenge unlocks: its picture over its one requirement row and the list's status; a tap closes it.
void BuildChallengeUnlockReward(GameObject& root)
{
    GameObject& panel = PopUpPage(root);
    UIChallengeUnlockReward& popup = root.AddComponent<UIChallengeUnlockReward>();
    GameObject& icon = panel.engine().CreateGameObject("CarIcon", panel.transform());
    icon.AddComponent<RectTransform>().SetAnchors({0.2f, 0.45f}, {0.8f, 0.95f});
    popup.spCarIconRaw = icon.AddComponent<RawImage>();
    GameObject& list = Box(panel, "Requirements", {0.05f, 0.05f}, {0.95f, 0.4f}, UiTheme::kCard);
    // The garage's requirement list is used again here, cut down to a status line and a single
    // row.
    UIGarageRequirements& rows = list.AddComponent<UIGarageRequirements>();
    rows.lbStatus = Caption(list, "Status", {0.05f, 0.6f}, {0.95f, 0.95f}, UiTheme::kTypeText);
    GameObject& row = list.engine().CreateGameObject("Requirement", list.transform());
    row.AddComponent<RectTransform>().SetAnchors({0.05f, 0.1f}, {0.95f, 0.55f});
    UIGarageRequirement& requirement = row.AddComponent<UIGarageRequirement>();
    requirement.lbConditionType = Caption(row, "Title", {0.0f, 0.3f}, {0.68f, 1.0f}, UiTheme::kTypeSmall);
    requirement.lbConditionState = Caption(row, "Progress", {0.68f, 0.3f}, {1.0f, 1.0f}, UiTheme::kTypeSmall);
    // Box supplies the Image that is fetched here. As a horizontally filled image it shows the met
    // share of the requirement: 0 is an empty bar, 0.5 covers half the row's width.
    Image& fill = *Box(row, "Fill", {0.0f, 0.0f}, {1.0f, 0.2f}, UiTheme::kPrimary).GetComponent<Image>();
    fill.SetType(ImageType::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    requirement.fillRequirement = fill;
    rows.requirements = {Ref<UIGarageRequirement>(requirement)};
    // Comes after the row has been put in the list, so that the row is there to be cleared before
    // the popup first shows.
    rows.ClearRequirementList();
    popup.requirements = rows;
    // The lambda holds the popup by reference. That works because the button's panel and the popup
    // belong to the same root.
    panel.AddComponent<Button>().onClick.Add(popup, 1, [&popup] { popup.ClosePopup(); });
}

// Used both to register the template and to instantiate it, so the two names cannot drift apart.
constexpr const char* kCheatLineTemplate = "UICheatChallengeScrollItem";

// The label is shown exactly as passed, while ActionButton is given str_ text keys. The box's own
// image is the button's target graphic, so the press states tint the coloured face.
Button& CheatButton(GameObject& line, const std::string& name, const std::string& label, Vector2 min, Vector2 max,
                    const Color& color)
{
    GameObject& object = Box(line, name, min, max, color);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(object.GetComponent<Image>());
    Caption(object, "Label", {0, 0}, {1, 1}, UiTheme::kTypeCaption).SetText(label);
    return button;
}

// One line of the developer challenge list: the name, the completed flag and the two ways to set it. A template
// of its own, so the list's copies are built afresh with their buttons on their own line.
void BuildCheatLine(GameObject& line)
{
    // As wide as the list in BuildChallengeDebugList. With the list's spacing of 4, twelve lines
    // take 12 * 44 + 11 * 4 = 572 of its 600 units; a thirteenth would need 620.
    line.AddComponent<RectTransform>().SetSizeDelta({560.0f, 44.0f});
    UiTheme::Face(line.AddComponent<Image>(), UiShape::Card).SetColor(UiTheme::kCard);
    UICheatChallengeScrollItem& item = line.AddComponent<UICheatChallengeScrollItem>();
    item.challengeNameKey = Caption(line, "Name", {0.02f, 0.0f}, {0.5f, 1.0f}, UiTheme::kTypeCaption);
    item.completedKey = Caption(line, "Completed", {0.5f, 0.0f}, {0.66f, 1.0f}, UiTheme::kTypeCaption);
    CheatButton(line, "CheatCompleteButton", "TRUE", {0.67f, 0.08f}, {0.82f, 0.92f}, UiTheme::kPositive)
        .onClick.Add(item, 1, [&item] { item.CompleteChallenge(true); });
    CheatButton(line, "CheatUncompleteButton", "FALSE", {0.84f, 0.08f}, {0.99f, 0.92f}, UiTheme::kNegative)
        .onClick.Add(item, 2, [&item] { item.CompleteChallenge(false); });
}

constexpr const char* kRadarArrowTemplate = "UIRadarArrow";

// The arrow that points at the radar run's next trap; the HUD makes it beside the radar panel when a run needs
// it (the panel hangs from the top of the screen, the trap's card under it).
void BuildRadarArrow(GameObject& arrow)
{
    // Negative x anchors put the arrow outside its parent, to the left. Under ArrowPos, which
    // covers the 420 by 120 panel, it is 75.6 wide and 72 high and ends 8.4 units short of the
    // panel's edge.
    arrow.AddComponent<RectTransform>().SetAnchors({-0.2f, 0.2f}, {-0.02f, 0.8f});
    UiTheme::IconFace(arrow.AddComponent<Image>(), Icon::BeaconArrow, UiTheme::kPrimary);
    arrow.AddComponent<UIRadarArrow>();
}

// Each group covers the whole panel, so the three kinds lie on top of each other and only one may
// be active. All start hidden, and the panel's component holds a reference to each.
GameObject& KindGroup(GameObject& panel, const std::string& name)
{
    GameObject& group = panel.engine().CreateGameObject(name, panel.transform());
    Stretched(group);
    group.SetActive(false);
    return group;
}
}  // namespace

void BuildChallengePanel(GameObject& elements, GameObject* counterKM, UIHUD& hud)
{
    GameObject& object = elements.engine().CreateGameObject("UIActionPhaseChallenge", elements.transform());
    Anchored(object, {0.5f, 1.0f}, {0.0f, -88.0f}, {420.0f, 120.0f});
    UIActionPhaseChallenge& panel = object.AddComponent<UIActionPhaseChallenge>();
    panel.canvas = object.AddComponent<Canvas>();
    panel.graphicRaycaster = object.AddComponent<GraphicRaycaster>();
    UiTheme::Face(object.AddComponent<Image>(), UiShape::Panel).SetColor(UiTheme::kOverlayPanel);
    // The counter is optional; without one the panel's field stays unset.
    if (counterKM) panel.counterKM = *counterKM;
    GameObject& trial = KindGroup(object, "Trial");
    panel.trialGroup = trial;
    panel.lbTrialCrono = Caption(trial, "Crono", {0, 0}, {1, 1}, UiTheme::kTypeTitle);
    GameObject& destruction = KindGroup(object, "Destruction");
    panel.destructionGroup = destruction;
    panel.lbCrashableCrono = Caption(destruction, "Crono", {0.0f, 0.5f}, {1.0f, 1.0f}, UiTheme::kTypeLarge);
    panel.lbTotalCrashables = Caption(destruction, "Total", {0.0f, 0.0f}, {1.0f, 0.5f}, UiTheme::kTypeLarge);
    GameObject& radar = KindGroup(object, "Radar");
    panel.radarGroup = radar;
    // The total fills the panel; the speed a trap just measured shows for a moment on a card hanging under it.
    panel.lbTotal_radar = Caption(radar, "Total", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeHeading);
    // Below the panel's bottom edge, hence the negative y: on a height of 120 the card hangs from
    // 6 to 60 units under it.
    GameObject& partial = Box(radar, "Partial", {0.15f, -0.5f}, {0.85f, -0.05f}, UiTheme::kCard);
    partial.SetActive(false);
    panel.partialRadarGroup = partial;
    panel.lbPartial_radar = Caption(partial, "Speed", {0, 0}, {1, 1}, UiTheme::kTypeBody);
    GameObject& arrowPos = elements.engine().CreateGameObject("ArrowPos", object.transform());
    Stretched(arrowPos);
    hud.arrowPos = arrowPos;
    // The HUD gets the template, not a finished arrow. If the template is not registered yet, the
    // lookup gives null and the HUD's field is left unset.
    if (GameObject* arrow = elements.engine().LoadTemplate(kRadarArrowTemplate)) hud.radarArrow = *arrow;
}

void BuildChallengeDebugList(GameObject& parent)
{
    // Checked before anything is made, so other builds have no list object and no buttons that
    // could write records.
    if (!IsDeveloperBuild()) return;
    GameObject& list = parent.engine().CreateGameObject("UICheatScrollChallenge", parent.transform());
    Anchored(list, {0.0f, 0.5f}, {300.0f, 0.0f}, {560.0f, 600.0f});
    VerticalLayoutGroup& layout = list.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 4.0f;
    // Off as built: the lines are not arranged until the layout is enabled.
    layout.SetEnabled(false);
    list.AddComponent<UICheatScrollChallenge>();
    parent.engine().Instantiate(kCheatLineTemplate, {.parent = &list.transform()});
}

void AddLeaderboardButton(GameObject& parent, const std::string& name, Leaderboard::LeaderboardPlacement placement,
                          Vector2 min, Vector2 max)
{
    // Box brings the Image that the next lines reshape into a button face and use as target
    // graphic. No click listener is added here; that is left to UILeaderBoardButton, which is told
    // only the placement.
    GameObject& object = Box(parent, name, min, max, UiTheme::kSecondary);
    UiTheme::Face(*object.GetComponent<Image>(), UiShape::Button);
    Button& button = object.AddComponent<Button>();
    button.SetTargetGraphic(object.GetComponent<Image>());
    UiTheme::ButtonStates(button);
    IconBox(object, "Trophy", Icon::Trophy, {0.15f, 0.15f}, {0.85f, 0.85f}, UiTheme::kText);
    object.AddComponent<UILeaderBoardButton>().showPlacement = placement;
}

// The four popups carry the navigation prefix, under which the navigation manager's screens are
// named. The cheat line and the radar arrow go without it, because the code above asks for them by
// their bare names.
void RegisterChallengeScreens(Engine& engine)
{
    const std::string prefix = UINavigationManager::kResourcePrefix;
    engine.RegisterTemplate(prefix + "UIChallengeIntro", BuildIntro);
    engine.RegisterTemplate(prefix + "UIPreChallenge", BuildPreChallenge);
    engine.RegisterTemplate(prefix + "UIPostChallenge", BuildPostChallenge);
    engine.RegisterTemplate(prefix + "UIChallengeUnlockReward", BuildChallengeUnlockReward);
    engine.RegisterTemplate(kCheatLineTemplate, BuildCheatLine);
    engine.RegisterTemplate(kRadarArrowTemplate, BuildRadarArrow);
}
