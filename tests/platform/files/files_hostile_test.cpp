// What can stand where a file is expected (a huge file, a folder, a FIFO, a device, a link), and damaged files
// kept aside for inspection.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "platform/support/allocation_probe.h"
#include "platform/support/temp_folder.h"
#include "platform/utc_clock.h"

namespace {
constexpr std::uint64_t kLimit = 1024;

// A 1 GiB file that takes no room on disk.
void MakeHugeFile(const std::string& path)
{
    // Growing an empty file with truncate leaves a hole instead of written blocks. A failed ASSERT
    // leaves only this helper, not the test that called it.
    ASSERT_TRUE(Files::WriteAllText(path, ""));
    ASSERT_EQ(::truncate(path.c_str(), std::int64_t{1} << 30), 0);
}

std::int64_t Ticks(int year, int month, int day, int hour, int minute, int second)
{
    // The result is dereferenced without a check, so callers must pass a date and time that exist.
    return *FromCivil(CivilTime{year, month, day, hour, minute, second, 0});
}

std::vector<std::string> Names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory iterator has no defined order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
}
}  // namespace

TEST(FilesHostile, WhatStandsAtAPathIsToldApartWithLinksFollowed)
{
    TempFolder temp;
    ASSERT_TRUE(Files::WriteAllText(temp / "file", "x"));
    ASSERT_TRUE(Files::CreateDirectory(temp / "folder"));
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);
    // A link to an existing device stands in for a device node, which a test without special
    // rights cannot create.
    ASSERT_EQ(::symlink("/dev/null", (temp / "device").c_str()), 0);
    ASSERT_EQ(::symlink((temp / "file").c_str(), (temp / "link").c_str()), 0);
    ASSERT_EQ(::symlink((temp / "gone").c_str(), (temp / "dangling").c_str()), 0);
    struct Case { const char* name; PathKind kind; };
    // The kind is that of the link's target, so a link to a file is a File and one whose target is
    // gone is None. Looking below a regular file, as in "file/below", also gives None.
    const Case cases[] = {{"missing", PathKind::None},  {"file", PathKind::File},   {"folder", PathKind::Directory},
                          {"fifo", PathKind::Other},    {"device", PathKind::Other}, {"link", PathKind::File},
                          {"dangling", PathKind::None}, {"file/below", PathKind::None}};
    for (const Case& c : cases) EXPECT_EQ(Files::KindOf(temp / c.name), c.kind) << c.name;
}

TEST(FilesHostile, ABoundedReadRefusesLargeFilesAndNonFilesBeforeReadingAndNeverBlocks)
{
    TempFolder temp;
    // The limit is inclusive: exactly 1024 bytes are read, 1025 are refused.
    ASSERT_TRUE(Files::WriteAllBytes(temp / "at-limit", Bytes(kLimit, 7)));
    ASSERT_TRUE(Files::WriteAllBytes(temp / "past-limit", Bytes(kLimit + 1, 7)));
    MakeHugeFile(temp / "huge");
    ASSERT_TRUE(Files::CreateDirectory(temp / "folder"));
    ASSERT_EQ(::mkfifo((temp / "fifo").c_str(), 0600), 0);   // no writer: a blocking open would hang here
    // This device delivers zeros without end, so a read that went on until end of file would not
    // finish.
    ASSERT_EQ(::symlink("/dev/zero", (temp / "device").c_str()), 0);
    struct Case { const char* name; std::string error; };
    const Case cases[] = {
        {"at-limit", ""},
        {"past-limit", "its 1025 bytes are more than the limit of 1024"},
        {"huge", "its 1073741824 bytes are more than the limit of 1024"},
        {"folder", "it is a folder"},
        {"fifo", "it is a FIFO"},
        {"device", "it is a device"},
        {"missing", "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew in each pass, so that the allocations made while preparing the files and in
        // earlier cases do not count.
        AllocationProbe probe;
        const BytesRead read = Files::ReadAllBytes(temp / c.name, kLimit);
        // The bound is 4096 bytes, which leaves room for small allocations such as the error text
        // but not for a buffer sized to the 1 GiB file.
        EXPECT_LE(probe.largest(), 4 * kLimit) << "nothing past the limit is allocated";
        if (c.error.empty()) {
            ASSERT_TRUE(read.value) << read.error;
            EXPECT_EQ(read.value->size(), kLimit);
            continue;
        }
        EXPECT_FALSE(read.value);
        // The error must name the path as well as the reason, so that a message can be understood
        // on its own.
        EXPECT_NE(read.error.find(temp / c.name), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

TEST(FilesHostile, WhateverStandsAtTheNameIsKeptAsideUnderItsUtcStamp)
{
    TempFolder temp;
    ASSERT_TRUE(Files::WriteAllText(temp / "file.txt", "damaged"));
    // Creates both levels, so that the folder being put aside has content that must move with it.
    ASSERT_TRUE(Files::CreateDirectory(temp / "folder.txt/inside"));
    ASSERT_EQ(::mkfifo((temp / "fifo.txt").c_str(), 0600), 0);
    // A fixed time makes the suffix predictable: 2 January 2024, 03:04:05 becomes
    // 20240102T030405Z.
    const std::int64_t when = Ticks(2024, 1, 2, 3, 4, 5);
    for (const char* name : {"file.txt", "folder.txt", "fifo.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = temp / name;
        const FileKeptAside aside = Files::KeepAside(path, when);
        EXPECT_EQ(aside.error, "");
        EXPECT_EQ(aside.path, path + ".corrupt-20240102T030405Z");
        // The original is moved, not copied. For the FIFO this has to work without a blocking
        // open, as no writer exists.
        EXPECT_EQ(Files::KindOf(path), PathKind::None) << "the name is free for a fresh file";
    }
    EXPECT_EQ(Files::ReadAllText(temp / "file.txt.corrupt-20240102T030405Z").value, "damaged");
    EXPECT_TRUE(Files::DirectoryExists(temp / "folder.txt.corrupt-20240102T030405Z/inside"));
    const FileKeptAside missing = Files::KeepAside(temp / "missing.txt", when);
    // When nothing stands at the name, no new path is reported and the error says which file was
    // meant.
    EXPECT_EQ(missing.path, "");
    EXPECT_NE(missing.error.find("missing.txt"), std::string::npos) << missing.error;
}

// Damage that comes back at every start must not fill the disk: the newest three copies stay, ordered by their
// stamp and, within one second, by their number (which keeps counting after older copies were deleted).
TEST(FilesHostile, OnlyTheNewestThreeCopiesOfAPathAreKept)
{
    TempFolder temp;
    const std::string path = temp / "prefs.json";
    // Neither this name without a stamp nor the copy of another file may be counted among the
    // three or deleted.
    ASSERT_TRUE(Files::WriteAllText(path + ".corrupt", "an older kind of copy"));
    ASSERT_TRUE(Files::WriteAllText(temp / "other.json.corrupt-20200101T000000Z", "another file's copy"));
    const std::int64_t second = Ticks(2024, 5, 1, 0, 0, 0);
    // One old copy, five within the same second and one a second later. They are written as "copy
    // 1" to "copy 7" in this order.
    const std::int64_t times[] = {Ticks(2023, 1, 1, 0, 0, 0), second, second, second, second, second,
                                  Ticks(2024, 5, 1, 0, 0, 1)};
    int copy = 0;
    for (const std::int64_t when : times) {
        // KeepAside has moved the previous file away, so each pass writes a fresh one.
        ASSERT_TRUE(Files::WriteAllText(path, "copy " + std::to_string(++copy)));
        const FileKeptAside aside = Files::KeepAside(path, when);
        ASSERT_EQ(aside.error, "") << copy;
        // Read straight after the call, which shows that clearing out old copies did not take the
        // one just made.
        EXPECT_EQ(Files::ReadAllText(aside.path).value, "copy " + std::to_string(copy));
    }
    // Copies 5, 6 and 7 remain, next to the two files that do not belong to the series.
    EXPECT_EQ(Names(temp.path()), (std::vector<std::string>{"other.json.corrupt-20200101T000000Z", "prefs.json.corrupt",
                                                            "prefs.json.corrupt-20240501T000000Z-4",
                                                            "prefs.json.corrupt-20240501T000000Z-5",
                                                            "prefs.json.corrupt-20240501T000001Z"}));
    // Copy 6 is the fifth of its second, hence -5. By then copy 2, the first of that second, has
    // been deleted; numbering by the first free name would reuse its place and make copy 6 look
    // older than copies 4 and 5.
    EXPECT_EQ(Files::ReadAllText(path + ".corrupt-20240501T000000Z-5").value, "copy 6");
}
