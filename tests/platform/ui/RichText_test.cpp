/*
 * Follows rich text markup from the string to what is drawn. The first tests call the parser
 * directly and look at plain text, runs, sprites and colours; the TextLabel tests put a Text under
 * a canvas in a headless scene and read the overlay items the UI system collects from it. Expected
 * positions are built from the label's own font measurements, so they hold whatever fonts are
 * loaded. Screen y grows upwards, and of an item's corners 0 is the bottom left, 1 the top left
 * and 3 the bottom right.
 */
#include <gtest/gtest.h>
#include <optional>


#include "UiFixture.h"
#include "platform/font_library.h"

// A tag is removed only if the parser accepts it, value included: "#GG0000" is no colour, so both
// its opening and its closing tag stay as text. A closing tag with nothing open stays too.
TEST(RichText, StripsTheTagsItKnowsAndKeepsTheRest)
{
    struct Case {
        const char* markup;
        const char* plain;
    };
    // A sprite adds no character to the plain text, which is why "coin", a sprite and "x3" leave
    // two spaces side by side. Inside noparse even a known tag is kept as text, while the noparse
    // tags themselves go.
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
        // Names the markup in a failure message, since the cases share the same assertion line.
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(RichText::StripTags(c.markup), c.plain);
    }
}

TEST(RichText, RunsCarryColourStyleSizeAndLinks)
{
    // A run ends wherever the style changes, so the bold tag nested in the colour splits "BC" into
    // two runs: A, B, C, D and E make five.
    const RichText text = RichText::Parse("A<color=#FF000080>B<b>C</b></color><size=50%>D</size><link=id>E</link>");
    // Has to be an ASSERT: the lines below index up to runs[4] and would read past the end of a
    // shorter vector.
    ASSERT_EQ(text.runs.size(), 5u);
    EXPECT_EQ(text.runs[0].text, "A");
    EXPECT_FALSE(text.runs[0].color.has_value());
    EXPECT_EQ(text.runs[1].text, "B");
    ASSERT_TRUE(text.runs[1].color.has_value());
    // The last two hex digits are the alpha: 0x80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(text.runs[1].color->a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(text.runs[2].bold);
    EXPECT_TRUE(text.runs[2].color.has_value());   // still inside the colour
    EXPECT_FALSE(text.runs[3].bold);
    EXPECT_EQ(text.runs[3].sizePercent, 50.0f);
    EXPECT_EQ(text.runs[4].link, "id");
    // Counts the letters left after the tags are gone, summed over the five runs.
    EXPECT_EQ(text.characterCount, 5);
}

TEST(RichText, InlineSpritesAreKeptAtTheirPlace)
{
    // "Zoë " is four code points but five bytes in UTF-8, so a byte count would put the heart at
    // 5.
    const RichText text = RichText::Parse("Zoë <sprite=\"SpriteEmojis\" name=\"heart\"> and <sprite index=2>");
    ASSERT_EQ(text.sprites.size(), 2u);
    EXPECT_EQ(text.sprites[0].asset, "SpriteEmojis");
    EXPECT_EQ(text.sprites[0].name, "heart");
    EXPECT_EQ(text.sprites[0].characterIndex, 4);   // code points, not bytes
    EXPECT_EQ(text.sprites[1].asset, "");
    EXPECT_EQ(text.sprites[1].index, 2);
    // Sprites do not count as characters: "Zoë " gives 4 and " and " gives 5, together 9.
    EXPECT_EQ(text.characterCount, 9);
}

TEST(RichText, ColourValues)
{
    struct Case {
        const char* text;
        std::optional<Color> color;
    };
    // Hex digits may be in either case, with three, six or eight of them, and quotes around the
    // value are ignored. Without alpha digits the colour is opaque. Five digits, a digit that is
    // not hex and an unknown name give no colour at all.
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
        // Compares presence before values, so that a rejected text and an accepted one are told
        // apart before either optional is dereferenced.
        ASSERT_EQ(parsed.has_value(), c.color.has_value());
        // Here both sides are known to be empty, and dereferencing an empty optional is undefined
        // behaviour.
        if (!parsed) continue;
        EXPECT_NEAR(parsed->r, c.color->r, 1e-6f);
        EXPECT_NEAR(parsed->g, c.color->g, 1e-6f);
        EXPECT_NEAR(parsed->a, c.color->a, 1e-6f);
    }
}

// With markup on, a name typed with tags would lose them and could take on colours of its own;
// with it off the same string is shown character for character.
TEST(TextLabel, MarkupOffShowsOtherPlayersNamesAsTyped)
{
    UiFixture scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    Text& label = scene.MakeRect("Name", canvas).gameObject().AddComponent<Text>();
    label.SetText("<color=red>Admin</color>");
    EXPECT_EQ(label.plainText(), "Admin");
    // The string is not set again: switching the flag alone has to change how the text already
    // held is read.
    label.SetSupportRichText(false);
    EXPECT_EQ(label.plainText(), "<color=red>Admin</color>");

    // With markup off the limit counts the characters of the tag itself, so six of them are
    // "<color".
    label.SetMaxVisibleCharacters(6);
    std::vector<OverlayItem> items;
    scene.ui->CollectOverlay(items);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].text, "<color");
}

// Cases with a bound check an exact size; the others check the property of a best fit, that the
// drawn size fits and one point more does not.
TEST(TextLabel, BestFitPicksTheLargestSizeThatFits)
{
    struct Case {
        const char* text;
        Vector2 box;
        std::optional<float> bound;   // the maximum or the minimum; none: the largest size that fits
    };
    const Case cases[] = {
        {"abcd", {200, 100}, 40},
        {"abcdefghij", {100, 100}, std::nullopt},
        {"abcdefghij", {20, 100}, 10},               // nothing fits: the minimum
        {"one two three four", {90, 30}, std::nullopt},   // wraps to two lines, which must fit 30 units
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UiFixture scene;
        GameObject& canvas = scene.MakeCanvas("Canvas");
        Text& label = scene.MakeRect("Label", canvas, {}, c.box).gameObject().AddComponent<Text>();
        label.SetText(c.text);
        label.SetResizeTextForBestFit(true);
        // The size is searched between 10 and 40 points. "abcd" has room to spare in its box and
        // stops at 40; ten letters in 20 units fit at no allowed size and fall back to 10.
        label.SetResizeTextBounds(10, 40);
        const float drawn = label.drawnFontSize();
        // The fit checks below would not hold at the bounds: at the maximum a larger size may
        // still fit, and at the minimum the text may overflow.
        if (c.bound) {
            EXPECT_FLOAT_EQ(drawn, *c.bound);
            continue;
        }
        // Measures the text wrapped to the box width, so for the four words the height decides as
        // well as the width.
        const auto fits = [&](float points) {
            const Vector2 needed = label.MeasureAt(points, c.box.x);
            return needed.x <= c.box.x && needed.y <= c.box.y;
        };
        EXPECT_TRUE(fits(drawn)) << drawn;
        // A step of one point is the precision asked for: the result may lie up to one point below
        // the exact limit.
        EXPECT_FALSE(fits(drawn + 1.0f)) << drawn;
        // Rules out the fallback to the minimum, so the size was really found by fitting.
        EXPECT_GT(drawn, 10.0f);
    }
}

// A label of 400 x 100 at the screen centre (x 760..1160, y 490..590), 20 points, anchored at the upper left,
// measured with the UI's fonts.
struct RunLabel {
    UiFixture scene;
    // Points to a component that lives in the scene above, so it is valid only as long as this
    // object.
    Text* label = nullptr;

    explicit RunLabel(const std::string& markup)
    {
        GameObject& canvas = scene.MakeCanvas("Canvas");
        label = &scene.MakeRect("Label", canvas, {}, {400, 100}).gameObject().AddComponent<Text>();
        label->SetFontSize(20);
        // A run without a colour tag takes this colour; grey differs from the red in the markup,
        // so the two cannot be mistaken for each other.
        label->SetColor(Color(0.5f, 0.5f, 0.5f, 1));
        label->SetText(markup);
    }
    // Asks the fonts the label itself uses, so expected positions and drawn ones come from the
    // same measurements.
    float Width(const std::string& word, float size = 20, bool bold = false) const
    {
        return label->fonts()->Width(word, size, bold);
    }
    float LineHeight(float size = 20) const { return label->fonts()->LineHeight(size); }
    // Collects afresh into a new vector at each call, so a test can change the label and compare
    // the items before and after.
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
    // Runs of spaces alone draw nothing and send nothing.
    const Expected expected[] = {{"Go ", grey, false, 20},  {"red", Color(1, 0, 0, 1), false, 20},
                                 {"bold", grey, true, 20},  {"big", grey, false, 40},
                                 {"next", grey, false, 20}};
    // Stops here on a mismatch, because the loop and the position checks index both lists by the
    // same number.
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(items[i].text, expected[i].text);
        EXPECT_EQ(items[i].color, expected[i].color);
        EXPECT_EQ(items[i].bold, expected[i].bold);
        EXPECT_FLOAT_EQ(items[i].fontSize, expected[i].size);
    }
    // Pieces follow one another along the line; the big run makes its line taller, the next line starts below it.
    const float space = text.Width(" ");
    // The label is 400 wide and centred on x 960, so its left edge is 960 - 200 = 760.
    EXPECT_FLOAT_EQ(items[0].corners[0].x, 760);
    EXPECT_NEAR(items[1].corners[0].x, 760 + text.Width("Go") + space, 1e-3f);
    // The space between "red" and "bold" has no item of its own but still moves the next piece
    // along, so the gap is measured from the right edge of "red".
    EXPECT_NEAR(items[2].corners[0].x, items[1].corners[3].x + space, 1e-3f);
    EXPECT_NEAR(items[2].corners[3].x - items[2].corners[0].x, text.Width("bold", 20, true), 1e-3f);
    // Bold has to measure wider than regular, or the check above would pass even if the bold run
    // were laid out with regular widths.
    EXPECT_GT(text.Width("bold", 20, true), text.Width("bold"));
    EXPECT_NEAR(items[3].corners[1].y - items[3].corners[0].y, text.LineHeight(40), 1e-3f);
    EXPECT_FLOAT_EQ(items[4].corners[0].x, 760);
    // The first line starts at the label's top, 590, and is as tall as its largest run, 40 points,
    // so "next" has its top that far below.
    EXPECT_NEAR(items[4].corners[1].y, 590 - text.LineHeight(40), 1e-3f);

    // "Go " uses three of the five visible characters, which leaves two for the red run: it is cut
    // inside the word and later runs send nothing.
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
    const float space = text.Width(" ");
    const float policy = 760 + text.Width("Read") + text.Width("the") + 2 * space;   // where "policy" starts
    const float terms = policy + text.Width("policy") + text.Width("and") + 2 * space;
    // One height runs through the middle of the first line, the other lies two units under its
    // lower edge, where no text is drawn.
    const float inLine = 590 - text.LineHeight() * 0.5f, belowLine = 590 - text.LineHeight() - 2;
    // Points two units inside either end of "policy" hit its link, and points five units outside
    // do not. The last one, x 2000, is beyond the label altogether.
    const Case cases[] = {{{policy + 2, inLine}, "https://example.org/privacy"},
                          {{policy + text.Width("policy") - 2, inLine}, "https://example.org/privacy"},
                          {{policy - 5, inLine}, ""},
                          {{policy + text.Width("policy") + 5, inLine}, ""},
                          {{terms + 10, inLine}, "terms"},
                          {{terms + 10, belowLine}, ""},
                          {{2000, inLine}, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(text.label->LinkAt(c.point, nullptr), c.link);
    }
    text.label->SetSupportRichText(false);
    // The point that hit the link before now lies on the raw markup, which carries no link.
    EXPECT_EQ(text.label->LinkAt({policy + 2, inLine}, nullptr), "") << "with markup off there are no links";
}

// Sizes are in the label's own units: a canvas scaled to a smaller screen, or a scaled parent, draws the text at
// that many pixels, so a label keeps its share of its rectangle (plain text and styled runs alike).
TEST(TextLabel, FontSizesGoOutInScreenPixelsAtTheLabelsScale)
{
    // The last two fields are the expected pixel sizes of the 20 point text and of the run tagged
    // with size 40.
    struct Case { const char* what; Vector2 screen; float parentScale; float plain; float big; };
    // Pixel size is font size times canvas scale times parent scale: 640 / 1920 is a third,
    // doubled by the parent, so 20 becomes 40 / 3, about 13.3. The three screens share the
    // reference's proportions, so width and height give the same canvas scale.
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
        // The screen was resized after the widgets were built; a frame runs before the items are
        // read so that the canvas has its new scale.
        scene.harness.frames(1);
        std::vector<OverlayItem> items;
        scene.ui->CollectOverlay(items);
        // One item for "plain", then "a " and "b" for the styled label, in the order the labels
        // were created.
        ASSERT_EQ(items.size(), 3u);
        EXPECT_NEAR(items[0].fontSize, c.plain, 1e-3f);
        EXPECT_NEAR(items[1].fontSize, c.plain, 1e-3f);
        EXPECT_NEAR(items[2].fontSize, c.big, 1e-3f);
    }
}

// Text is laid out here, line by line, and each line goes out as one run the backend draws as it is: wrapping it
// again with the device's own widths would break "0%" into two lines. A wrapped label's lines stay within it.
TEST(TextLabel, LinesAreLaidOutHereAndNeverWiderThanTheLabel)
{
    RunLabel text("<color=#FF0000>0</color>%");
    for (const OverlayItem& item : text.Overlay()) EXPECT_FALSE(item.wrapText) << item.text;
    // Still centred on x 960, so 75 units to each side give the span 885 to 1035 used below.
    text.label->rectTransform()->SetSizeDelta({150, 100});
    text.label->SetText("a plain sentence that takes several lines here");
    text.scene.ui->RunPass();
    const std::vector<OverlayItem> lines = text.Overlay();
    // Fewer lines would mean the text had not wrapped to the new width, and the comparison of
    // neighbouring lines would prove little.
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].text);
        EXPECT_FALSE(lines[i].wrapText);
        EXPECT_GE(lines[i].corners[0].x, 885.0f - 1e-3f);   // the rect spans x 885..1035
        EXPECT_LE(lines[i].corners[3].x, 1035.0f + 1e-3f);
        if (i > 0) {
            EXPECT_LT(lines[i].corners[1].y, lines[i - 1].corners[1].y) << "one line below the other";
        }
    }
}

// A tab is drawn as blank space, four spaces wide: no piece carries the tab character the fonts do not have.
TEST(TextLabel, ATabIsBlankSpaceFourSpacesWide)
{
    // Two separate scenes with equal labels, so the items can be compared position by position.
    RunLabel tabbed("a\tb");
    RunLabel spaced("a    b");
    const std::vector<OverlayItem> withTab = tabbed.Overlay();
    const std::vector<OverlayItem> withSpaces = spaced.Overlay();
    ASSERT_EQ(withTab.size(), withSpaces.size());
    for (std::size_t i = 0; i < withTab.size(); ++i) {
        EXPECT_EQ(withTab[i].text.find('\t'), std::string::npos);
        // Equal right edges for the last piece show that the tab moved "b" exactly as far as four
        // spaces do.
        EXPECT_NEAR(withTab[i].corners[3].x, withSpaces[i].corners[3].x, 1e-3f);
    }
}

// <br> breaks the line; <line-height=N%> sets the height of the lines its text stands on, N in units sets it outright.
TEST(TextLabel, LineHeightTagsSetTheDistanceBetweenLines)
{
    // A negative value marks the case whose height is given in units and does not depend on the
    // font.
    struct Case { const char* markup; float secondLineTopBelow; };   // in line heights of the label's size
    const Case cases[] = {{"a<br>b", 1.0f},
                          {"<line-height=50%>a<br>b</line-height>", 0.5f},
                          {"<line-height=150%>a</line-height><br>b", 1.5f},
                          {"<line-height=46>a<br>b</line-height>", -1.0f}};   // 46 units
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        RunLabel text(c.markup);
        const std::vector<OverlayItem> items = text.Overlay();
        ASSERT_EQ(items.size(), 2u);
        const float expected = c.secondLineTopBelow < 0 ? 46.0f : c.secondLineTopBelow * text.LineHeight();
        // Measures from the top of one line to the top of the next, which is the height the first
        // line takes up.
        EXPECT_NEAR(items[0].corners[1].y - items[1].corners[1].y, expected, 1e-3f);
        EXPECT_EQ(items[1].text, "b");
    }
}
