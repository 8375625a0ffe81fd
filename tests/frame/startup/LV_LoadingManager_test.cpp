/*
 * Shows and hides the loading overlay and checks which of its objects are active in each state.
 * The state and the loading data are static, so they outlive an overlay: a new one reads them in
 * its first frame to decide whether and how to show itself. Hiding may wait a number of extra
 * frames, during which input stays blocked and a new show can cancel it. The last test loads the
 * game's own loading scene to watch its spinner turn.
 */
#include "StartupFixture.h"
#include "content/Scenes.h"
#include "platform/ui_toolkit.h"
#include "ui/widgets/UILoadingSpinner.h"

namespace {
struct OverlayFixture : StartupFixture {
    // Builds the overlay by hand, with the canvas, raycaster and component on the root and the
    // visible parts under a child. Hiding deactivates that child only, so the component itself
    // stays active. The references must be set before the first frame, in which the overlay may
    // show itself.
    LV_LoadingManager& NewOverlay()
    {
        GameObject& root = engine().CreateGameObject("LV_LoadingManager");
        root.AddComponent<RectTransform>();
        auto& canvas = root.AddComponent<Canvas>();
        auto& overlay = root.AddComponent<LV_LoadingManager>();
        overlay.canvas = canvas;
        overlay.raycaster = root.AddComponent<GraphicRaycaster>();
        overlay.parent = engine().CreateGameObject("LoadingCanvas", root.transform());
        overlay.standard = engine().CreateGameObject("Standard", overlay.parent->transform());
        overlay.screenshot = engine().CreateGameObject("Screenshot", overlay.parent->transform());
        overlay.loadingText = engine().CreateGameObject("LoadingText", overlay.parent->transform());
        return overlay;
    }
    int disabled = 0;
    void SetUp() override
    {
        StartupFixture::SetUp();
        // Counts how often a hide completes; a hide that was cancelled or is still waiting must
        // not add to it.
        LV_LoadingManager::OnLoadingDisabled.Add(EventKey::Explicit(this), [this] { ++disabled; });
    }
};
}  // namespace

TEST_F(OverlayFixture, ShowFollowsTheLoadingDataAndHideWaitsItsExtraFrames)
{
    LV_LoadingManager& overlay = NewOverlay();
    // The data is set before the overlay's first frame, since showing picks the screenshot or the
    // standard form and the text from it.
    LV_LoadingManager::loadingData.withScreenshot = true;
    LV_LoadingManager::loadingData.loadingTextEnabled = false;
    game->frames(1);   // a first overlay shows itself
    EXPECT_EQ(LV_LoadingManager::loadingState, LV_LoadingManager::LoadingState::enabled);
    EXPECT_TRUE(overlay.screenshot->activeSelf());
    EXPECT_FALSE(overlay.standard->activeSelf());
    EXPECT_FALSE(overlay.loadingText->activeSelf());

    LV_LoadingManager::loadingData.extraFrames = 4;
    overlay.ToggleLoading(false);
    // With 4 extra frames the overlay is still up after 3 and gone after the fourth.
    game->frames(3);
    EXPECT_TRUE(overlay.parent->activeSelf());
    EXPECT_EQ(disabled, 0);
    EXPECT_TRUE(overlay.raycaster->enabled());   // still blocking input while it waits
    game->frames(1);
    EXPECT_FALSE(overlay.parent->activeSelf());
    EXPECT_FALSE(overlay.canvas->enabled());
    EXPECT_FALSE(overlay.raycaster->enabled());
    EXPECT_EQ(LV_LoadingManager::loadingState, LV_LoadingManager::LoadingState::disabled);
    EXPECT_EQ(disabled, 1);

    LV_LoadingManager::loadingData.extraFrames = 0;
    overlay.ToggleLoading(true);
    overlay.ToggleLoading(false);   // none to wait: gone in the same call
    EXPECT_FALSE(overlay.parent->activeSelf());
    EXPECT_EQ(disabled, 2);
}

TEST_F(OverlayFixture, ShowingAgainCancelsAHideUnderWay)
{
    LV_LoadingManager& overlay = NewOverlay();
    game->frames(1);
    overlay.ToggleLoading(false);
    overlay.ToggleLoading(true);
    // Ten frames would let a hide that is still running come through; the overlay staying up with
    // no event raised shows that the second call cancelled it.
    game->frames(10);
    EXPECT_TRUE(overlay.parent->activeSelf());
    EXPECT_EQ(LV_LoadingManager::loadingState, LV_LoadingManager::LoadingState::enabled);
    EXPECT_EQ(disabled, 0);
}

TEST_F(OverlayFixture, ANewOverlayFollowsTheStateThePreviousOneLeft)
{
    struct Case { LV_LoadingManager::LoadingState before; bool shown; LV_LoadingManager::LoadingState after; };
    // With no state yet, or with loading enabled, the new overlay shows itself; after a finished
    // hide it stays hidden. One that finds a hide under way is shown and carries on with it.
    const Case cases[] = {
        {LV_LoadingManager::LoadingState::none, true, LV_LoadingManager::LoadingState::enabled},
        {LV_LoadingManager::LoadingState::enabled, true, LV_LoadingManager::LoadingState::enabled},
        {LV_LoadingManager::LoadingState::disabled, false, LV_LoadingManager::LoadingState::disabled},
        {LV_LoadingManager::LoadingState::disabling, true, LV_LoadingManager::LoadingState::disabling},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        LV_LoadingManager::loadingState = c.before;
        // The count is far above the single frame run below, so the disabling case is still
        // waiting when it is checked.
        LV_LoadingManager::loadingData.extraFrames = 15;
        LV_LoadingManager& overlay = NewOverlay();
        game->frames(1);
        EXPECT_EQ(overlay.parent->activeSelf(), c.shown);
        EXPECT_EQ(LV_LoadingManager::loadingState, c.after);
        // The overlay is removed and a frame is run, so the next case starts without it.
        engine().Destroy(overlay.gameObject());
        game->frames(1);
    }
}

TEST_F(OverlayFixture, ForcedTextToggleLeavesTheOverlayAndDataTextForm)
{
    LV_LoadingManager& overlay = NewOverlay();
    game->frames(1);
    // The forced toggle switches the text off and leaves the rest of the overlay showing.
    overlay.ForceToggleLoading(false);
    EXPECT_TRUE(overlay.parent->activeSelf());
    EXPECT_FALSE(overlay.loadingText->activeSelf());
    EXPECT_EQ(LV_LoadingManager::loadingData.ToString(),
              "LoadingData:\n  extraFrames: 4\n  withScreenshot: False\n  loadingTextEnabled: False");
}

// The game's loading overlay turns a spinner beside its text at a steady pace of game time.
TEST_F(OverlayFixture, TheGamesLoadingOverlayTurnsItsSpinnerBesideTheText)
{
    RegisterScenes(engine());
    engine().scenes().LoadScene("LV_Loading");
    game->frames(1);
    // Inactive objects are included, as the spinner sits under the text, which may be hidden.
    auto* spinner = engine().FindObjectOfType<UILoadingSpinner>(true);
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->transform().parent()->gameObject().name(), "LoadingText") << "shown and hidden with the text";
    ASSERT_TRUE(spinner->rectTransform);
    // Starting from no rotation makes the angle read below the amount turned.
    spinner->transform().SetLocalRotation(Quaternion::identity());
    // The text is switched on so that the spinner below it is active and gets its updates.
    spinner->transform().parent()->gameObject().SetActive(true);
    game->seconds(0.5);
    // Euler angles may read 310 for a turn of -50; DeltaAngle brings the value back to the signed
    // turn. Half a second at 100 degrees a second makes 50, and the tolerance of 3 allows for a
    // frame more or less.
    const float turned = Mathf::DeltaAngle(0.0f, spinner->transform().localEulerAngles().z);
    EXPECT_NEAR(turned, -50.0f, 3.0f) << "100 degrees a second, clockwise";
}
