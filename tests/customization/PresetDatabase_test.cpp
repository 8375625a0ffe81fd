// The preset database: lookups and lists by id, and the skin miniatures it keeps on disk.
#include "customization/model/PresetDatabase.h"

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "frame/TimeDataInfo.h"
#include "platform/files.h"
#include "platform/png.h"
#include "platform/render_texture.h"
#include "platform/render_backend.h"
#include "platform/rendering.h"

using namespace Customization;

namespace {
// Looks presets up by id in a hand-filled database and follows skin miniatures from a render
// texture to a PNG file and back. Paints supplies the records for the list checks. ThumbnailRun
// supplies a game folder and a renderer, and must exist before a miniature is set or read. The
// tests imitate a restart with a fresh SkinPreset or with ResetRunWideState, so that a miniature
// found afterwards has to come from disk.
PresetDatabase Paints()
{
    PresetDatabase db;
    db.colorsFile.bodyColorsSO = {
        {{.ID = "s1", .name = "Solid one", .paintFinish = PaintFinish::solid}, "a1"},
        {{.ID = "m1", .name = "Metal", .paintFinish = PaintFinish::metallic}, "a2"},
        {{.ID = "s2", .name = "", .paintFinish = PaintFinish::solid}, "a3"},
    };
    db.colorsFile.glassWindowTintsSO = {{{.ID = "a"}, "t_a"}, {{.ID = "b"}, "t_b"}};
    return db;
}

// A game whose data folder and renderer the miniature files go through.
struct ThumbnailRun {
    ThumbnailRun() : files(game.dataDir())
    {
        // Starts from the parts already attached and replaces the file system alone, so the rest
        // of the host stays as the harness set it up.
        GameHostParts parts = GameHost::parts();
        parts.files = &files;
        GameHost::Attach(parts);
        world = &RenderWorld::Install(game.engine(), MakeNullRenderBackend());
    }

    // A created render texture of that size, filled with one colour.
    std::shared_ptr<RenderTexture> Rendered(int width, int height)
    {
        auto texture = std::make_shared<RenderTexture>(width, height, 0);
        texture->Create();
        // Clear works on the active render texture, so the new one has to be made active first.
        world->SetActiveRenderTexture(texture);
        world->Clear(false, true, Color(0.2f, 0.4f, 0.6f, 1.0f));
        return texture;
    }

    GameHarness game;
    FileSystem files;
    RenderWorld* world = nullptr;
};

SkinPreset SkinWithId(const std::string& id)
{
    SkinPreset skin;
    skin.ID = id;
    return skin;
}
}  // namespace

TEST(PresetDatabase, ListsRecordsInIdOrderAndGroupsPaintsByFinish)
{
    const PresetDatabase db = Paints();
    // With no ids each of the three finishes still has an entry, an empty one, so a caller can use
    // at() without checking.
    const auto empty = db.GetPresetsByPaintFinish({});
    ASSERT_EQ(empty.size(), 3u);
    for (PaintFinish finish : {PaintFinish::solid, PaintFinish::metallic, PaintFinish::matte}) {
        ASSERT_TRUE(empty.contains(finish));
        EXPECT_TRUE(empty.at(finish).empty());
    }
    // The result follows the order of the ids asked for, so s2 comes before s1 although it is
    // stored later; the unknown x is skipped.
    const auto grouped = db.GetPresetsByPaintFinish({"s2", "x", "m1", "s1"});
    ASSERT_EQ(grouped.at(PaintFinish::solid).size(), 2u);
    EXPECT_EQ(grouped.at(PaintFinish::solid)[0]->ID, "s2");
    EXPECT_EQ(grouped.at(PaintFinish::metallic).size(), 1u);
    const auto tints = db.GetWindowPresets({"a", "x", "b"});
    ASSERT_EQ(tints.size(), 2u);
    EXPECT_EQ(tints[1]->ID, "b");
    EXPECT_EQ(db.GetBodyColorNames(), (std::vector<std::string>{"Solid one", "Metal", "Unnamed_2"}));
    EXPECT_FALSE(db.GetBodyColorByID("S1")) << "ids compare exactly";
}

TEST(SkinPreset, AMiniatureIsWrittenAtItsSizeAndReadBackAtHalfAfterARestart)
{
    ThumbnailRun run;
    SkinPreset skin = SkinWithId("Car_009_Skin_04");
    skin.SetThumbnail(run.Rendered(256, 128));
    const std::string path = run.files.persistentDataFolder() + "/SkinsThumbs/Car_009_Skin_04.png";
    const PngImage written = ReadPng(path);
    ASSERT_TRUE(written.error.empty()) << written.error;
    EXPECT_EQ(written.width, 256);
    EXPECT_EQ(written.height, 128);

    // A new preset with the same id holds no texture in memory, so it must decode the file: 256 x
    // 128 becomes 128 x 64.
    SkinPreset afterRestart = SkinWithId("Car_009_Skin_04");
    const std::shared_ptr<RenderTexture> read = afterRestart.thumbnail();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), 128);
    EXPECT_EQ(read->height(), 64);
    EXPECT_EQ(afterRestart.thumbnail(), read) << "decoded once, then kept";

    ASSERT_TRUE(Files::WriteAllText(run.files.persistentDataFolder() + "/SkinsThumbs/Broken.png", "").ok());
    EXPECT_FALSE(SkinWithId("Broken").thumbnail()) << "an empty file reads as no miniature";
}

// An id from content or a purchase record names the file; one that could leave the folder never reaches a path.
TEST(SkinPreset, AnIdThatIsNoPlainNameKeepsItsMiniatureInMemoryOnly)
{
    ThumbnailRun run;
    for (const char* id : {"../x", "a/b", "", "skin id", "x.png"}) {
        SkinPreset skin = SkinWithId(id);
        skin.SetThumbnail(run.Rendered(16, 8));
        EXPECT_TRUE(skin.skinsPath().empty()) << id;
        EXPECT_TRUE(skin.thumbnail()) << id;
    }
    // From SkinsThumbs the id "../x" would lead to this very path one folder up, so a file here
    // would mean that the id had been used in a path.
    EXPECT_FALSE(Files::Exists(run.files.persistentDataFolder() + "/x.png"));
    EXPECT_TRUE(Files::ListFiles(run.files.persistentDataFolder() + "/SkinsThumbs").value.empty());
}

TEST(PresetDatabase, TheFirstUseAfterAnUpgradeDeletesTheSkinMiniatures)
{
    ThumbnailRun run;
    auto build = [] {
        PresetDatabase db;
        db.colorsFile.skinsSO = {{SkinWithId("skin_k"), "k"}};
        return db;
    };
    // What is registered is a builder, not a database, so it can supply a fresh copy after each
    // reset below.
    PresetDatabase::RegisterResource(build);
    PresetDatabase::presetDatabase().SetSkinThumbnail("skin_k", run.Rendered(8, 8));
    // No record has this id, so there is no preset to hold the miniature; the call must simply
    // pass.
    PresetDatabase::presetDatabase().SetSkinThumbnail("skin_missing", run.Rendered(8, 8));
    const std::string file = run.files.persistentDataFolder() + "/SkinsThumbs/skin_k.png";
    ASSERT_TRUE(Files::Exists(file));

    ResetRunWideState();
    EXPECT_TRUE(PresetDatabase::presetDatabase().GetSkinThumbnail("skin_k")) << "a later run of the same version";
    ResetRunWideState();
    // Has to be set before the database is first used in this run, because that first use is when
    // the old miniatures are deleted.
    TimeDataInfo::SetUpgradingSession(true, "1.0.0");
    // The result is not needed: the call stands for the first use that sets off the deletion.
    PresetDatabase::presetDatabase();
    EXPECT_FALSE(Files::Exists(file));
    EXPECT_FALSE(PresetDatabase::presetDatabase().GetSkinThumbnail("skin_k"));
    // The registration survived both resets above, so it is taken back by hand.
    PresetDatabase::RegisterResource(nullptr);
}
