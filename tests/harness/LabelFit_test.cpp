#include <gtest/gtest.h>

#include "LabelFit.h"
#include "platform/ui/UiFixture.h"

namespace {

// A canvas scaled from 1920 x 1080 with three labels: one that fits, one too long for its rectangle and one too
// long but hidden.
TEST(LabelFit, ListsTheLabelsWiderThanTheirRectanglesAtEachScreenSize)
{
    UiFixture scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    const auto label = [&](const std::string& name, const std::string& text, HorizontalWrapMode mode) -> Text& {
        Text& made = scene.MakeRect(name, canvas, {}, {200, 60}).gameObject().AddComponent<Text>();
        made.SetFontSize(30);
        made.SetHorizontalOverflow(mode);
        made.SetText(text);
        return made;
    };
    label("Fits", "Drive", HorizontalWrapMode::Overflow);
    label("Long", "Unlock this car", HorizontalWrapMode::Overflow);
    label("Word", "Extraordinarily", HorizontalWrapMode::Wrap);   // one word: wrapping cannot save it
    label("Hidden", "Unlock this car", HorizontalWrapMode::Overflow).gameObject().SetActive(false);
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(width);
        const std::vector<LabelOverflow> found = FindOverflowingLabels(scene.engine(), *scene.ui, width, height);
        ASSERT_EQ(found.size(), 2u) << Describe(found);
        EXPECT_EQ(found[0].path, "Canvas/Long");
        EXPECT_EQ(found[1].path, "Canvas/Word");
        EXPECT_GT(found[0].neededWidth, 200.0f);
        EXPECT_NEAR(found[0].width, 200.0f, 1e-3f) << "in the label's own units";
    }
}

}  // namespace
