// platform/files.h: the game's folders and file operations. Every folder sits under one data directory given
// by the app, so tests run in temporary directories. Nothing here throws: failures come back with an error text
// that names the file and the cause.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bytes.h"

inline constexpr char kDirectorySeparator = '/';

struct FileResult {
    std::string error;   // empty on success
    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
};

struct BytesRead {
    std::optional<Bytes> value;
    std::string error;
};

struct TextRead {
    std::optional<std::string> value;   // UTF-8; a leading byte-order mark is removed
    std::string error;
};

struct FileCount {
    std::uint64_t value = 0;
    std::string error;
    bool ok() const { return error.empty(); }
};

struct FileListing {
    std::vector<std::string> value;   // full paths, sorted
    std::string error;
};

// What stands at a path, links followed: a dangling link is nothing.
enum class PathKind { None, File, Directory, Other };   // Other: a FIFO, a device, a socket, or not known

struct FileKeptAside {
    std::string path;    // where the file is now; empty when it could not be moved
    std::string error;   // why it could not be moved, or why older copies could not be deleted
};

// The game's folders. Each accessor creates its folder when it is missing; a folder that cannot be created
// shows up as an error of the first operation on a file in it.
class FileSystem {
public:
    explicit FileSystem(std::string dataDirectory);

    const std::string& dataFolder() const { return dataDirectory; }
    std::string filesFolder() const;               // <data>/files: the private files folder (canonical path)
    std::string persistentDataFolder() const;      // the files folder on desktop
    std::string temporaryCacheFolder() const;      // <data>/cache
    std::string sharedPreferencesFolder() const;   // <data>/shared_prefs, the sibling of "files"
    std::string appDataFolder() const;             // <data>/app: files the game makes for itself (tool output)

private:
    std::string Folder(std::string_view name) const;
    std::string dataDirectory;
};

namespace Files {
std::string Combine(std::string_view folder, std::string_view name);

bool Exists(const std::string& path);            // a regular file
bool DirectoryExists(const std::string& path);
PathKind KindOf(const std::string& path);
FileCount Size(const std::string& path);

BytesRead ReadAllBytes(const std::string& path);
TextRead ReadAllText(const std::string& path);
// Reads a regular file of at most maxBytes. Anything else at the path (a folder, a FIFO, a device) and a larger
// file are errors that say so, found before anything is read; a FIFO never blocks the caller.
BytesRead ReadAllBytes(const std::string& path, std::uint64_t maxBytes);

// Creates the file or empties an existing one. Not atomic: use WriteAtomically for anything that matters.
FileResult WriteAllBytes(const std::string& path, ByteView bytes);
FileResult WriteAllText(const std::string& path, std::string_view text);

// Writes "<path>.tmp", flushes it to disk and renames it over path, so a crash or a full disk leaves either the
// old file or the new one whole. One writer per path at a time: a second writer shares the temporary name.
FileResult WriteAtomically(const std::string& path, ByteView bytes);
inline constexpr std::string_view kAtomicTempSuffix = ".tmp";

FileResult Delete(const std::string& path);                             // a missing file is not an error
FileResult Move(const std::string& from, const std::string& to);        // fails when `to` exists
FileResult RenameOver(const std::string& from, const std::string& to);  // replaces `to` in one step
FileResult CreateDirectory(const std::string& path);                    // with its parents; existing is fine
FileResult DeleteDirectory(const std::string& path, bool recursive = true);
FileListing ListFiles(const std::string& folder);                       // regular files, not recursive

// Keeps a damaged file for inspection: renames whatever stands at path to "<path>.corrupt-<UTC stamp>" (stamp
// "20240102T030405Z", with "-2", "-3", ... for more within one second), then deletes the copies of that path
// older than the newest kCorruptCopiesKept, so damage that repeats every run cannot fill the disk.
inline constexpr std::size_t kCorruptCopiesKept = 3;
inline constexpr std::string_view kCorruptInfix = ".corrupt-";
FileKeptAside KeepAside(const std::string& path);
FileKeptAside KeepAside(const std::string& path, std::int64_t utcTicks);   // the stamp's time (platform/utc_clock.h)
}  // namespace Files

enum class FileMode {
    Open,           // the file must exist
    Create,         // create, or empty an existing file
    OpenOrCreate,   // keep the contents of an existing file
    Append,         // open or create, position at the end
};
enum class FileAccess { Read, Write, ReadWrite };
enum class SeekOrigin { Begin, Current, End };

class FileStream;
struct FileStreamOpen;

// A file opened for reading and/or writing; closed when it goes away. Writes are unbuffered (they reach the
// operating system at once); FlushToDisk waits until they are on the disk. Writers and exclusive readers hold
// an advisory lock, so an exclusive open fails while another stream of this process or another writes the file.
class FileStream {
public:
    static FileStreamOpen Open(const std::string& path, FileMode mode, FileAccess access, bool exclusive = false);

    FileStream(FileStream&& other) noexcept;
    FileStream& operator=(FileStream&& other) noexcept;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;
    ~FileStream();

    FileCount Read(std::span<std::uint8_t> buffer);   // count 0 at the end of the file
    BytesRead ReadAll();                              // the whole file from its start
    FileResult Write(ByteView bytes);
    FileCount Seek(std::int64_t offset, SeekOrigin origin);   // the new position
    std::uint64_t Position() const { return position; }
    FileCount Length() const;
    FileResult SetLength(std::uint64_t length);
    FileResult FlushToDisk();
    FileResult Close();
    bool isOpen() const { return fd >= 0; }
    const std::string& path() const { return filePath; }

private:
    FileStream(int openFd, std::string openPath, std::uint64_t startPosition);
    int fd = -1;
    std::string filePath;
    std::uint64_t position = 0;
};

struct FileStreamOpen {
    std::optional<FileStream> value;
    std::string error;
};
