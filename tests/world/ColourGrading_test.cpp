// The grading component's globals and the neutral table.
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/rendering.h"
#include "platform/shader_globals.h"
#include "platform/texture.h"
#include "world/quality/GenerateNeturalLUT.h"
#include "world/quality/ZAV_LUT.h"

// Checks the two halves of colour grading: the layout of a generated identity table, and the
// shader globals that SetupLUT writes from the component's switches. The second test gives one
// component a graded and a neutral table, changes its switches case by case, calls SetupLUT and
// reads back keywords, texture and floats. The cases share one set of globals, so each call must
// also undo what the case before it turned on.
TEST(ColourGrading, TheIdentityTableLaysBlueSlicesSideBySideWithGreenRunningDown)
{
    const auto table = GenerateNeturalLUT::CreateIdentityLut(32);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->width(), 1024);
    EXPECT_EQ(table->height(), 32);
    // Green is full in row 0 and gone in row 31. Column 31 ends the first blue slice at full red,
    // and column 1023 = 31 * 32 + 31 is the last column of the last slice, where red and blue are
    // both full.
    EXPECT_EQ(table->GetPixel32(0, 0), Color32(0, 255, 0, 255));
    EXPECT_EQ(table->GetPixel32(31, 31), Color32(255, 0, 0, 255));
    EXPECT_EQ(table->GetPixel32(1023, 0), Color32(255, 255, 255, 255));
    EXPECT_EQ(GenerateNeturalLUT::CreateIdentityLut(1), nullptr);
}

TEST(ColourGrading, EachEffectIsOnOnlyWhereAllowedAndTheNeutralTableStandsInOtherwise)
{
    GameHarness game;
    RenderWorld& world = RenderWorld::Install(game.engine(), MakeNullRenderBackend());
    ShaderGlobals& globals = world.shaderGlobals();
    ZAV_LUT& lut = game.Spawn<ZAV_LUT>();
    lut.lutNeutralTexture = GenerateNeturalLUT::CreateIdentityLut(4);
    lut.lutTexture = std::make_shared<Texture2D>(16, 4);
    lut.currentLutTexture = lut.lutTexture;
    game.frames(1);

    struct Case {
        bool grading, vignette, table;
        bool lutOn, vigOn, graded;
        float surface;
    };
    const Case cases[] = {
        {false, true, true, false, true, false, 0.2f},   // vignette only: the table stays neutral
        {true, false, true, true, false, true, 0.0f},
        {true, true, false, false, true, false, 0.2f},   // no current table: neutral even where allowed
        {false, false, true, false, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        lut.LUT_Enabled = c.grading;
        lut.Vignette_Enabled = c.vignette;
        lut.currentLutTexture = c.table ? lut.lutTexture : nullptr;
        lut.SetupLUT();
        EXPECT_EQ(globals.IsKeywordEnabled("ZAV_LUT"), c.lutOn);
        EXPECT_EQ(globals.IsKeywordEnabled("ZAV_VIG"), c.vigOn);
        EXPECT_EQ(globals.GetGlobalTexture("_LUT"), c.graded ? lut.lutTexture : lut.lutNeutralTexture);
        EXPECT_FLOAT_EQ(globals.GetGlobalFloat("_VigSurface"), c.surface);
    }
    EXPECT_FLOAT_EQ(globals.GetGlobalFloat("_VigInt"), 15.0f);
}
