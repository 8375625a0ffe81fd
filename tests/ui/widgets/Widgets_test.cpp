// Buttons, toggles and text widgets; the top bar's counters, placement and transitions; tip boxes; the mini tip
// strip's name escape; parallax layers following the tilt; screen beacons' distance and registry; the entry panels' best results and input.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <typeinfo>

#include "GameHarness.h"
#include "actionphase/driving/ActionPhaseLogic.h"
#include "monetization/store/UIStore.h"
#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/physics_collider.h"
#include "platform/rect_transform.h"
#include "frame/Conversor.h"
#include "platform/input.h"
#include "playerdata/ManagerPlayerData.h"
#include "playerdata/PlayerInfo.h"
#include "playerdata/PlayerInfo_DAO.h"
#include "tutorial/guidance/Beacon.h"
#include "ui/animation/UITopbar.h"
#include "ui/animation/UITopbarSequences.h"
#include "ui/toasts/UIChallengeToast.h"
#include "ui/widgets/AnimatedButton.h"
#include "ui/widgets/BeaconManager.h"
#include "ui/widgets/CustomMultiToggle.h"
#include "ui/widgets/DeveloperWatermark.h"
#include "ui/widgets/HyperLinkText.h"
#include "ui/widgets/Parallax.h"
#include "ui/widgets/PauseButtonAnimation.h"
#include "ui/widgets/ScreenBeacon.h"
#include "ui/widgets/ScrollMask.h"
#include "ui/widgets/TextRevealEffect.h"
#include "ui/widgets/TutorialMenusUtil.h"
#include "ui/widgets/UIMiniTipBoxController.h"
#include "ui/widgets/UINumberIncrementEffect.h"
#include "ui/widgets/UITipBox.h"
#include "ui/widgets/UITipBoxController.h"
#include "ui/widgets/UIRotateStep.h"
#include "ui/widgets/UIRotationalShine.h"
#include "ui/widgets/UITipBoxNarrative.h"

namespace {

using DAREdovu::Utils::Conversor;
using ZUNO::UI::UTILS::TutorialMenusUtil;

struct Widgets : ::testing::Test {
    GameHarness harness;

    // Makes a separate top-level object for each label. The scene owns it, so the reference is
    // valid for the length of the test.
    Text& Label(const std::string& name = "Label")
    {
        GameObject& object = harness->CreateGameObject(name);
        object.AddComponent<RectTransform>();
        return object.AddComponent<Text>();
    }
};

// The player's profile with a record of its own, for units and balances.
struct WithPlayer : Widgets {
    ManagerPlayerData& players = harness.Spawn<ManagerPlayerData>();
    PlayerInfo_DAO record;

    // Done in the constructor and not in SetUp, so the record is attached even for a derived
    // fixture whose own SetUp does not call this one's.
    WithPlayer() { players.profilePlayerInfo->playerPersistentData = &record; }
};

}  // namespace

TEST(HyperLinkText, OpensOnlyAbsoluteHttpsLinks)
{
    const struct { const char* id; bool opens; } cases[] = {
        {"https://example.org/privacy", true},
        {"HTTPS://example.org/terms", false},   // names "https" only in another case: never asked
        {"javascript:x//https", false},
        {"http://x/?https", false},
        {"file:///etc/passwd#https", false},
        {" https://x", false},
        {"https://x/a b", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(HyperLinkText::ShouldOpen(c.id), c.opens) << c.id;
}

TEST_F(Widgets, CountingLabelShowsWholeNumbersAndACountDownEndsAtOnce)
{
    UINumberIncrementEffect& counter = harness.Spawn<UINumberIncrementEffect>();
    counter.lblNumber = &Label();
    counter.appendLabel = "%";
    // Setup writes the starting value with its suffix at once. Nothing moves until StartEffect.
    counter.Setup(0, 10);
    EXPECT_EQ(counter.lblNumber->text(), "0%");
    counter.StartEffect(1.0f);
    // 20 frames at 60 a second are a third of the 1 s count from 0 to 10: 3.33, shown as the whole
    // number 3.
    harness.frames(20);   // a third of a second
    EXPECT_EQ(counter.lblNumber->text(), "3%");
    harness.seconds(1.0);
    EXPECT_EQ(counter.lblNumber->text(), "10%");
    EXPECT_FALSE(counter.animating);

    // The target lies below the start. One frame after starting, the label already holds the end
    // value and the effect has stopped.
    counter.Setup(10, 5);
    counter.StartEffect(1.0f);
    harness.frames(1);
    EXPECT_EQ(counter.lblNumber->text(), "5%");
    EXPECT_FALSE(counter.animating);
}

TEST_F(Widgets, CanvasGroupFadeSetsInputAtOnceAndAlphaOverTheFade)
{
    CanvasGroup& group = harness.Spawn<CanvasGroup>();
    int finished = 0;
    // Only alpha takes the 0.5 s. Input is off when the call returns, so a group that is fading
    // out can no longer be pressed.
    TutorialMenusUtil::ActivateCanvasGroup(&group, false, 0.5f, [&finished] { ++finished; });
    EXPECT_FALSE(group.interactable());
    EXPECT_FALSE(group.blocksRaycasts());
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    EXPECT_FALSE(TutorialMenusUtil::GetStateBlock(&group));
    harness.seconds(0.25);
    EXPECT_GT(group.alpha(), 0.0f);
    EXPECT_LT(group.alpha(), 1.0f);
    EXPECT_EQ(finished, 0);
    // 0.55 s in total, just past the fade, by which time the callback has run exactly once.
    harness.seconds(0.3);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(finished, 1);

    // With a duration of 0 the callback runs inside the call itself, before any frame.
    TutorialMenusUtil::ActivateCanvasGroup(&group, true, 0.0f, [&finished] { ++finished; });
    EXPECT_TRUE(TutorialMenusUtil::GetStateBlock(&group));
    EXPECT_EQ(finished, 2);
    // A null group is accepted, but its callback does not run: the count stays at 2. Callers must
    // not wait for it in that case.
    TutorialMenusUtil::ActivateCanvasGroup(nullptr, true, 0.0f, [&finished] { ++finished; });
    EXPECT_EQ(finished, 2);
}

TEST_F(Widgets, MultiToggleShowsExactlyTheChosenOptionOrNone)
{
    CustomMultiToggle& toggle = harness.Spawn<CustomMultiToggle>();
    std::vector<GameObject*> faces;
    for (const char* name : {"A", "B", "C"}) {
        GameObject& face = harness->CreateGameObject(name);
        toggle.options.emplace_back(&face.AddComponent<RectTransform>());
        faces.push_back(&face);
    }
    // The cases run in order on the same toggle, so each also checks that the face shown before
    // goes off. An index outside 0 to 2, here -1 and 3, hides every face.
    const struct { int index; std::vector<bool> active; } cases[] = {
        {1, {false, true, false}}, {0, {true, false, false}}, {-1, {false, false, false}}, {3, {false, false, false}}};
    for (const auto& c : cases) {
        toggle.ActivateOption(c.index);
        for (std::size_t i = 0; i < faces.size(); ++i) EXPECT_EQ(faces[i]->activeSelf(), c.active[i]) << c.index << " " << i;
    }
}

TEST_F(Widgets, TextRevealStepsThroughTheRawTextMarkupIncluded)
{
    TextRevealEffect& reveal = harness.Spawn<TextRevealEffect>();
    Text& label = Label();
    label.SetText("<b>Go</b>");   // 9 raw characters, 2 visible
    reveal.label = &label;
    reveal.timeBetweenCharacters = 0.1f;
    reveal.Reveal();
    EXPECT_TRUE(reveal.revealIsActive);
    EXPECT_EQ(label.maxVisibleCharacters(), 0);
    // One character every 0.1 s gives 5 after 0.55 s. The reveal steps through all 9 raw
    // characters although only two letters can appear, so it lasts 0.9 s and is still active here.
    harness.seconds(0.55);
    EXPECT_EQ(label.maxVisibleCharacters(), 5);
    EXPECT_TRUE(reveal.revealIsActive);
    harness.seconds(0.5);
    EXPECT_EQ(label.maxVisibleCharacters(), 9);
    EXPECT_FALSE(reveal.revealIsActive);
}

TEST(DeveloperWatermark, InfoTextNamesWhatTheAnalyticsSend)
{
    // The expected text is spelled out whole, with its colour tags and the space before the first
    // line break, so a change to the wording or the markup shows up here.
    EXPECT_EQ(DeveloperWatermark::InfoText("1.2.3", true, false, true, false, true),
              "v1.2.3 | <b><color=green>SENDING METRICS</color></b> \nAmplitude project: <b>Production</b>\n"
              "validCountry:<b><color=green>True</color></b> payingUser:<b><color=red>False</color></b> "
              "DebugMetrics:<color=red><b>False</color></b>\nEvents: <b>Only Essentials</b>");
}

// ---- top bar ----

namespace {

// The labels are in place before the bar's first frame, and ConfigurePreShow then connects it to
// the record. Every test therefore starts with a bar that is shown and listening.
struct TopBar : WithPlayer {
    UITopbar* bar = nullptr;
    Text* distance = nullptr;
    Text* coins = nullptr;

    void SetUp() override
    {
        GameObject& object = harness->CreateGameObject("Topbar");
        object.AddComponent<RectTransform>();
        object.AddComponent<Canvas>();
        bar = &object.AddComponent<UITopbar>();
        distance = &Label("Distance");
        coins = &Label("Coins");
        bar->distanceLabel = distance;
        bar->currencyLabel = coins;
        harness.frames(1);
        bar->ConfigurePreShow();
    }
    // The fixture's record goes before the engine does: let go of it first.
    void TearDown() override
    {
        // Hiding comes first, since it takes the bar's handlers off the record's events. Only then
        // is the pointer to the record cleared.
        bar->ConfigurePreHide();
        bar->playerPersistentData = nullptr;
    }
    // Only the placement and the distance flag vary between the tests. The sequence type None
    // keeps transitions out of them.
    void Configure(UIStore::Placement placement, bool showDistance)
    {
        bar->ConfigureTopBar(placement, UITopbar::TopLeftButtonState::BACK, showDistance, true, false, true, false,
                             "str_store", TopbarSequenceType::None);
    }
};

}  // namespace

TEST_F(TopBar, CountersFollowTheRecordWhileShownInTheDisplayUnit)
{
    record.SetTotalMetersDriven(1500.0f);
    EXPECT_EQ(distance->text(), "1.50 KM");
    record.SetTotalSoftCurrency(1234567);
    EXPECT_EQ(coins->text(), "1,234,567");

    // Showing a bar that is already shown must not add a second handler, or each change of
    // distance would be handled twice.
    bar->ConfigurePreShow();   // shown again: still one subscription each
    EXPECT_EQ(record.TotalDistanceChanged.Count(), 1u);
    bar->ConfigurePreHide();
    // After hiding, the label keeps its last text although the balance has changed: the bar no
    // longer listens.
    record.SetTotalSoftCurrency(5);
    EXPECT_EQ(coins->text(), "1,234,567");
}

TEST_F(TopBar, AnUndefinedPlacementKeepsTheEarlierOneAndDistanceFollowsEachScreen)
{
    Configure(UIStore::Placement::top_bar_garage, true);
    // The undefined placement leaves the stored one alone, but the call still counts as a
    // configuration, which is why the cycle is 2.
    Configure(UIStore::Placement::undefined, false);
    EXPECT_EQ(bar->storePlacement, UIStore::Placement::top_bar_garage);
    EXPECT_EQ(bar->cycle, 2);
    // No distance is ever formatted like this, so the "2.00 KM" expected below must have been
    // written after this point.
    distance->SetText("stale");
    record.SetTotalMetersDrivenDontCheck(2000.0f);
    Configure(UIStore::Placement::top_bar_main, true);
    EXPECT_EQ(bar->storePlacement, UIStore::Placement::top_bar_main);
    EXPECT_EQ(distance->text(), "2.00 KM");
}

TEST_F(TopBar, ConfiguringDuringATransitionCompletesEveryRunningTweenFirst)
{
    UITopbarSequences& sequences = bar->gameObject().AddComponent<UITopbarSequences>();
    CanvasGroup& slotA = harness->CreateGameObject("SlotA").AddComponent<CanvasGroup>();
    CanvasGroup& slotB = harness->CreateGameObject("SlotB").AddComponent<CanvasGroup>();
    CanvasGroup& store = harness->CreateGameObject("Store").AddComponent<CanvasGroup>();
    sequences.topbarBackA = &slotA;
    sequences.topbarBackB = &slotB;
    sequences.topbarStore = &store;
    // A full second is long enough for the second configuration to arrive in the middle of the
    // first cross-fade.
    sequences.crossfadeDuration = 1.0f;

    sequences.AnimateTopbar(TopbarSequenceType::CrossFade, 0, true, false, true, false);
    EXPECT_FLOAT_EQ(slotA.alpha(), 0.0f);   // the first configuration fades A in from 0 and hides B at once
    EXPECT_FLOAT_EQ(slotB.alpha(), 0.0f);
    // 0.3 s into the 1 s fade, slot A has to be strictly between its two ends. Otherwise the
    // completion checked after the next call would prove nothing.
    harness.seconds(0.3);
    EXPECT_GT(slotA.alpha(), 0.0f);
    EXPECT_LT(slotA.alpha(), 1.0f);
    EXPECT_FALSE(store.interactable());   // input follows the flag at once

    // Slot A is part of the way in and the store part of the way out. Both first jump to their
    // ends, 1 and 0, and the new fades start from there, so a half-finished value is never taken
    // as a starting point.
    sequences.AnimateTopbar(TopbarSequenceType::CrossFade, 1, true, true, true, false);
    EXPECT_FLOAT_EQ(slotA.alpha(), 1.0f);   // completed before the next cross-fade starts
    EXPECT_FLOAT_EQ(store.alpha(), 0.0f);
    EXPECT_TRUE(store.interactable());
    // Past the whole second of the new cross-fade: B has replaced A, and the store is fully
    // visible again.
    harness.seconds(1.1);
    EXPECT_FLOAT_EQ(slotA.alpha(), 0.0f);
    EXPECT_FLOAT_EQ(slotB.alpha(), 1.0f);
    EXPECT_FLOAT_EQ(store.alpha(), 1.0f);
}

// ---- tip boxes ----

namespace {

// Both box templates and the scripted touch input are in place before the controller is
// initialized, so the boxes it makes come from these bare templates and tests can press and lift
// fingers.
struct TipBoxes : Widgets {
    ScriptedInputBackend* fingers = nullptr;
    UITipBoxController* controller = nullptr;

    void SetUp() override
    {
        for (const char* name : {UITipBoxController::kNarrativeResource, UITipBoxController::kPlainResource}) {
            const bool narrative = std::string(name) == UITipBoxController::kNarrativeResource;
            // The flag is captured by value because the engine may run this builder later, when
            // the loop variable no longer exists.
            harness->RegisterTemplate(name, [narrative](GameObject& root) {
                root.AddComponent<RectTransform>();
                root.AddComponent<CanvasGroup>();
                if (narrative) {
                    root.AddComponent<UITipBoxNarrative>();
                } else {
                    root.AddComponent<UITipBox>();
                }
            });
        }
        auto backend = MakeScriptedInputBackend();
        // The raw pointer is taken before the backend is moved away. From then on the input owns
        // the backend, and the pointer only borrows it.
        fingers = backend.get();
        Input::Install(harness.engine(), std::move(backend));
        controller = &harness.Spawn<UITipBoxController>();
        controller->Initialize();
    }
    // The dialog text is the same for all requests. The tests that pass 0 for the automatic hiding
    // end the box themselves, with a tap or ForceHide.
    static UITipBoxController::TipRequest Request(DialogEntry::Character talker, TipBoxTap tap, float autoHide,
                                                  std::function<void()> onHide = nullptr)
    {
        return {DialogEntry(talker, "str_tip", tap), std::move(onHide), autoHide};
    }
};

}  // namespace

TEST_F(TipBoxes, RequestsOfOneFrameShowOneAfterAnotherAFifthOfASecondApart)
{
    std::vector<std::string> hidden;
    // Both requests arrive before any frame runs. The first is shown at once and the second has to
    // wait its turn, its own second of showing not yet running.
    controller->Show(Request(DialogEntry::Character::MIKE, TipBoxTap::NoTap, 1.0f, [&hidden] { hidden.push_back("first"); }));
    controller->Show(Request(DialogEntry::Character::MIKE, TipBoxTap::NoTap, 1.0f, [&hidden] { hidden.push_back("second"); }));
    UITipBox* box = controller->current.get();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(controller->IsShowing());
    // Just past the first box's 1.0 s. Its callback has run, and the second box is not up yet.
    harness.seconds(1.05);
    EXPECT_EQ(hidden, std::vector<std::string>{"first"});
    EXPECT_FALSE(controller->IsShowing());
    harness.seconds(0.1);
    EXPECT_FALSE(controller->IsShowing());   // the gap of 0.2 s of real time
    // About 0.3 s after the first check the gap of 0.2 s is over. The second box then gets its
    // full second, so the wait of 1.05 s below covers its end.
    harness.seconds(0.15);
    EXPECT_TRUE(controller->IsShowing());
    EXPECT_EQ(controller->current.get(), box);   // the same kind reuses its object
    harness.seconds(1.05);
    EXPECT_EQ(hidden, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TipBoxes, APlainRequestAfterASpeakerReplacesTheNarrativeBox)
{
    // A request with a speaker uses the narrative template, and one whose character is Nothing the
    // plain one.
    controller->Show(Request(DialogEntry::Character::EMMA, TipBoxTap::NoTap, 0.0f));
    ASSERT_NE(dynamic_cast<UITipBoxNarrative*>(controller->current.get()), nullptr);
    controller->ForceHide();
    controller->Show(Request(DialogEntry::Character::Nothing, TipBoxTap::NoTap, 0.0f));
    // This frame lets the removal of the narrative box take effect, so that the search below finds
    // none.
    harness.frames(1);
    UITipBox* plain = controller->current.get();
    ASSERT_NE(plain, nullptr);
    // The narrative box is itself a UITipBox, so a cast would accept either kind. Comparing the
    // exact types tells them apart.
    EXPECT_EQ(typeid(*plain), typeid(UITipBox));
    EXPECT_EQ(harness->FindObjectsOfType<UITipBoxNarrative>().size(), 0u);
    EXPECT_TRUE(controller->IsShowing());
}

TEST_F(TipBoxes, AScreenTapIsIgnoredInTheFirstSecondAndAHeldFingerMustLiftFirst)
{
    controller->Show(Request(DialogEntry::Character::Phone, TipBoxTap::InScreen, 0.0f));
    harness.seconds(0.5);
    fingers->TouchDown(0, {10.0f, 10.0f});   // down during the first second, and still held after it
    // At 1.3 s taps count, but this finger has been down since 0.5 s. Holding it must not close
    // the box the moment the first second is over.
    harness.seconds(0.8);
    EXPECT_TRUE(controller->IsShowing());
    fingers->TouchUp(0, {10.0f, 10.0f});
    // Lifting the finger is not a tap either: it only makes the next press count.
    harness.frames(2);
    EXPECT_TRUE(controller->IsShowing());
    fingers->TouchDown(0, {10.0f, 10.0f});
    harness.frames(3);
    EXPECT_FALSE(controller->IsShowing());
    EXPECT_FALSE(controller->current->hasBeenTap);   // cleared once the tap has hidden the box
}

TEST_F(TipBoxes, EachOnHideRunsOnceWhateverHidesTheBox)
{
    int hides = 0;
    // The box can be hidden in three ways here: by its button, by force and by its own 8 s timer.
    // The test tries them in that order, and only the first may run the callback.
    controller->Show(Request(DialogEntry::Character::Phone, TipBoxTap::InButton, 8.0f, [&hides] { ++hides; }));
    harness.seconds(2.0);
    controller->current->TapInButton();
    EXPECT_EQ(hides, 1);
    controller->ForceHide();
    EXPECT_EQ(hides, 1);
    // Takes the time to 9 s, past the 8 s at which the automatic hiding would have come.
    harness.seconds(7.0);   // the auto-hide does not hide it again
    EXPECT_EQ(hides, 1);
    // A tap on the button leaves this flag set, unlike a tap on the screen, which clears it after
    // hiding the box.
    EXPECT_TRUE(controller->current->hasBeenTap);
}

TEST(UIMiniTipBoxController, APlayerNameShowsAsWrittenAtTheLabelsSize)
{
    GameHarness harness;
    Text& label = harness->CreateGameObject("Line").AddComponent<Text>();
    // Without escaping, these tags would colour and enlarge the name and everything after it, and
    // they would be missing from the plain text.
    const std::string name = "<color=red><size=200>X";
    label.SetText(UIMiniTipBoxController::EscapePlayerName(name) + " joined the game");
    EXPECT_EQ(label.plainText(), name + " joined the game");
    for (const TextRun& run : label.parsed().runs) {
        EXPECT_FALSE(run.color.has_value());
        EXPECT_FALSE(run.size.has_value());
    }
    // The name tries to end the escape with a closing tag of its own and then to switch on bold.
    // Both tags have to come out as plain characters.
    label.SetText(UIMiniTipBoxController::EscapePlayerName("a</noparse><b>b\x01\x7F" + std::string(40, 'z')));
    // "a</noparse><b>b" is 15 characters, so 17 of the 40 z's fill the limit of 32. The two
    // control characters are not part of that count.
    EXPECT_EQ(label.plainText(), "a</noparse><b>b" + std::string(17, 'z'));   // controls gone, 32 characters kept
    for (const TextRun& run : label.parsed().runs) EXPECT_FALSE(run.bold);
}

// ---- beacons ----

TEST(ScreenBeacon, ShownDistanceIsTheGroundEstimateWithNoValueAtZero)
{
    // The fourth case works from the sizes 30 and 40: 70 - 1200 / 70 = 52.86, shown as 53, where
    // the true length is 50. The height of 5 plays no part. A sum of 0 would divide by zero, so it
    // gives 0, and a distance too large for an int gives the largest int.
    const struct { Vector3 relPos; int metres; } cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0},
        {{3.0f, 0.0f, -3.0f}, 0},   // a + b = 0
        {{0.0f, 0.0f, 125.0f}, 125},
        {{-30.0f, 5.0f, 40.0f}, 53},   // 70 - 1200 / 70
        {{0.0f, 0.0f, 1e12f}, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) EXPECT_EQ(ScreenBeacon::ShownDistance(c.relPos), c.metres) << c.relPos.ToString();
}

TEST_F(WithPlayer, BeaconRegistryRemovesEveryBeaconAndASecondManagerGivesWay)
{
    BeaconManager& manager = harness.Spawn<BeaconManager>();
    // The first manager keeps the registry, and the second marks its own object for removal.
    // Destruction is deferred, so the object still exists here and only reports that it is
    // pending.
    BeaconManager& second = harness->CreateGameObject("Second").AddComponent<BeaconManager>();
    EXPECT_EQ(BeaconManager::instance(), &manager);
    EXPECT_TRUE(second.gameObject().isPendingDestroy());

    for (int i = 0; i < 3; ++i) {
        GameObject& world = harness->CreateGameObject("Beacon");
        world.AddComponent<SphereCollider>();
        GameObject& marker = harness->CreateGameObject("Marker", world.transform());
        marker.AddComponent<RectTransform>();
        Beacon& beacon = world.AddComponent<Beacon>();
        // The marker is linked before the beacon is registered, so each beacon enters the registry
        // complete.
        beacon.screenBeacon = &marker.AddComponent<ScreenBeacon>();
        manager.RegisterBeacon(&beacon, nullptr);
    }
    ASSERT_EQ(manager.beacons.size(), 3u);
    // The list is emptied at once, but with true passed the beacons' objects go too, and those are
    // gone only after the next frame.
    manager.UnRegisterAllBeacons(true);
    EXPECT_TRUE(manager.beacons.empty());
    harness.frames(1);
    EXPECT_EQ(harness->FindObjectsOfType<Beacon>().size(), 0u);
    BeaconManager::instance()->AnimateCurrentBeacon();   // none left: nothing to animate
}

TEST_F(WithPlayer, BeaconDistanceReadsFeetInImperial)
{
    Text& label = Label("Distance");
    ScreenBeacon& marker = harness.Spawn<ScreenBeacon>();
    marker.distanceLabel = &label;
    // 125 m times 3.2808 is 410.1 feet, shown as 410.
    const struct { UnitSystem units; const char* text; } cases[] = {{UnitSystem::Metric, "125m"}, {UnitSystem::Imperial, "410ft"}};
    for (const auto& c : cases) {
        // The unit is copied into the function, because the function is stored in a static and
        // outlives this pass of the loop.
        Conversor::playerUnitSystem = [units = c.units] { return units; };
        // The distance is 125 in both cases. Starting each from 0 makes it a changed distance, so
        // the label is not left with the text of the unit before.
        marker.lastDistance = 0;
        marker.relPos = {0.0f, 0.0f, 125.0f};
        marker.isBehind = false;
        GameObject& camera = harness->CreateGameObject("Camera");
        marker.camRef = &camera.AddComponent<Camera>();
        marker.target = &harness->CreateGameObject("Target");
        marker.target->transform().SetPosition({0.0f, 0.0f, 125.0f});
        marker.car_offset_y = 0.0f;
        marker.Follow();
        EXPECT_EQ(label.text(), c.text);
    }
}

// ---- entry panels ----

TEST(UIChallengeToast, BestResultsByKindAndTheirNeverPlayedForms)
{
    GameHarness harness;
    // A score of -1 stands for never played and is never shown as a number: it reads 0 for
    // destruction and radar, and dashes for a trial. 75.25 s is 1 minute, 15 seconds and 250
    // milliseconds, hence 1:15:250. The kind none gives dashes even with a score of 3.
    const struct { ChallengeType type; float score; bool completed; const char* text; } cases[] = {
        {ChallengeType::destruction, -1.0f, false, "str_challenge_best_score: 0"},
        {ChallengeType::destruction, 12.5f, true, "str_challenge_best_score: 12"},
        {ChallengeType::trial, -1.0f, false, "str_challenge_best_time: --:--:--"},
        {ChallengeType::trial, 75.25f, true, "str_challenge_best_time: 1:15:250"},
        {ChallengeType::radar, -1.0f, false, "str_challenge_best_speed: 0KM/H"},
        {ChallengeType::none, 3.0f, false, "---"},
    };
    for (const auto& c : cases) EXPECT_EQ(UIChallengeToast::BestResultText(c.type, c.score, c.completed, ""), c.text);
}

// ---- motion widgets ----

TEST_F(Widgets, RotateStepJumpsThirtyDegreesEveryThreeTenthsOfASecond)
{
    UIRotateStep& step = harness.Spawn<UIRotateStep>();
    harness.frames(1);
    EXPECT_NEAR(step.transform().localEulerAngles().z, 0.0f, 1e-3f);
    // Just past 0.3 s, so one whole step has been taken. The angle jumps and does not glide: it is
    // 30 to within a thousandth.
    harness.seconds(0.31);
    EXPECT_NEAR(step.transform().localEulerAngles().z, 30.0f, 1e-3f);
    harness.seconds(0.3);
    EXPECT_NEAR(step.transform().localEulerAngles().z, 60.0f, 1e-3f);
    // About 3.9 s in all make 13 steps, which would be 390 degrees without the wrap. A full turn
    // is 12 steps, so the next angle has to be small again.
    harness.seconds(3.3);   // past 360: round again from the first step
    EXPECT_LE(step.nextAngleStep, 90.0f);
}

TEST_F(Widgets, RotationalShinePulsesBetweenItsMinimumAndFull)
{
    GameObject& object = harness->CreateGameObject("Shine");
    object.AddComponent<RectTransform>();
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    UIRotationalShine& shine = object.AddComponent<UIRotationalShine>();
    shine.minAlpha = 0.2f;
    shine.fadeSpeed = 2.0f;
    shine.Animate(true);
    // Each starts at the opposite end of the range, so the first sample already replaces it if the
    // alpha moves at all.
    float lowest = 1.0f, highest = 0.0f;
    // 120 frames are 2 s, enough for the pulse to reach both ends. The checks below want exactly
    // 0.2 and 1, so the alpha has to stop at its limits and not run past them.
    for (int i = 0; i < 120; ++i) {
        harness.frames(1);
        lowest = std::min(lowest, group.alpha());
        highest = std::max(highest, group.alpha());
    }
    EXPECT_FLOAT_EQ(lowest, 0.2f);
    EXPECT_FLOAT_EQ(highest, 1.0f);
}

TEST_F(Widgets, PauseButtonsStartFarRightAndSlideInWithTheGamePaused)
{
    GameObject& menu = harness->CreateGameObject("Pause");
    menu.AddComponent<RectTransform>();
    CanvasGroup& group = menu.AddComponent<CanvasGroup>();
    for (int i = 0; i < 3; ++i) {
        GameObject& child = harness->CreateGameObject("Button", menu.transform());
        // All three buttons rest at x = 10, the place they have to come back to at the end.
        child.transform().SetLocalPosition({10.0f, static_cast<float>(i), 0.0f});
    }
    PauseButtonAnimation& slide = menu.AddComponent<PauseButtonAnimation>();
    harness.frames(1);
    // The game's clock stands still while the menu is open, so the slide has to run on unscaled
    // time. With scaled time the buttons would never arrive.
    harness.SetTimeScale(0.0f);
    slide.DoAnimation();
    harness.frames(4);   // the layout places them, then each moves out
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    // The starting places are staggered by 400: 1500, 1900 and 2300. The group stays at alpha 0
    // meanwhile, so the buttons are not seen jumping out there.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(menu.transform().GetChild(i)->localPosition().x, 1500.0f + 400.0f * i);
    harness.seconds(2.0);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(menu.transform().GetChild(i)->localPosition().x, 10.0f, 0.5f);
    harness.SetTimeScale(1.0f);
}

TEST_F(Widgets, AnimatedButtonHideWithoutAnOutAnimationDeactivatesAndOnAnInactiveOneDoesNothing)
{
    AnimatedButton& button = harness.Spawn<AnimatedButton>();
    button.Hide();
    EXPECT_FALSE(button.gameObject().activeSelf());
    // The button is already inactive, and this second call must leave it so without starting
    // anything. Show then has to bring it back after two hides as after one.
    button.Hide();
    EXPECT_FALSE(button.gameObject().activeSelf());
    button.Show();
    EXPECT_TRUE(button.gameObject().activeSelf());
}

TEST_F(Widgets, ParallaxLayersLeanWithTheFilteredTiltFromWhereTheyStarted)
{
    Input& input = Input::Install(harness.engine(), MakeScriptedInputBackend());
    // The cast is valid because the scripted backend was installed on the line above.
    auto& device = static_cast<ScriptedInputBackend&>(input.backend());
    GameObject& near = harness->CreateGameObject("Near");
    GameObject& far = harness->CreateGameObject("Far");
    near.transform().SetPosition({10.0f, 20.0f, 0.0f});
    far.transform().SetPosition({-5.0f, 0.0f, 3.0f});
    Parallax& parallax = harness->CreateGameObject("Parallax").AddComponent<Parallax>();
    // Each layer has its horizontal share, its vertical share, its objects and an empty list for
    // the places recorded at the start. The far layer has a vertical share of 0.
    parallax.layers = {{1.0f, 0.6f, {Ref<GameObject>(near)}, {}}, {0.25f, 0.0f, {Ref<GameObject>(far)}, {}}};
    device.SetAcceleration({0.4f, 0.3f, 0.0f});
    harness.frames(1);   // starts, records the layers' places and filters the first frame
    // One frame at smooth 0.5: x = 0.2; y = 0.1 + 0.3 * 0.5 = 0.25.
    EXPECT_NEAR(near.transform().position().x, 10.2f, 1e-4f);
    // 20 + 0.6 * 0.25 = 20.15 for the near layer. The far one moves by a quarter of the filtered
    // tilt: -5 + 0.25 * 0.2 = -4.95.
    EXPECT_NEAR(near.transform().position().y, 20.15f, 1e-4f);
    EXPECT_NEAR(far.transform().position().x, -4.95f, 1e-4f);
    EXPECT_NEAR(far.transform().position().z, 3.0f, 1e-4f) << "layers never move in depth";
    // Each frame at smooth 0.5 halves what is left of the difference, so after 60 frames nothing
    // measurable remains.
    harness.frames(60);
    // Settled: x = the tilt, y = the tilt's y + verticalOffset / smooth, each layer by its own share.
    EXPECT_NEAR(near.transform().position().x, 10.4f, 1e-4f);
    // The 0.2 is the vertical offset of 0.1 divided by the smooth of 0.5: it is added anew on
    // every frame, so it builds up to twice its size. That gives 20 + 0.6 * 0.5 = 20.3.
    EXPECT_NEAR(near.transform().position().y, 20.0f + 0.6f * (0.3f + 0.2f), 1e-3f);
    EXPECT_NEAR(far.transform().position().x, -4.9f, 1e-4f);
    EXPECT_NEAR(far.transform().position().y, 0.0f, 1e-4f) << "no vertical share";
}

// The scroll mask turns its mask area's rectangle in its canvas's space into the "_AlphaMask" scale of its own
// material, its other materials and its other graphics' materials; the offset it works out stays its own.
TEST_F(Widgets, ScrollMaskScalesTheAlphaMaskToItsAreaInTheCanvas)
{
    struct Case {
        const char* name;
        bool ownArea;               // no mask area: its own rectangle (the whole canvas)
        Vector2 scale, offset;
    };
    // The scale is 1 over the area's size, and the offset is minus its lower left corner over its
    // size, measured from the canvas centre. The whole canvas has its corner at (-400, -200),
    // which gives 400 / 800 = 0.5 and 200 / 400 = 0.5. The smaller area starts at (200, 0), which
    // gives -200 / 200 = -1 and 0.
    const Case cases[] = {{"its own rectangle", true, {1.0f / 800.0f, 1.0f / 400.0f}, {0.5f, 0.5f}},
                          {"an area right of the centre", false, {1.0f / 200.0f, 1.0f / 100.0f}, {-1.0f, 0.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& root = harness->CreateGameObject("Canvas");
        RectTransform& canvasRect = root.AddComponent<RectTransform>();
        canvasRect.SetSizeDelta({800.0f, 400.0f});
        root.AddComponent<Canvas>();
        GameObject& area = harness->CreateGameObject("Area", root.transform());
        RectTransform& areaRect = area.AddComponent<RectTransform>();
        areaRect.SetSizeDelta({200.0f, 100.0f});
        areaRect.SetAnchoredPosition({300.0f, 50.0f});   // corners (200, 0) and (400, 100)
        const auto shader = std::make_shared<Shader>("UI/Masked");
        auto own = std::make_shared<Material>(shader), other = std::make_shared<Material>(shader);
        auto sprite = std::make_shared<Material>(shader);
        // Given an offset that neither case works out, so the check at the end can tell that the
        // mask left the materials' own offsets alone.
        for (const auto& material : {own, other, sprite}) material->SetTextureOffset(ScrollMask::kAlphaMask, {0.25f, 0.75f});
        Image& graphic = area.AddComponent<Image>();
        graphic.SetMaterial(sprite);
        ScrollMask& mask = root.AddComponent<ScrollMask>();
        mask.mat = own;
        mask.other_mats = {other};
        mask.other_sprites = {Ref<Graphic>(&graphic)};
        // Set before the first frame, in which the mask works out its scale. In the first case it
        // stays unset, and the mask falls back to the rectangle of its own object.
        if (!c.ownArea) mask.MaskArea = areaRect;
        harness.frames(1);
        EXPECT_EQ(mask.cachedCanvas.get(), root.GetComponent<Canvas>());
        EXPECT_NEAR(mask.maskScale.x, c.scale.x, 1e-7f);
        EXPECT_NEAR(mask.maskScale.y, c.scale.y, 1e-7f);
        EXPECT_NEAR(mask.maskOffset.x, c.offset.x, 1e-5f);
        EXPECT_NEAR(mask.maskOffset.y, c.offset.y, 1e-5f);
        // The three materials reach the mask by different ways: as its own, from its list of
        // others, and through a graphic that uses the material. All of them must get the same
        // scale.
        for (const auto& material : {own, other, sprite}) {
            EXPECT_EQ(material->GetTextureScale(ScrollMask::kAlphaMask), mask.maskScale);
            EXPECT_EQ(material->GetTextureOffset(ScrollMask::kAlphaMask), Vector2(0.25f, 0.75f)) << "the materials' own";
        }
        // Removed at once and not at the end of a frame, so the next case starts without this
        // canvas and its mask.
        harness->DestroyImmediate(root);
    }
}
