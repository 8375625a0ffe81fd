/*
 * Keeps a file open through a POSIX descriptor and tracks the read and write offset in the object,
 * so pread and pwrite work at that offset and the kernel's own is left out of it. Opening settles
 * flags, lock, truncation and start offset in that order before a stream exists. A descriptor of
 * -1 marks a stream that is closed or moved from, and reading, writing, measuring, resizing and
 * flushing check for it first. Failures come back as text in the result.
 */
#include "platform/files.h"
#include "platform/files/file_failure.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace {
int OpenFlags(FileMode mode, FileAccess access)
{
    int flags = O_CLOEXEC;
    switch (access) {
    case FileAccess::Read: flags |= O_RDONLY; break;
    case FileAccess::Write: flags |= O_WRONLY; break;
    case FileAccess::ReadWrite: flags |= O_RDWR; break;
    }
    switch (mode) {
    case FileMode::Open: break;
    case FileMode::Create: flags |= O_CREAT | O_TRUNC; break;
    // Append gets no O_APPEND: on Linux that flag makes pwrite ignore its offset, which would
    // break writing after a Seek.
    case FileMode::OpenOrCreate:
    case FileMode::Append: flags |= O_CREAT; break;
    }
    return flags;
}
}  // namespace

FileStreamOpen FileStream::Open(const std::string& path, FileMode mode, FileAccess access, bool exclusive)
{
    // Refused before the file is touched, since ftruncate needs a descriptor opened for writing.
    // OpenOrCreate with Read passes and may create an empty file.
    if (access == FileAccess::Read && (mode == FileMode::Create || mode == FileMode::Append))
        return {std::nullopt, "cannot open '" + path + "': creating or appending needs write access"};
    // The lock is taken before truncating, so an exclusive reader never sees a file emptied under it.
    const int createFlags = OpenFlags(mode, access);
    const int fd = ::open(path.c_str(), createFlags & ~O_TRUNC, 0644);
    if (fd < 0) return {std::nullopt, FileFailure("cannot open", path, errno)};
    // Plain readers take no lock, so they can read while a writer has the file open. The lock
    // belongs to this open call, so two streams in one process exclude each other too; LOCK_NB
    // makes a conflict fail at once instead of waiting.
    if (exclusive || access != FileAccess::Read) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved first because close may overwrite errno.
            const int error = errno;
            ::close(fd);
            return {std::nullopt, FileFailure("cannot open", path, error == EWOULDBLOCK ? EBUSY : error)};
        }
    }
    if ((createFlags & O_TRUNC) != 0 && ::ftruncate(fd, 0) != 0) {
        const int error = errno;
        ::close(fd);
        return {std::nullopt, FileFailure("cannot empty", path, error)};
    }
    std::uint64_t start = 0;
    if (mode == FileMode::Append) {
        // Looks up the end once, as the starting offset: a file of 120 bytes starts at 120.
        const off_t end = ::lseek(fd, 0, SEEK_END);
        start = end > 0 ? static_cast<std::uint64_t>(end) : 0;
    }
    return {FileStream(fd, path, start), {}};
}

FileStream::FileStream(int openFd, std::string openPath, std::uint64_t startPosition)
    : fd(openFd), filePath(std::move(openPath)), position(startPosition)
{
}

// The source is left with -1, so its destructor does not close the descriptor that now belongs
// here.
FileStream::FileStream(FileStream&& other) noexcept
    : fd(std::exchange(other.fd, -1)), filePath(std::move(other.filePath)), position(other.position)
{
}

FileStream& FileStream::operator=(FileStream&& other) noexcept
{
    if (this != &other) {
        // Gives up the old file and its lock before taking over the other; the guard above keeps a
        // self-move from closing its own file.
        Close();
        fd = std::exchange(other.fd, -1);
        filePath = std::move(other.filePath);
        position = other.position;
    }
    return *this;
}

FileStream::~FileStream() { Close(); }

FileCount FileStream::Read(std::span<std::uint8_t> buffer)
{
    if (fd < 0) return {0, "cannot read '" + filePath + "': the stream is closed"};
    // Only an interrupted call is repeated. A short count goes back to the caller as it is, with
    // position advanced by that much.
    for (;;) {
        const ssize_t count = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(position));
        if (count >= 0) {
            position += static_cast<std::uint64_t>(count);
            return {static_cast<std::uint64_t>(count), {}};
        }
        if (errno != EINTR) return {0, FileFailure("cannot read", filePath, errno)};
    }
}

BytesRead FileStream::ReadAll()
{
    const FileCount length = Length();
    if (!length.ok()) return {std::nullopt, length.error};
    // The length is taken once, so bytes appended later are left out. If 10 bytes were measured
    // and only 6 remain, the loop stops at count 0 and the result is cut to 6. Position ends after
    // the last byte read.
    Bytes bytes(length.value);
    position = 0;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const FileCount count = Read(std::span(bytes).subspan(done));
        if (!count.ok()) return {std::nullopt, count.error};
        if (count.value == 0) break;   // the file shrank while being read
        done += count.value;
    }
    bytes.resize(done);
    return {std::move(bytes), {}};
}

FileResult FileStream::Write(ByteView bytes)
{
    if (fd < 0) return {"cannot write '" + filePath + "': the stream is closed"};
    std::size_t done = 0;
    while (done < bytes.size()) {
        // pwrite may take only part: if 6 of 10 bytes go through, done and position move by 6 and
        // the next round writes the other 4. After a failure, position stands behind the bytes
        // that did get written.
        const ssize_t written = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                                         static_cast<off_t>(position));
        if (written < 0) {
            if (errno == EINTR) continue;
            return {FileFailure("cannot write", filePath, errno)};
        }
        done += static_cast<std::size_t>(written);
        position += static_cast<std::uint64_t>(written);
    }
    return {};
}

FileCount FileStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current) base = static_cast<std::int64_t>(position);
    if (origin == SeekOrigin::End) {
        const FileCount length = Length();
        if (!length.ok()) return length;
        base = static_cast<std::int64_t>(length.value);
    }
    // From the end of a 100-byte file, -30 gives 70, while -130 fails and leaves position as it
    // was. Going past the end is allowed; a write there leaves a gap that reads as zeros.
    if (offset < 0 && base + offset < 0) return {position, "cannot seek '" + filePath + "' before its start"};
    position = static_cast<std::uint64_t>(base + offset);
    return {position, {}};
}

FileCount FileStream::Length() const
{
    if (fd < 0) return {0, "cannot measure '" + filePath + "': the stream is closed"};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {0, FileFailure("cannot measure", filePath, errno)};
    return {static_cast<std::uint64_t>(info.st_size), {}};
}

FileResult FileStream::SetLength(std::uint64_t length)
{
    if (fd < 0) return {"cannot resize '" + filePath + "': the stream is closed"};
    // Position stays where it is, even when the file becomes shorter than that. Growing the file
    // adds zero bytes.
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0) return {FileFailure("cannot resize", filePath, errno)};
    return {};
}

FileResult FileStream::FlushToDisk()
{
    if (fd < 0) return {"cannot flush '" + filePath + "': the stream is closed"};
    if (::fsync(fd) != 0) return {FileFailure("cannot flush", filePath, errno)};
    return {};
}

FileResult FileStream::Close()
{
    if (fd < 0) return {};
    // Cleared before the call, so a failed close is not tried again: the number may already belong
    // to another file. A second Close does nothing and succeeds.
    const int closing = std::exchange(fd, -1);
    if (::close(closing) != 0) return {FileFailure("cannot close", filePath, errno)};
    return {};
}
