// Unpacking a downloaded pack archive: what a well-formed pack gives, and every kind of hostile entry refused
// without a byte landing outside the target folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PackFixtures.h"
#include "platform/asset_packs/pack_archive.h"
#include "platform/files.h"
#include "platform/support/temp_folder.h"

TEST(PackArchive, UnpacksRegularFilesWithTheirHashesIntoNestedFolders)
{
    TempFolder folder;
    WritePackArchive(folder / "good.pack", {{"pack.json", R"({"name":"hd"})"}, {"materials/MT_road.json", std::string(300'000, 'm')}});
    const PackUnpack unpacked = UnpackPackArchive(folder / "good.pack", folder / "good.tmp");
    ASSERT_TRUE(unpacked.ok()) << unpacked.error;
    ASSERT_EQ(unpacked.files.size(), 2u);
    EXPECT_EQ(unpacked.files[1].path, "materials/MT_road.json");
    EXPECT_EQ(unpacked.files[1].size, 300'000u);
    EXPECT_EQ(unpacked.files[1].sha256, Sha256Hex(AsByteView(std::string(300'000, 'm'))));
    EXPECT_EQ(*Files::ReadAllText(folder / "good.tmp/pack.json").value, R"({"name":"hd"})");
    EXPECT_FALSE(UnpackPackArchive(folder / "good.pack", folder / "good.tmp").ok()) << "the target folder must be new";
}

TEST(PackArchive, HostileEntriesFailTheWholeArchiveAndNothingLandsOutsideTheFolder)
{
    struct Case { const char* what; std::vector<PackArchiveEntry> entries; PackArchiveLimits limits; const char* says; };
    std::vector<PackArchiveEntry> many;
    for (int i = 0; i < 5; ++i) many.push_back({"f" + std::to_string(i), "x"});
    const std::vector<Case> cases = {
        {"parent", {{"ok.json", "1"}, {"../x", "escaped"}}, {}, "not a plain relative name"},
        {"nested parent", {{"a/../../x", "escaped"}}, {}, "not a plain relative name"},
        {"absolute", {{"/tmp/abs", "escaped"}}, {}, "not a plain relative name"},
        {"dot", {{"./x", "1"}}, {}, "not a plain relative name"},
        {"symlink", {{"link", "", AE_IFLNK, "/etc/passwd"}}, {}, "is a link"},
        {"hard link", {{"ok.json", "1"}, {"hard", "", AE_IFREG, "ok.json", true}}, {}, "is a link"},
        {"device", {{"dev", "", AE_IFCHR}}, {}, "not a regular file"},
        {"folder", {{"sub", "", AE_IFDIR}}, {}, "'sub/'"},
        {"fifo", {{"pipe", "", AE_IFIFO}}, {}, "not a regular file"},
        {"twice", {{"a.json", "1"}, {"a.json", "2"}}, {}, "comes twice"},
        {"too many", many, {.maxEntries = 4}, "more than 4 entries"},
        {"too big", {{"big", std::string(2000, 'b')}}, {.maxFileBytes = 1000}, "larger than 1000 bytes"},
        {"too much", {{"a", std::string(600, 'a')}, {"b", std::string(600, 'b')}}, {.maxTotalBytes = 1000}, "more than 1000 bytes"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        Files::CreateDirectory(folder / "D/packs");
        WritePackArchive(folder / "evil.pack", c.entries);
        const PackUnpack unpacked = UnpackPackArchive(folder / "evil.pack", folder / "D/packs/evil.tmp", c.limits);
        EXPECT_FALSE(unpacked.ok()) << c.what;
        EXPECT_NE(unpacked.error.find(c.says), std::string::npos) << c.what << ": " << unpacked.error;
        EXPECT_FALSE(unpacked.diskFull) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder / "D/packs/x")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder / "D/x")) << c.what;
        EXPECT_FALSE(std::filesystem::exists("/tmp/abs")) << c.what;
        EXPECT_FALSE(std::filesystem::is_symlink(folder / "D/packs/evil.tmp/link")) << c.what;
        EXPECT_FALSE(std::filesystem::exists(folder / "D/packs/evil.tmp/dev")) << c.what;
    }
}

TEST(PackArchive, ATruncatedOrForeignFileIsRefused)
{
    TempFolder folder;
    WritePackArchive(folder / "whole.pack", {{"pack.json", std::string(5000, 'p')}});
    const Bytes whole = *Files::ReadAllBytes(folder / "whole.pack").value;
    Files::WriteAllBytes(folder / "cut.pack", ByteView(whole.data(), 2048));
    Files::WriteAllText(folder / "text.pack", "this is not a tar archive at all, just some words");
    for (const char* name : {"cut.pack", "text.pack", "missing.pack"}) {
        const PackUnpack unpacked = UnpackPackArchive(folder / name, folder / (std::string(name) + ".tmp"));
        EXPECT_FALSE(unpacked.ok()) << name;
    }
}
