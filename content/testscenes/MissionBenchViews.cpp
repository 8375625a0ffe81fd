/*
 * Builds two mission views as templates, the info popup and the countdown, out of plain UI objects
 * and ZavSequence animations. Small helpers make the sequence steps; each view attaches the
 * finished sequences to its objects and passes references to its controller component, which
 * drives them from then on. The popup starts with its canvas disabled and its tip box closed. The
 * countdown runs by itself: a driver sequence of four one-second beats hides the figure shown and
 * asks the controller for the next figure and sound.
 */
#include "content/testscenes/MissionBenchViews.h"

#include <string>
#include <vector>

#include "content/ui/IconAtlas.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiTheme.h"
#include "platform/canvas.h"
#include "platform/engine.h"
#include "platform/particles.h"
#include "platform/ui_toolkit.h"
#include "tutorial/missions/Camaras321_CM_Sound.h"
#include "tutorial/screens/PlayParticleOnEnable.h"
#include "tutorial/screens/UIMission02_321.h"
#include "tutorial/screens/UI_MissionPopUp.h"
#include "tutorial/screens/UI_TweenOnEnable.h"
#include "tutorial/screens/UI_TweenOnUpdate.h"
#include "ui/animation/ZavSequence.h"

using ZUNO::FTUE::Camaras321_CM_Sound;
using ZUNO::FTUE::UI_MissionPopUp;
using ZUNO::FTUE::UIMission02_321;

namespace {
// With from set, the step's target value is where the tween starts, and the object's own value is
// where it ends. So a fade with target 0 fades in with from and out without it, which is how the
// popup's in and out sequences differ.
ZavSequenceStep MissionBenchViewsStep(GameObject& target, AnimType type, float duration, Ease ease, bool from)
{
    ZavSequenceStep step;
    step.target = &target;
    step.animationType = type;
    step.duration = duration;
    step.ease = ease;
    step.from = from;
    return step;
}

// The alpha travels in targetFloat, and the target needs a CanvasGroup for the fade to act on; the
// builders below add one to each object they fade.
ZavSequenceStep MissionBenchViewsFade(GameObject& target, float alpha, float duration, bool from = false)
{
    ZavSequenceStep step = MissionBenchViewsStep(target, AnimType::FadeCanvasGroup, duration, Ease::OutCubic, from);
    step.targetFloat = alpha;
    return step;
}

// Scales x and y alike and leaves z at 1; the value travels in targetVector3, not in the
// targetFloat that fades use.
ZavSequenceStep MissionBenchViewsScale(GameObject& target, float scale, float duration, Ease ease, bool from = false)
{
    ZavSequenceStep step = MissionBenchViewsStep(target, AnimType::ScaleTransformOrRectTransform, duration, ease, from);
    step.targetVector3 = {scale, scale, 1.0f};
    return step;
}

// A joined step runs together with the one before it instead of after it. It takes and returns the
// step by value, so it can wrap another helper inside a step list.
ZavSequenceStep MissionBenchViewsJoined(ZavSequenceStep step)
{
    step.join = true;
    return step;
}

// The holder just carries the sequence; the steps name their own targets, which may be other
// objects.
ZavSequence& MissionBenchViewsSequence(GameObject& holder, std::vector<ZavSequenceStep> steps)
{
    ZavSequence& sequence = holder.AddComponent<ZavSequence>();
    sequence.sequenceSteps = std::move(steps);
    return sequence;
}

// The ring around the popup's button that asks for the first tap: it pulses in and gives off a few sparks each
// time it shows again.
GameObject& BuildPopUpHighlight(GameObject& button)
{
    GameObject& ring = button.engine().CreateGameObject("HighLight", button.transform());
    // The anchors reach past the button on all sides, making the ring 8% wider and 24% taller than
    // the button it surrounds.
    Span(ring, {-0.04f, -0.12f}, {1.04f, 1.12f});
    // The ring lies over the button, so it must not take ray casts, or it would catch the taps
    // meant for the button.
    FaceOn(ring, UiShape::Pill, UiTheme::kHighlight).SetRaycastTarget(false);
    ring.AddComponent<CanvasGroup>();
    // Starts at 1.15 times the size and fully transparent, then reaches its normal size and alpha
    // in the same 0.35 s.
    MissionBenchViewsSequence(ring, {MissionBenchViewsScale(ring, 1.15f, 0.35f, Ease::OutBack, true),
                                     MissionBenchViewsJoined(MissionBenchViewsFade(ring, 0.0f, 0.35f, true))});
    ring.AddComponent<UI_TweenOnEnable>();
    ParticleSystem& sparks = ring.AddComponent<ParticleSystem>();
    sparks.main.loop = false;
    sparks.main.playOnAwake = false;
    sparks.main.duration = 0.5f;
    sparks.main.startLifetime = MinMaxCurve(0.4f, 0.8f);
    sparks.main.startSpeed = MinMaxCurve(120.0f, 260.0f);
    sparks.main.startSize = MinMaxCurve(6.0f, 12.0f);
    sparks.main.startColor = UiTheme::kHighlight;
    // No steady emission: all sparks come from the single burst of 24 at time 0. Looping and play
    // on awake are off, so that PlayParticleOnEnable decides when they fly.
    sparks.emission.rateOverTime = MinMaxCurve(0.0f);
    sparks.emission.bursts = {ParticleBurst{0.0f, 24}};
    sparks.shape.shape = ParticleShape::Sphere;
    ring.AddComponent<PlayParticleOnEnable>();
    return ring;
}

// The mini tip box under the popup: a line of advice and a close cross; it pops in whenever it opens.
GameObject& BuildPopUpMiniTipbox(GameObject& root, UI_MissionPopUp& popUp)
{
    // Negative anchors hang the box below the popup: with the root 300 units high, it starts 18
    // units under the edge and is 168 units high.
    GameObject& box = Box(root, "MiniTipbox", {0.0f, -0.62f}, {1.0f, -0.06f}, UiTheme::kPanel);
    box.AddComponent<CanvasGroup>();
    popUp.miniTipbox_label = Caption(box, "MiniTipboxLabel", {0.05f, 0.05f}, {0.85f, 0.95f}, UiTheme::kTypeSmall,
                                     TextAnchor::MiddleLeft);
    GameObject& cross = root.engine().CreateGameObject("MiniTipboxCloseButton", box.transform());
    Span(cross, {0.87f, 0.2f}, {0.98f, 0.8f});
    Image& face = IconSpan(cross, "Cross", Icon::Close, {0.0f, 0.0f}, {1.0f, 1.0f});
    // The close button's own object has no graphic, so the icon has to receive the ray casts for
    // it.
    face.SetRaycastTarget(true);
    Button& close = cross.AddComponent<Button>();
    close.SetTargetGraphic(&face);
    close.onClick.Add(&popUp, &UI_MissionPopUp::OnAditionalTipClick);
    MissionBenchViewsSequence(box, {MissionBenchViewsFade(box, 0.0f, 0.2f, true),
                                    MissionBenchViewsJoined(MissionBenchViewsScale(box, 0.8f, 0.25f, Ease::OutBack, true))});
    box.AddComponent<UI_TweenOnEnable>();
    // Starts closed; showing it later is what sets off the pop-in above.
    box.SetActive(false);
    return box;
}

// The mission info popup: a card with the mission kind's icon, its title on a button that opens the mini tip box,
// its text and a progress line that jumps when it changes.
void BuildMissionPopUp(GameObject& root)
{
    Anchored(root, {1.0f, 0.5f}, {-380.0f, 120.0f}, {640.0f, 300.0f});
    Canvas& canvas = root.AddComponent<Canvas>();
    // A disabled canvas keeps the popup undrawn while its object stays active; the controller
    // holds the canvas to switch it.
    canvas.SetEnabled(false);
    UI_MissionPopUp& popUp = root.AddComponent<UI_MissionPopUp>();
    popUp.canvas = canvas;
    GameObject& backdrop = root.engine().CreateGameObject("Transparent", root.transform());
    // Much larger than the 640 by 300 card, so that it dims the view around it; it takes no ray
    // casts and lets taps through to what lies behind.
    Anchored(backdrop, {0.5f, 0.5f}, {0.0f, 0.0f}, {4000.0f, 4000.0f});
    FaceOn(backdrop, UiShape::Plain, UiTheme::kDim).SetRaycastTarget(false);
    popUp.transparentObject = backdrop;
    GameObject& card = Box(root, "Card", {0.0f, 0.0f}, {1.0f, 1.0f}, UiTheme::kOverlayPanel);
    card.AddComponent<CanvasGroup>();
    const IconAtlas& atlas = IconAtlas::Of(root.engine());
    popUp.missionIcons = {atlas.Get(Icon::Beacon), atlas.Get(Icon::Stopwatch), atlas.Get(Icon::Crash)};
    popUp.icon = IconAt(card, "Icon", Icon::Beacon, {0.0f, 0.5f}, {80.0f, 40.0f}, {110.0f, 110.0f}, UiTheme::kHighlight);
    GameObject& title = root.engine().CreateGameObject("MissionPopUpButton", card.transform());
    Span(title, {0.24f, 0.62f}, {0.96f, 0.92f});
    Image& face = FaceOn(title, UiShape::Pill, UiTheme::kCard);
    Button& button = title.AddComponent<Button>();
    button.SetTargetGraphic(&face);
    button.onClick.Add(&popUp, &UI_MissionPopUp::OnButtonClick);
    popUp.button_title = Caption(title, "Title", {0.05f, 0.0f}, {0.95f, 1.0f}, UiTheme::kTypeBody, TextAnchor::MiddleLeft);
    popUp.highLight = BuildPopUpHighlight(title);
    popUp.label = Caption(card, "Text", {0.24f, 0.3f}, {0.96f, 0.6f}, UiTheme::kTypeSmall, TextAnchor::MiddleLeft);
    Text& progress = Caption(card, "ProgressInfo", {0.24f, 0.05f}, {0.96f, 0.3f}, UiTheme::kTypeBody,
                             TextAnchor::MiddleLeft);
    progress.SetColor(UiTheme::kHighlight);
    // The line starts at 1.3 times its size and settles back within 0.3 s.
    MissionBenchViewsSequence(progress.gameObject(), {MissionBenchViewsScale(progress.gameObject(), 1.3f, 0.3f, Ease::OutBack, true)});
    popUp.progressInfo_label = progress;
    popUp.progressInfoTween = progress.gameObject().AddComponent<UI_TweenOnUpdate>();
    popUp.miniTipbox = BuildPopUpMiniTipbox(root, popUp);
    // The in and out sequences both act on the card's CanvasGroup but sit on child objects of
    // their own, so each can be referenced and played separately.
    GameObject& inHolder = root.engine().CreateGameObject("InSequence", root.transform());
    popUp.inSequence = MissionBenchViewsSequence(inHolder, {MissionBenchViewsFade(card, 0.0f, 0.3f, true)});
    GameObject& outHolder = root.engine().CreateGameObject("OutSequence", root.transform());
    popUp.outSequence = MissionBenchViewsSequence(outHolder, {MissionBenchViewsFade(card, 0.0f, 0.3f)});
}

// The order here sets the order of the slots, of the controller's sequences and of the beats; a
// further entry adds a slot and a second to the countdown.
constexpr const char* kCountdownTexts[] = {"3", "2", "1", "GO!"};

// A three-two-one countdown: one big figure after the other, each popping in as it shows, with its sound. The
// countdown's own animation steps it once a second; in developer builds U plays it again.
void BuildCountdown321(GameObject& root)
{
    Anchored(root, {0.5f, 0.5f}, {-200.0f, 60.0f}, {420.0f, 420.0f});
    root.AddComponent<CanvasGroup>();
    UIMission02_321& steps = root.AddComponent<UIMission02_321>();
    Camaras321_CM_Sound& sound = root.AddComponent<Camaras321_CM_Sound>();
    for (const char* figure : kCountdownTexts) {
        // Each figure is two objects: the outer slot is switched on and off, and the inner one
        // carries the animation. The beat handler relies on this nesting when it goes from a
        // sequence to its parent.
        GameObject& slot = root.engine().CreateGameObject(std::string("Count_") + figure, root.transform());
        Stretched(slot);
        slot.SetActive(false);
        GameObject& pop = root.engine().CreateGameObject("Pop", slot.transform());
        Stretched(pop);
        pop.AddComponent<CanvasGroup>();
        Text& text = Caption(pop, "Figure", {0.0f, 0.0f}, {1.0f, 1.0f}, 260.0f, TextAnchor::MiddleCenter);
        text.SetFontStyle(FontStyle::Bold);
        text.SetColor(UiTheme::kHighlight);
        ZavSequenceStep land = MissionBenchViewsScale(pop, 2.2f, 0.35f, Ease::OutBack, true);
        // Landing 0.35 s, hold 0.35 s and fade 0.25 s make 0.95 s, so a figure has faded out just
        // before the next one-second beat. Longer steps would be cut off by it.
        land.postDelay = 0.35f;
        ZavSequence& popIn = MissionBenchViewsSequence(pop, {land, MissionBenchViewsFade(pop, 0.0f, 0.25f)});
        pop.AddComponent<UI_TweenOnEnable>();
        steps.sequences.emplace_back(popIn);
    }
    // At the end of each second: the figure shown goes, the next one shows and its sound plays.
    std::vector<ZavSequenceStep> beats;
    for (std::size_t i = 0; i < std::size(kCountdownTexts); ++i) {
        // The root's alpha is already 1, so this fade changes nothing to see and serves as a
        // one-second timer. Its end fires the handler, so the first second stays empty, \"3\"
        // comes at 1 s and \"GO!\" at 4 s.
        ZavSequenceStep beat = MissionBenchViewsFade(root, 1.0f, 1.0f);
        // The key pairs the controller with the beat's index, giving the four handlers distinct
        // keys.
        beat.onPostTween.AddAuthored(EventKey::Explicit(&steps, static_cast<int>(i)),
                                    [countdown = Ref<UIMission02_321>(steps), voice = Ref<Camaras321_CM_Sound>(sound)] {
                                        // The handler holds Refs and does nothing if either
                                        // component is gone by the time the beat ends.
                                        if (!countdown || !voice) return;
                                        for (const Ref<ZavSequence>& figure : countdown->sequences) {
                                            // Hides all the slots, not just the last one shown, so
                                            // the order matters: after NextSequence this would
                                            // hide the new figure too.
                                            if (figure) figure->transform().parent()->gameObject().SetActive(false);
                                        }
                                        countdown->NextSequence();
                                        voice->NextSound();
                                    });
        beats.push_back(beat);
    }
    GameObject& driver = root.engine().CreateGameObject("CountdownSequence", root.transform());
    // Starts the countdown without a call from outside, so whoever needs it just instantiates the
    // template.
    MissionBenchViewsSequence(driver, std::move(beats)).playOnAwake = true;
    driver.AddComponent<UI_TweenOnUpdate>();
}
}  // namespace

void RegisterMissionBenchViews(Engine& engine)
{
    // The builders run when a template is instantiated, not here.
    engine.RegisterTemplate(kMissionPopUpTemplate, BuildMissionPopUp);
    engine.RegisterTemplate(kCountdown321Template, BuildCountdown321);
}
