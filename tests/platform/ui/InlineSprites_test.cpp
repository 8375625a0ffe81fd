/*
 * Checks how sprite tags inside a label's markup are looked up, placed, coloured and measured. The
 * fixture registers two sprite assets under names that the tags refer to and builds one label.
 * Draw() sets the markup, runs a UI pass and returns the overlay items, in which text pieces carry
 * a string and sprites carry a texture. Expected positions are computed from the label's own font
 * metrics plus one em, 20 units, for a sprite, so they don't depend on particular glyph widths.
 */
#include <gtest/gtest.h>

#include <optional>

#include "UiFixture.h"
#include "platform/font_library.h"
#include "platform/resources.h"
#include "platform/sprite_asset.h"

namespace {

// Two sprite assets over one 64 x 16 sheet of four 16 x 16 cells, and a 400 x 100 label at the screen centre
// (its rect spans x 760..1160, y 490..590) with 20-point text, measured with the UI's fonts.
struct SpriteFixture : UiFixture {
    std::shared_ptr<Texture2D> sheet = std::make_shared<Texture2D>(64, 16);
    Text* label = nullptr;

    SpriteFixture()
    {
        auto atlas = std::make_shared<SpriteAsset>("SpriteAtlas");
        auto emojis = std::make_shared<SpriteAsset>("SpriteEmojis");
        const char* names[] = {"coin", "star", "heart", "smile"};
        // An index in a tag counts in the order of Add, so here index and cell agree: index 2 is
        // "heart" in cell 2.
        for (int cell = 0; cell < 4; ++cell) {
            atlas->Add(names[cell], Sprite::Create(sheet, Rect(16.0f * cell, 0.0f, 16.0f, 16.0f)));
        }
        // Reversed, index 1 is "heart" in cell 2, so a lookup in the wrong asset shows up as a
        // different cell.
        for (int cell = 3; cell >= 0; --cell) {   // the same cells and names in the other order
            emojis->Add(names[cell], Sprite::Create(sheet, Rect(16.0f * cell, 0.0f, 16.0f, 16.0f)));
        }
        Resources::Of(engine()).Register("SpriteAtlas", atlas);
        Resources::Of(engine()).Register("SpriteEmojis", emojis);
        GameObject& canvas = MakeCanvas("Canvas");
        label = &MakeRect("Label", canvas, {}, {400.0f, 100.0f}).gameObject().AddComponent<Text>();
        label->SetFontSize(20.0f);
        // The half alpha lets a test tell whether a tag's colour replaces the label's alpha or is
        // combined with it.
        label->SetColor(Color(1.0f, 1.0f, 1.0f, 0.5f));
    }

    // The text has to be set before the pass, because the items are collected from what that pass
    // laid out.
    std::vector<OverlayItem> Draw(const std::string& markup)
    {
        label->SetText(markup);
        ui->RunPass();
        std::vector<OverlayItem> items;
        ui->CollectOverlay(items);
        return items;
    }

    // A word's width and the line height at the label's size.
    float Width(const std::string& word) const { return label->fonts()->Width(word, 20.0f, false); }
    float LineHeight() const { return label->fonts()->LineHeight(20.0f); }

    // The sheet cell a drawn sprite shows (from its uv), or none when no sprite was drawn.
    static std::optional<int> CellOf(const std::vector<OverlayItem>& items)
    {
        for (const OverlayItem& item : items) {
            // A cell is a quarter of the sheet wide, so a uv x of 0.5 gives 2. Adding 0.5 before
            // the cast rounds to the nearest cell instead of truncating a value just below it.
            if (item.texture) return static_cast<int>(item.uvRect.x * 4.0f + 0.5f);
        }
        return std::nullopt;
    }
};

// Matches the whole piece, spaces included. The result points into the given vector, so that
// vector must outlive it; null means no such piece.
const OverlayItem* TextPieceOf(const std::vector<OverlayItem>& items, const std::string& text)
{
    for (const OverlayItem& item : items) {
        if (item.text == text) return &item;
    }
    return nullptr;
}

TEST(InlineSprites, DrawAtTheirPlaceInTheTagsColourAndMakeRoomForThemselves)
{
    SpriteFixture fixture;
    const auto items = fixture.Draw("coin <sprite=\"SpriteAtlas\" index=2 color=#FFC400> x3");
    ASSERT_EQ(items.size(), 3u);
    const OverlayItem& sprite = items[1];
    EXPECT_EQ(sprite.texture, fixture.sheet.get());
    // Cell 2 starts at 32 of 64 pixels and is 16 wide, hence 0.5 and 0.25; it takes the full
    // height.
    EXPECT_EQ(sprite.uvRect, Rect(0.5f, 0.0f, 0.25f, 1.0f));
    EXPECT_NEAR(sprite.color.r, 1.0f, 1e-6f);
    EXPECT_NEAR(sprite.color.g, 196.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(sprite.color.b, 0.0f, 1e-6f);
    EXPECT_NEAR(sprite.color.a, 0.5f, 1e-6f) << "the label's alpha still applies";
    // After "coin ", one em wide, a square centred in the first line.
    const float left = 760.0f + fixture.Width("coin") + fixture.Width(" ");
    // The label's top is at 590, so subtracting the line height gives the bottom of the first
    // line. Half of what the line has over 20 units then centres the sprite.
    const float bottom = 590.0f - fixture.LineHeight() + (fixture.LineHeight() - 20.0f) * 0.5f;
    EXPECT_NEAR(sprite.corners[0].x, left, 1e-3f);
    EXPECT_NEAR(sprite.corners[0].y, bottom, 1e-3f);
    EXPECT_NEAR(sprite.corners[2].x, left + 20.0f, 1e-3f);
    EXPECT_NEAR(sprite.corners[2].y, bottom + 20.0f, 1e-3f);
    const OverlayItem* after = TextPieceOf(items, " x3");
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(after->corners[0].x, left + 20.0f, 1e-3f);
}

TEST(InlineSprites, CountInTheLabelsPreferredSizeSoAFittedLabelKeepsOneLine)
{
    SpriteFixture fixture;
    fixture.label->SetText("coin <sprite=\"SpriteAtlas\" index=2> x3");
    // There are two spaces because the sprite stands between one on each side.
    const float words = fixture.Width("coin") + 2.0f * fixture.Width(" ") + fixture.Width("x3");
    EXPECT_NEAR(fixture.label->preferredSize().x, words + 20.0f, 1e-3f) << "the text and a sprite of one em";
    EXPECT_NEAR(fixture.label->preferredSize().y, fixture.LineHeight(), 1e-3f);
    // The label now has no spare width, so if the drawing needed more than the measurement allowed
    // for, the line would wrap.
    fixture.label->rectTransform()->SetSizeDelta(fixture.label->preferredSize());
    const auto items = fixture.Draw(fixture.label->text());
    ASSERT_EQ(items.size(), 3u);
    const auto middle = [](const OverlayItem& item) { return (item.corners[0].y + item.corners[1].y) * 0.5f; };
    for (const OverlayItem& item : items) EXPECT_EQ(middle(item), middle(items[0])) << "all on one line";
}

TEST(InlineSprites, ComeFromTheNamedAssetByIndexOrNameAndMissingOnesDrawNothing)
{
    struct Case { const char* markup; const char* labelAsset; std::optional<int> cell; };
    const Case cases[] = {
        {"<sprite=\"SpriteAtlas\" index=1>", "", 1},
        {"<sprite=\"SpriteEmojis\" index=1>", "", 2},
        {"<sprite=\"SpriteEmojis\" name=\"heart\">", "", 2},
        {"<sprite index=3>", "SpriteAtlas", 3},           // the label's own asset
        {"<sprite index=3>", "", std::nullopt},            // none named anywhere
        {"<sprite=\"SpriteAtlas\" index=4>", "", std::nullopt},
        {"<sprite=\"SpriteAtlas\" name=\"moon\">", "", std::nullopt},
        {"<sprite=\"SpriteAtlas3\" index=0>", "", std::nullopt},
    };
    // A new fixture for each case keeps one case's label asset and text from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        SpriteFixture fixture;
        fixture.label->SetSpriteAsset(c.labelAsset);
        EXPECT_EQ(SpriteFixture::CellOf(fixture.Draw(std::string("go ") + c.markup)), c.cell);
    }
}

TEST(InlineSprites, ASpriteInsideAWordSplitsItAndASpriteAloneStillDraws)
{
    SpriteFixture fixture;
    const auto split = fixture.Draw("ab<sprite=\"SpriteAtlas\" index=0>cd");
    const OverlayItem* tail = TextPieceOf(split, "cd");
    ASSERT_NE(tail, nullptr);
    // The tail starts after "ab" and one em, with no space added at the split.
    EXPECT_NEAR(tail->corners[0].x, 760.0f + fixture.Width("ab") + 20.0f, 1e-3f);
    EXPECT_EQ(SpriteFixture::CellOf(split), 0);

    const auto alone = fixture.Draw("<sprite=\"SpriteAtlas\" index=3>");
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_EQ(SpriteFixture::CellOf(alone), 3);
    EXPECT_EQ(alone[0].corners[0].x, 760.0f);
}

}  // namespace
