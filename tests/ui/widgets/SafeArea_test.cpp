// Safe-area padding and moves, and layouts picked by the screen's aspect ratio.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "HeadlessDevices.h"
#include "platform/rendering.h"
#include "platform/ui_toolkit.h"
#include "ui/toasts/CIGVRToast.h"
#include "ui/widgets/HLGSafeArea.h"
#include "ui/widgets/IphoneXUiModifierAutoOrientate.h"
#include "ui/widgets/RectTransformByAspect.h"
#include "ui/widgets/SafeAreaOutsideCanvas.h"

namespace {

// The harness comes first because the user interface is installed into its engine, and the screen
// is taken from that interface. Tests change this screen to set the safe area and the orientation.
struct SafeArea : ::testing::Test {
    GameHarness harness;
    UiSystem& ui = InstallHeadlessUi(harness.engine());
    Screen& screen = ui.screen();

    // An inactive object, so components take their fields before their creation hooks run.
    GameObject& Inactive(const std::string& name)
    {
        // The caller has to activate the object once its fields are set, or the hooks of its
        // components do not run.
        GameObject& object = harness->CreateGameObject(name);
        object.SetActive(false);
        return object;
    }
    // Made active and without a parent. A test that needs the element under a canvas moves it
    // there afterwards.
    RectTransform& Element(const std::string& name, Vector2 at)
    {
        RectTransform& rect = harness->CreateGameObject(name).AddComponent<RectTransform>();
        rect.SetAnchoredPosition(at);
        return rect;
    }
};

using Corner = IphoneXUiModifier::OutOfSafeAreaStruct::Corner;

struct AspectLayouts : SafeArea {
    Camera* camera = nullptr;
    void SetUp() override
    {
        // The camera must exist, with its aspect set, before a layout object is activated, because
        // the layout is chosen on activation.
        camera = &harness->CreateGameObject("Camera").AddComponent<Camera>();
        camera->SetAspect(1.78f);
    }
    // Uses x for both the position and the size, so a test can read from the rect which entry was
    // applied.
    static RectTransformByAspectRatio Layout(float aspect, float x)
    {
        RectTransformByAspectRatio layout;
        layout.aspect = aspect;
        layout.anchoredPosition = Vector2Serializable(Vector2(x, 0.0f));
        layout.anchorMin = Vector2Serializable(Vector2(0.5f, 0.5f));
        layout.anchorMax = Vector2Serializable(Vector2(0.5f, 0.5f));
        layout.sizeDelta = Vector2Serializable(Vector2(x, x));
        return layout;
    }
    RectTransform& Laid(std::vector<RectTransformByAspectRatio> table)
    {
        GameObject& object = Inactive("Laid");
        RectTransform& rect = object.AddComponent<RectTransform>();
        // No layout in these tests has this position, so a rect that was left alone can be told
        // from one that was laid out.
        rect.SetAnchoredPosition({-5.0f, -5.0f});
        object.AddComponent<RectTransformByAspect>().rectData = std::move(table);
        object.SetActive(true);
        return rect;
    }
};

}  // namespace

TEST_F(SafeArea, RowPaddingIsTheWholeLeftInset)
{
    // 88.7 gives 88, so the inset is cut to whole pixels and not rounded. An inset of 0 gives 0,
    // so the padding of 33 set below is replaced and not added to.
    for (const auto& [inset, padding] : {std::pair{88.7f, 88.0f}, std::pair{0.0f, 0.0f}}) {
        screen.SetSafeArea({inset, 0.0f, 1920.0f - inset, 1080.0f});
        GameObject& row = Inactive("Row");
        HorizontalLayoutGroup& group = row.AddComponent<HorizontalLayoutGroup>();
        group.padding.left = 33.0f;
        row.AddComponent<HLGSafeArea>().layoutGroup = &group;
        row.SetActive(true);
        EXPECT_FLOAT_EQ(group.padding.left, padding);
    }
}

// Kept as tuned: the inset is added in screen pixels to the anchored position, whatever the canvas scale.
TEST_F(SafeArea, ElementsMoveIntoTheStripsOfTheirCornerAsTheOrientationChanges)
{
    // The safe area starts at x = 100 and runs to the right edge of the 1920 pixels, which leaves
    // a strip 100 pixels wide.
    screen.SetSafeArea({100.0f, 0.0f, 1820.0f, 1080.0f});
    screen.SetOrientation(ScreenOrientation::LandscapeRight);
    GameObject& canvas = harness->CreateGameObject("Canvas");
    canvas.AddComponent<RectTransform>();
    // With a scale of 2, dividing the inset by it would move the left element by 50, to -40. The
    // expected -90 is 10 - 100.
    canvas.AddComponent<Canvas>().SetScaleFactor(2.0f);
    RectTransform& left = Element("Left", {10.0f, 5.0f});
    RectTransform& right = Element("Right", {20.0f, 5.0f});
    left.transform().SetParent(&canvas.transform(), false);
    GameObject& holder = Inactive("Modifier");
    auto& modifier = holder.AddComponent<IphoneXUiModifierAutoOrientate>();
    // The last value marks an element as lockable: the left one stays put while the collectible
    // offer is up, the right one goes on moving.
    modifier.elementsIWantOutOfSfeArea = {{&left, Corner::Left, true}, {&right, Corner::Right, false}};
    holder.SetActive(true);
    EXPECT_FLOAT_EQ(modifier.leftDiff, 100.0f);

    harness.frames(2);   // one frame after it starts
    EXPECT_EQ(left.anchoredPosition(), Vector2(-90.0f, 5.0f));
    EXPECT_EQ(right.anchoredPosition(), Vector2(20.0f, 5.0f));

    // Now the right element takes the 100 pixels, 20 + 100 = 120, and the left one returns to 10.
    // Every move starts from the original position, so repeated re-layouts do not add up.
    screen.SetOrientation(ScreenOrientation::LandscapeLeft);
    harness.seconds(3.1);   // the next re-layout
    EXPECT_EQ(left.anchoredPosition(), Vector2(10.0f, 5.0f));
    EXPECT_EQ(right.anchoredPosition(), Vector2(120.0f, 5.0f));

    // The collectible offer is up: lockable elements stay put through the re-layouts.
    CIGVRToast::onToastShow.Raise();
    screen.SetOrientation(ScreenOrientation::LandscapeRight);
    harness.seconds(3.1);
    EXPECT_EQ(left.anchoredPosition(), Vector2(10.0f, 5.0f));
    EXPECT_EQ(right.anchoredPosition(), Vector2(20.0f, 5.0f));
    // This only lifts the lock. The left element moves at the next re-layout, straight to its
    // place for the orientation of that moment.
    CIGVRToast::ToastFinished.Raise();
    harness.seconds(3.1);
    EXPECT_EQ(left.anchoredPosition(), Vector2(-90.0f, 5.0f));

    modifier.SetEnabled(false);   // disabling stops the re-layouts
    // With re-layouts still running, this turn would take the left element back to 10.
    screen.SetOrientation(ScreenOrientation::LandscapeLeft);
    harness.seconds(3.1);
    EXPECT_EQ(left.anchoredPosition(), Vector2(-90.0f, 5.0f));
}

TEST_F(SafeArea, OutsideCanvasMarkerRemovesItsObject)
{
    GameObject& object = harness->CreateGameObject("Outside");
    object.AddComponent<SafeAreaOutsideCanvas>();
    // The reference tests false once its object is destroyed, so it can be checked after the frame
    // that removes the object.
    const Ref<GameObject> held(object);
    harness.frames(1);
    EXPECT_FALSE(held);
}

// Kept as tuned: the closest aspect (1.779) is looked up by its two decimals, which finds the 1.771 layout first.
TEST_F(AspectLayouts, ClosestAspectIsAppliedThroughItsTwoDecimalLookup)
{
    // For the camera's 1.78 the closest entry is 1.779, off by 0.001. Cut to two decimals that is
    // 1.77, which 1.771 matches too, and 1.771 comes earlier in the table: hence x = 2 and not 3.
    RectTransform& rect = Laid({Layout(1.5f, 1.0f), Layout(1.771f, 2.0f), Layout(1.779f, 3.0f)});
    EXPECT_EQ(rect.anchoredPosition(), Vector2(2.0f, 0.0f));
    EXPECT_EQ(rect.sizeDelta(), Vector2(2.0f, 2.0f));

    camera->SetAspect(1.5f);
    // 1.5 lies exactly 0.25 from both entries, and all three values are exact in binary, so this
    // is a true tie and not a matter of rounding.
    RectTransform& tie = Laid({Layout(1.25f, 4.0f), Layout(1.75f, 5.0f)});
    EXPECT_EQ(tie.anchoredPosition(), Vector2(4.0f, 0.0f));   // equal distances: the earlier entry
}

// Mend: without a stored layout the rect transform stays as it is.
TEST_F(AspectLayouts, EmptyTableLeavesTheRectAlone)
{
    RectTransform& rect = Laid({});
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-5.0f, -5.0f));
    auto* byAspect = rect.GetComponent<RectTransformByAspect>();
    // An empty table answers with 0 as the closest aspect and a null configuration. Callers have
    // to check for that null before they apply a layout.
    EXPECT_FLOAT_EQ(byAspect->GetMostApproximatedAspectConfigured(), 0.0f);
    EXPECT_EQ(byAspect->GetConfigurationByAspect(1.78f), nullptr);
    byAspect->SetupAspecRatioConfig(1.78f);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(-5.0f, -5.0f));

    byAspect->rectData = {Layout(1.78f, 6.0f)};
    // 1.789 and 1.78 both cut to 1.78, so the entry is replaced. Had it been appended, the lookup
    // would find the older entry first and the position would be 6.
    byAspect->SaveCfg(Layout(1.789f, 7.0f));   // same two decimals: overwritten
    byAspect->SetApproximatedAspectConfig();
    EXPECT_EQ(rect.anchoredPosition(), Vector2(7.0f, 0.0f));
    byAspect->DeleteData();
    EXPECT_TRUE(byAspect->rectData.empty());
}
