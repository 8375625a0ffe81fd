/*
 * Checks that the font library finds glyphs for each language name, measures text in step with
 * what it draws, and tells the direction of a script. Most tests ask the library directly, using
 * either the build's own fonts or an empty folder. The last one goes through the whole scene and
 * compares where the words of an Arabic line end up on screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "UiFixture.h"
#include "platform/font_library.h"
#include "platform/support/temp_folder.h"

namespace {

// The game's language names, each in its own script: Latin, Cyrillic, Japanese, Korean and Arabic.
const char* const kNativeNames[] = {"English", "Español", "Português", "Français", "P\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9",
                                    "Türkçe",  "日本語",  "한국어",     "العربية\u200f", "Deutsch"};

// Counts the pixel columns in which something is drawn. A picture has four bytes per pixel, row
// after row, and the fourth is the alpha, so one pixel with alpha above 0 is enough for its
// column. An empty picture gives 0.
int CoveredColumns(const TextPicture& picture)
{
    int columns = 0;
    for (int x = 0; x < picture.width; ++x) {
        bool any = false;
        for (int y = 0; y < picture.height && !any; ++y) {
            any = picture.rgba[(static_cast<std::size_t>(y) * picture.width + x) * 4 + 3] > 0;
        }
        columns += any ? 1 : 0;
    }
    return columns;
}

TEST(Fonts, TheBuildsFontsCoverEveryLanguageNameAndDrawItWithinItsMeasuredWidth)
{
    const FontLibrary fonts;
    ASSERT_TRUE(fonts.isLoaded()) << fonts.error();
    EXPECT_GE(fonts.faceFiles().size(), 3u) << "regular, bold and a fallback";
    for (const char* name : kNativeNames) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(fonts.HasCharacters(name));
        for (int pixels : {14, 27, 40}) {
            const TextPicture picture = fonts.Render(name, pixels, false);
            ASSERT_GT(picture.width, 0);
            // A picture 90 wide must have more than 30 columns with something in them.
            EXPECT_GT(CoveredColumns(picture), picture.width / 3) << "glyphs drawn, not empty boxes";
            const float measured = fonts.Width(name, static_cast<float>(pixels), false);
            // Allows two percent and one pixel for rounding: a measured 99 becomes 100.98, is
            // rounded up to 101 and allows a picture of 102.
            EXPECT_LE(static_cast<float>(picture.width), std::ceil(measured * 1.02f) + 1.0f) << pixels;
        }
    }
    EXPECT_FALSE(fonts.HasCharacters("ok \xf0\x93\x80\x80")) << "an Egyptian hieroglyph is in no face";
    // Per face: the regular face has the Latin, Cyrillic and Arabic names, a fallback the Japanese and Korean ones.
    EXPECT_TRUE(fonts.FaceHasCharacters(0, "Türkçe P\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9 العربية"));
    EXPECT_FALSE(fonts.FaceHasCharacters(0, "日本語"));
    EXPECT_FALSE(fonts.FaceHasCharacters(0, "한국어"));
    const std::size_t faces = fonts.faceFiles().size();
    bool fallbackCovers = false;
    // The search starts at 2, past the regular and bold faces. Both words are asked for together,
    // so a single fallback face has to cover the two scripts.
    for (std::size_t face = 2; face < faces; ++face) fallbackCovers |= fonts.FaceHasCharacters(face, "日本語 한국어");
    EXPECT_TRUE(fallbackCovers);
    // The count itself is the first index past the end, and it gives false.
    EXPECT_FALSE(fonts.FaceHasCharacters(faces, "a")) << "no such face";
    EXPECT_TRUE(fonts.HasCharacters("")) << "nothing to cover";
}

TEST(Fonts, WidthsGrowWithTheSizeAndTheWeight)
{
    const FontLibrary fonts;
    for (const char* text : {"Garage", "日本語", "العربية"}) {
        SCOPED_TRACE(text);
        const float small = fonts.Width(text, 20.0f, false);
        EXPECT_GT(small, 0.0f);
        EXPECT_NEAR(fonts.Width(text, 40.0f, false), 2.0f * small, 1e-3f);
        EXPECT_GT(fonts.Width(text, 20.0f, true), small);
    }
    EXPECT_GT(fonts.Width("WWW", 20.0f, false), fonts.Width("iii", 20.0f, false)) << "proportional, not fixed";
    EXPECT_GT(fonts.LineHeight(20.0f), 20.0f);
}

TEST(Fonts, ScriptDirectionIsTakenFromTheFirstLetter)
{
    struct Case { const char* text; bool rightToLeft; };
    // Digits have no say, so "123" before an Arabic word still reads from the right, while a
    // leading Latin word decides for the left. Empty text counts as left to right.
    const Case cases[] = {{"العربية\u200f", true}, {"123 العربية", true}, {"Arabic العربية", false},
                          {"日本語", false},          {"שלום", true},       {"", false}};
    for (const Case& c : cases) EXPECT_EQ(FontLibrary::StartsRightToLeft(c.text), c.rightToLeft) << c.text;
}

TEST(Fonts, AFolderWithoutFontsMeasuresByProportionAndDrawsNothing)
{
    TempFolder empty;
    const FontLibrary fonts(empty.path());
    EXPECT_FALSE(fonts.isLoaded());
    EXPECT_NE(fonts.error().find(empty.path()), std::string::npos);
    // Without a font each character counts as half the size: 4 x 20 x 0.5 = 40. Layout still gets
    // a usable width, although nothing can be drawn.
    EXPECT_FLOAT_EQ(fonts.Width("abcd", 20.0f, false), 40.0f);
    EXPECT_FALSE(fonts.HasCharacters("a"));
    EXPECT_EQ(fonts.Render("abcd", 20, false).width, 0);
}

// An Arabic line runs from the right: its first word is drawn right of the second.
TEST(Fonts, ARightToLeftLineRunsItsWordsFromTheRight)
{
    UiFixture scene;
    GameObject& canvas = scene.MakeCanvas("Canvas");
    Text& label = scene.MakeRect("Label", canvas, {}, {600, 100}).gameObject().AddComponent<Text>();
    label.SetFontSize(30);
    label.SetText("مرحبا بالعالم");
    scene.ui->RunPass();
    std::vector<OverlayItem> items;
    scene.ui->CollectOverlay(items);
    // Gives the left edge of the first item whose text contains the word, or -1 if there is none.
    // Both words are checked against 0 first, since a missing second word would otherwise pass the
    // comparison at the end.
    const auto at = [&](const std::string& word) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const OverlayItem& item) {
            return item.text.find(word) != std::string::npos;
        });
        return found == items.end() ? -1.0f : found->corners[0].x;
    };
    ASSERT_GE(at("مرحبا"), 0.0f);
    ASSERT_GE(at("بالعالم"), 0.0f);
    EXPECT_GT(at("مرحبا"), at("بالعالم"));
}

}  // namespace
