/*
 * Runs an immediate-mode panel in an engine with a null render backend and checks what it draws
 * and how it answers the pointer. The fixture installs the services and adds a Panel, whose OnGUI
 * issues its controls afresh on each call. Tests script a touch, advance a frame so that it is
 * handled, then read the panel's fields or the strings in the backend's last frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineHarness.h"
#include "platform/immediate_gui.h"
#include "platform/input.h"
#include "platform/render_backend.h"
#include "platform/ui_toolkit.h"

namespace {
// A panel of each control: what the pointer made of its values.
class Panel : public Component {
public:
    float amount = 50.0f;
    bool enabledSwitch = true;

protected:
    // Registration follows the enabled state, so deactivating the object also takes its rows out
    // of the overlay.
    void OnEnable() override { ImmediateGui::Of(engine())->Add(*this); }
    void OnDisable() override { ImmediateGui::Of(engine())->Remove(*this); }
    // The call order fixes the row numbers the tests use: label 0, slider 1, toggle 2. The slider
    // and toggle return the value to keep, so dropping a result would lose the input.
    void OnGUI(ImmediateGui& gui) override
    {
        gui.Label("Amount: " + std::to_string(static_cast<int>(amount)));
        amount = gui.HorizontalSlider(amount, 0.0f, 200.0f);
        enabledSwitch = gui.Toggle(enabledSwitch, "Enable spawner?");
    }
};

struct ImmediateGuiTest : ::testing::Test {
    EngineHarness harness;
    RenderWorld& world = RenderWorld::Install(harness.engine(), MakeNullRenderBackend());
    ScriptedInputBackend* pointer = nullptr;
    ImmediateGui* gui = nullptr;
    Panel* panel = nullptr;

    ImmediateGuiTest()
    {
        UiSystem::Install(harness.engine(), world);
        auto backend = MakeScriptedInputBackend();
        // The raw pointer must be taken before the move below hands ownership to Input and empties
        // the local.
        pointer = backend.get();
        Input::Install(harness.engine(), std::move(backend));
        gui = &ImmediateGui::Install(harness.engine(), world);
        panel = &harness->CreateGameObject("Panel").AddComponent<Panel>();
        harness.frames(2);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        const auto& frame = static_cast<NullRenderBackend&>(world.backend()).lastFrame();
        for (const OverlayItem& item : frame.overlay) {
            if (!item.text.empty()) texts.push_back(item.text);
        }
        return texts;
    }
    static Vector2 Centre(const Rect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }
    void Tap(Vector2 at)
    {
        pointer->TouchDown(0, at);
        // A frame between the two events lets the press be handled before its release.
        harness.frames(1);
        pointer->TouchUp(0, at);
        harness.frames(1);
    }
};
}  // namespace

TEST_F(ImmediateGuiTest, RowsStackInCallOrderInTheBottomLeftCornerAndReachTheOverlay)
{
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Amount: 50", "Enable spawner?"}));
    const Rect top = gui->RowRect(0);
    const Rect bottom = gui->RowRect(2);
    EXPECT_FLOAT_EQ(bottom.x, ImmediateGui::kMargin);
    EXPECT_FLOAT_EQ(bottom.y, ImmediateGui::kMargin);
    EXPECT_FLOAT_EQ(top.y, ImmediateGui::kMargin + 2.0f * ImmediateGui::kRowHeight) << "the first call on top";

    panel->gameObject().SetActive(false);
    harness.frames(1);
    EXPECT_TRUE(Texts().empty()) << "an inactive panel draws nothing";
}

TEST_F(ImmediateGuiTest, PointerPressesSetTheSliderByPositionAndFlipTheToggle)
{
    const Rect slider = gui->RowRect(1);
    // A quarter along the track (the track is inset from the row by the same padding on both sides).
    pointer->TouchDown(0, {slider.x + slider.width * 0.25f + 4.0f, Centre(slider).y});
    harness.frames(1);
    const float pressed = panel->amount;
    EXPECT_NEAR(pressed, 50.0f, 4.0f);
    // The pointer ends 40 past the right end and 50 below the row, where an unclamped value would
    // exceed 200.
    pointer->TouchMove(0, {slider.x + slider.width + 40.0f, slider.y - 50.0f});
    harness.frames(1);
    EXPECT_FLOAT_EQ(panel->amount, 200.0f) << "a drag keeps the slider even off its row, clamped";
    pointer->TouchUp(0, {slider.x + slider.width + 40.0f, slider.y - 50.0f});
    harness.frames(1);

    Tap(Centre(gui->RowRect(2)));
    EXPECT_FALSE(panel->enabledSwitch);
    Tap(Centre(gui->RowRect(2)));
    EXPECT_TRUE(panel->enabledSwitch);

    // This point is far from the bottom left column, so both values must survive the tap.
    Tap({1500.0f, 900.0f});
    EXPECT_TRUE(panel->enabledSwitch);
    EXPECT_FLOAT_EQ(panel->amount, 200.0f) << "presses away from the column change nothing";
}
