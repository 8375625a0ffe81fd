// The reward popup's auto-hide on real time, the car reward's ownership and grant, the shared spin of pickups,
// the auto-paging carousel, the distance requirement row and the counting labels.
#include "../playerdata/profile/ProfileRun.h"
#include "../ui/UiSceneFixture.h"
#include "platform/support/temp_folder.h"

#include <string>
#include <vector>

#include "actionphase/collectibles/RotateBlueprints.h"
#include "actionphase/hud/AdvancedRewardPopUp.h"
#include "actionphase/hud/CarRewardItemPopUp.h"
#include "actionphase/hud/UISnapScrollAutoPage.h"
#include "actionphase/hud/UIToUnlockRequirement.h"
#include "actionphase/hud/UIvalueIncrement.h"
#include "platform/material.h"
#include "platform/rect_transform.h"
#include "platform/shader.h"
#include "platform/tween.h"
#include "platform/tween_material_shortcuts.h"
#include "platform/ui_scroll_snap.h"
#include "platform/ui_text.h"

namespace {

// A reward that reports itself as not owned and whose grant does nothing, so the popup can be
// shown and closed without a profile or any car data behind it.
class OtherReward : public RewardItemPopUp {
public:
    void ConsumeReward(CarInfo_DAO::UnlockReason) override {}
    bool PlayerHasItem() override { return false; }
};

struct RewardPopUp : UiSceneFixture {
    AdvancedRewardPopUp* reward = nullptr;
    void SetUp() override
    {
        UiSceneFixture::SetUp();
        reward = &MakePanel<AdvancedRewardPopUp>("P_UI_AdvancedRewardPopUp");
        nav->ShowScreen<UiTestScreenA>();
        Seconds(0.6);
    }
};

// Gathers the metres of one car's milestones in list order. An empty result means the list holds
// no milestone of that car, which is what the ownership test looks for after the grant.
std::vector<int> MilestoneMeters(const ManagerCarInfo& cars, CarID car)
{
    std::vector<int> meters;
    for (const auto& milestone : cars.distanceMilestonesList)
        if (milestone.carID == car) meters.push_back(milestone.meters);
    return meters;
}

}  // namespace

TEST_F(RewardPopUp, AnAutoHidingPopupClosesAfterFiveSecondsOfRealTimeWithTapsOffUntilThen)
{
    bool closed = false;
    nav->ShowPopUp(reward);
    // The callback sets the flag when the popup closes, and the last argument asks for the
    // auto-hide. The popup is shown first and set up after.
    reward->Setup(std::make_shared<OtherReward>(), [&closed] { closed = true; }, true);
    engine().time().SetTimeScale(0.0f);   // the game clock stopped: the popup counts real time
    Seconds(1.0);
    EXPECT_TRUE(AdvancedRewardPopUp::IsSowing());
    EXPECT_FALSE(nav->userInputEnabled());
    // This brings the total to 4.5 seconds, still short of five. The next 1.5 make it 6.0, which
    // leaves a second for the closing itself.
    Seconds(3.5);
    EXPECT_FALSE(closed);
    Seconds(1.5);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(AdvancedRewardPopUp::IsSowing());
    EXPECT_TRUE(nav->userInputEnabled());
}

TEST(CarRewardItemPopUp, AnOwnedOrReadyCarIsHadAndGrantingOneRebuildsTheMilestones)
{
    TempFolder data;
    // Both added cars unlock by metres, at 4000 and 8000, so neither is owned on a new profile.
    ProfileRun run(data.path(), {FirstCarRow(),
                                 {.car_id = "car_005", .is_active = true, .garage_order = 2, .meters = 4000, .unlock_1 = "meters"},
                                 {.car_id = "car_006", .is_active = true, .garage_order = 3, .meters = 8000, .unlock_1 = "meters"}});
    run.Start();
    CarRewardItemPopUp five(CarID::car_005);
    CarRewardItemPopUp six(CarID::car_006);
    EXPECT_FALSE(five.PlayerHasItem());
    // Being ready to claim is enough to count as had: car_006 is not granted here.
    run.carRecord(CarID::car_006).SetReadyToClaim(true);
    EXPECT_TRUE(six.PlayerHasItem());
    // Without this guard the check for an empty list after the grant would also pass if car_005
    // had never had a milestone.
    ASSERT_FALSE(MilestoneMeters(*run.cars, CarID::car_005).empty());
    five.ConsumeReward(CarInfo_DAO::UnlockReason::mission);
    EXPECT_TRUE(five.PlayerHasItem());
    EXPECT_TRUE(MilestoneMeters(*run.cars, CarID::car_005).empty());
}

TEST(RotateBlueprints, APickupBackOnScreenShowsTheSharedAngleAtOnce)
{
    GameHarness harness;
    RotateBlueprints& spinner = harness.engine().CreateGameObject("RotateBlueprints").AddComponent<RotateBlueprints>();
    GameObject& first = harness.engine().CreateGameObject("First");
    GameObject& second = harness.engine().CreateGameObject("Second");
    GameObject& glow = harness.engine().CreateGameObject("Glow");
    spinner.AddBlueprintToRotateList(first.transform(), glow.transform());
    // The same pair is added a second time on purpose: the list must keep one entry, not two.
    spinner.AddBlueprintToRotateList(first.transform(), glow.transform());
    EXPECT_EQ(spinner.rotateTransforms.size(), 1u);
    harness.seconds(1.0);
    // The second pickup joins a second after the first, yet one frame later both stand at the same
    // angle. The angle therefore belongs to the spinner and is not counted from the moment a
    // pickup joins.
    spinner.AddBlueprintToRotateList(second.transform(), glow.transform());
    harness.frames(1);
    EXPECT_NEAR(Quaternion::Angle(first.transform().rotation(), second.transform().rotation()), 0.0f, 1e-3f);
    // Two pickups that never turned would also agree with each other, so the shared angle must be
    // well away from the identity as well.
    EXPECT_GT(Quaternion::Angle(first.transform().rotation(), Quaternion::identity()), 45.0f);
    spinner.RemoveBlueprintOfRotateList(first.transform(), glow.transform());
    // Removal leaves the pickup at the angle it had. The value is copied here, so that half a
    // second of further spinning would show as a difference.
    const Quaternion left = first.transform().rotation();
    harness.seconds(0.5);
    EXPECT_NEAR(Quaternion::Angle(first.transform().rotation(), left), 0.0f, 1e-3f) << "off screen it stops";
}

TEST(UISnapScrollAutoPage, FourPagesTurnOneTwoThreeZeroEveryThreeSecondsOfRealTime)
{
    GameHarness harness;
    GameObject& object = harness.engine().CreateGameObject("Carousel");
    object.AddComponent<RectTransform>();
    ScrollSnap& snap = object.AddComponent<ScrollSnap>();
    GameObject& content = harness.engine().CreateGameObject("Content", object.transform());
    snap.content = content.AddComponent<RectTransform>();
    // The four children of the content are the pages, numbered 0 to 3 by currentScreen.
    for (int i = 0; i < 4; ++i) harness.engine().CreateGameObject("Page", content.transform()).AddComponent<RectTransform>();
    UISnapScrollAutoPage& pager = object.AddComponent<UISnapScrollAutoPage>();
    pager.scrollSnap = snap;
    // With the game clock stopped, pages that still turn must be counting real time.
    harness.engine().time().SetTimeScale(0.0f);
    std::vector<int> pages;
    harness.seconds(0.5);   // each page is read a little after its turn
    for (int turn = 0; turn < 4; ++turn) {
        // The reads fall at 3.5, 6.5, 9.5 and 12.5 seconds, half a second after the turns due at
        // 3, 6, 9 and 12. The fourth turn wraps from page 3 to page 0.
        harness.seconds(3.0);
        pages.push_back(snap.currentScreen());
    }
    EXPECT_EQ(pages, (std::vector<int>{1, 2, 3, 0}));
    PointerEventData drag;
    pager.OnBeginDrag(drag);
    // The drag starts at 12.5 seconds and this wait ends at 16.5, so the turn due at 15 falls
    // inside it and must not happen.
    harness.seconds(4.0);
    EXPECT_EQ(snap.currentScreen(), 0) << "no turn while dragged";
}

TEST(UIToUnlockRequirement, TheDistanceLeftReadsWithTwoDecimalsTheUnitAndTheText)
{
    EXPECT_EQ(UIToUnlockRequirement::DistanceLeftText(12.5f, "KM", "left"), "12.50 KM left");
    // Nothing left to drive still gives a full text, with zero padded to two decimals.
    EXPECT_EQ(UIToUnlockRequirement::DistanceLeftText(0.0f, "MI", "left"), "0.00 MI left");
}

TEST(UIvalueIncrement, ALabelCountsByItsIncrementPastTheEndAndStops)
{
    GameHarness harness;
    GameObject& object = harness.engine().CreateGameObject("Scores");
    // The object stays inactive until the labels and numbers are set, so that counting starts with
    // all of them in place.
    object.SetActive(false);
    UIvalueIncrement& counter = object.AddComponent<UIvalueIncrement>();
    Text& first = harness.engine().CreateGameObject("First", object.transform()).AddComponent<Text>();
    Text& full = harness.engine().CreateGameObject("Full", object.transform()).AddComponent<Text>();
    counter.ScoreValue1_label = first;
    counter.ScoreValue2_label = full;
    counter.number = 100;
    // Counting towards 100 in steps of 30 gives 30, 60 and 90. As 90 is still short of the end,
    // one more step follows, and the 120 it gives is not cut back to 100.
    counter.increment = 30;
    counter.score2 = 100;
    counter.wait1 = 1;
    object.SetActive(true);
    std::vector<std::string> shown;
    for (int frame = 0; frame < 120; ++frame) {
        harness.frames(1);
        // A text is stored when it differs from the last one, so the list does not depend on how
        // many frames a number stays. The 120 frames leave room for a step too many to show up.
        if (shown.empty() || shown.back() != first.text()) shown.push_back(first.text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"", "30", "60", "90", "120"}));
    EXPECT_EQ(full.text(), "") << "a start at the end shows nothing";
}

TEST(MaterialTweens, ANamedFloatAndColourOfAMaterialTween)
{
    GameHarness harness;
    auto material = std::make_shared<Material>(ShaderLibrary().Find("Standard"));
    material->SetFloat("_alpha", 0.15f);
    material->SetColor("_Color", Color(0, 0, 0, 1));
    // Linear easing makes the halfway value easy to work out: 0.15 plus half of the remaining 0.85
    // is 0.575. The tolerance of 0.05 allows for the length of a frame.
    Tween alpha = DOFloat(harness.engine(), material, "_alpha", 1.0f, 1.0f).SetEase(Ease::Linear);
    Tween colour = DOColor(harness.engine(), material, "_Color", Color(1, 1, 1, 1), 1.0f).SetEase(Ease::Linear);
    alpha.Play();
    colour.Play();
    harness.seconds(0.5);
    EXPECT_NEAR(material->GetFloat("_alpha"), 0.575f, 0.05f);
    EXPECT_NEAR(material->GetColor("_Color").r, 0.5f, 0.05f);
    // At 1.1 seconds both one-second tweens are over, and they must have landed exactly on their
    // end values.
    harness.seconds(0.6);
    EXPECT_FLOAT_EQ(material->GetFloat("_alpha"), 1.0f);
    EXPECT_FLOAT_EQ(material->GetColor("_Color").g, 1.0f);
    material.reset();
    harness.seconds(0.1);   // a tween whose material is gone writes nothing
}
