/*
 * Checks FileStream against real files in a temporary folder: positions and lengths, opening
 * modes, sharing and moves. Each test opens a stream by path, mode and access, and reads the file
 * back through the stream or through Files. A failed open leaves value empty and a failed
 * operation reports its failure in the result, so the tests look at these before using a stream.
 * Content is checked after a stream closes as well as while it is open.
 */
#include "platform/files.h"

#include <gtest/gtest.h>

#include "platform/support/temp_folder.h"

namespace {
// The length comes from the view, so no terminating zero is written.
Bytes StreamBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }
}  // namespace

TEST(FileStream, WritesSeeksAndReadsBack)
{
    TempFolder temp;
    const std::string path = temp / "stream.bin";
    FileStreamOpen opened = FileStream::Open(path, FileMode::Create, FileAccess::ReadWrite);
    ASSERT_TRUE(opened.value) << opened.error;
    FileStream& stream = *opened.value;
    ASSERT_TRUE(stream.Write(StreamBytes("hello world")));
    EXPECT_EQ(stream.Position(), 11u);
    EXPECT_EQ(stream.Length().value, 11u);
    // Five bytes back from the end of 11 is position 6, the start of "world"; the next write
    // replaces those bytes without making the file longer.
    EXPECT_EQ(stream.Seek(-5, SeekOrigin::End).value, 6u);
    ASSERT_TRUE(stream.Write(StreamBytes("WORLD")));
    EXPECT_EQ(stream.Seek(0, SeekOrigin::Begin).value, 0u);
    std::uint8_t buffer[5] = {};
    EXPECT_EQ(stream.Read(buffer).value, 5u);
    EXPECT_EQ(AsText(buffer), "hello");
    // The read left the position at 5, and one more skips the space.
    EXPECT_EQ(stream.Seek(1, SeekOrigin::Current).value, 6u);
    EXPECT_EQ(stream.Read(buffer).value, 5u);
    EXPECT_EQ(AsText(buffer), "WORLD");
    // Reading at the end is a success with zero bytes, not an error.
    EXPECT_EQ(stream.Read(buffer).value, 0u) << "end of file";
    EXPECT_FALSE(stream.Seek(-1, SeekOrigin::Begin).ok());
    EXPECT_TRUE(stream.FlushToDisk());
    // Returns the whole content although the last read had reached the end of the file.
    EXPECT_EQ(AsText(*stream.ReadAll().value), "hello WORLD");
    EXPECT_TRUE(stream.Close());
    EXPECT_FALSE(stream.isOpen());
    // A closed stream refuses the write and reports it.
    EXPECT_FALSE(stream.Write(StreamBytes("x")));
    EXPECT_EQ(Files::ReadAllText(path).value, "hello WORLD");
}

TEST(FileStream, ModesCreateKeepEmptyOrAppend)
{
    TempFolder temp;
    const std::string path = temp / "modes.txt";
    EXPECT_FALSE(FileStream::Open(path, FileMode::Open, FileAccess::Read).value) << "Open needs the file";
    EXPECT_FALSE(FileStream::Open(path, FileMode::Create, FileAccess::Read).value) << "Create needs write access";
    ASSERT_TRUE(Files::WriteAllText(path, "abc"));
    {
        // Append starts behind the existing three bytes. The inner block closes the stream before
        // the content is checked.
        FileStreamOpen opened = FileStream::Open(path, FileMode::Append, FileAccess::Write);
        ASSERT_TRUE(opened.value);
        EXPECT_EQ(opened.value->Position(), 3u);
        ASSERT_TRUE(opened.value->Write(StreamBytes("def")));
    }
    EXPECT_EQ(Files::ReadAllText(path).value, "abcdef");
    {
        FileStreamOpen opened = FileStream::Open(path, FileMode::OpenOrCreate, FileAccess::Write);
        ASSERT_TRUE(opened.value);
        // OpenOrCreate keeps the content and starts at position 0: "abcdef" becomes "Xbcdef", and
        // cutting it to four bytes leaves "Xbcd".
        ASSERT_TRUE(opened.value->Write(StreamBytes("X")));
        ASSERT_TRUE(opened.value->SetLength(4));
    }
    EXPECT_EQ(Files::ReadAllText(path).value, "Xbcd");
    { FileStreamOpen opened = FileStream::Open(path, FileMode::Create, FileAccess::Write); }
    // Opening with Create empties an existing file even when nothing is written.
    EXPECT_EQ(Files::Size(path).value, 0u);
}

TEST(FileStream, AnExclusiveOpenFailsWhileTheFileIsBeingWritten)
{
    TempFolder temp;
    const std::string path = temp / "busy.txt";
    FileStreamOpen writer = FileStream::Open(path, FileMode::Create, FileAccess::Write);
    ASSERT_TRUE(writer.value);
    ASSERT_TRUE(writer.value->Write(StreamBytes("partial")));
    EXPECT_TRUE(FileStream::Open(path, FileMode::Open, FileAccess::Read).value) << "plain readers share";
    // The last argument asks for exclusive use, which cannot be granted while the writer is open.
    EXPECT_FALSE(FileStream::Open(path, FileMode::Open, FileAccess::Read, true).value);
    EXPECT_FALSE(FileStream::Open(path, FileMode::Create, FileAccess::Write).value) << "must not empty it";
    // The refused Create must fail before it truncates. The text is also visible while the writer
    // is still open, so Write does not hold it back until Close.
    EXPECT_EQ(Files::ReadAllText(path).value, "partial");
    writer.value->Close();
    // Closing the writer gives up its claim, and the same exclusive open now succeeds.
    FileStreamOpen exclusive = FileStream::Open(path, FileMode::Open, FileAccess::Read, true);
    ASSERT_TRUE(exclusive.value);
    EXPECT_EQ(AsText(*exclusive.value->ReadAll().value), "partial");
}

TEST(FileStream, MovedStreamOwnsTheFile)
{
    TempFolder temp;
    const std::string path = temp / "moved.txt";
    FileStreamOpen opened = FileStream::Open(path, FileMode::Create, FileAccess::Write);
    ASSERT_TRUE(opened.value);
    FileStream moved = std::move(*opened.value);
    // The source gives up its handle, so just one of the two streams can write to the file or
    // close it.
    EXPECT_FALSE(opened.value->isOpen());
    EXPECT_TRUE(moved.Write(StreamBytes("ok")));
    EXPECT_EQ(moved.path(), path);
}
