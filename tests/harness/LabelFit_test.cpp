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

// Wrapped labels at widths that leave the last word alone, break evenly, or need no break at all.
TEST(LabelFit, ListsTheWrappedLabelsThatLeaveTheirLastWordAloneOnTheLastLine)
{
    UiFixture scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    const std::string sentence = "Pass every speed camera as fast as you can.";
    const auto label = [&](const std::string& name) -> RectTransform& {
        RectTransform& rect = scene.MakeRect(name, canvas, {}, {100, 200});
        Text& made = rect.gameObject().AddComponent<Text>();
        made.SetFontSize(30);
        made.SetHorizontalOverflow(HorizontalWrapMode::Wrap);
        made.SetText(sentence);
        return rect;
    };
    RectTransform& lonely = label("Lonely");
    const float oneLine = lonely.GetComponent<Text>()->MeasureAt(30, 0.0f).x;
    lonely.SetSizeDelta({oneLine - 10.0f, 200});   // all but the last word fits the first line
    label("Even").SetSizeDelta({oneLine * 0.6f, 200});
    label("OneLine").SetSizeDelta({oneLine + 10.0f, 200});
    const std::vector<LabelOverflow> found = FindLonelyLastWords(scene.engine(), *scene.ui, 1920, 1080);
    ASSERT_EQ(found.size(), 1u) << Describe(found);
    EXPECT_EQ(found[0].path, "Canvas/Lonely");
}

}  // namespace
