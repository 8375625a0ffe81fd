/*
 * Exercises the file helpers on a real disk: where the data folders sit, how paths join, and what
 * reads, writes, moves and deletes answer when they work and when they fail. A test that touches
 * the disk makes its own TempFolder, so no state passes from one test to the next. Setup steps use
 * ASSERT, which ends the test before later checks run on files that were not made.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include "platform/support/temp_folder.h"

namespace {
Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
}  // namespace

TEST(FileSystem, FoldersSitUnderTheDataFolderAndAreCreatedOnDemand)
{
    TempFolder temp;
    // The trailing slash has to be dropped, or the folders below would read "data//files".
    FileSystem files(temp / "data/");
    EXPECT_EQ(files.dataFolder(), temp / "data");
    EXPECT_EQ(files.filesFolder(), temp / "data/files");
    EXPECT_EQ(files.persistentDataFolder(), files.filesFolder());
    EXPECT_EQ(files.temporaryCacheFolder(), temp / "data/cache");
    EXPECT_EQ(files.sharedPreferencesFolder(), temp / "data/shared_prefs");
    EXPECT_EQ(files.appDataFolder(), temp / "data/app");
    for (const std::string& folder : {files.filesFolder(), files.temporaryCacheFolder(),
                                      files.sharedPreferencesFolder(), files.appDataFolder()})
        EXPECT_TRUE(Files::DirectoryExists(folder)) << folder;
}

TEST(Files, CombineAddsOneSeparator)
{
    EXPECT_EQ(Files::Combine("a", "b.txt"), "a/b.txt");
    EXPECT_EQ(Files::Combine("a/", "b.txt"), "a/b.txt");
    // An empty first part adds no separator, as "/b.txt" would turn a relative name into one at
    // the root.
    EXPECT_EQ(Files::Combine("", "b.txt"), "b.txt");
}

TEST(Files, WriteThenReadBytesAndTextWithTheByteOrderMarkRemoved)
{
    TempFolder temp;
    const std::string path = temp / "a.bin";
    const Bytes bytes = {0x00, 0xFF, 0x10, 0x00};
    ASSERT_TRUE(Files::WriteAllBytes(path, bytes));
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_EQ(Files::Size(path).value, 4u);
    EXPECT_EQ(Files::ReadAllBytes(path).value, bytes);

    ASSERT_TRUE(Files::WriteAllText(path, "\xEF\xBB\xBFshort"));   // truncates the longer content
    EXPECT_EQ(Files::ReadAllText(path).value, "short");
    // The mark takes three bytes and "short" five, so the file holds 8: the mark is stored as
    // given and only the text read drops it.
    EXPECT_EQ(Files::ReadAllBytes(path).value->size(), 8u);
}

TEST(Files, FailuresComeBackAsErrorsNamingTheFile)
{
    TempFolder temp;
    const std::string missing = temp / "missing.txt";
    const BytesRead read = Files::ReadAllBytes(missing);
    EXPECT_FALSE(read.value);
    EXPECT_NE(read.error.find(missing), std::string::npos) << read.error;
    EXPECT_FALSE(Files::ReadAllText(missing).value);
    EXPECT_FALSE(Files::Size(missing).ok());
    // Neither kind of write makes missing parent folders; the caller creates them first.
    EXPECT_FALSE(Files::WriteAllBytes(temp / "no/such/folder/x", ToBytes("x")));
    EXPECT_FALSE(Files::WriteAtomically(temp / "no/such/folder/x", ToBytes("x")));
    EXPECT_TRUE(Files::Delete(missing)) << "deleting a missing file is not an error";
    EXPECT_FALSE(Files::Exists(temp.path())) << "a folder is not a file";
}

TEST(Files, WriteAtomicallyReplacesTheFileAndLeavesNoTemporary)
{
    TempFolder temp;
    const std::string path = temp / "save.txt";
    ASSERT_TRUE(Files::WriteAtomically(path, ToBytes("old")));
    ASSERT_TRUE(Files::WriteAllBytes(path + ".tmp", ToBytes("left over by a crash")));
    ASSERT_TRUE(Files::WriteAtomically(path, ToBytes("new")));
    EXPECT_EQ(Files::ReadAllText(path).value, "new");
    // Whole paths come back, and the stale ".tmp" is gone too: it neither blocked the second write
    // nor outlived it.
    EXPECT_EQ(Files::ListFiles(temp.path()).value, std::vector<std::string>{path});
}

TEST(Files, WriteAtomicallyKeepsTheOldFileWhenTheNewOneCannotBeWritten)
{
    TempFolder temp;
    const std::string path = temp / "save.txt";
    ASSERT_TRUE(Files::WriteAtomically(path, ToBytes("old")));
    ASSERT_TRUE(Files::CreateDirectory(path + ".tmp"));   // the temporary name is taken by a folder
    // The new bytes cannot reach the temporary, so the write must fail before it touches the
    // target.
    EXPECT_FALSE(Files::WriteAtomically(path, ToBytes("new")));
    EXPECT_EQ(Files::ReadAllText(path).value, "old");
}

TEST(Files, MoveRefusesAnExistingTargetAndRenameOverReplacesIt)
{
    TempFolder temp;
    const std::string a = temp / "a", b = temp / "b";
    ASSERT_TRUE(Files::WriteAllText(a, "A"));
    ASSERT_TRUE(Files::WriteAllText(b, "B"));
    EXPECT_FALSE(Files::Move(a, b));
    EXPECT_EQ(Files::ReadAllText(b).value, "B");
    // The source is still there for this call, so the refused move left both files alone.
    EXPECT_TRUE(Files::RenameOver(a, b));
    EXPECT_EQ(Files::ReadAllText(b).value, "A");
    EXPECT_FALSE(Files::Exists(a));
    EXPECT_TRUE(Files::Move(b, a));
    EXPECT_EQ(Files::ReadAllText(a).value, "A");
    EXPECT_FALSE(Files::Move(b, a)) << "moving a missing file";
}

TEST(Files, DirectoriesAreCreatedWithParentsListedAndDeletedWithTheirFiles)
{
    TempFolder temp;
    const std::string folder = temp / "x/y";
    ASSERT_TRUE(Files::CreateDirectory(folder));
    ASSERT_TRUE(Files::CreateDirectory(folder)) << "an existing folder is fine";
    ASSERT_TRUE(Files::WriteAllText(folder + "/b.png", "b"));
    ASSERT_TRUE(Files::WriteAllText(folder + "/a.png", "a"));
    ASSERT_TRUE(Files::CreateDirectory(folder + "/sub"));
    // b.png was written first, so the expected order is by name and not by creation. The sub
    // folder is left out, as only files are listed.
    EXPECT_EQ(Files::ListFiles(folder).value, (std::vector<std::string>{folder + "/a.png", folder + "/b.png"}));
    // With false a folder that has content is refused; by default, as in the next call, the files
    // and the sub folder go with it.
    EXPECT_FALSE(Files::DeleteDirectory(folder, false)) << "not empty";
    EXPECT_TRUE(Files::DeleteDirectory(folder));
    EXPECT_FALSE(Files::DirectoryExists(folder));
    EXPECT_FALSE(Files::ListFiles(folder).error.empty());
}
