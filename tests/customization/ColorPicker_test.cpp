// The colour picker's field and its picking: the field's colours by region, the inverse that picking uses, and a
// tap through the UI that lands outside the field.
#include <gtest/gtest.h>

#include "EngineHarness.h"
#include "HeadlessDevices.h"
#include "customization/workshop/DebugColor.h"
#include "customization/workshop/ZAV_ColorPicker.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/texture.h"

namespace {
// Builds a screen with a centred 800 by 1000 colour picker and a separate swatch, then runs one
// frame before a test touches them. The first test reads known points straight from the field
// texture, picks at the same points, and expects the picker and the swatch to report the same
// colour. The second sends pointer events in screen coordinates, which takes the path from screen
// to field, including the limit at the field's edges.
struct PickerFixture : testing::Test {
    EngineHarness harness;
    ZAV_ColorPicker* picker = nullptr;
    Image* swatch = nullptr;

    void SetUp() override
    {
        InstallHeadlessUi(harness.engine());
        GameObject& canvas = harness->CreateGameObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& field = harness->CreateGameObject("Picker", canvas.transform());
        RectTransform& rect = field.AddComponent<RectTransform>();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        rect.SetSizeDelta({800.0f, 1000.0f});
        field.AddComponent<Image>();
        picker = &field.AddComponent<ZAV_ColorPicker>();
        // Set before the frame below, so that the field is built on the small grid the tests
        // index: 25 by 31 pixels, which is 8 * 3 + 1 by 10 * 3 + 1.
        picker->resolution = 3;
        GameObject& debug = harness->CreateGameObject("Debug", canvas.transform());
        debug.AddComponent<RectTransform>();
        swatch = &debug.AddComponent<Image>();
        debug.AddComponent<DebugColor>();
        harness.frames(1);
    }
};

void ExpectColor(Color actual, Color expected)
{
    // The tolerance is about five steps of 255. Alpha is not compared.
    EXPECT_NEAR(actual.r, expected.r, 0.02f);
    EXPECT_NEAR(actual.g, expected.g, 0.02f);
    EXPECT_NEAR(actual.b, expected.b, 0.02f);
}
}  // namespace

TEST_F(PickerFixture, TheFieldHoldsGreysShadesAndTintsAndPickingReadsItBack)
{
    // Pixels per grid unit, the same 3 as the fixture's resolution. The field spans x 0 to 24 and
    // y 0 to 30, so x = 18 on the grey strip is 18 / 24 = 0.75. In the shade band x = 8 is a third
    // of the way across, which is green, and y = 12 lies midway between 6 and the pure hue at 18,
    // which halves it.
    const float r = 3.0f;
    struct Case { const char* name; float x, y; Color expected; };
    const Case cases[] = {{"grey strip, left", 0.0f, 1.0f, Color(0.0f, 0.0f, 0.0f, 1.0f)},
                          {"grey strip, three quarters", 6.0f * r, 1.0f, Color(0.75f, 0.75f, 0.75f, 1.0f)},
                          {"three fifths up: the pure hue", 0.0f, 6.0f * r, Color(1.0f, 0.0f, 0.0f, 1.0f)},
                          {"shade band, half way", 8.0f * r / 3.0f, 4.0f * r, Color(0.0f, 0.5f, 0.0f, 1.0f)},
                          {"top: white", 2.0f * r, 10.0f * r, Color(1.0f, 1.0f, 1.0f, 1.0f)}};
    const Texture2D& field = *picker->colorTex;
    EXPECT_EQ(field.width(), 25);
    EXPECT_EQ(field.height(), 31);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectColor(field.GetPixel(static_cast<int>(c.x), static_cast<int>(c.y)), c.expected);
        picker->ChangeColor({c.x, c.y});
        ExpectColor(picker->GetCurrentColor(), c.expected);
        ExpectColor(swatch->color(), c.expected);
    }
}

TEST_F(PickerFixture, APointerOutsideTheFieldPicksAlongItsEdge)
{
    PointerEventData data;
    // The picker's centre is at 960, 540 and it reaches 400 and 500 from there, so an offset of
    // 2000 is outside on both axes.
    data.position = {960.0f + 2000.0f, 540.0f + 2000.0f};   // far beyond the top right corner
    picker->OnDrag(data);
    ExpectColor(picker->GetCurrentColor(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    data.position = {960.0f - 2000.0f, 540.0f - 2000.0f};   // beyond the bottom left: black
    picker->OnPointerClick(data);
    ExpectColor(picker->GetCurrentColor(), Color(0.0f, 0.0f, 0.0f, 1.0f));
}
