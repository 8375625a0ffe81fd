#include <gtest/gtest.h>

#include "UiFixture.h"

TEST(RichText, StripsTheTagsItKnowsAndKeepsTheRest)
{
    struct Case {
        const char* markup;
        const char* plain;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"<color=#FF0000>red</color> text", "red text"},
        {"<color=\"#00FF0080\">quoted</color>", "quoted"},
        {"<color=red>named</color>", "named"},
        {"<b>bold</b> and <i>italic</i>", "bold and italic"},
        {"<size=66%>small</size><size=30>big</size>", "smallbig"},
        {"one<br>two", "one\ntwo"},
        {"<line-height=105%>tall</line-height>", "tall"},
        {"<link=\"shop\">Shop</link>", "Shop"},
        {"coin <sprite=\"SpriteAtlas\" index=6 color=#FFC400> x3", "coin  x3"},
        {"<sprite name=\"smile\">", ""},
        {"<unknown>kept</unknown>", "<unknown>kept</unknown>"},
        {"<color=#GG0000>bad colour</color>", "<color=#GG0000>bad colour</color>"},
        {"a < b > c", "a < b > c"},
        {"</b>stray close", "</b>stray close"},
        {"<noparse><b>shown</b></noparse>", "<b>shown</b>"},
        {"unclosed <b", "unclosed <b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(RichText::StripTags(c.markup), c.plain);
    }
}

TEST(RichText, RunsCarryColourStyleSizeAndLinks)
{
    const RichText text = RichText::Parse("A<color=#FF000080>B<b>C</b></color><size=50%>D</size><link=id>E</link>");
    ASSERT_EQ(text.runs.size(), 5u);
    EXPECT_EQ(text.runs[0].text, "A");
    EXPECT_FALSE(text.runs[0].color.has_value());
    EXPECT_EQ(text.runs[1].text, "B");
    ASSERT_TRUE(text.runs[1].color.has_value());
    EXPECT_NEAR(text.runs[1].color->a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(text.runs[2].bold);
    EXPECT_TRUE(text.runs[2].color.has_value());   // still inside the colour
    EXPECT_FALSE(text.runs[3].bold);
    EXPECT_EQ(text.runs[3].sizePercent, 50.0f);
    EXPECT_EQ(text.runs[4].link, "id");
    EXPECT_EQ(text.characterCount, 5);
}

TEST(RichText, InlineSpritesAreKeptAtTheirPlace)
{
    const RichText text = RichText::Parse("Zoë <sprite=\"SpriteEmojis\" name=\"heart\"> and <sprite index=2>");
    ASSERT_EQ(text.sprites.size(), 2u);
    EXPECT_EQ(text.sprites[0].asset, "SpriteEmojis");
    EXPECT_EQ(text.sprites[0].name, "heart");
    EXPECT_EQ(text.sprites[0].characterIndex, 4);   // code points, not bytes
    EXPECT_EQ(text.sprites[1].asset, "");
    EXPECT_EQ(text.sprites[1].index, 2);
    EXPECT_EQ(text.characterCount, 9);
}

TEST(RichText, ColourValues)
{
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    const Case cases[] = {
        {"#FFC400", Color{1.0f, 196 / 255.0f, 0.0f, 1.0f}},
        {"#ffc40080", Color{1.0f, 196 / 255.0f, 0.0f, 128 / 255.0f}},
        {"#F00", Color{1, 0, 0, 1}},
        {"\"#000000\"", Color{0, 0, 0, 1}},
        {"White", Color{1, 1, 1, 1}},
        {"#12345", std::nullopt},
        {"#12345G", std::nullopt},
        {"rouge", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseHtmlColor(c.text);
        ASSERT_EQ(parsed.has_value(), c.color.has_value());
        if (!parsed) continue;
        EXPECT_NEAR(parsed->r, c.color->r, 1e-6f);
        EXPECT_NEAR(parsed->g, c.color->g, 1e-6f);
        EXPECT_NEAR(parsed->a, c.color->a, 1e-6f);
    }
}

TEST(TextLabel, MarkupOffShowsOtherPlayersNamesAsTyped)
{
    UiFixture scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    Text& label = scene.MakeRect("Name", canvas).gameObject().AddComponent<Text>();
    label.SetText("<color=red>Admin</color>");
    EXPECT_EQ(label.plainText(), "Admin");
    label.SetSupportRichText(false);
    EXPECT_EQ(label.plainText(), "<color=red>Admin</color>");

    label.SetMaxVisibleCharacters(6);
    std::vector<OverlayItem> items;
    scene.ui->CollectOverlay(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "<color");
}

TEST(TextLabel, BestFitPicksTheLargestSizeThatFits)
{
    struct Case {
        const char* text;
        Vector2 box;
        float expected;
    };
    const Case cases[] = {
        {"abcd", {200, 100}, 40},     // the maximum fits
        {"abcdefghij", {100, 100}, 20},   // ten characters of half an em in 100 units
        {"abcdefghij", {40, 100}, 10},    // nothing fits: the minimum
        {"one two three four", {90, 30}, 13},   // wraps to two lines of 1.15 em, which must fit 30 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UiFixture scene;
        GameObject& canvas = scene.MakeCanvas("Canvas");
        Text& label = scene.MakeRect("Label", canvas, {}, c.box).gameObject().AddComponent<Text>();
        label.SetText(c.text);
        label.SetResizeTextForBestFit(true);
        label.SetResizeTextBounds(10, 40);
        EXPECT_FLOAT_EQ(label.drawnFontSize(), c.expected);
    }
}

// A label of 400 x 100 at the screen centre, 20 points, anchored at the upper left: every character is 10
// units wide (11 bold), lines are 23 units high.
struct RunLabel {
    UiFixture scene;
    Text* label = nullptr;

    explicit RunLabel(const std::string& markup)
    {
        GameObject& canvas = scene.MakeCanvas("Canvas");
        label = &scene.MakeRect("Label", canvas, {}, {400, 100}).gameObject().AddComponent<Text>();
        label->SetFontSize(20);
        label->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
        label->SetText(markup);
    }
    std::vector<OverlayItem> Overlay()
    {
        std::vector<OverlayItem> items;
        scene.ui->CollectOverlay(items);
        return items;
    }
};

TEST(TextLabel, StyledRunsDrawInTheirOwnColourWeightAndSizeInReadingOrder)
{
    RunLabel text("Go <color=#FF0000>red</color> <b>bold</b> <size=40>big</size><br>next");
    const std::vector<OverlayItem> items = text.Overlay();
    struct Expected {
        const char* text;
        Color color;
        bool bold;
        float size;
    };
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    const Expected expected[] = {{"Go ", grey, false, 20},     {"red", Color(1, 0, 0, 1), false, 20},
                                 {" ", grey, false, 20},       {"bold", grey, true, 20},
                                 {" ", grey, false, 20},       {"big", grey, false, 40},
                                 {"next", grey, false, 20}};
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].color, expected[i].color);
        EXPECT_EQ(items[i].bold, expected[i].bold);
        EXPECT_FLOAT_EQ(items[i].fontSize, expected[i].size);
    }
    // Pieces follow one another along the line; the big run makes its line taller, the next line starts below it.
    EXPECT_FLOAT_EQ(items[0].corners[0].x, 760);
    EXPECT_FLOAT_EQ(items[1].corners[0].x, 790);
    EXPECT_FLOAT_EQ(items[3].corners[3].x - items[3].corners[0].x, 44);
    EXPECT_FLOAT_EQ(items[5].corners[1].y - items[5].corners[0].y, 46);
    EXPECT_FLOAT_EQ(items[6].corners[0].x, 760);
    EXPECT_FLOAT_EQ(items[6].corners[1].y, 590 - 46);

    text.label->SetMaxVisibleCharacters(5);
    const std::vector<OverlayItem> cut = text.Overlay();
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[1].text, "re");
}

TEST(TextLabel, TheLinkUnderAPointIsTheRunDrawnThere)
{
    RunLabel text("Read the <link=\"https://example.org/privacy\">policy</link> and <link=\"terms\">terms</link>");
    struct Case {
        Vector2 point;
        const char* link;
    };
    // "Read the " takes 90 units from x 760; "policy" 60 more; " and " 50; "terms" 50. The first line runs from
    // y 590 down to 567.
    const Case cases[] = {{{855, 580}, "https://example.org/privacy"}, {{905, 580}, "https://example.org/privacy"},
                          {{800, 580}, ""},                             {{915, 580}, ""},
                          {{965, 570}, "terms"},                        {{965, 560}, ""},
                          {{2000, 580}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(text.label->LinkAt(c.point, nullptr), c.link);
    }
    text.label->SetSupportRichText(false);
    EXPECT_EQ(text.label->LinkAt({855, 580}, nullptr), "") << "with markup off there are no links";
}

// Sizes are in the label's own units: a canvas scaled to a smaller screen, or a scaled parent, draws the text at
// that many pixels, so a label keeps its share of its rectangle (plain text and styled runs alike).
TEST(TextLabel, FontSizesGoOutInScreenPixelsAtTheLabelsScale)
{
    struct Case { const char* what; Vector2 screen; float parentScale; float plain; float big; };
    const Case cases[] = {{"reference screen", {1920, 1080}, 1.0f, 20, 40},
                          {"half the reference", {960, 540}, 1.0f, 10, 20},
                          {"a parent scaled twice on a third", {640, 360}, 2.0f, 40.0f / 3, 80.0f / 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiFixture scene;
        GameObject& canvas = scene.MakeCanvas("Canvas");
        CanvasScaler& scaler = canvas.AddComponent<CanvasScaler>();
        scaler.uiScaleMode = ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1920, 1080};
        RectTransform& parent = scene.MakeRect("Parent", canvas, {}, {400, 100});
        parent.transform().SetLocalScale({c.parentScale, c.parentScale, 1});
        Text& plain = scene.MakeRect("Plain", parent.gameObject(), {}, {400, 100}).gameObject().AddComponent<Text>();
        plain.SetFontSize(20);
        plain.SetText("plain");
        Text& styled = scene.MakeRect("Styled", parent.gameObject(), {}, {400, 100}).gameObject().AddComponent<Text>();
        styled.SetFontSize(20);
        styled.SetText("a <size=40>b</size>");
        scene.ui->screen().SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        scene.harness.frames(1);
        std::vector<OverlayItem> items;
        scene.ui->CollectOverlay(items);
        ASSERT_EQ(items.size(), 3u);
        EXPECT_NEAR(items[0].fontSize, c.plain, 1e-3f);
        EXPECT_NEAR(items[1].fontSize, c.plain, 1e-3f);
        EXPECT_NEAR(items[2].fontSize, c.big, 1e-3f);
    }
}

// A styled run is placed on its line here and drawn as one line: the device font may be wider than the layout's
// estimate, and wrapping a run inside its own box would break "0%" into two lines. Plain text wraps only when
// its label does.
TEST(TextLabel, LaidOutRunsAndOverflowingLabelsAreNotWrappedAgain)
{
    RunLabel text("<color=#FF0000>0</color>%");
    for (const OverlayItem& item : text.Overlay()) EXPECT_FALSE(item.wrapText) << item.text;
    text.label->SetText("plain");
    ASSERT_EQ(text.Overlay().size(), 1u);
    EXPECT_TRUE(text.Overlay()[0].wrapText);
    text.label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    EXPECT_FALSE(text.Overlay()[0].wrapText);
}
