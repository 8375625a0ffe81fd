/*
 * Builds the object trees of four tutorial mission views and hands their builder functions to the
 * engine under the controller's template names. A builder receives a root object, adds the view's
 * component, lays out texts and panels below it and stores references to them in the component's
 * fields. The motion is authored as data: small helpers fill in sequence steps, which are put on
 * holder objects under the view and kept in the component for later playing. Sequences are built
 * last, because their steps point at objects, and in the board's case at a component field, that
 * must already exist.
 */
#include "content/tutorial/MissionScreens.h"

#include <string>
#include <vector>

#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui_toolkit.h"
#include "tutorial/screens/UIMissionBoard.h"
#include "tutorial/screens/UIMissionController.h"
#include "tutorial/screens/UIMissionIntro.h"
#include "tutorial/screens/UIMissionOutro.h"
#include "tutorial/screens/UIMissionRetryButton.h"
#include "tutorial/screens/UIMissionWinLoseScreen.h"

using ZUNO::FTUE::UIMissionBoard;
using ZUNO::FTUE::UIMissionController;
using ZUNO::FTUE::UIMissionIntro;
using ZUNO::FTUE::UIMissionOutro;
using ZUNO::FTUE::UIMissionRetryButton;
using ZUNO::FTUE::UIMissionWinLoseScreen;

namespace {
// Anchors are fractions of the parent with y counted upwards, so y 1 is the top edge, and offsets
// down from it are negative.
const Vector2 kTopLeft{0.0f, 1.0f};
const Vector2 kTopCentre{0.5f, 1.0f};

// The board slides this far left to collapse, leaving its arrow tab on screen.
constexpr float kBoardWidth = 540.0f;
constexpr float kTabWidth = 72.0f;
// Comes to -468. The tab covers the panel's last 72 units, from 468 to 540, so after the slide its
// left edge stands exactly where the panel's left edge rests when open. Deriving this from both
// widths keeps the tab in view if either one changes.
constexpr float kCollapsedX = -(kBoardWidth - kTabWidth);

// Fills in what all steps share. The value to animate towards is left to the wrappers below, since
// each animation type has its own field for it: a float for a fade, a Vector2 for a move, a
// Vector3 for a scale. A step with a type and a mismatched field would animate with a default
// value.
ZavSequenceStep Step(GameObject& target, AnimType type, float duration, Ease ease = Ease::OutCubic)
{
    ZavSequenceStep step;
    step.target = &target;
    step.animationType = type;
    step.duration = duration;
    step.ease = ease;
    return step;
}

// With `from` set, the given value is where the tween starts and the object's laid-out state is
// where it ends. An entrance can then be written as "from alpha 0" without repeating the final
// look; without it, the value is the end.
ZavSequenceStep Fade(GameObject& target, float alpha, float duration, bool from = false)
{
    ZavSequenceStep step = Step(target, AnimType::FadeCanvasGroup, duration);
    step.targetFloat = alpha;
    step.from = from;
    return step;
}

// The position is relative to the anchor, so {0, 0} means the resting place of an object that was
// stretched or anchored without an offset.
ZavSequenceStep Move(GameObject& target, Vector2 position, float duration, Ease ease, bool from = false)
{
    ZavSequenceStep step = Step(target, AnimType::MoveTransformOrRectTransform, duration, ease);
    step.targetVector2 = position;
    step.from = from;
    return step;
}

ZavSequenceStep Scale(GameObject& target, Vector3 scale, float duration, Ease ease, bool from = false)
{
    ZavSequenceStep step = Step(target, AnimType::ScaleTransformOrRectTransform, duration, ease);
    step.targetVector3 = scale;
    step.from = from;
    return step;
}

// Makes the step start together with the one listed before it instead of after it, so its place in
// the list matters. It takes and returns a copy, which lets it wrap another helper's result.
ZavSequenceStep Joined(ZavSequenceStep step)
{
    step.join = true;
    return step;
}

// Adds a wait after the step. On the last step of an entrance this lengthens the whole sequence,
// which is how the cards and the banner stay readable before the sequence counts as finished.
ZavSequenceStep Held(ZavSequenceStep step, float seconds)
{
    step.postDelay = seconds;
    return step;
}

// Gives the sequence a child object of its own, so one view can carry several sequences and they
// can be told apart by name in the hierarchy. The steps are taken by value and moved in, so
// callers can pass a braced list.
Ref<ZavSequence> ZavSequenceOn(GameObject& owner, const std::string& name, std::vector<ZavSequenceStep> steps)
{
    GameObject& holder = owner.engine().CreateGameObject(name, owner.transform());
    ZavSequence& sequence = holder.AddComponent<ZavSequence>();
    sequence.sequenceSteps = std::move(steps);
    return sequence;
}

// A caption that shrinks to fit its box: at font size 40 it may drop to 20 but never grows past
// 40. Translated texts vary in length, so the boxes here are sized for the layout and the font
// gives way.
Text& Label(GameObject& parent, const std::string& name, Vector2 min, Vector2 max, float fontSize, TextAnchor anchor,
            bool bold)
{
    Text& text = Caption(parent, name, min, max, fontSize, anchor);
    text.SetFontStyle(bold ? FontStyle::Bold : FontStyle::Normal);
    text.SetResizeTextForBestFit(true);
    text.SetResizeTextBounds(fontSize * 0.5f, fontSize);
    return text;
}

// A mission kind's mark on the board's tile: a compass diamond, speed chevrons or a crash burst.
GameObject& MissionScreensIcon(GameObject& tile, const std::string& name, const std::vector<std::pair<Vector2, float>>& shards,
                 Vector2 shardSize)
{
    GameObject& icon = tile.engine().CreateGameObject(name, tile.transform());
    Stretched(icon);
    // A shard is an offset from the tile's centre and a turn in degrees, while all shards of one
    // icon share a size. They let taps through, because the panel behind them is the button.
    for (std::size_t i = 0; i < shards.size(); ++i) {
        GameObject& shard = tile.engine().CreateGameObject("Shard" + std::to_string(i), icon.transform());
        Anchored(shard, {0.5f, 0.5f}, shards[i].first, shardSize);
        shard.transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, shards[i].second));
        FaceOn(shard, UiShape::Card, UiTheme::kHighlight).SetRaycastTarget(false);
    }
    return icon;
}

// The three icons lie on top of one another in the same tile and are all left switched on here.
// The board receives them as separate fields, so one can be shown for the current mission kind.
void BuildBoardIcons(GameObject& panel, UIMissionBoard& board)
{
    GameObject& tile = panel.engine().CreateGameObject("IconTile", panel.transform());
    Anchored(tile, {0.0f, 0.5f}, {72.0f, 0.0f}, {100.0f, 100.0f});
    FaceOn(tile, UiShape::Card, UiTheme::kCard);
    // Two squares of 34 on the same centre, one turned by 45 degrees, so the corners of one stick
    // out past the sides of the other.
    board.iconExplore = MissionScreensIcon(tile, "IconExplore", {{{0.0f, 0.0f}, 45.0f}, {{0.0f, 0.0f}, 0.0f}}, {34.0f, 34.0f});
    // Four bars in two pairs, at x -14 and x 12. In a pair the upper bar falls to the right and
    // the lower one rises to the right, so they nearly meet there and read as an arrowhead
    // pointing right.
    board.iconSpeed = MissionScreensIcon(tile, "IconSpeed",
                           {{{-14.0f, 10.0f}, -35.0f}, {{-14.0f, -10.0f}, 35.0f}, {{12.0f, 10.0f}, -35.0f},
                            {{12.0f, -10.0f}, 35.0f}},
                           {30.0f, 9.0f});
    board.iconDestruction = MissionScreensIcon(tile, "IconDestruction",
                                 {{{0.0f, 0.0f}, 0.0f}, {{0.0f, 0.0f}, 30.0f}, {{0.0f, 0.0f}, 60.0f}},
                                 {44.0f, 12.0f});
}

// Must run before BuildBoardSequences, which animates the current number through
// board.lbCurrentProgress. The two texts share the box half and half, one aligned right and one
// left, so they meet in the middle whatever their number of digits.
void BuildBoardCounter(GameObject& panel, UIMissionBoard& board)
{
    GameObject& counter = panel.engine().CreateGameObject("Counter", panel.transform());
    Span(counter, {0.6f, 0.08f}, {0.86f, 0.5f});
    board.collectionProgressRoot = counter.AddComponent<CanvasGroup>();
    Text& current = Label(counter, "CurrentProgress", {0.0f, 0.0f}, {0.5f, 1.0f}, UiTheme::kTypeHeading,
                          TextAnchor::MiddleRight, true);
    current.SetText("0");
    board.lbCurrentProgress = current;
    Text& total = Label(counter, "TotalProgress", {0.5f, 0.0f}, {1.0f, 1.0f}, UiTheme::kTypeText,
                        TextAnchor::MiddleLeft, false);
    total.SetColor(UiTheme::kTextMuted);
    board.lbTotalProgress = total;
}

// The tab at the board's right edge that stays on screen when the board collapses; its arrows beckon then.
GameObject& BuildBoardTab(GameObject& panel)
{
    // The tab's left edge is at 1 - 72/540, about 0.867 of the panel. The title and the counter
    // end at 0.86, so they stay clear of it and slide out of view with the rest when the board
    // collapses.
    GameObject& tab = Box(panel, "Tab", {1.0f - kTabWidth / kBoardWidth, 0.0f}, {1.0f, 1.0f}, UiTheme::kCard);
    GameObject& arrows = tab.engine().CreateGameObject("Arrows", tab.transform());
    Anchored(arrows, {0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 60.0f});
    // Starts invisible, since the board starts expanded; the loop's first step fades the arrows in
    // and ArrowsHide fades them out again.
    arrows.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    for (int i = 0; i < 2; ++i) {
        GameObject& arm = arrows.engine().CreateGameObject("Arm" + std::to_string(i), arrows.transform());
        // Two bars, 28 long, turned 45 degrees one way and the other, form a single arrowhead.
        // Each reaches about 9.9 up and down from its centre, so centres at 9 and -9 make the
        // inner ends just overlap at the right-hand tip.
        Anchored(arm, {0.5f, 0.5f}, {0.0f, i == 0 ? 9.0f : -9.0f}, {28.0f, 8.0f});
        arm.transform().SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, i == 0 ? -45.0f : 45.0f));
        FaceOn(arm, UiShape::Card, UiTheme::kHighlight).SetRaycastTarget(false);
    }
    return arrows;
}

// All moves and fades act on the panel inside the root, not on the root itself. The root keeps its
// place in the HUD, which is why the resting position is simply {0, 0} and the same sequences work
// wherever the root is anchored.
void BuildBoardSequences(GameObject& root, GameObject& panel, GameObject& arrows, GameObject& flash,
                         UIMissionBoard& board)
{
    const Vector2 rest{0.0f, 0.0f};
    // A full width plus 60. The root leaves a margin of 40 to the screen's edge, so a slide of 600
    // takes the panel's right edge 20 past it.
    const Vector2 away{-kBoardWidth - 60.0f, 0.0f};
    board.inSequence = ZavSequenceOn(root, "InSequence", {Fade(panel, 0.0f, 0.25f, true),
                                                     Joined(Move(panel, away, 0.4f, Ease::OutBack, true))});
    board.outSequence = ZavSequenceOn(root, "OutSequence", {Fade(panel, 0.0f, 0.3f), Joined(Move(panel, away, 0.3f, Ease::InCubic))});
    board.expandSequence = ZavSequenceOn(root, "ExpandSequence", {Move(panel, rest, 0.3f, Ease::OutCubic)});
    board.collapseSequence = ZavSequenceOn(root, "CollapseSequence", {Move(panel, {kCollapsedX, 0.0f}, 0.3f, Ease::InOutCubic)});
    GameObject& number = board.lbCurrentProgress->gameObject();
    // The number swells to one and a half times its size in 0.12 s, and the board swaps the digits
    // at that peak, before the second step lets it settle. The callback holds a Ref and tests it,
    // because the board may be gone by the time the tween ends.
    ZavSequenceStep grow = Scale(number, {1.5f, 1.5f, 1.0f}, 0.12f, Ease::OutQuad);
    grow.onPostTween.AddAuthored(EventKey::Explicit(&board, 1), [target = Ref<UIMissionBoard>(board)] {
        if (target) target->SequenceCallback_ChangeProgressNumber();
    });
    board.progressSequence = ZavSequenceOn(root, "ProgressSequence", {grow, Scale(number, {1.0f, 1.0f, 1.0f}, 0.3f, Ease::OutBack)});
    // Two beats: flash and panel rise together for 0.15 s, then both fall back. The flash takes
    // 0.45 s to fade while the panel settles in 0.3 s, so the whole lasts 0.6 s and leaves alpha 0
    // and scale 1, ready to be played again.
    board.missionCompletedSequence = ZavSequenceOn(root, "MissionCompletedSequence",
                                              {Fade(flash, 0.85f, 0.15f), Joined(Scale(panel, {1.06f, 1.06f, 1.0f}, 0.15f, Ease::OutQuad)),
                                               Fade(flash, 0.0f, 0.45f), Joined(Scale(panel, {1.0f, 1.0f, 1.0f}, 0.3f, Ease::OutBack))});
    // One round takes 0.9 s: 0.2 for the fade, then 0.35 out and 0.35 back. From the second round
    // on the arrows are already opaque, so the fade acts as a short rest between nudges.
    Ref<ZavSequence> loop = ZavSequenceOn(root, "ArrowsLoop", {Fade(arrows, 1.0f, 0.2f), Move(arrows, {8.0f, 0.0f}, 0.35f, Ease::InOutSine),
                                                           Move(arrows, {0.0f, 0.0f}, 0.35f, Ease::InOutSine)});
    // A count of -1 repeats without end, so the loop has to be stopped from outside before
    // ArrowsHide can keep the arrows hidden.
    loop->loops = -1;
    board.arrowsLoop = loop;
    board.arrowsHide = ZavSequenceOn(root, "ArrowsHide", {Fade(arrows, 0.0f, 0.2f)});
}

// The board in the HUD's top-left corner, under the pause and store buttons. The whole panel is its button; a tap
// counts only while it is collapsed.
void BuildMissionBoard(GameObject& root)
{
    // Half the width is added because the offset places the root's centre; the left edge then ends
    // up 40 from the side of the screen.
    Anchored(root, kTopLeft, {40.0f + kBoardWidth / 2.0f, -390.0f}, {kBoardWidth, 170.0f});
    UIMissionBoard& board = root.AddComponent<UIMissionBoard>();
    board.rootCanvasGroup = root.AddComponent<CanvasGroup>();
    GameObject& panel = root.engine().CreateGameObject("MissionBoardButton", root.transform());
    Stretched(panel);
    Image& face = FaceOn(panel, UiShape::Panel, UiTheme::kOverlayPanel);
    panel.AddComponent<CanvasGroup>();
    Button& button = panel.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    button.navigation = NavigationMode::None;
    board.btnCollapse = button;
    Box(panel, "Accent", {0.0f, 0.0f}, {0.012f, 1.0f}, UiTheme::kHighlight);
    BuildBoardIcons(panel, board);
    Text& title = Label(panel, "Title", {0.24f, 0.52f}, {0.86f, 0.92f}, UiTheme::kTypeBody, TextAnchor::MiddleLeft,
                        true);
    board.lbTitle = {Ref<Text>(title)};
    Text& goal = Label(panel, "Goal", {0.24f, 0.08f}, {0.6f, 0.52f}, UiTheme::kTypeSmall, TextAnchor::MiddleLeft,
                       false);
    goal.SetColor(UiTheme::kTextMuted);
    board.lbGoal = goal;
    BuildBoardCounter(panel, board);
    GameObject& arrows = BuildBoardTab(panel);
    // Added after the icons, texts and tab, so it draws over them. It covers the whole panel even
    // at alpha 0, hence the switched-off raycast: with it on, the flash would take the taps meant
    // for the button.
    GameObject& flash = Box(panel, "CompletedFlash", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kHighlight);
    flash.GetComponent<Image>()->SetRaycastTarget(false);
    flash.AddComponent<CanvasGroup>().SetAlpha(0.0f);
    BuildBoardSequences(root, panel, arrows, flash, board);
}

// A full-screen card: a dimmed backdrop and a dark band across the middle with yellow edges.
GameObject& CardBand(GameObject& root, Canvas*& canvas)
{
    // The page has to be set up before the canvas is read from the root. Both callers dereference
    // the pointer without a test, so the root must carry a Canvas by this point.
    FaceOn(UiTheme::Page(root), UiShape::Plain, UiTheme::kDim);
    canvas = root.GetComponent<Canvas>();
    GameObject& band = Box(root, "Band", {0.0f, 0.36f}, {1.0f, 0.64f}, UiTheme::kPanel);
    Box(band, "EdgeTop", {0.0f, 0.97f}, {1.0f, 1.0f}, UiTheme::kHighlight);
    Box(band, "EdgeBottom", {0.0f, 0.0f}, {1.0f, 0.03f}, UiTheme::kHighlight);
    return band;
}

// The kicker is a fixed localised line, while the mission's name is left empty for the intro
// component to fill in through lbMissionName.
void BuildMissionIntro(GameObject& root)
{
    Canvas* canvas = nullptr;
    GameObject& band = CardBand(root, canvas);
    UIMissionIntro& intro = root.AddComponent<UIMissionIntro>();
    intro.rootCanvas = *canvas;
    LocalisedCaption(band, "Kicker", "str_mission_new", {0.2f, 0.64f}, {0.8f, 0.9f}, UiTheme::kTypeBody)
        .SetColor(UiTheme::kHighlight);
    Text& name = Label(band, "MissionName", {0.1f, 0.12f}, {0.9f, 0.66f}, UiTheme::kTypeBanner,
                       TextAnchor::MiddleCenter, true);
    intro.lbMissionName = name;
    // The band unfolds from zero height while the card fades in, taking 0.35 s. The name then
    // slides in for 0.45 s and is held for 1.6 s, about 2.4 s in all.
    intro.inSequence = ZavSequenceOn(root, "InSequence",
                                {Fade(root, 0.0f, 0.3f, true), Joined(Scale(band, {1.0f, 0.0f, 1.0f}, 0.35f, Ease::OutBack, true)),
                                 Held(Move(name.gameObject(), {0.0f, -40.0f}, 0.45f, Ease::OutCubic, true), 1.6f)});
    intro.outSequence = ZavSequenceOn(root, "OutSequence", {Fade(root, 0.0f, 0.35f)});
}

// Speeds, sizes and gravity are large because the system lives under a canvas, where a unit is a
// small step on screen and not a metre.
void BuildConfetti(GameObject& root, UIMissionOutro& outro)
{
    GameObject& object = root.engine().CreateGameObject("Confetti", root.transform());
    Anchored(object, {0.5f, 0.7f}, {0.0f, 0.0f}, {10.0f, 10.0f});
    ParticleSystem& confetti = object.AddComponent<ParticleSystem>();
    confetti.main.loop = false;
    confetti.main.duration = 1.0f;
    confetti.main.startLifetime = MinMaxCurve(1.5f, 2.5f);
    confetti.main.startSpeed = MinMaxCurve(300.0f, 700.0f);
    confetti.main.startSize = MinMaxCurve(10.0f, 18.0f);
    confetti.main.startRotation = MinMaxCurve(0.0f, 360.0f);
    confetti.main.gravityModifier = 60.0f;
    confetti.main.startColor = UiTheme::kHighlight;
    // No steady stream: the 90 pieces all come from the single burst at time 0, and with looping
    // off one play gives one shower. The pieces outlive the 1 s duration, by up to 1.5 s for the
    // last of them.
    confetti.emission.rateOverTime = MinMaxCurve(0.0f);
    confetti.emission.bursts = {ParticleBurst{0.0f, 90}};
    confetti.shape.shape = ParticleShape::Cone;
    confetti.shape.angle = 50.0f;
    outro.psConfetti = confetti;
}

// The row hangs from the root and not from the band, so the band's unfolding does not squash it.
// It spans 0.17 to 0.31 of the height, just below the band, which starts at 0.36.
void BuildRetryButtons(GameObject& root, UIMissionOutro& outro)
{
    GameObject& row = root.engine().CreateGameObject("RetryButtons", root.transform());
    Span(row, {0.3f, 0.17f}, {0.7f, 0.31f});
    UIMissionRetryButton& retry = row.AddComponent<UIMissionRetryButton>();
    retry.canvasGroup = row.AddComponent<CanvasGroup>();
    // Set before the buttons are made, because the same keys are passed on as their captions.
    retry.keyAccept = "str_general_retry";
    retry.keyDecline = "str_mission_leave";
    Button& decline = ActionButton(row, "RetryDeclineButton", retry.keyDecline, {0.0f, 0.0f}, {0.46f, 1.0f},
                                   UiTheme::kNeutral, UiTheme::kTypeHeading);
    Button& accept = ActionButton(row, "RetryAcceptButton", retry.keyAccept, {0.54f, 0.0f}, {1.0f, 1.0f},
                                  UiTheme::kPrimary, UiTheme::kTypeHeading);
    retry.declineButton = decline;
    retry.acceptButton = accept;
    // The captions are created inside ActionButton, so they are looked up afterwards; `true`
    // includes inactive objects in the search.
    retry.declineText = decline.gameObject().GetComponentInChildren<Text>(true);
    retry.acceptText = accept.gameObject().GetComponentInChildren<Text>(true);
    // Grows to full size from whatever scale the row has when this is played, whereas the fade
    // below names its own start, alpha 0.
    retry.sequenceScale = ZavSequenceOn(row, "ScaleSequence", {Scale(row, {1.0f, 1.0f, 1.0f}, 0.35f, Ease::OutBack)});
    retry.sequenceFade = ZavSequenceOn(row, "FadeSequence", {Fade(row, 0.0f, 0.3f, true)});
    outro.retrybutton = retry;
}

void BuildMissionEnd(GameObject& root)
{
    Canvas* canvas = nullptr;
    GameObject& band = CardBand(root, canvas);
    UIMissionOutro& outro = root.AddComponent<UIMissionOutro>();
    outro.rootCanvas = *canvas;
    Text& text = Label(band, "EndText", {0.1f, 0.1f}, {0.9f, 0.9f}, UiTheme::kTypeHero, TextAnchor::MiddleCenter, true);
    text.SetColor(UiTheme::kHighlight);
    outro.endText = {Ref<Text>(text)};
    BuildConfetti(root, outro);
    BuildRetryButtons(root, outro);
    // The text drops from 1.6 times its size to normal in 0.4 s, and the confetti is tied to the
    // end of that step, so it bursts as the words land. The Ref is tested in case the card has
    // been removed meanwhile.
    ZavSequenceStep land = Scale(text.gameObject(), {1.6f, 1.6f, 1.0f}, 0.4f, Ease::OutBack, true);
    land.onPostTween.AddAuthored(EventKey::Explicit(&outro, 1), [target = Ref<UIMissionOutro>(outro)] {
        if (target) target->ThrowConfetti();
    });
    // `land` is copied into the list here, so its callback must be attached before this line.
    outro.inSequence = ZavSequenceOn(root, "InSequence", {Fade(root, 0.0f, 0.3f, true), Joined(Scale(band, {1.0f, 0.0f, 1.0f}, 0.35f, Ease::OutBack, true)),
                                                     Held(land, 1.4f)});
    outro.outSequence = ZavSequenceOn(root, "OutSequence", {Fade(root, 0.0f, 0.35f)});
}

// The banner across the upper middle of the HUD, clear of the entry panels' row.
void BuildWinLoseScreen(GameObject& root)
{
    // A strip of 900 by 140 instead of a full-screen card: it has no dimmed backdrop, so the drive
    // stays visible around it.
    Anchored(root, kTopCentre, {0.0f, -450.0f}, {900.0f, 140.0f});
    FaceOn(root, UiShape::Card, UiTheme::kPanel);
    UIMissionWinLoseScreen& banner = root.AddComponent<UIMissionWinLoseScreen>();
    banner.canvasGroup = root.AddComponent<CanvasGroup>();
    banner.winKey = "str_mission_win";
    banner.loseKey = "str_mission_lose";
    Box(root, "Accent", {0.0f, 0.0f}, {1.0f, 0.05f}, UiTheme::kHighlight);
    Text& text = Label(root, "Text", {0.05f, 0.1f}, {0.95f, 0.95f}, UiTheme::kTypeBig, TextAnchor::MiddleCenter, true);
    banner.textLabel = {Ref<Text>(text)};
    // Pops up from 60 percent in 0.3 s and stays for 1.5 s, about 1.8 s in all. No closing
    // sequence is authored for the banner.
    banner.inSequence = ZavSequenceOn(root, "InSequence", {Held(Scale(root, {0.6f, 0.6f, 1.0f}, 0.3f, Ease::OutBack, true), 1.5f)});
}
}  // namespace

// Builds nothing yet: it ties names to functions, so it has to run before a view is made from one
// of these names.
void RegisterMissionScreens(Engine& engine)
{
    engine.RegisterTemplate(UIMissionController::kBoardTemplate, BuildMissionBoard);
    engine.RegisterTemplate(UIMissionController::kIntroTemplate, BuildMissionIntro);
    engine.RegisterTemplate(UIMissionController::kEndTemplate, BuildMissionEnd);
    engine.RegisterTemplate(UIMissionController::kWinLoseTemplate, BuildWinLoseScreen);
}
