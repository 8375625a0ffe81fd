// Unpacking a downloaded pack archive, whole or as it arrives in pieces: what a well-formed pack gives, and every
// kind of hostile entry refused without a byte landing outside the target folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PackFixtures.h"
#include "platform/asset_packs/pack_archive.h"
#include "platform/asset_packs/pack_stream_unpack.h"
#include "platform/files.h"
#include "platform/support/temp_folder.h"

namespace {
// The archive's bytes handed to a streamed unpack `piece` bytes at a time, as a download brings them.
PackUnpack StreamPackArchive(const std::string& archive, const std::string& folder, const PackArchiveLimits& limits,
                             std::size_t piece)
{
    // An archive that can't be read becomes empty bytes here, so the loop feeds nothing and the
    // verdict is left to Finish.
    const Bytes bytes = Files::ReadAllBytes(archive).value.value_or(Bytes{});
    // The view borrows from `bytes`, which therefore has to stay alive and unchanged until the
    // last Feed.
    const std::string_view all(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    PackStreamUnpack unpack(folder, limits);
    // substr shortens the last piece by itself: 2560 bytes at 1000 a piece go in as 1000, 1000 and
    // 560. `piece` must not be 0, or the loop would not advance. Feeding carries on after a
    // refusal too, which the refusal test at the end relies on.
    for (std::size_t at = 0; at < all.size(); at += piece) unpack.Feed(all.substr(at, piece));
    return unpack.Finish();
}
}  // namespace

TEST(PackArchive, UnpacksRegularFilesWithTheirHashesIntoNestedFolders)
{
    TempFolder folder;
    WritePackArchive(folder / "good.pack", {{"pack.json", R"({"name":"hd"})"}, {"materials/MT_road.json", std::string(300'000, 'm')}});
    const PackUnpack unpacked = UnpackPackArchive(folder / "good.pack", folder / "good.tmp");
    ASSERT_TRUE(unpacked.ok()) << unpacked.error;
    // The count is asserted before files[1] is read, as a shorter list would make the index
    // invalid. Results are expected in archive order, so index 1 is the second entry written.
    ASSERT_EQ(unpacked.files.size(), 2u);
    EXPECT_EQ(unpacked.files[1].path, "materials/MT_road.json");
    EXPECT_EQ(unpacked.files[1].size, 300'000u);
    EXPECT_EQ(unpacked.files[1].sha256, Sha256Hex(AsByteView(std::string(300'000, 'm'))));
    EXPECT_EQ(*Files::ReadAllText(folder / "good.tmp/pack.json").value, R"({"name":"hd"})");
    // The same call as before, now failing because the first unpack left good.tmp behind. The
    // streamed unpack differs: it replaces a folder that is already there.
    EXPECT_FALSE(UnpackPackArchive(folder / "good.pack", folder / "good.tmp").ok()) << "the target folder must be new";
}

TEST(PackArchive, ASparseEntryUnpacksWithItsHolesAsZeros)
{
    TempFolder folder;
    // The layout in bytes: hole 0 to 65535, 's' 65536 to 95535, hole 95536 to 131071, 't' 131072
    // to 196607, hole 196608 to 262143.
    std::string expected(4 * 65536, '\0');   // a hole, data, a hole, data, and a hole at the end
    std::fill_n(expected.begin() + 65536, 30000, 's');
    std::fill_n(expected.begin() + 2 * 65536, 65536, 't');
    // Written with libarchive directly, because PackArchiveEntry has no field for a sparse map.
    archive* writer = archive_write_new();
    archive_write_set_format_pax(writer);
    ASSERT_EQ(archive_write_open_filename(writer, (folder / "sparse.pack").c_str()), ARCHIVE_OK);
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, "holes.bin");
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(expected.size()));
    // Each call names a stretch of data by offset and length; whatever no call covers counts as a
    // hole. The two stretches must match the fills of `expected` above, or real data would be
    // dropped as a hole.
    archive_entry_sparse_add_entry(entry, 65536, 30000);
    archive_entry_sparse_add_entry(entry, 2 * 65536, 65536);
    archive_write_header(writer, entry);
    // The full contents go in, zeros included, and libarchive leaves the holes out by the map set
    // on the entry.
    archive_write_data(writer, expected.data(), expected.size());
    archive_entry_free(entry);
    archive_write_close(writer);
    archive_write_free(writer);
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed ? "streamed" : "whole");
        const std::string target = folder / (streamed ? "streamed.tmp" : "whole.tmp");
        const PackUnpack unpacked = streamed ? StreamPackArchive(folder / "sparse.pack", target, {}, 1000)
                                             : UnpackPackArchive(folder / "sparse.pack", target);
        ASSERT_TRUE(unpacked.ok()) << unpacked.error;
        EXPECT_EQ(unpacked.files[0].sha256, Sha256Hex(AsByteView(expected)));
        // Comparing the whole text also checks the length: an unpacker that stopped after the last
        // data block would leave 196608 bytes instead of 262144.
        EXPECT_EQ(*Files::ReadAllText(target + "/holes.bin").value, expected);
    }
}

TEST(PackArchive, HostileEntriesFailTheWholeArchiveAndNothingLandsOutsideTheFolder)
{
    // `says` is a part of the expected error text, so a case passes just when it is refused for
    // its own reason and not for some other one.
    struct Case { const char* what; std::vector<PackArchiveEntry> entries; PackArchiveLimits limits; const char* says; };
    std::vector<PackArchiveEntry> many;
    for (int i = 0; i < 5; ++i) many.push_back({"f" + std::to_string(i), "x"});
    // The size cases sit just past their own limit: 2000 bytes against 1000 for one file, and two
    // files of 600 that pass singly but add up to 1200 against 1000. The hard link has the type of
    // a regular file, so the type alone can't give it away. Cases that open with a good entry
    // check that a refusal still comes after something was accepted.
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
        for (const bool streamed : {false, true}) {
            SCOPED_TRACE(streamed ? "streamed" : "whole");
            // A new folder for each case and mode, so no file of an earlier round can spoil the
            // existence checks.
            TempFolder folder;
            // From D/packs/evil.tmp both "../x" and "a/../../x" lead to D/packs/x. The parent has
            // to exist, or an escaping write would fail for want of a folder and the checks below
            // would prove nothing.
            Files::CreateDirectory(folder / "D/packs");
            WritePackArchive(folder / "evil.pack", c.entries);
            // Tar works in blocks of 512 bytes, so pieces of 700 cut through headers and data
            // alike.
            const PackUnpack unpacked = streamed ? StreamPackArchive(folder / "evil.pack", folder / "D/packs/evil.tmp", c.limits, 700)
                                                 : UnpackPackArchive(folder / "evil.pack", folder / "D/packs/evil.tmp", c.limits);
            EXPECT_FALSE(unpacked.ok()) << c.what;
            EXPECT_NE(unpacked.error.find(c.says), std::string::npos) << c.what << ": " << unpacked.error;
            EXPECT_FALSE(unpacked.diskFull) << c.what;
            EXPECT_FALSE(std::filesystem::exists(folder / "D/packs/x")) << c.what;
            EXPECT_FALSE(std::filesystem::exists(folder / "D/x")) << c.what;
            EXPECT_FALSE(std::filesystem::exists("/tmp/abs")) << c.what;
            // is_symlink looks at the link itself, where exists would follow it to its target.
            EXPECT_FALSE(std::filesystem::is_symlink(folder / "D/packs/evil.tmp/link")) << c.what;
            EXPECT_FALSE(std::filesystem::exists(folder / "D/packs/evil.tmp/dev")) << c.what;
        }
    }
}

TEST(PackArchive, ATruncatedOrForeignFileIsRefused)
{
    TempFolder folder;
    WritePackArchive(folder / "whole.pack", {{"pack.json", std::string(5000, 'p')}});
    const Bytes whole = *Files::ReadAllBytes(folder / "whole.pack").value;
    // The entry holds 5000 bytes of data, so a cut at 2048 falls inside it however much the header
    // takes.
    Files::WriteAllBytes(folder / "cut.pack", ByteView(whole.data(), 2048));
    Files::WriteAllText(folder / "text.pack", "this is not a tar archive at all, just some words");
    // The last name is not written above: a file that can't be opened has to come back as a failed
    // result as well. Each name gets its own target, since the target must be new.
    for (const char* name : {"cut.pack", "text.pack", "missing.pack"}) {
        const PackUnpack unpacked = UnpackPackArchive(folder / name, folder / (std::string(name) + ".tmp"));
        EXPECT_FALSE(unpacked.ok()) << name;
    }
}

TEST(PackStreamUnpack, PiecesOfAnyCutUnpackWholeARefusalDropsTheRestAndAnUnfinishedUnpackLeavesNoFolder)
{
    TempFolder folder;
    // The 5 bytes past 3 MiB leave the last 512-byte tar block partly filled, so padding must not
    // end up in the file.
    const std::string large(3 * 1024 * 1024 + 5, 'L');
    WritePackArchive(folder / "good.pack", {{"pack.json", R"({"name":"hd"})"}, {"textures/T_big.bin", large}});
    Files::CreateDirectory(folder / "good.tmp/stale");   // a killed run's unpack folder is replaced
    // One byte at a time splits every header field, while the first piece of 1 MiB holds the whole
    // small entry and the start of the large one.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4096}, std::size_t{1} << 20}) {
        SCOPED_TRACE(piece);
        // Cleared before each round, so the size check can't be met by a file from the round
        // before.
        Files::DeleteDirectory(folder / "good.tmp");
        const PackUnpack unpacked = StreamPackArchive(folder / "good.pack", folder / "good.tmp", {}, piece);
        ASSERT_TRUE(unpacked.ok()) << unpacked.error;
        ASSERT_EQ(unpacked.files.size(), 2u);
        EXPECT_EQ(unpacked.files[1].sha256, Sha256Hex(AsByteView(large)));
        EXPECT_EQ(Files::Size(folder / "good.tmp/textures/T_big.bin").value, large.size());
    }
    // This time nothing deletes the folder first, so the streamed unpack itself has to clear out
    // `stale`.
    Files::CreateDirectory(folder / "good.tmp/stale");
    EXPECT_TRUE(StreamPackArchive(folder / "good.pack", folder / "good.tmp", {}, 65536).ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "good.tmp/stale"));

    // A refusal at the first entry: many more blocks than can wait still go in without holding up the feeder.
    WritePackArchive(folder / "evil.pack", {{"../x", "escaped"}, {"after.bin", std::string(8 * 1024 * 1024, 'a')}});
    // The 8 MiB behind the refused entry make over 2000 pieces of 4096 bytes. If Feed waited for
    // room after the refusal, this call would hang.
    const PackUnpack refused = StreamPackArchive(folder / "evil.pack", folder / "evil.tmp", {}, 4096);
    EXPECT_NE(refused.error.find("not a plain relative name"), std::string::npos) << refused.error;
    EXPECT_FALSE(std::filesystem::exists(folder / "evil.tmp/after.bin"));

    // A transfer that breaks off or is dropped: the half-written folder goes with the unpack.
    const Bytes bytes = Files::ReadAllBytes(folder / "good.pack").value.value_or(Bytes{});
    {
        // Finish is not called on purpose: the closing brace destroys the unpack, and the
        // destructor has to remove the folder before the check that follows.
        PackStreamUnpack dropped(folder / "dropped.tmp", {});
        dropped.Feed(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size() / 2));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "dropped.tmp"));
    PackStreamUnpack cut(folder / "cut.tmp", {});
    // Half of an archive of a little over 3 MiB ends well inside T_big.bin.
    cut.Feed(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size() / 2));
    EXPECT_FALSE(cut.Finish().ok()) << "an archive that ends inside an entry is refused";
}
